#include "MonitoringDesign.h"

#include "common/InputError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kam {
namespace {

std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Without the asterisk of the table, which points to a note there.
std::string CompartmentName(TVELTSourceOrgan compartment) {
    std::string_view name = SourceOrganNames[static_cast<std::size_t>(compartment)];
    if (name.ends_with('*'))
        name.remove_suffix(1);
    return std::string(name);
}

bool Positive(double value) {
    return std::isfinite(value) && value > 0;
}

void CheckInputs(const std::vector<DetectionLimit>& limits, const std::vector<double>& intervals,
                 const MonitoringCriteria& criteria) {
    if (!Positive(criteria.AnnualDoseSv))
        throw InputError("the annual dose must be greater than 0");
    if (!Positive(criteria.FactorLimit))
        throw InputError("the factor must be greater than 0");
    for (double days : intervals)
        if (!Positive(days))
            throw InputError("the interval " + NumberText(days) + " d must be greater than 0 days");
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const std::string name = CompartmentName(limits[i].Compartment);
        if (!Positive(limits[i].LimitBq))
            throw InputError("the detection limit of " + name + " must be greater than 0");
        for (std::size_t j = 0; j < i; ++j)
            if (limits[j].Compartment == limits[i].Compartment)
                throw InputError(name + " has two detection limits");
    }
}

const BioassayFunction& FunctionOf(const IntakeFunctions& functions, TVELTSourceOrgan compartment) {
    const auto& function = functions.Functions[static_cast<std::size_t>(compartment)];
    if (!function)
        throw AssessmentError(CompartmentName(compartment) + ": the material has no function "
                                                             "for this compartment");
    return *function;
}

// Every whole number of days is tried: the missed dose may fall and then rise again.
std::optional<MonitoringInterval> LongestInterval(const BioassayFunction& function, double limitBq,
                                                  double e50, const MonitoringCriteria& criteria) {
    const int last =
        std::min(LongestIntervalSearched, static_cast<int>(std::floor(function.LastTime())));
    for (int days = last; days >= 1; --days)
        if (auto interval = EvaluateMonitoringInterval(function, limitBq, e50, days, criteria);
            interval.Meets)
            return interval;
    return std::nullopt;
}

} // namespace

MonitoringInterval EvaluateMonitoringInterval(const BioassayFunction& function, double limitBq,
                                              double e50SvPerBq, double days,
                                              const MonitoringCriteria& criteria) {
    MonitoringInterval interval;
    interval.Days = days;
    interval.MMidPerBq = function.Acute(days / 2);
    interval.MEndPerBq = function.Acute(days);
    if (!(interval.MEndPerBq > 0))
        return interval;
    interval.Factor = interval.MMidPerBq / interval.MEndPerBq;
    interval.DetectableIntakeBq = limitBq / interval.MEndPerBq;
    interval.DetectableDoseSv = *interval.DetectableIntakeBq * e50SvPerBq;
    interval.MissedDosePerYearSv = DaysPerYear / days * *interval.DetectableDoseSv;
    interval.Meets = *interval.Factor <= criteria.FactorLimit &&
                     *interval.MissedDosePerYearSv <= criteria.AnnualDoseSv;
    return interval;
}

std::vector<CompartmentMonitoring> DesignMonitoring(const IntakeFunctions& functions,
                                                    const std::vector<DetectionLimit>& limits,
                                                    const std::vector<double>& intervalsDays,
                                                    const MonitoringCriteria& criteria) {
    CheckInputs(limits, intervalsDays, criteria);
    std::vector<CompartmentMonitoring> design;
    for (const DetectionLimit& limit : limits) {
        const BioassayFunction& function = FunctionOf(functions, limit.Compartment);
        CompartmentMonitoring compartment;
        compartment.Compartment = limit.Compartment;
        compartment.LimitBq = limit.LimitBq;
        for (double days : intervalsDays) {
            if (days > function.LastTime())
                throw AssessmentError(CompartmentName(limit.Compartment) + ": the interval " +
                                      NumberText(days) + " d lies past the end of the function, " +
                                      NumberText(function.LastTime()) + " d");
            compartment.Intervals.push_back(
                EvaluateMonitoringInterval(function, limit.LimitBq, functions.E50, days, criteria));
        }
        compartment.AtLongest = LongestInterval(function, limit.LimitBq, functions.E50, criteria);
        if (compartment.AtLongest)
            compartment.LongestIntervalDays = static_cast<int>(compartment.AtLongest->Days);
        design.push_back(std::move(compartment));
    }
    return design;
}

} // namespace kam
