/*
 * Dispatches the "table" command on its first argument and itself implements the materials and
 * radon views. The materials view starts from the table the page shows after a radionuclide is
 * chosen. The units, ticked materials, ticked AMADs and flags given on the command line replace
 * parts of that choice, and the table is filled from it. The radon view loads the chosen display's
 * data and shows it with or without organs. Both views print clipboard TSV, CSV with headers that
 * name their units, or JSON. The other views each go to their own command function.
 */
#include "TableCommand.h"

#include "BioassayTableCommand.h"
#include "CsvTable.h"
#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "FractionsTableCommand.h"
#include "RadionuclidesTableCommand.h"
#include "SpectrumTableCommand.h"
#include "common/JsonWriter.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNDosesData.h"
#include "views/MaterialsTable.h"
#include "views/RadonTable.h"
#include "views/TabSeparated.h"

#include "common/RegexSplitter.h"

#include <functional>

namespace kam {
namespace {

constexpr const char* MaterialsUsage =
    "table materials RN [--ingestion all|none|I,J,...] [--inhalation all|none|I,J,...] "
    "[--amad all|none|TEXT,TEXT,...] [--injection] [--organs] [--unit DOSE/ACTIVITY] "
    "[--data DIR] [--format tsv|csv|json]";
constexpr const char* RadonUsage =
    "table radon [--display 0..5] [--organs] [--data DIR] [--format tsv|csv|json]";

// "all", "none" or material indexes of a list of `count` items.
std::vector<bool> ParseTicks(const std::string& option, const std::string& text,
                             const std::vector<std::string>& items) {
    if (text == "all")
        return std::vector<bool>(items.size(), true);
    std::vector<bool> ticks(items.size(), false);
    if (text == "none")
        return ticks;
    for (const std::string& part : SplitAtCommas(text)) {
        const int index = ParseMaterialIndex(part);
        // A too-large index fails as a usage error that lists the available materials.
        if (index >= static_cast<int>(items.size()))
            throw UsageError(option + ": no material " + part + MaterialListText(items));
        ticks[static_cast<std::size_t>(index)] = true;
    }
    return ticks;
}

// AMAD ticks work like ParseTicks, except that each parsed AMAD index is used directly as the
// array position.
std::array<bool, AMADCount> ParseAmads(const std::string& text) {
    std::array<bool, AMADCount> ticks{};
    if (text == "all")
        ticks.fill(true);
    else if (text != "none")
        for (const std::string& part : SplitAtCommas(text))
            ticks[static_cast<std::size_t>(ParseAmadIndex(part))] = true;
    return ticks;
}

// The materials table's headers: the coefficient columns name their unit.
std::string MaterialsHeader(const TMaterialsTable& table, int col) {
    const std::string header = CopiedText(table.Cell(col, 0));
    // Column 1 and the organ columns hold coefficients; the other columns keep their plain
    // headers.
    const bool coefficient = col == 1 || col >= TMaterialsTable::FirstOrganCol;
    return coefficient ? WithUnit(header, SlashUnits(table.UnitText())) : header;
}

// The radon table's headers: the organ columns take the unit their group header names.
std::string RadonHeader(const TRadonTable& table, int col) {
    // Every header has its own slash unit normalised first. Organ columns then also get the
    // table's unit appended.
    const std::string header = HeaderWithSlashUnit(CopiedText(table.Cell(col, 0)));
    return col >= table.FirstOrganCol()
               ? WithUnit(header, SlashUnits(std::string(table.UnitText())))
               : header;
}

void PrintJson(std::ostream& out, const std::string& name, const TMaterialsTable& table,
               const DoseDataSource& source) {
    JsonWriter json(out);
    json.BeginObject().Key("radionuclide").String(name);
    json.Key("unit").String(SlashUnits(table.UnitText())).Key("rows").BeginArray();
    // One JSON row per route, material and AMAD combination of the table.
    for (const TMaterialsPair& pair : table.Pairs()) {
        json.BeginObject()
            .Key("label")
            .String(pair.Label)
            .Key("route")
            .String(RouteName(pair.Route))
            .Key("material_index")
            .Integer(pair.MaterialIndex)
            .Key("amad_um");
        if (pair.AmadApplies)
            json.Number(AMADValues[static_cast<std::size_t>(pair.AmadIndex)]);
        else
            json.Null();
        json.Key("e50");
        // A combination without data writes null for e50, male and female, then closes its object.
        if (!pair.Found) {
            json.Null().Key("male").Null().Key("female").Null().EndObject();
            continue;
        }
        json.Number(table.InUnits(pair.E50));
        // The doses are stored sex by sex, at index sex * TargetOrganCount + organ. So female
        // organ 0 follows the last male organ. The first array is the male one, the second the
        // female one.
        std::vector<double> sexes[SexCount];
        for (int sex = 0; sex < SexCount; ++sex)
            for (int organ = 0; organ < TargetOrganCount; ++organ)
                sexes[sex].push_back(table.InUnits(
                    pair.Doses[static_cast<std::size_t>(sex * TargetOrganCount + organ)]));
        json.Key("male").Numbers(sexes[0]).Key("female").Numbers(sexes[1]).EndObject();
    }
    json.EndArray();
    WriteSource(json, source);
    json.EndObject();
    out << '\n';
}

int RunMaterialsTable(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args(
        "table materials", arguments,
        {"--ingestion", "--inhalation", "--amad", "--unit", "--data", "--format"},
        {"--injection", "--organs"});
    args.RequirePositionals(1, MaterialsUsage);
    const TRNXRec rec = ParseRadionuclide(args.Positionals()[0]);
    const TableFormat format = ParseTableFormat(args.Option("--format"));

    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    TVELTRNDosesData data(folder);
    data.SetRNuclide(rec);

    // Unless told otherwise, the table the page shows right after the radionuclide is chosen.
    TMaterialsChoice choice = TMaterialsChoice::AtStart(data);
    const TQSProgramPreference preference(context.ViewerExecutable);
    // The default units are the page's preferred units. A --unit option replaces both parts.
    choice.DoseUnit = preference.DPUIDoseUnit();
    choice.ActivityUnit = preference.DPUIActivityUnit();
    if (const auto unit = args.Option("--unit")) {
        const CoefficientUnit parsed = ParseCoefficientUnit(*unit);
        choice.DoseUnit = parsed.Dose;
        choice.ActivityUnit = parsed.Activity;
    }
    if (const auto ticks = args.Option("--ingestion"))
        choice.Ingestion =
            ParseTicks("--ingestion", *ticks,
                       TMaterialsTable::MaterialTexts(data, TVELTIntakePath::ipIngestion));
    if (const auto ticks = args.Option("--inhalation"))
        choice.Inhalation =
            ParseTicks("--inhalation", *ticks,
                       TMaterialsTable::MaterialTexts(data, TVELTIntakePath::ipInhalation));
    if (const auto amads = args.Option("--amad"))
        choice.Amad = ParseAmads(*amads);
    choice.Injection = args.Flag("--injection");
    choice.Organs = args.Flag("--organs");

    NoteDemonstrationData(data, context);
    TMaterialsTable table;
    table.Fill(data, choice);
    const std::string name = rec.Name().str();
    switch (format) {
    case TableFormat::Tsv:
        context.Out << table.ClipboardText(name);
        break;
    case TableFormat::Csv:
        // The CSV keeps only the rows the table would copy.
        context.Out << CsvRows(
            table, TMaterialsTable::ColCount, table.RowCount(),
            [&table](int row) { return table.RowCopied(row); },
            [&table](int col) { return MaterialsHeader(table, col); });
        break;
    case TableFormat::Json:
        PrintJson(context.Out, name, table, DescribeDoseSource(data));
        break;
    }
    return 0;
}

void PrintRadonJson(std::ostream& out, TRadonDataType display, const TRadonTable& table,
                    const std::filesystem::path& file) {
    // Removes markup tags from the caption, so the JSON title is plain text.
    static const TRegexSplitter tags("<[^>]*>");
    JsonWriter json(out);
    json.BeginObject().Key("display").Integer(static_cast<int>(display));
    json.Key("title").String(tags.RemoveMatches(table.Caption()));
    json.Key("unit").String(SlashUnits(std::string(table.UnitText())));
    json.Key("columns").BeginArray();
    // Hidden columns are skipped both here and in the rows, so each value lines up with its
    // header.
    for (int col = 0; col < table.ColCount(); ++col)
        if (!table.ColHidden(col))
            json.String(CopiedText(table.Cell(col, 0)));
    json.EndArray().Key("rows").BeginArray();
    // Row 0 holds the headers, so the data rows start at 1.
    for (int row = 1; row < TRadonTable::RowCount; ++row) {
        json.BeginArray();
        for (int col = 0; col < table.ColCount(); ++col) {
            if (table.ColHidden(col))
                continue;
            // A cell with a numeric value is written as a number, otherwise as its text.
            if (const auto value = table.Value(col, row))
                json.Number(*value);
            else
                json.String(table.Cell(col, row));
        }
        json.EndArray();
    }
    json.EndArray();
    WriteSource(json, file);
    json.EndObject();
    out << '\n';
}

int RunRadonTable(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("table radon", arguments, {"--display", "--data", "--format"},
                                {"--organs"});
    args.RequirePositionals(0, RadonUsage);
    const TRadonDataType display = ParseDisplay(args.Option("--display"));
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    TRadonData data;
    // When the radon data cannot be loaded, the command returns 1 and prints no table.
    if (!LoadRadonDisplay(args, context, display, data))
        return 1;
    NoteDemonstrationData(data, context);
    TRadonTable table;
    table.Show(data, args.Flag("--organs"));
    switch (format) {
    case TableFormat::Tsv:
        context.Out << table.ClipboardText();
        break;
    case TableFormat::Csv:
        context.Out << CsvRows(
            table, table.ColCount(), TRadonTable::RowCount, [](int) { return true; },
            [&table](int col) { return RadonHeader(table, col); });
        break;
    case TableFormat::Json:
        PrintRadonJson(context.Out, display, table, RadonDataFile(args, context));
        break;
    }
    return 0;
}

} // namespace

int RunTableCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    // A missing view reports the materials usage as its example.
    if (arguments.empty())
        throw UsageError("table needs a view: " + std::string(MaterialsUsage));
    const std::string& view = arguments.front();
    // The view's own function sees the arguments after the view name.
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (view == "materials")
        return RunMaterialsTable(rest, context);
    if (view == "radon")
        return RunRadonTable(rest, context);
    if (view == "radionuclides")
        return RunRadionuclidesTable(rest, context);
    if (view == "bioassay")
        return RunBioassayTable(rest, context);
    if (view == "fractions")
        return RunFractionsTable(rest, context);
    if (view == "spectrum")
        return RunSpectrumTable(rest, context);
    // Any other view name is a usage error that lists the six known views.
    throw UsageError("unknown view '" + view +
                     "': use materials, bioassay, radon, radionuclides, fractions or spectrum");
}

} // namespace kam
