#include "BioassayTableCommand.h"

#include "CsvTable.h"

#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "common/JsonWriter.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNData.h"
#include "views/DPUMTable.h"
#include "views/TabSeparated.h"

#include <charconv>

namespace kam {

const char* const BioassayTableUsage =
    "table bioassay RN --route R [--material N] [--amad TEXT] "
    "[--display dose-per-content|content-for-dose|content-per-intake] [--dose MSV] "
    "[--whole-days] [--time-unit days|hours|years] [--dose-unit U] [--content-unit U] "
    "[--intake-unit U] [--data DIR] [--format tsv|csv|json]";

namespace {

constexpr const char* DisplayNames[DPUMDisplayCount] = {"dose-per-content", "content-for-dose",
                                                        "content-per-intake"};

TDPUMDisplay ParseBioassayDisplay(const std::string& text) {
    for (int i = 0; i < DPUMDisplayCount; ++i)
        if (text == DisplayNames[i])
            return static_cast<TDPUMDisplay>(i);
    throw UsageError("unknown display '" + text +
                     "': use dose-per-content, content-for-dose or content-per-intake");
}

// The specified dose in mSv, within the bounds the page's field keeps.
double ParseDose(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        !(value >= TDPUMTable::MinDoseMSv && value <= TDPUMTable::MaxDoseMSv))
        throw UsageError("--dose: '" + text + "' is not a dose from 0.01 to 100 mSv");
    return value;
}

// The choice the page holds right after the intake is chosen, with the viewer's units, then
// what the options say.
TDPUMChoice ReadChoice(const CommandArguments& args, const TVELTRNData& data,
                       const TQSProgramPreference& preference) {
    TDPUMChoice choice;
    choice.Route = ParseRoute(*args.Option("--route"));
    choice.DoseUnit = preference.DPUMDoseUnit();
    choice.ContentUnit = preference.DPUMContentActivityUnit();
    choice.IntakeUnit = preference.DPUMIntakeActivityUnit();
    choice.TimeUnit = preference.DPUMTimeUnit();
    choice.WholeDays = preference.DPUMIntDays() || args.Flag("--whole-days");
    const std::vector<std::string> materials = TDPUMTable::MaterialTexts(data, choice.Route);
    if (const auto material = args.Option("--material"))
        choice.MaterialIndex = ParseMaterialIndex(*material);
    RequireMaterial(ParseRadionuclide(args.Positionals()[0]).Name().str(), choice.MaterialIndex,
                    choice.Route, materials);
    if (const auto amad = args.Option("--amad")) {
        choice.AmadIndex = ParseAmadIndex(*amad);
        RequireAmadRoute(choice.Route);
    }
    if (const auto display = args.Option("--display"))
        choice.Display = ParseBioassayDisplay(*display);
    if (const auto dose = args.Option("--dose"))
        choice.DoseMSv = ParseDose(*dose);
    if (const auto time = args.Option("--time-unit"))
        choice.TimeUnit = ParseTimeUnit(*time);
    if (const auto unit = args.Option("--dose-unit"))
        choice.DoseUnit = ParseDoseUnit(*unit);
    if (const auto unit = args.Option("--content-unit"))
        choice.ContentUnit = ParseActivityUnit(*unit);
    if (const auto unit = args.Option("--intake-unit"))
        choice.IntakeUnit = ParseActivityUnit(*unit);
    return choice;
}

// The compartments' headers name the unit of their values; the time column names its own.
void PrintCsv(std::ostream& out, const TDPUMTable& table) {
    out << CsvRows(
        table, TDPUMTable::ColCount, table.RowCount(), [](int) { return true; },
        [&table](int col) {
            const std::string header = CopiedText(table.Cell(col, 0));
            return col == 0 ? header : WithUnit(header, table.ValueUnit());
        },
        false);
}

std::vector<std::optional<double>> ColumnValues(const TDPUMTable& table, int col) {
    std::vector<std::optional<double>> values;
    for (int row = 1; row < table.RowCount(); ++row)
        values.push_back(table.Value(col, row));
    return values;
}

void Values(JsonWriter& json, const std::vector<std::optional<double>>& values) {
    json.BeginArray();
    for (const auto& value : values) {
        if (value)
            json.Number(*value);
        else
            json.Null();
    }
    json.EndArray();
}

void PrintJson(std::ostream& out, const TVELTRNData& data, const TDPUMTable& table,
               const std::string& material, bool amadApplies) {
    const TDPUMChoice& choice = table.Choice();
    JsonWriter json(out);
    json.BeginObject()
        .Key("radionuclide")
        .String(data.FRNuclide.Name().str())
        .Key("route")
        .String(RouteName(choice.Route))
        .Key("material")
        .String(material)
        .Key("amad_um");
    if (amadApplies)
        json.Number(AMADValues[static_cast<std::size_t>(choice.AmadIndex)]);
    else
        json.Null();
    json.Key("display")
        .String(DisplayNames[static_cast<int>(choice.Display)])
        .Key("caption")
        .String(table.Caption())
        .Key("unit")
        .String(table.ValueUnit())
        .Key("time_unit")
        .String(TimeUnitNameOf(choice.TimeUnit))
        .Key("times");
    Values(json, ColumnValues(table, 0));
    json.Key("columns").BeginArray();
    for (int col = 1; col < TDPUMTable::ColCount; ++col) {
        if (table.ColHidden(col))
            continue;
        const auto organ = static_cast<std::size_t>(TDPUMTable::CompartmentOfColumn(col));
        json.BeginObject()
            .Key("compartment")
            .String(SourceOrganNames[organ])
            .Key("title")
            .String(table.Cell(col, 0))
            .Key("values");
        Values(json, ColumnValues(table, col));
        json.EndObject();
    }
    json.EndArray();
    WriteSource(json, DescribeDoseSource(data));
    json.EndObject();
    out << '\n';
}

} // namespace

