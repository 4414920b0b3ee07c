#include "RadionuclidesTableCommand.h"

#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "common/JsonWriter.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNList.h"
#include "views/MixtureTable.h"
#include "views/TabSeparated.h"

#include <sstream>

namespace kam {
namespace {

using T = TMixtureTable;

// One ROW argument: a name, and the choices made in its row after adding it.
struct RowChoice {
    std::string Text;
    std::string Name;
    std::optional<TVELTIntakePath> Route;
    int Material = 0;
    std::optional<std::string> Amad;
};

// Every mistake in a row names the row; a row written wrongly is a usage error.
[[noreturn]] void RowError(const RowChoice& row, const std::string& problem) {
    throw UsageError("row '" + row.Text + "': " + problem);
}

RowChoice ParseRow(const std::string& text) {
    RowChoice row;
    row.Text = text;
    std::vector<std::string> fields;
    std::stringstream stream(text);
    for (std::string field; std::getline(stream, field, ',');)
        fields.push_back(field);
    if (fields.size() != 1 && fields.size() != 3 && fields.size() != 4)
        RowError(row, "use NAME or NAME,ROUTE,MATERIAL_INDEX[,AMAD]");
    try {
        row.Name = ParseRadionuclide(fields[0]).Name().str();
        if (fields.size() == 1)
            return row;
        row.Route = ParseRoute(fields[1]);
        row.Material = ParseMaterialIndex(fields[2]);
        if (fields.size() == 4) {
            ParseAmadIndex(fields[3]);
            row.Amad = fields[3];
        }
    } catch (const InputError& error) {
        RowError(row, error.what());
    }
    return row;
}

// The choices of a row in its lists, as a user makes them one after the other.
void ChooseInRow(T& table, int index, const RowChoice& choice) {
    if (!choice.Route)
        return;
    table.SetCurrentRow(index);
    const std::string route = T::RouteTexts()[static_cast<int>(*choice.Route)];
    table.SetText(T::colRoute, index, route);
    const std::vector<std::string> materials = table.DropDown(T::colMaterial, index);
    if (choice.Material >= static_cast<int>(materials.size()))
        RowError(choice, "no material " + std::to_string(choice.Material) + " for " +
                             RouteName(*choice.Route) + MaterialListText(materials));
    table.SetText(T::colMaterial, index, materials[static_cast<std::size_t>(choice.Material)]);
    if (!choice.Amad)
        return;
    if (!table.CanEdit(T::colAmad, index))
        RowError(choice, "a particle size applies to inhaled aerosols only");
    table.SetText(T::colAmad, index, *choice.Amad);
}

void PrintCsv(std::ostream& out, const T& table) {
    struct Shown {
        const T& Table;
        bool ColHidden(int col) const { return col == T::colCurrent || Table.ColHidden(col); }
    } shown{table};
    out << SeparatedRows(
        shown, T::ColCount, table.RowCount(), [](int) { return true; }, ',', "\n",
        [&table](int col, int row) {
            const auto value = table.Value(col, row);
            return value ? PreciseNumber(*value) : CsvField(CopiedText(table.Cell(col, row)));
        });
}

// Row r of the table shows element r - 1 of the list.
void PrintJson(std::ostream& out, const T& table, const TVELTRNList& list) {
    JsonWriter json(out);
    json.BeginObject().Key("unit").String(table.UnitText()).Key("rows").BeginArray();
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
        json.Key("e50").Number(*table.Value(T::colDose, row));
        if (const TVELTRNDosesData* data = list.GetRNDosesData(row - 1))
            WriteSource(json, DescribeDoseSource(*data));
        json.EndObject();
    }
    json.EndArray().EndObject();
    out << '\n';
}

} // namespace

int RunRadionuclidesTable(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("table radionuclides", arguments, {"--unit", "--data", "--format"});
    if (args.Positionals().empty())
        throw UsageError(std::string("table radionuclides needs a row: ") +
                         RadionuclidesTableUsage);
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    std::vector<RowChoice> rows;
    for (const std::string& text : args.Positionals())
        rows.push_back(ParseRow(text));

    const TQSProgramPreference preference(context.ViewerExecutable);
    CoefficientUnit unit{preference.MixtureDoseUnit(), preference.MixtureActivityUnit()};
    if (const auto text = args.Option("--unit"))
        unit = ParseCoefficientUnit(*text);

    const TFixedDoseDataFolder folder(ExistingDataFolder(args, context));
    TVELTRNList list(folder);
    T table(list, {});
    table.FillFromList();
    table.FillingGrid = false;
    table.SetUnits(unit.Dose, unit.Activity);
    // Added one by one so that a file that cannot be read names its row.
    for (const RowChoice& row : rows)
        if (const auto failures = table.Add({row.Name}); !failures.empty())
            throw std::runtime_error("row '" + row.Text + "': " + failures.front().Reason);
    table.SetCurrentRow(table.RemoveRow(1)); // the empty row the list starts with
    for (std::size_t i = 0; i < rows.size(); ++i)
        ChooseInRow(table, static_cast<int>(i) + 1, rows[i]);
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
    return 0;
}

} // namespace kam
