#include "MonitoringCommand.h"

#include "DataSource.h"
#include "DoseCommandSupport.h"
#include "MonitoringOutput.h"
#include "assessment/IntakeAssessor.h"
#include "assessment/MeasurementFields.h"
#include "common/ShortestDecimal.h"
#include "dose/VELTRNData.h"

namespace kam {

const char* const MonitoringUsage =
    "monitoring RN --route R --material N [--amad A] --limit C=L[,C=L...] [--interval T[,T...]] "
    "[--annual-dose D] [--factor F] [--activity-unit U] [--dose-unit U] [--data DIR] "
    "[--format tsv|csv|json]";

namespace {

IntakeSelection ReadSelection(const CommandArguments& args) {
    args.RequirePositionals(1, MonitoringUsage);
    const auto route = args.Option("--route");
    const auto material = args.Option("--material");
    if (!route || !material)
        throw UsageError("--route and --material are needed; usage: kamdata " +
                         std::string(MonitoringUsage));
    IntakeSelection selection{ParseRadionuclide(args.Positionals().front()), ParseRoute(*route),
                              ParseMaterialIndex(*material)};
    if (const auto amad = args.Option("--amad")) {
        RequireAmadRoute(selection.Route);
        selection.Amad = ParseAmadIndex(*amad);
    }
    return selection;
}

AssessmentUnits ReadUnits(const CommandArguments& args) {
    AssessmentUnits units;
    if (const auto text = args.Option("--activity-unit"))
        units.Activity = ParseActivityUnit(*text);
    if (const auto text = args.Option("--dose-unit"))
        units.Dose = ParseDoseUnit(*text);
    return units;
}

// C=L pairs from every --limit, in the order given.
std::vector<DetectionLimit> ReadLimits(const CommandArguments& args, const AssessmentUnits& units) {
    std::vector<DetectionLimit> limits;
    for (const std::string& option : args.Options("--limit"))
        for (const std::string& pair : SplitAtCommas(option)) {
            const std::string where = "--limit '" + pair + "'";
            const auto equals = pair.find('=');
            if (equals == std::string::npos)
                throw UsageError(where + ": use COMPARTMENT=LIMIT, such as urine=5");
            limits.push_back({RequireCompartment(pair.substr(0, equals), where),
                              DecimalScaled(RequireNumber(pair.substr(equals + 1), "limit", where),
                                            ActivityUnitFactor(units.Activity))});
        }
    if (limits.empty())
        throw UsageError("--limit is needed: a detection limit per measured compartment, such as "
                         "--limit urine=5,whole-body=50");
    return limits;
}

std::vector<double> ReadIntervals(const CommandArguments& args) {
    const auto text = args.Option("--interval");
    if (!text)
        return {DefaultMonitoringIntervals.begin(), DefaultMonitoringIntervals.end()};
    std::vector<double> intervals;
    for (const std::string& field : SplitAtCommas(*text))
        intervals.push_back(RequireNumber(field, "interval", "--interval '" + *text + "'"));
    if (intervals.empty())
        throw UsageError("--interval needs at least one number of days");
    return intervals;
}

MonitoringCriteria ReadCriteria(const CommandArguments& args, const AssessmentUnits& units) {
    MonitoringCriteria criteria;
    if (const auto text = args.Option("--annual-dose"))
        criteria.AnnualDoseSv = DecimalScaled(RequireNumber(*text, "annual dose", "--annual-dose"),
                                              DoseUnitFactor(units.Dose));
    if (const auto text = args.Option("--factor"))
        criteria.FactorLimit = RequireNumber(*text, "factor", "--factor");
    return criteria;
}

} // namespace

int RunMonitoringCommand(const std::vector<std::string>& arguments, CommandContext& context) {
    const CommandArguments args("monitoring", arguments,
                                {"--route", "--material", "--amad", "--limit", "--interval",
                                 "--annual-dose", "--factor", "--activity-unit", "--dose-unit",
                                 "--data", "--format"});
    const TableFormat format = ParseTableFormat(args.Option("--format"));
    const IntakeSelection selection = ReadSelection(args);
    const AssessmentUnits units = ReadUnits(args);
    MonitoringInput input{selection, ReadLimits(args, units), ReadIntervals(args),
                          ReadCriteria(args, units)};

    const TFixedDoseDataFolder folder(DataFolderOption(args, context));
    IntakeAssessor assessor(folder);
    const IntakeFunctions& functions = assessor.Functions(selection);
    const auto design = DesignMonitoring(functions, input.Limits, input.Intervals, input.Criteria);
    const DoseDataSource source = DescribeDoseSource(assessor.Data(selection.Radionuclide));
    NoteDemonstrationData(assessor.Data(selection.Radionuclide), context);
    PrintMonitoring(context.Out, format, {input, functions, design, source}, units);
    return 0;
}

} // namespace kam
