/*
 * Builds the radionuclides table from command-line rows or from a saved list file, and prints it
 * as tab-separated text, CSV or JSON. RunRadionuclidesTable parses the options and turns each ROW
 * argument into a RowChoice. It then loads a TVELTRNList, builds the table over it in the
 * preferred or given units, and either opens the list file or adds every radionuclide and replays
 * its route, material and particle-size choices through the table's cells. The table and the list
 * stay paired afterwards: PrintJson reads list element r - 1 for table row r, because row 0 holds
 * the headers. All rows are added before any choice is made, since the list's starting empty row
 * is removed in between and the added rows then sit at 1, 2, and so on.
 */
#include "RadionuclidesTableCommand.h"

#include "CsvTable.h"
#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "common/DecimalText.h"
#include "common/JsonWriter.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNList.h"
#include "views/MixtureListFile.h"
#include "views/MixtureTable.h"
#include "views/TabSeparated.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace kam {
namespace {

using T = TMixtureTable;

// One ROW argument: a name, and the choices made in its row after adding it.
struct RowChoice {
    // The argument exactly as given, so that every error quotes the row the user wrote.
    std::string Text;
    // The name as ParseRadionuclide writes it, which is the name the table is asked to add.
    std::string Name;
    // Empty for a NAME-only row, and ChooseInRow then stops after setting the intake.
    std::optional<TVELTIntakePath> Route;
    // An index into the material list of the chosen route. Only ChooseInRow checks it against that
    // list's length.
    int Material = 0;
    // Kept as text because it is typed into the AMAD cell; ParseRow only checks that it parses.
    std::optional<std::string> Amad;
    // Stays 0 when the row has no fifth field.
    double IntakeBq = 0;
};

// Every mistake in a row names the row; a row written wrongly is a usage error.
[[noreturn]] void RowError(const RowChoice& row, const std::string& problem) {
    throw UsageError("row '" + row.Text + "': " + problem);
}

// Any finite decimal of 0 or more is accepted. Text that does not parse, infinities and negative
// values all fail as usage errors.
double ParseIntake(const std::string& text) {
    const auto intake = ParseFiniteDecimal(text);
    if (!intake || *intake < 0)
        throw UsageError("'" + text + "' is not an intake in Bq, 0 or more");
    return *intake;
}

// The fields come from getline on commas, so a trailing comma adds no field: "Cs-137,ingestion,0,"
// counts as three fields. Empty text gives no fields and fails the count check, so fields[0] below
// always exists.
RowChoice ParseRow(const std::string& text) {
    RowChoice row;
    row.Text = text;
    std::vector<std::string> fields;
    std::stringstream stream(text);
    for (std::string field; std::getline(stream, field, ',');)
        fields.push_back(field);
    if (fields.size() != 1 && fields.size() != 3 && fields.size() != 4 && fields.size() != 5)
        RowError(row, "use NAME or NAME,ROUTE,MATERIAL_INDEX[,AMAD[,INTAKE]]");
    // Input errors from the parsers are rethrown as usage errors that name the row.
    try {
        row.Name = ParseRadionuclide(fields[0]).Name().str();
        if (fields.size() == 1)
            return row;
        row.Route = ParseRoute(fields[1]);
        row.Material = ParseMaterialIndex(fields[2]);
        // An empty fourth field is allowed only when an intake follows. For example,
        // "I-131,inhalation,1,,500" leaves Amad unset, while "I-131,inhalation,1,5" keeps "5".
        if (fields.size() >= 4 && !(fields.size() == 5 && fields[3].empty())) {
            // Called only to reject a bad AMAD now. Its result is dropped, because the text itself
            // goes into the cell.
            ParseAmadIndex(fields[3]);
            row.Amad = fields[3];
        }
        if (fields.size() == 5)
            row.IntakeBq = ParseIntake(fields[4]);
    } catch (const InputError& error) {
        RowError(row, error.what());
    }
    return row;
}

// The choices of a row in its lists, as a user makes them one after the other.
void ChooseInRow(T& table, int index, const RowChoice& choice) {
    // The intake is set for every row, including NAME-only rows, which take no other choice.
    table.SetIntakeBq(index, choice.IntakeBq);
    if (!choice.Route)
        return;
    // The row is made current before its cells change, as selecting it on the page would do.
    table.SetCurrentRow(index);
    // The route enum value indexes the table's own route texts, so the cell gets exactly the text
    // its list offers.
    const std::string route = T::RouteTexts()[static_cast<int>(*choice.Route)];
    table.SetText(T::colRoute, index, route);
    // The material list is read only after the route is set, so it is the list for that route.
    const std::vector<std::string> materials = table.DropDown(T::colMaterial, index);
    // Only the upper bound is checked here. A too-large index fails with the route's available
    // materials listed.
    if (choice.Material >= static_cast<int>(materials.size()))
        RowError(choice, "no material " + std::to_string(choice.Material) + " for " +
                             RouteName(*choice.Route) + MaterialListText(materials));
    table.SetText(T::colMaterial, index, materials[static_cast<std::size_t>(choice.Material)]);
    if (!choice.Amad)
        return;
    // The AMAD cell must be editable for this row's route and material, otherwise the row fails.
    if (!table.CanEdit(T::colAmad, index))
        RowError(choice, "a particle size applies to inhaled aerosols only");
    table.SetText(T::colAmad, index, *choice.Amad);
}

// The rows, then with the intakes the total line, numbers at full precision.
void PrintCsv(std::ostream& out, const T& table) {
    // Adapts the table to SeparatedRows: a column is hidden exactly when the table does not copy
    // it, so the CSV has the same columns as the clipboard text.
    struct Shown {
        const T& Table;
        bool ColHidden(int col) const { return !Table.ColCopied(col); }
    } shown{table};
    // The total line is printed as one row past the last. With a header and three rows, RowCount
    // is 4, rows 0 to 3 come from the table and row 4 is the total. It is -1 when intakes are
    // hidden, so no row matches it.
    const int total = table.IntakesShown() ? table.RowCount() : -1;
    out << SeparatedRows(
        shown, T::ColCount, table.RowCount() + (total < 0 ? 0 : 1), [](int) { return true; }, ',',
        "\n",
        [&table, total](int col, int row) {
            const auto value = row == total ? table.TotalValue(col) : table.Value(col, row);
            if (value)
                return PreciseNumber(*value);
            // Row 0 is the header row; only the percent column's header is replaced.
            if (row == 0 && col == T::colPercent)
                return CsvField(WithUnit("Share", "%")); // the page's "%", named for scripts
            return CsvField(CopiedText(row == total ? table.TotalCell(col) : table.Cell(col, row)));
        });
}

// Row r of the table shows element r - 1 of the list. Rows of one radionuclide share its
// loaded data, whose file is described once.
void PrintJson(std::ostream& out, const T& table, const TVELTRNList& list) {
    // Caches one description per loaded data object, found by its address, so rows of the same
    // radionuclide share it. References into a std::map stay valid when later entries are
    // inserted.
    std::map<const TVELTRNDosesData*, DoseDataSource> sources;
    const auto source = [&sources](const TVELTRNDosesData& data) -> const DoseDataSource& {
        auto found = sources.find(&data);
        if (found == sources.end())
            found = sources.emplace(&data, DescribeDoseSource(data)).first;
        return found->second;
    };
    JsonWriter json(out);
    json.BeginObject().Key("unit").String(table.UnitText()).Key("rows").BeginArray();
    // Starts at 1 to skip the header row.
    for (int row = 1; row < table.RowCount(); ++row) {
        json.BeginObject()
            .Key("element")
            .String(table.Cell(T::colElement, row))
            .Key("radionuclide")
            .String(table.Cell(T::colRadionuclide, row))
            .Key("route")
            .String(table.Cell(T::colRoute, row))
            .Key("material")
            .String(table.Cell(T::colMaterial, row))
            .Key("amad_um");
        if (const auto amad = table.AmadMicrometres(row))
            json.Number(*amad);
        else
            json.Null();
        // e50 is the dose column's value, in the unit written under "unit".
        json.Key("e50").Number(*table.Value(T::colDose, row));
        if (table.IntakesShown()) {
            // Base units whatever the page shows, and the share as a fraction.
            json.Key("intake_bq").Number(table.IntakeBq(row));
            // The dose list counts from 0, one element behind the table's rows.
            json.Key("dose_sv").Number(table.Doses().DoseSv(row - 1));
            json.Key("share");
            if (const auto share = table.Doses().Share(row - 1))
                json.Number(*share);
            else
                json.Null();
        }
        // A source is written only for rows whose list element has loaded data.
        if (const TVELTRNDosesData* data = list.GetRNDosesData(row - 1))
            WriteSource(json, source(*data));
        json.EndObject();
    }
    json.EndArray();
    // The total follows the rows array and, like the per-row intake fields, appears only with
    // --intakes.
    if (table.IntakesShown())
        json.Key("total_dose_sv").Number(table.Doses().TotalSv());
    json.EndObject();
    out << '\n';
}

// Adds every row first, then removes the list's initial empty row, then applies each row's choices
// at indexes 1 to n, in the order given.
void MakeRows(T& table, const std::vector<RowChoice>& rows) {
    // Added one by one so that a file that cannot be read names its row.
    for (const RowChoice& row : rows)
        if (const auto failures = table.Add({row.Name}); !failures.empty())
            throw std::runtime_error("row '" + row.Text + "': " + failures.front().Reason);
    table.SetCurrentRow(table.RemoveRow(1)); // the empty row the list starts with
    for (std::size_t i = 0; i < rows.size(); ++i)
        ChooseInRow(table, static_cast<int>(i) + 1, rows[i]);
}

// The names of the dose data files of a folder, as the radionuclides a list may hold.
std::vector<std::string> DoseFileNames(const std::filesystem::path& folder) {
    // A folder that cannot be read leaves the error code set and yields no entries, so the result
    // is then empty rather than an exception.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".ird")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The rows of a saved list; every row the table cannot take fails the command, by its line.
void LoadList(T& table, const std::string& file) {
    // Any problem in any line fails the whole command, with all problems in one message.
    const auto problems = TMixtureListFile::Open(file, table);
    if (!problems.empty())
        throw std::runtime_error(file + ": " + TMixtureListFile::ProblemsText(problems));
}

} // namespace

int RunRadionuclidesTable(const std::vector<std::string>& arguments, CommandContext& context) {
    // The first set holds options that take a value, the second holds flags.
    const CommandArguments args("table radionuclides", arguments,
                                {"--unit", "--data", "--format", "--list"}, {"--intakes"});
    const auto listFile = args.Option("--list");
    // Exactly one source of rows is accepted: ROW arguments or --list, never neither and never
    // both.
    if (args.Positionals().empty() && !listFile)
        throw UsageError(std::string("table radionuclides needs a row or --list: ") +
                         RadionuclidesTableUsage);
    if (!args.Positionals().empty() && listFile)
        throw UsageError("table radionuclides takes rows or --list, not both");
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    std::vector<RowChoice> rows;
    // Every row is parsed before any data is loaded, so a malformed row fails as a usage error
    // first.
    for (const std::string& text : args.Positionals())
        rows.push_back(ParseRow(text));

    const TQSProgramPreference preference(context.ViewerExecutable);
    // Defaults to the program's mixture units. A --unit option replaces both parts.
    CoefficientUnit unit{preference.MixtureDoseUnit(), preference.MixtureActivityUnit()};
    if (const auto text = args.Option("--unit"))
        unit = ParseCoefficientUnit(*text);

    const TFixedDoseDataFolder folder(ExistingDataFolder(args, context));
    TVELTRNList list(folder);
    // The table gets the folder's dose file names only when a list file is loaded; for ROW
    // arguments it gets an empty list.
    T table(list, listFile ? DoseFileNames(folder.DoseDataFolder()) : std::vector<std::string>{});
    table.FillFromList();
    table.FillingGrid = false;
    table.SetUnits(unit.Dose, unit.Activity);
    table.ShowIntakes(args.Flag("--intakes"));
    if (listFile)
        LoadList(table, *listFile);
    else
        MakeRows(table, rows);
    // Called once the rows are in place, so the note covers the data the rows loaded.
    NoteDemonstrationData(list, context);

    switch (format) {
    case TableFormat::Tsv:
        context.Out << table.ClipboardText();
        break;
    case TableFormat::Csv:
        PrintCsv(context.Out, table);
        break;
    case TableFormat::Json:
        PrintJson(context.Out, table, list);
        break;
    }
    // Every failure is thrown, so reaching this line always means success.
    return 0;
}

} // namespace kam
