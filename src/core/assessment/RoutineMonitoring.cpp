/*
 * Turns one worker's routine results into a list of acute intakes and a dose per calendar year.
 * AssessRoutine sorts the results by date and walks them in that order. Each result first has
 * subtracted what the intakes found so far predict at its date. A result that is not a limit and
 * whose net value is above its decision threshold is explained by a new intake in its monitoring
 * interval. That intake then feeds the predictions of every later result, so the date order
 * matters. Years sums the intakes' committed doses by year and grades each sum with DoseLevel.
 */
#include "RoutineMonitoring.h"

#include "common/IsoDate.h"

#include <algorithm>
#include <array>
#include <map>

namespace kam {
namespace {

// The lower bounds of levels 1, 2 and 3.
constexpr std::array<double, 3> LevelBoundsSv = {1e-4, 1e-3, 6e-3};

std::string LineText(const RoutineResult& result) {
    return "line " + std::to_string(result.Line);
}

std::string CompartmentName(TVELTSourceOrgan compartment) {
    return std::string(SourceOrganNames[static_cast<std::size_t>(compartment)]);
}

// A function that is nowhere positive could never predict content, so it is refused just like a
// missing one.
const BioassayFunction& FunctionOf(const IntakeFunctions& functions, const RoutineResult& result) {
    const auto& function = functions.Functions[static_cast<std::size_t>(result.Compartment)];
    if (!function || !function->AnyPositive())
        throw AssessmentError(LineText(result) + ": the material has no function for " +
                              CompartmentName(result.Compartment));
    return *function;
}

// m(t) of an intake `elapsed` days before; beyond the tabulated times (fifty years) the
// content is taken as nothing.
double ContentAfter(const BioassayFunction& function, double elapsed) {
    // An intake on or after the date adds nothing: one on the result's own day gives elapsed 0 and
    // content 0.
    if (elapsed <= 0 || elapsed > function.LastTime())
        return 0;
    return function.Acute(elapsed);
}

double PredictedFromEarlier(const BioassayFunction& function,
                            const std::vector<RoutineIntake>& intakes, double date) {
    // Sums I_j times m(date − date_j) over every intake found so far; intakes at or after the date
    // add 0.
    double sum = 0;
    for (const RoutineIntake& intake : intakes)
        sum += intake.IntakeBq * ContentAfter(function, date - intake.Date);
    return sum;
}

double IntervalStartOf(const RoutineResult& result,
                       const std::map<TVELTSourceOrgan, double>& previous) {
    // An explicit interval_start wins. Otherwise the interval runs from the date of the previous
    // result in the same compartment. AssessRoutine updates `previous` only after this call, so it
    // still holds that earlier date.
    if (result.IntervalStart)
        return *result.IntervalStart;
    const auto found = previous.find(result.Compartment);
    if (found == previous.end())
        throw AssessmentError(LineText(result) + ": the first " +
                              CompartmentName(result.Compartment) +
                              " result of a worker needs its interval_start");
    return found->second;
}

// A new intake in the result's interval explains its net value.
RoutineIntake NewIntake(const BioassayFunction& function, const IntakeFunctions& functions,
                        const RoutineResult& result, double start, double net,
                        IntakeTimeInInterval at) {
    // The negated comparison also refuses a NaN start.
    if (!(start < result.Date))
        throw AssessmentError(LineText(result) + ": the monitoring interval from " +
                              IsoDateText(start) + " does not end before the result's date " +
                              IsoDateText(result.Date));
    // Middle example: start day 100 and result day 130 give an intake on day 115, 15 days before
    // the result.
    const double date = at == IntakeTimeInInterval::Middle ? (start + result.Date) / 2 : start;
    const double content = ContentAfter(function, result.Date - date);
    if (!(content > 0))
        throw AssessmentError(LineText(result) + ": an intake on " + IsoDateText(date) +
                              " predicts no content at the result's date");
    // Example: a net value of 50 Bq and a content of 0.01 per Bq give a 5000 Bq intake, whose dose
    // is 5000 × E50.
    const double intake = net / content;
    return {date, intake, intake * functions.E50, result.Line};
}

std::vector<RoutineYear> Years(const RoutineRecord& record) {
    // emplace with 0 gives every year that has a result an entry, even with no intake; it never
    // overwrites. The map keeps the years in ascending order.
    std::map<int, double> doses;
    for (const RoutineRowOutcome& row : record.Rows)
        doses.emplace(CalendarYear(row.Input.Date), 0.0);
    for (const RoutineIntake& intake : record.Intakes)
        doses[CalendarYear(intake.Date)] += intake.DoseSv;
    std::vector<RoutineYear> years;
    for (const auto& [year, dose] : doses)
        years.push_back({year, dose, DoseLevel(dose)});
    return years;
}

} // namespace

// upper_bound counts the bounds that are ≤ dose. So 5e-5 Sv gives level 0, exactly 1e-3 Sv gives
// 2, and 0.01 Sv gives 3.
int DoseLevel(double doseSv) {
    return static_cast<int>(std::upper_bound(LevelBoundsSv.begin(), LevelBoundsSv.end(), doseSv) -
                            LevelBoundsSv.begin());
}

RoutineRecord AssessRoutine(const IntakeFunctions& functions, std::vector<RoutineResult> results,
                            IntakeTimeInInterval at) {
    // stable_sort keeps file order for equal dates, so a later same-day result sees the intake an
    // earlier one revealed.
    std::stable_sort(results.begin(), results.end(),
                     [](const auto& a, const auto& b) { return a.Date < b.Date; });
    RoutineRecord record;
    std::map<TVELTSourceOrgan, double> previous; // the last date of each compartment
    for (const RoutineResult& result : results) {
        const BioassayFunction& function = FunctionOf(functions, result);
        // The start must be read before the line below overwrites this compartment's last date
        // with the current one.
        const double start = IntervalStartOf(result, previous);
        previous[result.Compartment] = result.Date;
        // Predicted only from intakes revealed by earlier rows; this row's own intake is not yet
        // in the list.
        RoutineRowOutcome row{result, PredictedFromEarlier(function, record.Intakes, result.Date)};
        row.NetBq = result.ValueBq - row.PredictedFromEarlierBq;
        // A limit never reveals an intake, and a net value exactly at the threshold does not
        // either.
        row.NewIntake = !result.LessThan && row.NetBq > result.DecisionThresholdBq;
        if (row.NewIntake)
            record.Intakes.push_back(NewIntake(function, functions, result, start, row.NetBq, at));
        record.Rows.push_back(row);
    }
    // Built once all rows are done, so every intake is counted in its year.
    record.Years = Years(record);
    return record;
}

} // namespace kam
