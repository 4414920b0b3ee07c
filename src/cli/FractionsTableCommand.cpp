#include "FractionsTableCommand.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/JsonWriter.h"
#include "nuclides/RNXindex.h"
#include "views/FractionsTable.h"

namespace kam {
namespace {

TFractionsMode ParseMode(const std::optional<std::string>& text) {
    if (!text || *text == "1")
        return TFractionsMode::fmContribution;
    if (*text == "2")
        return TFractionsMode::fmDoseConstants;
    if (*text == "3")
        return TFractionsMode::fmAverageEnergies;
    throw UsageError("unknown mode '" + *text + "': use 1, 2 or 3");
}

bool ParseJson(const std::optional<std::string>& text) {
    return ParseOutputFormat(text, OutputFormat::Tsv, {OutputFormat::Tsv, OutputFormat::Json}) ==
           OutputFormat::Json;
}

void PrintJson(std::ostream& out, const std::string& name, const TFractionsTable& table,
               const TRNXindex& index) {
    static constexpr const char* GridNames[] = {"groups", "beta", "photons"};
    const TQSLanguage language = TQSLanguage::l_English;
    JsonWriter json(out);
    json.BeginObject().Key("radionuclide").String(name);
    json.Key("mode").Integer(static_cast<int>(table.Mode()));
    json.Key("title").String(TFractionsTable::ModeText(table.Mode(), language));
    for (int grid = 0; grid < TFractionsTable::GridCount; ++grid) {
        json.Key(GridNames[grid]).BeginArray();
        for (int col = 0; col < TFractionsTable::ColCount(grid); ++col) {
            json.BeginObject()
                .Key("header")
                .String(TFractionsTable::HeaderText(grid, col, language))
                .Key("text")
                .String(table.Cell(grid, col))
                .Key("value");
            if (const auto value = table.Value(grid, col))
                json.Number(*value);
            else
                json.Null();
            json.EndObject();
        }
        json.EndArray();
    }
    WriteSource(json, index);
    json.EndObject();
    out << '\n';
}

} // namespace

int RunFractionsTable(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("table fractions", arguments, {"--mode", "--decay", "--format"});
    args.RequirePositionals(1, FractionsTableUsage);
    const std::string& name = args.Positionals()[0];
    ParseRadionuclide(name); // usage errors first
    const TFractionsMode mode = ParseMode(args.Option("--mode"));
    const bool json = ParseJson(args.Option("--format"));
    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    const TRNXnode* record = index.FindRNX(name);
    if (!record)
        throw std::runtime_error("kamdata: " + name + " is not in the decay data index");
    if (index.SpectrumDataList.empty())
        index.ComputeSpectrumData();
    const TQSRNXSpectrumData* summary =
        record->Index < static_cast<int>(index.SpectrumDataList.size())
            ? &index.SpectrumDataList[static_cast<std::size_t>(record->Index)]
            : nullptr;
    TFractionsTable table;
    table.Fill(summary, mode);
    if (json)
        PrintJson(context.Out, record->RNXname.str(), table, index);
    else
        context.Out << table.ClipboardText(TQSLanguage::l_English);
    return 0;
}

} // namespace kam
