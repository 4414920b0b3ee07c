#include "AssessCommand.h"

#include "AssessmentInputs.h"
#include "AssessmentOutput.h"
#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "assessment/DatedOutcome.h"
#include "assessment/IntakeAssessor.h"
#include "dose/SelectionNames.h"
#include "dose/VELTRNData.h"

#include <algorithm>

namespace kam {

const char* const AssessUsage =
    "assess RN --route R --material N [--amad A] [--chronic T0,T1 | --intake DATE... "
    "--intake-period DATE0,DATE1... | --intake-between DATE0,DATE1] "
    "[--measurement COMP,DAYS|DATE,VALUE[,SF][,<]]... [--measurements FILE.csv] [--case FILE.json] "
    "[--data DIR] [--time-unit days|hours|years] [--activity-unit U] [--dose-unit U] "
    "[--format tsv|csv|json]";

namespace {

// What the command line says for every case that does not say it itself.
struct CommandDefaults {
    std::optional<TRNXRec> Radionuclide;
    std::optional<TVELTIntakePath> Route;
    std::optional<int> Material;
    std::optional<int> Amad;
    IntakePattern Pattern;
};

AssessmentUnits ReadUnits(const CommandArguments& args) {
    AssessmentUnits units;
    if (const auto text = args.Option("--time-unit"))
        units.Time = ParseTimeUnit(*text);
    if (const auto text = args.Option("--activity-unit"))
        units.Activity = ParseActivityUnit(*text);
    if (const auto text = args.Option("--dose-unit"))
        units.Dose = ParseDoseUnit(*text);
    return units;
}

CommandDefaults ReadDefaults(const CommandArguments& args, const AssessmentUnits& units) {
    if (args.Positionals().size() > 1)
        throw UsageError("usage: kamdata " + std::string(AssessUsage));
    CommandDefaults defaults;
    if (!args.Positionals().empty())
        defaults.Radionuclide = ParseRadionuclide(args.Positionals().front());
    if (const auto text = args.Option("--route"))
        defaults.Route = ParseRoute(*text);
    if (const auto text = args.Option("--material"))
        defaults.Material = ParseMaterialIndex(*text);
    if (const auto text = args.Option("--amad"))
        defaults.Amad = ParseAmadIndex(*text);
    if (const auto text = args.Option("--chronic"))
        defaults.Pattern = ParseChronicOption(*text, units);
    if (defaults.Amad && defaults.Route)
        RequireAmadRoute(*defaults.Route);
    return defaults;
}

std::vector<CaseInput> ReadCases(const CommandArguments& args, const AssessmentUnits& units) {
    std::vector<CaseInput> cases;
    if (const auto file = args.Option("--case"))
        cases = ReadCaseJson(*file);
    else if (const auto file = args.Option("--measurements"))
        cases = ReadMeasurementsCsv(*file);
    const std::vector<std::string> options = args.Options("--measurement");
    if (!options.empty()) {
        if (cases.size() > 1 || (cases.size() == 1 && !cases.front().Name.empty()))
            throw UsageError("--measurement goes with a single case, not with named cases");
        if (cases.empty())
            cases.emplace_back();
        for (const std::string& text : options)
            cases.front().Measurements.push_back(ParseMeasurementOption(text, units));
    }
    if (cases.empty())
        cases.emplace_back(); // no measurement: the assessment says so
    return cases;
}

IntakeSelection ResolveSelection(const CaseInput& input, const CommandDefaults& defaults) {
    const auto radionuclide = input.Radionuclide ? input.Radionuclide : defaults.Radionuclide;
    const auto route = input.Route ? input.Route : defaults.Route;
    const auto material = input.Material ? input.Material : defaults.Material;
    if (!radionuclide || !route || !material)
        throw UsageError("RN, --route and --material are needed for a case that does not name "
                         "them; usage: kamdata " +
                         std::string(AssessUsage));
    return {*radionuclide, *route, *material,
            input.Amad.value_or(defaults.Amad.value_or(DefaultAMADIndex))};
}

CaseOutcome FailedCase(const CaseInput& input, const IntakeSelection& selection,
                       const IntakePattern& pattern, const std::string& error) {
    CaseOutcome outcome;
    outcome.Name = input.Name;
    outcome.Selection = selection;
    outcome.Pattern = pattern;
    outcome.Error = error;
    return outcome;
}

CaseOutcome AssessCase(IntakeAssessor& assessor, const CaseInput& input,
                       const IntakeSelection& selection, const IntakePattern& pattern) {
    CaseOutcome outcome = FailedCase(input, selection, pattern, "");
    if (!input.Error.empty())
        throw AssessmentError(input.Error);
    if (const auto problem = AmadRouteProblem(selection.Route); input.Amad && problem)
        throw AssessmentError(*problem);
    outcome.Functions = &assessor.Functions(selection);
    outcome.Result = AssessIntake(*outcome.Functions, pattern, input.Measurements);
    outcome.Source = DescribeDoseSource(assessor.Data(selection.Radionuclide));
    return outcome;
}

// In a batch every case gets its entry: one that fails, for whatever reason, carries its error.
CaseOutcome AssessNamedCase(IntakeAssessor& assessor, const CaseInput& input,
                            const IntakeSelection& selection, const IntakePattern& pattern) {
    try {
        return AssessCase(assessor, input, selection, pattern);
    } catch (const std::exception& error) {
        return FailedCase(input, selection, pattern, error.what());
    }
}

void Print(std::ostream& out, const std::vector<CaseOutcome>& outcomes, TableFormat format,
           bool named, const AssessmentUnits& units) {
    switch (format) {
    case TableFormat::Tsv:
        PrintAssessmentTsv(out, outcomes, units);
        break;
    case TableFormat::Csv:
        PrintAssessmentCsv(out, outcomes, units);
        break;
    case TableFormat::Json:
        PrintAssessmentJson(out, outcomes, named);
        break;
    }
}

// Intakes on known dates: measurements at dates, one case from the command line.
int RunDatedAssessment(const CommandArguments& args, const CommandDefaults& defaults,
                       const AssessmentUnits& units, TableFormat format, CommandContext& context) {
    if (args.Option("--chronic") || args.Option("--measurements") || args.Option("--case"))
        throw UsageError("intakes on dates go with --measurement options, not with --chronic, "
                         "--measurements or --case");
    if (format == TableFormat::Csv)
        throw UsageError("intakes on dates are written as tsv or json; csv is for batches");
    std::vector<Measurement> measurements;
    for (const std::string& text : args.Options("--measurement"))
        measurements.push_back(ParseDatedMeasurementOption(text, units));
    const IntakeSelection selection = ResolveSelection(CaseInput{}, defaults);
    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    IntakeAssessor assessor(folder);
    if (const auto window = args.Option("--intake-between")) {
        if (args.Option("--intake") || args.Option("--intake-period"))
            throw UsageError("--intake-between is one intake: not with --intake or "
                             "--intake-period");
        const DatedIntake between = ParseIntakeOptions({}, {*window}).front();
        UnknownDateOutcome outcome{selection, &assessor.Functions(selection)};
        outcome.Result =
            AssessUnknownDate(*outcome.Functions, between.From, between.To, measurements);
        outcome.Source = DescribeDoseSource(assessor.Data(selection.Radionuclide));
        NoteDemonstrationData(assessor.Data(selection.Radionuclide), context);
        if (format == TableFormat::Json)
            PrintUnknownDateJson(context.Out, outcome);
        else
            PrintUnknownDateTsv(context.Out, outcome, units);
        return 0;
    }
    const std::vector<DatedIntake> intakes =
        ParseIntakeOptions(args.Options("--intake"), args.Options("--intake-period"));
    DatedOutcome outcome{selection, &assessor.Functions(selection)};
    outcome.Result = AssessDatedIntakes(*outcome.Functions, intakes, measurements);
    outcome.Source = DescribeDoseSource(assessor.Data(selection.Radionuclide));
    NoteDemonstrationData(assessor.Data(selection.Radionuclide), context);
    if (format == TableFormat::Json)
        PrintDatedJson(context.Out, outcome);
    else
        PrintDatedTsv(context.Out, outcome, units);
    return 0;
}

} // namespace

int RunAssessCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("assess", arguments,
                                {"--route", "--material", "--amad", "--chronic", "--measurement",
                                 "--measurements", "--case", "--data", "--time-unit",
                                 "--activity-unit", "--dose-unit", "--format", "--intake",
                                 "--intake-period", "--intake-between"});
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    const AssessmentUnits units = ReadUnits(args);
    const CommandDefaults defaults = ReadDefaults(args, units);
    if (args.Option("--intake") || args.Option("--intake-period") ||
        args.Option("--intake-between"))
        return RunDatedAssessment(args, defaults, units, format, context);
    const std::vector<CaseInput> cases = ReadCases(args, units);
    const bool named = cases.size() > 1 || !cases.front().Name.empty();
    std::vector<std::pair<IntakeSelection, IntakePattern>> selections;
    for (const CaseInput& input : cases)
        selections.emplace_back(ResolveSelection(input, defaults),
                                input.Pattern ? *input.Pattern : defaults.Pattern);

    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    IntakeAssessor assessor(folder);
    std::vector<CaseOutcome> outcomes;
    bool noted = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [selection, pattern] = selections[i];
        outcomes.push_back(named ? AssessNamedCase(assessor, cases[i], selection, pattern)
                                 : AssessCase(assessor, cases[i], selection, pattern));
        if (outcomes.back().Result && !noted) {
            NoteDemonstrationData(assessor.Data(selection.Radionuclide), context);
            noted = true;
        }
    }
    const bool failed = std::any_of(outcomes.begin(), outcomes.end(),
                                    [](const CaseOutcome& outcome) { return !outcome.Result; });
    Print(context.Out, outcomes, format, named, units);
    return failed ? 1 : 0;
}

} // namespace kam
