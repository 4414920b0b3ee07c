#pragma once

#include "IntakeFunctions.h"

#include <array>
#include <optional>
#include <vector>

namespace kam {

// What a monitoring programme must achieve: an intake at the start of an interval is
// underestimated at most by `FactorLimit` when taken at its middle, and intakes just below
// the detection limit, one per interval, add up to at most `AnnualDoseSv` a year.
struct MonitoringCriteria {
    double AnnualDoseSv = 1e-3;
    double FactorLimit = 3;
};

// The detection limit of one measured compartment; Bq, per 24-hour sample for excreta.
struct DetectionLimit {
    TVELTSourceOrgan Compartment = TVELTSourceOrgan::soW_Body;
    double LimitBq = 0;
};

// One monitoring interval of one compartment. Where m(T) is 0 nothing is detected at the end
// of the interval: the ratios and doses are missing and the interval does not meet the
// criteria.
struct MonitoringInterval {
    double Days = 0;
    double MMidPerBq = 0;                     // m(T/2)
    double MEndPerBq = 0;                     // m(T)
    std::optional<double> Factor;             // m(T/2) / m(T)
    std::optional<double> DetectableIntakeBq; // L / m(T)
    std::optional<double> DetectableDoseSv;
    std::optional<double> MissedDosePerYearSv;
    bool Meets = false;
};

struct CompartmentMonitoring {
    TVELTSourceOrgan Compartment = TVELTSourceOrgan::soW_Body;
    double LimitBq = 0;
    std::vector<MonitoringInterval> Intervals;
    // The largest whole number of days up to LongestIntervalSearched that meets the criteria.
    std::optional<int> LongestIntervalDays;
    std::optional<MonitoringInterval> AtLongest; // that interval's values
};

constexpr std::array<double, 7> DefaultMonitoringIntervals = {7, 14, 30, 60, 90, 180, 365};
constexpr int LongestIntervalSearched = 365;
constexpr double DaysPerYear = 365.25;

// One interval under the criteria. `days` lies within the function.
MonitoringInterval EvaluateMonitoringInterval(const BioassayFunction& function, double limitBq,
                                              double e50SvPerBq, double days,
                                              const MonitoringCriteria& criteria);

// Every interval of every limit, in the order given. Raises InputError for a limit, an
// interval or a criterion that is not a positive number, or a compartment given twice;
// AssessmentError for an interval past the end of a function or a compartment the material
// has no function for.
std::vector<CompartmentMonitoring> DesignMonitoring(const IntakeFunctions& functions,
                                                    const std::vector<DetectionLimit>& limits,
                                                    const std::vector<double>& intervalsDays,
                                                    const MonitoringCriteria& criteria);

} // namespace kam
