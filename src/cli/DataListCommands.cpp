/*
 * The `list` and `radon` commands. `list` loads the decay index and points a program preference at
 * the dose data folder. It then prints each radionuclide found there, one name per line. `radon`
 * parses the display and the format and loads the chosen radon table. It prints the table either
 * as JSON (labels, effective values, male and female values per organ, and the source file) or as
 * an aligned or tab-separated table. Both return 0 once they have an answer, and `radon` returns 1
 * when its data can not be loaded.
 */
#include "DataListCommands.h"

#include "common/ShortestDecimal.h"

#include "CommandArguments.h"
#include "CsvTable.h"
#include "DataSource.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "common/FloatFormat.h"
#include "common/JsonWriter.h"
#include "common/MessageSink.h"
#include "dose/DoseTypes.h"
#include "dose/ProgramPreference.h"
#include "dose/RadonData.h"
#include "nuclides/RNXindex.h"

#include <charconv>
#include <iomanip>

namespace kam {
namespace {

// What the three values of each organ and the effective values are, and their unit.
struct RadonJsonLabels {
    const char* Columns[3];
    const char* Unit;
};
constexpr RadonJsonLabels GasLabels{
    {"Ingestion Rn-222 (radon)", "Inhalation Rn-222 (radon)", "Inhalation Rn-220 (thoron)"},
    "Sv/Bq"};
constexpr RadonJsonLabels ProgenyLabels{{"Unattached", "Attached", "Total"}, "mSv/(mJ·h·m-3)"};

void PrintRadonJson(std::ostream& out, TRadonDataType display, const TRadonData& data,
                    const std::filesystem::path& file) {
    // Only the gas display gets the three intake columns in Sv/Bq; every other display uses the
    // progeny labels and unit.
    const RadonJsonLabels& labels =
        display == TRadonDataType::rdtGasAlone ? GasLabels : ProgenyLabels;
    JsonWriter json(out);
    json.BeginObject()
        .Key("display")
        .Integer(static_cast<int>(display))
        .Key("title")
        .String(data.FTitle)
        .Key("unit")
        .String(labels.Unit)
        .Key("columns")
        .BeginArray();
    for (const char* column : labels.Columns)
        json.String(column);
    json.EndArray()
        .Key("effective")
        .Numbers(StoredValues(data.FEffDose))
        .Key("organs")
        .BeginArray();
    // Each organ object holds two arrays of three values, in the order of `columns`; Value takes
    // the group, whether the value is female, and the organ.
    for (int organ = 0; organ < RadonOrganCount; ++organ) {
        std::vector<double> male, female;
        for (int group = 0; group < 3; ++group) {
            male.push_back(StoredValue(data.Value(group, false, organ)));
            female.push_back(StoredValue(data.Value(group, true, organ)));
        }
        json.BeginObject()
            .Key("organ")
            .String(TargetOrganNames[organ])
            .Key("male")
            .Numbers(male)
            .Key("female")
            .Numbers(female)
            .EndObject();
    }
    json.EndArray();
    WriteSource(json, file);
    json.EndObject();
    out << '\n';
}

void PrintRadonTable(std::ostream& out, TRadonDataType display, const TRadonData& data, bool tabs) {
    const bool gas = display == TRadonDataType::rdtGasAlone;
    static const char* const gasGroups[] = {"Ingestion Rn-222", "Inhalation Rn-222",
                                            "Inhalation Rn-220"};
    static const char* const progenyGroups[] = {"Unattached", "Attached", "Total"};
    const char* const* groups = gas ? gasGroups : progenyGroups;
    out << data.FTitle << '\n';
    out << (gas ? "e(50), Sv/Bq:" : "Effective dose per exposure, mSv/(mJ·h·m-3):");
    for (float value : data.FEffDose)
        out << (tabs ? '\t' : ' ') << FormatExp(3, value);
    out << '\n';
    {
        TableLine header(out, tabs);
        header.Cell("Organ", 18);
        // The header runs through all three male groups and then all three female groups; the rows
        // loop in the same order (false before true), so the columns line up.
        for (const char* sex : {"Male", "Female"})
            for (int group = 0; group < 3; ++group)
                header.Cell(std::string(sex) + " " + groups[group], 26);
    }
    for (int organ = 0; organ < RadonOrganCount; ++organ) {
        TableLine line(out, tabs);
        line.Cell(TargetOrganNames[organ], 18);
        for (bool female : {false, true})
            for (int group = 0; group < 3; ++group)
                line.Cell(FormatExp(3, data.Value(group, female, organ)), 26);
    }
}

} // namespace

int RunListCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    // Only `--data` and `--decay` are accepted, and no positional argument is allowed.
    const CommandArguments args("list", arguments, {"--data", "--decay"});
    args.RequirePositionals(0, "list [--data DIR] [--decay DIR]");
    const std::filesystem::path folder = ExistingDataFolder(args, context);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    TQSProgramPreference preference(context.ViewerExecutable);
    preference.SetIRDDir(folder.string());
    std::vector<TRNXNameList::Entry> available;
    // A folder that can not be read throws. A folder read without error but holding no known
    // radionuclide gives an empty list instead.
    if (const std::error_code error = preference.GetRNList(index, available))
        throw std::runtime_error("kamdata: can not read " + folder.string() + ": " +
                                 error.message());
    for (const auto& entry : available)
        context.Out << entry.Name << '\n';
    if (available.empty()) // an empty list is an answer, but say why
        context.Err << "kamdata: no dose data files (*.ird) of known radionuclides in "
                    << folder.string() << '\n';
    return 0;
}

int RunRadonCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("radon", arguments, {"--data", "--display", "--format"});
    args.RequirePositionals(0, "radon [--data DIR] [--display 0..5] [--format text|tsv|json]");
    const TRadonDataType display = ParseDisplay(args.Option("--display"));
    // Text is the default, and csv is refused for this command.
    const OutputFormat format =
        ParseOutputFormat(args.Option("--format"), OutputFormat::Text,
                          {OutputFormat::Text, OutputFormat::Tsv, OutputFormat::Json});
    TRadonData data;
    // A failed load gives exit code 1 with nothing written to the output stream.
    if (!LoadRadonDisplay(args, context, display, data))
        return 1;
    // The note goes to the error stream, so JSON or table output on the output stream is left as
    // it is.
    NoteDemonstrationData(data, context);
    if (format == OutputFormat::Json)
        PrintRadonJson(context.Out, display, data, RadonDataFile(args, context));
    else
        PrintRadonTable(context.Out, display, data, format == OutputFormat::Tsv);
    return 0;
}

} // namespace kam
