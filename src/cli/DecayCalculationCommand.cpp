/*
 * The `decay` command. It parses an inventory of radionuclides with activities and a list of
 * times, then builds one decay chain over the decay index from all inventory nuclides together. A
 * calculator gives the chain's state at each time, holding each member's activity, atoms and
 * cumulative decays. The states are printed as JSON with the index source, or as a tsv or csv
 * table with optional ratio and cumulative columns. A missing --time or a nuclide not in the index
 * ends the command with an exception.
 */
#include "DecayCalculationCommand.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DecayCommandInputs.h"
#include "DecayCommands.h"
#include "DoseCommandSupport.h"
#include "StreamMessageSink.h"
#include "common/JsonWriter.h"
#include "decay/DecayCalculator.h"
#include "nuclides/RNXindex.h"
#include "views/DecayTable.h"

namespace kam {
namespace {

constexpr const char* DecayUsage =
    "decay RN[=ACTIVITY][,RN=ACTIVITY...] --time T[,T...] [--activity-unit U] [--cumulative] "
    "[--ratio] [--decay DIR] [--format tsv|csv|json]";

// States gets one entry per entry of Times, in the same order.
struct DecayRun {
    std::vector<InventoryItem> Inventory;
    std::vector<TimePoint> Times;
    std::vector<TDecayState> States;
};

// tsv and csv: one row per member, activities per time, then the ratios and the decays.
void PrintTable(std::ostream& out, const TDecayChain& chain, const DecayRun& run,
                const std::vector<double>& activities, TDecayTable::Options options, bool csv) {
    // Seventeen significant digits let a csv value be read back as the same double; the tsv form
    // is for reading and uses six.
    options.Digits = csv ? 17 : 6;
    std::vector<std::string> timeTexts;
    for (const TimePoint& time : run.Times)
        timeTexts.push_back(time.Text);
    const TDecayTable table(chain, activities, run.States, timeTexts, options);
    out << (csv ? table.Text(',', [](const std::string& text) { return CsvField(text); })
                : table.Tsv());
}

// One member's values across all times, e.g. Column(run, 2, &TDecayState::Atoms) gives the atoms
// of the third chain member at each time.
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
    for (const InventoryItem& item : run.Inventory)
        json.BeginObject()
            .Key("name")
            .String(item.Name)
            .Key("activity_bq")
            .Number(item.ActivityBq)
            .EndObject();
    json.EndArray().Key("times_s").BeginArray();
    for (const TimePoint& time : run.Times)
        json.Number(time.Seconds);
    json.EndArray().Key("members").BeginArray();
    for (std::size_t m = 0; m < chain.Members().size(); ++m) {
        const TDecayMember& member = chain.Members()[m];
        json.BeginObject().Key("name").String(member.Name).Key("half_life_s");
        // A stable member has no half-life and gets JSON null instead of a number.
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
    // Activities default to becquerels; the unit's factor is applied while parsing, so each
    // inventory item holds Bq.
    const TQSActivityUnit unit = ParseActivityUnit(args.Option("--activity-unit").value_or("Bq"));

    DecayRun run;
    run.Inventory = ParseInventory(args.Positionals()[0], ActivityUnitFactor(unit));
    // Each comma-separated time becomes one TimePoint, kept in the given order, which is also the
    // output order.
    for (const std::string& time : SplitAtCommas(*timeText))
        run.Times.push_back(ParseTime(time));

    const StreamMessageSink sink(context.Err, false);
    TRNXindex index;
    LoadDecayIndex(index, args, context);
    std::vector<std::string> roots;
    std::vector<double> activities;
    // roots and activities stay parallel to the inventory, so activities[i] is the starting
    // activity of roots[i]; the root is the index's own spelling of the name.
    for (const InventoryItem& item : run.Inventory) {
        if (!index.FindRNX(item.Name))
            throw std::runtime_error("kamdata: " + item.Name + " is not in the decay data index");
        roots.push_back(index.FindRNX(item.Name)->RNXname.str());
        activities.push_back(item.ActivityBq);
    }
    // One chain is built from all roots together, and each state is computed from the same
    // starting activities.
    const TDecayChain chain(index, roots);
    TDecayCalculator calculator(chain, activities);
    for (const TimePoint& time : run.Times)
        run.States.push_back(calculator.At(time.Seconds));

    if (format == TableFormat::Json)
        PrintJson(context.Out, index, chain, run);
    else
        PrintTable(context.Out, chain, run, activities,
                   {unit, args.Flag("--ratio"), args.Flag("--cumulative")},
                   format == TableFormat::Csv);
    return 0;
}

} // namespace kam
