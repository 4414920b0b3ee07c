#include "DecayCalculationCommand.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/JsonWriter.h"
#include "decay/DecayRun.h"
#include "nuclides/RNXindex.h"
#include "views/DecayTable.h"

#include <charconv>
#include <cmath>

namespace kam {
namespace {

constexpr const char* DecayUsage =
    "decay RN[=AMOUNT][,RN=AMOUNT...] (--time T[,T...] | --from DATE --to DATE) "
    "[--activity-unit U] [--cumulative] [--ratio] [--mass] [--kerma-distance M] "
    "[--dose-rate-unit U] [--decay DIR] [--format tsv|csv|json]";

// "RN" or "RN=AMOUNT" as given.
std::vector<TDecayItem> ParseItems(const std::string& text) {
    std::vector<TDecayItem> items;
    for (const std::string& part : SplitAtCommas(text)) {
        const auto equals = part.find('=');
        items.push_back(
            {part.substr(0, equals), equals == std::string::npos ? "" : part.substr(equals + 1)});
        // An amount given as "=" with nothing after it is no amount.
        if (equals != std::string::npos && items.back().Amount.empty())
            throw UsageError("no amount after '=' in '" + part + "'");
    }
    return items;
}

double ParseDistance(const std::string& text) {
    double metres = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), metres);
    if (error != std::errc() || end != text.data() + text.size() || !(metres > 0) ||
        !std::isfinite(metres))
        throw UsageError("bad distance '" + text + "': metres, a number above 0");
    return metres;
}

TKermaRateUnit ParseKermaRateUnit(const std::string& text) {
    if (const auto unit = FindKermaRateUnit(text))
        return *unit;
    throw UsageError("unknown dose-rate unit '" + text + "': use nGy/h, uGy/h, mGy/h or Gy/h");
}

// The times: a list, or two dates; one way only.
void ReadTimes(const CommandArguments& args, TDecayRequest& request) {
    const auto time = args.Option("--time");
    const auto from = args.Option("--from");
    const auto to = args.Option("--to");
    if (time && (from || to))
        throw UsageError("decay takes --time or --from and --to, not both");
    if (from.has_value() != to.has_value())
        throw UsageError("--from and --to go together: the dates between which the source decays");
    if (!time && !from)
        throw UsageError("decay needs --time or --from and --to: usage: kamdata " +
                         std::string(DecayUsage));
    if (time) {
        request.Times = SplitAtCommas(*time);
        if (request.Times.empty())
            throw UsageError("no time given: --time takes times such as 30d or 1h,1d,1e4y");
    } else {
        request.From = *from;
        request.To = *to;
    }
}

TDecayRequest ReadRequest(const CommandArguments& args) {
    TDecayRequest request;
    request.Items = ParseItems(args.Positionals()[0]);
    ReadTimes(args, request);
    request.ActivityUnit = ParseActivityUnit(args.Option("--activity-unit").value_or("Bq"));
    request.Ratio = args.Flag("--ratio");
    request.Cumulative = args.Flag("--cumulative");
    request.Mass = args.Flag("--mass");
    if (const auto distance = args.Option("--kerma-distance"))
        request.KermaDistanceM = ParseDistance(*distance);
    if (const auto unit = args.Option("--dose-rate-unit"))
        request.KermaUnit = ParseKermaRateUnit(*unit);
    return request;
}

// tsv and csv: the table of the Decay page, with 17 digits in csv.
void PrintTable(std::ostream& out, const TDecayRun& run, bool csv) {
    const TDecayTable table(run, {run.Request().ActivityUnit, csv ? 17 : 6});
    out << (csv ? table.Text(',', "\n", [](const std::string& text) { return CsvField(text); })
                : table.Tsv());
}

std::vector<double> Column(const TDecayRun& run, std::size_t member,
                           std::vector<double> TDecayState::*values) {
    std::vector<double> column;
    for (const TDecayState& state : run.States())
        column.push_back((state.*values)[member]);
    return column;
}

void WriteInventory(JsonWriter& json, const TDecayRun& run) {
    json.Key("inventory").BeginArray();
    for (const TInventoryEntry& entry : run.Inventory().Entries()) {
        const TRootAmount amount = entry.Amount();
        json.BeginObject().Key("name").String(entry.Name);
        json.Key("activity_bq").Number(amount.ActivityBq).Key("atoms").Number(amount.Atoms);
        json.EndObject();
    }
    json.EndArray();
}

void WriteTimes(JsonWriter& json, const TDecayRun& run) {
    json.Key("times_s").BeginArray();
    for (const TDecayTime& time : run.Times())
        json.Number(time.Seconds);
    json.EndArray();
    const TDecayRequest& request = run.Request();
    if (!request.From.empty())
        json.Key("from").String(request.From).Key("to").String(request.To);
    if (const std::string note = run.Note(); !note.empty())
        json.Key("note").String(note);
    if (request.KermaDistanceM > 0) {
        json.Key("kerma_distance_m").Number(request.KermaDistanceM);
        json.Key("total_air_kerma_rate_gy_per_h").BeginArray();
        for (const TDecayState& state : run.States())
            json.Number(
                TotalAirKermaRateGyPerHour(run.Chain(), state.Activity, request.KermaDistanceM));
        json.EndArray();
    }
}

void WriteMember(JsonWriter& json, const TDecayRun& run, std::size_t m) {
    const TDecayMember& member = run.Chain().Members()[m];
    json.BeginObject().Key("name").String(member.Name).Key("half_life_s");
    if (member.Stable())
        json.Null();
    else
        json.Number(member.HalfLifeSeconds);
    json.Key("activity_bq").Numbers(Column(run, m, &TDecayState::Activity));
    json.Key("atoms").Numbers(Column(run, m, &TDecayState::Atoms));
    json.Key("mass_g").BeginArray();
    for (const TDecayState& state : run.States()) {
        if (const auto grams = MassGrams(member, state.Atoms[m]))
            json.Number(*grams);
        else
            json.Null();
    }
    json.EndArray();
    json.Key("cumulative_decays").Numbers(Column(run, m, &TDecayState::Decays));
    if (const double metres = run.Request().KermaDistanceM; metres > 0) {
        json.Key("air_kerma_rate_gy_per_h").BeginArray();
        for (const TDecayState& state : run.States())
            json.Number(AirKermaRateGyPerHour(member, state.Activity[m], metres));
        json.EndArray();
    }
    json.EndObject();
}

void PrintJson(std::ostream& out, const TRNXindex& index, const TDecayRun& run) {
    JsonWriter json(out);
    json.BeginObject();
    WriteSource(json, index);
    WriteInventory(json, run);
    WriteTimes(json, run);
    json.Key("members").BeginArray();
    for (std::size_t m = 0; m < run.Chain().Members().size(); ++m)
        WriteMember(json, run, m);
    json.EndArray().EndObject();
    out << '\n';
}

} // namespace

int RunDecayCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("decay", arguments,
                                {"--time", "--from", "--to", "--activity-unit", "--decay",
                                 "--format", "--kerma-distance", "--dose-rate-unit"},
                                {"--cumulative", "--ratio", "--mass"});
    args.RequirePositionals(1, DecayUsage);
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    const TDecayRequest request = ReadRequest(args);

    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    const TDecayRun run(index, request);
    if (const std::string note = run.Note(); !note.empty())
        context.Err << "note: " << note << '\n';
    if (format == TableFormat::Json)
        PrintJson(context.Out, index, run);
    else
        PrintTable(context.Out, run, format == TableFormat::Csv);
    return 0;
}

} // namespace kam
