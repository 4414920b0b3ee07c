#include "DecayCalculationCommand.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/JsonWriter.h"
#include "common/ShortestDecimal.h"
#include "decay/DecayCalculator.h"
#include "decay/DecayInventory.h"
#include "nuclides/RNXindex.h"
#include "views/DecayTable.h"

#include <charconv>
#include <cmath>

namespace kam {
namespace {

constexpr const char* DecayUsage =
    "decay RN[=ACTIVITY][,RN=ACTIVITY...] --time T[,T...] [--activity-unit U] [--cumulative] "
    "[--ratio] [--decay DIR] [--format tsv|csv|json]";

struct TimeUnit {
    const char* Symbol;
    double Seconds;
};
constexpr TimeUnit TimeUnits[] = {
    {"s", 1}, {"min", 60}, {"h", 3600}, {"d", 86400}, {"y", 365.25 * 86400}};

// "RN" or "RN=AMOUNT" as given, before the index is read.
struct InventoryItem {
    std::string Given;
    std::string Name;
    double ActivityBq = 0;
};

struct TimePoint {
    std::string Text; // number and unit as given, with a blank between
    double Seconds = 0;
};

// A whole text as a finite number, or none.
std::optional<double> NumberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TimePoint ParseTime(const std::string& text) {
    const auto unitStart = text.find_last_not_of("abcdefghijklmnopqrstuvwxyz") + 1;
    const std::string number = text.substr(0, unitStart);
    const std::string unit = text.substr(unitStart);
    const auto value = NumberOf(number);
    if (!value)
        throw UsageError("bad time '" + text + "': a number and a unit such as 30d or 1e4y");
    if (unit.empty())
        throw UsageError("time '" + text + "' has no unit: use s, min, h, d or y");
    const auto found = std::find_if(std::begin(TimeUnits), std::end(TimeUnits),
                                    [&](const TimeUnit& u) { return unit == u.Symbol; });
    if (found == std::end(TimeUnits))
        throw UsageError("unknown time unit '" + unit + "' in '" + text +
                         "': use s, min, h, d or y");
    if (*value < 0)
        throw UsageError("negative time '" + text + "'");
    const double seconds = *value * found->Seconds;
    if (!std::isfinite(seconds))
        throw UsageError("time '" + text + "' is too large");
    // Written one way however typed, as the viewer's page writes it; -0 as 0.
    return {ShortestTypedText(*value + 0.0) + " " + unit, seconds};
}

std::vector<TimePoint> ParseTimes(const std::string& text) {
    std::vector<TimePoint> times;
    for (const std::string& time : SplitAtCommas(text))
        times.push_back(ParseTime(time));
    if (times.empty())
        throw UsageError("no time given: --time takes times such as 30d or 1h,1d,1e4y");
    return times;
}

std::vector<InventoryItem> ParseInventory(const std::string& text, double unitFactor) {
    std::vector<InventoryItem> items;
    for (const std::string& part : SplitAtCommas(text)) {
        const auto equals = part.find('=');
        InventoryItem item{part, part.substr(0, equals), unitFactor};
        ParseRadionuclide(item.Name);
        if (equals != std::string::npos) {
            const std::string activityText = part.substr(equals + 1);
            const auto activity = NumberOf(activityText);
            if (!activity)
                throw UsageError("bad activity '" + activityText + "' of " + item.Name);
            if (*activity < 0)
                throw UsageError("negative activity '" + activityText + "' of " + item.Name);
            item.ActivityBq = *activity * unitFactor;
        }
        items.push_back(item);
    }
    if (items.empty())
        throw UsageError("no radionuclide given: usage: kamdata " + std::string(DecayUsage));
    return items;
}

// The items by radionuclide, as the index names them; amounts of one add up.
TDecayInventory Resolve(const TRNXindex& index, const std::vector<InventoryItem>& items) {
    TDecayInventory inventory;
    for (const InventoryItem& item : items)
        inventory.Add(index, item.Name, {item.ActivityBq, TAmountKind::ActivityBq}, item.Given);
    return inventory;
}

// The state at each time; a value a double cannot hold names the time.
std::vector<TDecayState> StatesAt(TDecayCalculator& calculator,
                                  const std::vector<TimePoint>& times) {
    std::vector<TDecayState> states;
    for (const TimePoint& time : times) {
        try {
            states.push_back(calculator.At(time.Seconds));
        } catch (const std::overflow_error&) {
            throw UsageError("time '" + time.Text + "' gives values too large for a double");
        }
    }
    return states;
}

struct DecayRun {
    TDecayInventory Inventory;
    std::vector<TimePoint> Times;
    std::vector<TDecayState> States;
};

// tsv and csv: one row per member, activities per time, then the ratios and the decays.
void PrintTable(std::ostream& out, const TDecayChain& chain, const DecayRun& run,
                const std::vector<double>& activities, TDecayTable::Options options, bool csv) {
    options.Digits = csv ? 17 : 6;
    std::vector<std::string> timeTexts;
    for (const TimePoint& time : run.Times)
        timeTexts.push_back(time.Text);
    const TDecayTable table(chain, activities, run.States, timeTexts, options);
    out << (csv ? table.Text(',', "\n", [](const std::string& text) { return CsvField(text); })
                : table.Tsv());
}

std::vector<double> Column(const DecayRun& run, std::size_t member,
                           std::vector<double> TDecayState::*values) {
    std::vector<double> column;
    for (const TDecayState& state : run.States)
        column.push_back((state.*values)[member]);
    return column;
}

void PrintJson(std::ostream& out, const TRNXindex& index, const TDecayChain& chain,
               const DecayRun& run) {
    JsonWriter json(out);
    json.BeginObject();
    WriteSource(json, index);
    json.Key("inventory").BeginArray();
    for (const TInventoryEntry& entry : run.Inventory.Entries())
        json.BeginObject()
            .Key("name")
            .String(entry.Name)
            .Key("activity_bq")
            .Number(entry.Amount().ActivityBq)
            .EndObject();
    json.EndArray().Key("times_s").BeginArray();
    for (const TimePoint& time : run.Times)
        json.Number(time.Seconds);
    json.EndArray().Key("members").BeginArray();
    for (std::size_t m = 0; m < chain.Members().size(); ++m) {
        const TDecayMember& member = chain.Members()[m];
        json.BeginObject().Key("name").String(member.Name).Key("half_life_s");
        if (member.Stable())
            json.Null();
        else
            json.Number(member.HalfLifeSeconds);
        json.Key("activity_bq").Numbers(Column(run, m, &TDecayState::Activity));
        json.Key("atoms").Numbers(Column(run, m, &TDecayState::Atoms));
        json.Key("cumulative_decays").Numbers(Column(run, m, &TDecayState::Decays));
        json.EndObject();
    }
    json.EndArray().EndObject();
    out << '\n';
}

} // namespace

int RunDecayCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("decay", arguments,
                                {"--time", "--activity-unit", "--decay", "--format"},
                                {"--cumulative", "--ratio"});
    args.RequirePositionals(1, DecayUsage);
    const auto timeText = args.Option("--time");
    if (!timeText)
        throw UsageError("decay needs --time: usage: kamdata " + std::string(DecayUsage));
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    const TQSActivityUnit unit = ParseActivityUnit(args.Option("--activity-unit").value_or("Bq"));

    const std::vector<InventoryItem> items =
        ParseInventory(args.Positionals()[0], ActivityUnitFactor(unit));
    DecayRun run;
    run.Times = ParseTimes(*timeText);

    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    run.Inventory = Resolve(index, items);
    const TDecayChain chain(index, run.Inventory.Names());
    auto calculator = TDecayCalculator::OfAmounts(chain, run.Inventory.Amounts());
    run.States = StatesAt(calculator, run.Times);
    const std::vector<double>& activities = calculator.RootActivityBq();

    if (format == TableFormat::Json)
        PrintJson(context.Out, index, chain, run);
    else
        PrintTable(context.Out, chain, run, activities,
                   {unit, args.Flag("--ratio"), args.Flag("--cumulative")},
                   format == TableFormat::Csv);
    return 0;
}

} // namespace kam
