/*
 * Assesses routinely monitored workers read from a measurements CSV file and writes each worker's
 * record as soon as it is ready. RN, --route, --material, --amad and --intake-at form defaults.
 * SelectionOf lets each worker's own values win and fails only that worker when something is still
 * missing. The record and source a RoutineOutcome points at live only for one loop pass, so each
 * outcome is written before the next worker is read. The exit code is 1 when any written worker
 * has no record, or when the worker asked for with --worker never appears.
 */
#include "RoutineCommand.h"

#include "CommandArguments.h"
#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "RoutineOutput.h"
#include "assessment/IntakeAssessor.h"
#include "assessment/RoutineRows.h"
#include "dose/SelectionNames.h"
#include "dose/VELTRNData.h"

#include <fstream>

namespace kam {

const char* const RoutineUsage =
    "routine RN --route R --material N [--amad A] --measurements FILE.csv [--worker NAME] "
    "[--intake-at middle|start] [--data DIR] [--format json|csv|tsv]";

namespace {

// What the command line says for every worker that does not say it itself.
struct RoutineDefaults {
    // Each field is empty when the command line does not give it.
    std::optional<TRNXRec> Radionuclide;
    std::optional<TVELTIntakePath> Route;
    std::optional<int> Material;
    std::optional<int> Amad;
    IntakeTimeInInterval At = IntakeTimeInInterval::Middle;
};

RoutineDefaults ReadDefaults(const CommandArguments& args) {
    // At most one positional, the radionuclide, is accepted.
    if (args.Positionals().size() > 1)
        throw UsageError("usage: kamdata " + std::string(RoutineUsage));
    RoutineDefaults defaults;
    if (!args.Positionals().empty())
        defaults.Radionuclide = ParseRadionuclide(args.Positionals().front());
    if (const auto text = args.Option("--route"))
        defaults.Route = ParseRoute(*text);
    if (const auto text = args.Option("--material"))
        defaults.Material = ParseMaterialIndex(*text);
    if (const auto text = args.Option("--amad"))
        defaults.Amad = ParseAmadIndex(*text);
    // The AMAD is checked against the route here only when both are given. A worker's own AMAD is
    // checked again in SelectionOf against that worker's route.
    if (defaults.Amad && defaults.Route)
        RequireAmadRoute(*defaults.Route);
    if (const auto text = args.Option("--intake-at")) {
        if (*text != "middle" && *text != "start")
            throw UsageError("--intake-at '" + *text + "': use middle or start");
        defaults.At = *text == "start" ? IntakeTimeInInterval::Start : IntakeTimeInInterval::Middle;
    }
    return defaults;
}

RoutineOutput::Format ReadFormat(const CommandArguments& args) {
    // A missing --format means JSON for this command.
    switch (ParseTableFormat(args.Option("--format").value_or("json"))) {
    case TableFormat::Csv:
        return RoutineOutput::Format::Csv;
    case TableFormat::Tsv:
        return RoutineOutput::Format::Tsv;
    case TableFormat::Json:
        break;
    }
    return RoutineOutput::Format::Json;
}

// For each of radionuclide, route and material, the worker's value wins and the command line fills
// the gap. The error goes into that worker's outcome, not out of the command.
IntakeSelection SelectionOf(const RoutineWorker& worker, const RoutineDefaults& defaults) {
    const auto radionuclide = worker.Radionuclide ? worker.Radionuclide : defaults.Radionuclide;
    const auto route = worker.Route ? worker.Route : defaults.Route;
    const auto material = worker.Material ? worker.Material : defaults.Material;
    if (!radionuclide || !route || !material)
        throw AssessmentError("RN, --route and --material are needed for a worker whose rows do "
                              "not name them");
    // The route problem fails the worker only when the worker itself names an AMAD.
    if (const auto problem = AmadRouteProblem(*route); worker.Amad && problem)
        throw AssessmentError(*problem);
    // AMAD priority runs from the worker, to --amad, to DefaultAMADIndex.
    return {*radionuclide, *route, *material,
            worker.Amad.value_or(defaults.Amad.value_or(DefaultAMADIndex))};
}

} // namespace

int RunRoutineCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("routine", arguments,
                                {"--route", "--material", "--amad", "--measurements", "--worker",
                                 "--intake-at", "--data", "--format"});
    const RoutineDefaults defaults = ReadDefaults(args);
    const RoutineOutput::Format format = ReadFormat(args);
    const auto file = args.Option("--measurements");
    if (!file)
        throw UsageError("--measurements FILE.csv is needed; usage: kamdata " +
                         std::string(RoutineUsage));
    const auto onlyWorker = args.Option("--worker");
    // If the file cannot be opened, the command fails before any data is loaded or any output
    // starts.
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        throw AssessmentError("cannot read " + *file);

    RoutineFileReader reader(in);
    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    IntakeAssessor assessor(folder);
    RoutineOutput output(context.Out, format);
    // Begin must come before any Write and End after the last, or the JSON array is not closed.
    output.Begin();
    bool failed = false, noted = false, found = false;
    while (const auto worker = reader.Next()) {
        // With --worker, other workers are skipped and never written.
        if (onlyWorker && worker->Name != *onlyWorker)
            continue;
        found = true;
        // A worker the reader could not read carries its error and is written without an
        // assessment.
        RoutineOutcome outcome{worker->Name, nullptr, nullptr, worker->Error};
        RoutineRecord record;
        DoseDataSource source;
        if (outcome.Error.empty()) {
            try {
                const IntakeSelection selection = SelectionOf(*worker, defaults);
                record = AssessRoutine(assessor.Functions(selection), worker->Results, defaults.At);
                source = DescribeDoseSource(assessor.Data(selection.Radionuclide));
                outcome.Record = &record;
                outcome.Source = &source;
                // Demonstration data is noted once, for the first worker that is assessed.
                if (!noted)
                    NoteDemonstrationData(assessor.Data(selection.Radionuclide), context);
                noted = true;
            } catch (const std::exception& error) {
                outcome.Error = error.what();
            }
        }
        // Any worker without a record makes the exit code 1.
        failed = failed || !outcome.Record;
        output.Write(outcome);
    }
    // The output is closed before the --worker check, so JSON output is "[]" when that worker is
    // absent.
    output.End();
    if (onlyWorker && !found) {
        context.Err << "kamdata: there is no worker '" << *onlyWorker << "' in " << *file << '\n';
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace kam