int RunBioassayTable(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("table bioassay", arguments,
                                {"--route", "--material", "--amad", "--display", "--dose",
                                 "--time-unit", "--dose-unit", "--content-unit", "--intake-unit",
                                 "--data", "--format"},
                                {"--whole-days"});
    args.RequirePositionals(1, BioassayTableUsage);
    if (!args.Option("--route"))
        throw UsageError("usage: kamdata " + std::string(BioassayTableUsage));
    const TRNXRec rec = ParseRadionuclide(args.Positionals()[0]);
    const TableFormat format = ParseTableFormat(args.Option("--format"));

    const TFixedDoseDataFolder folder(ExistingDataFolder(args, context));
    TVELTRNData data(folder);
    data.SetRNuclide(rec);
    const TQSProgramPreference preference(context.ViewerExecutable);
    const TDPUMChoice choice = ReadChoice(args, data, preference);

    TDPUMTable table;
    if (!table.Recalc(data, choice)) {
        context.Err << "kamdata: " << rec.Name() << " has no bioassay data for "
                    << RouteName(choice.Route) << " material " << choice.MaterialIndex
                    << (choice.Display == TDPUMDisplay::ContentPerIntake ? "" : " or no e(50)")
                    << '\n';
        return 1;
    }
    const std::string material = TDPUMTable::MaterialTexts(
        data, choice.Route)[static_cast<std::size_t>(choice.MaterialIndex)];
    const bool amadApplies = TDPUMTable::AmadApplies(data, choice.Route, choice.MaterialIndex);
    NoteDemonstrationData(data, context);
    switch (format) {
    case TableFormat::Tsv:
        context.Out << table.ClipboardText(
            rec.Name().str(), material,
            amadApplies ? AMADTexts()[static_cast<std::size_t>(choice.AmadIndex)] : "-");
        break;
    case TableFormat::Csv:
        PrintCsv(context.Out, table);
        break;
    case TableFormat::Json:
        PrintJson(context.Out, data, table, material, amadApplies);
        break;
    }
    return 0;
}

} // namespace kam
