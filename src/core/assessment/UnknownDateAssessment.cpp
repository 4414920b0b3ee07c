/*
 * Finds the most likely date of one acute intake known only to lie in a window, and the range of
 * dose it allows. For each trial date, a one-intake fit of the points ln(M/m(t)) gives a maximised
 * ln L; these values form a profile over the date. The profile is sampled on an hourly grid and
 * refined with Brent's method around the best grid point. The full assessment is then repeated
 * with the measurements shifted to that date. The dose range spans the intake bounds at every time
 * whose profile lies within ProfileDrop of the maximum.
 */
#include "UnknownDateAssessment.h"

#include "IntakeFit.h"
#include "common/IsoDate.h"

#include <boost/math/tools/minima.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace kam {
namespace {

// Dates are in days, so these are an hour and a minute.
constexpr double OneHour = 1.0 / 24;
constexpr double OneMinute = 1.0 / 1440;

// The fit of an intake at `date`: its points, or nothing where a measurement cannot be
// predicted from it.
std::optional<std::vector<FitPoint>> PointsAt(const IntakeFunctions& functions, double date,
                                              const std::vector<Measurement>& measurements) {
    std::vector<FitPoint> points;
    for (const Measurement& m : measurements) {
        // Dereferenced without a check: CheckMeasurements has already refused any compartment
        // without a function.
        const BioassayFunction& function =
            *functions.Functions[static_cast<std::size_t>(m.Compartment)];
        const double elapsed = m.Days - date;
        // One measurement that cannot be predicted makes the whole date unusable, rather than just
        // dropping that point.
        if (!(elapsed > 0) || elapsed > function.LastTime())
            return std::nullopt;
        const double content = function.Acute(elapsed);
        if (!(content > 0))
            return std::nullopt;
        // Each point is the log of the intake the measurement implies, with width ln SF.
        points.push_back({std::log(m.ValueBq / content), std::log(m.SF), m.LessThan});
    }
    return points;
}

// ln L at the best amount for an intake at `date`; -infinity where none fits.
double ProfileAt(const IntakeFunctions& functions, double date,
                 const std::vector<Measurement>& measurements) {
    const auto points = PointsAt(functions, date, measurements);
    if (!points)
        return -std::numeric_limits<double>::infinity();
    const IntakeFitResult fit = FitIntake(*points);
    return FitLogLikelihood(*points, *fit.LogIntake);
}

void CheckMeasurements(const IntakeFunctions& functions, double from,
                       const std::vector<Measurement>& measurements) {
    std::set<double> resultTimes;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        const Measurement& m = measurements[i];
        const std::string where =
            "measurement " + std::to_string(i + 1) + " (" +
            std::string(SourceOrganNames[static_cast<std::size_t>(m.Compartment)]) + " on " +
            IsoDateText(m.Days) + ")";
        RequireFittableValue(m, where);
        if (!functions.Functions[static_cast<std::size_t>(m.Compartment)])
            throw AssessmentError(where + ": the material has no function for this compartment");
        if (m.Days < from)
            throw AssessmentError(where + ": it lies before the window of the intake");
        // Only results above their limits count. The set merges equal times, so two results both
        // on day 10 give one time and are refused.
        if (!m.LessThan)
            resultTimes.insert(m.Days);
    }
    if (resultTimes.size() < 2)
        throw AssessmentError("an unknown intake date needs results above their limits at two "
                              "times at least: with fewer, every time in the window fits alike");
}

} // namespace

UnknownDateResult AssessUnknownDate(const IntakeFunctions& functions, double from, double to,
                                    const std::vector<Measurement>& measurements) {
    if (!(to > from))
        throw AssessmentError("the window of the intake must end after it begins");
    if (measurements.empty())
        throw AssessmentError("no measurement to assess");
    CheckMeasurements(functions, from, measurements);
    double first = measurements.front().Days;
    for (const Measurement& m : measurements)
        first = std::min(first, m.Days);
    // The latest candidate is one minute before the first measurement, or the window's end if that
    // is earlier, so every grid date has elapsed > 0.
    const double last = std::min(to, first - OneMinute);
    if (!(last > from))
        throw AssessmentError("the first measurement lies at the start of the window");
    // The grid: at most an hour apart, the window's ends included.
    const auto steps = static_cast<long>(std::ceil((last - from) / OneHour));
    const double step = (last - from) / static_cast<double>(steps);
    std::vector<double> profile;
    long best = 0;
    for (long k = 0; k <= steps; ++k) {
        profile.push_back(ProfileAt(functions, from + step * k, measurements));
        // The strict comparison keeps the earliest of equal maxima.
        if (profile[k] > profile[best])
            best = k;
    }
    if (!std::isfinite(profile[best]))
        throw AssessmentError("no time in the window explains the measurements");
    // Refined between the neighbours of the best grid point.
    const double low = from + step * std::max(0L, best - 1);
    const double high = from + step * std::min(steps, best + 1);
    // Minimises the negative profile between the neighbouring grid points, to 40 bits.
    const auto [date, negative] = boost::math::tools::brent_find_minima(
        [&](double t) { return -ProfileAt(functions, t, measurements); }, low, high, 40);
    // The refined date is used only when it is at least as good as the best grid date.
    const double bestDate = -negative >= profile[best] ? date : from + step * best;
    const double maximum = std::max(-negative, profile[best]);
    UnknownDateResult result;
    result.From = from;
    result.To = to;
    // The reported date is rounded to whole minutes, while the shift below uses the unrounded
    // date.
    result.IntakeDate = std::round(bestDate / OneMinute) * OneMinute;
    std::vector<Measurement> shifted = measurements;
    // Shifting makes the days count from the intake, so AssessIntake is run with the intake at
    // time 0.
    for (Measurement& m : shifted)
        m.Days -= bestDate;
    result.AtDate = AssessIntake(functions, {}, shifted);
    // The date is fitted too: one degree of freedom fewer.
    if (AssessmentResult& at = result.AtDate; at.Dof) {
        // Clamped at 0. The p-value is dropped when no degree of freedom is left.
        at.Dof = std::max(0, *at.Dof - 1);
        at.PValue = *at.Dof > 0 ? std::optional(ChiSquarePValue(*at.Chi2, *at.Dof)) : std::nullopt;
    }
    // Every time on the grid whose best amount lies within the drop, with the amounts there.
    const double floor = maximum - ProfileDrop();
    // Starts as [∞, 0] so that the first time's bounds replace both ends.
    result.DoseRangeSv = {std::numeric_limits<double>::infinity(), 0};
    // The best date is included even when it falls between grid dates.
    std::vector<double> times = {bestDate};
    for (long k = 0; k <= steps; ++k)
        if (profile[k] >= floor)
            times.push_back(from + step * k);
    for (const double time : times) {
        // Every time here has a finite profile, so PointsAt succeeded there and the dereference
        // holds.
        const auto points = *PointsAt(functions, time, measurements);
        const double logBest = *FitIntake(points).LogIntake;
        // The ln-intake range at this time over which ln L stays above the overall floor;
        // multiplying its exp by E50 turns it into dose.
        const auto [lowLog, highLog] = LogIntakesAbove(points, logBest, floor);
        result.DoseRangeSv[0] = std::min(result.DoseRangeSv[0], std::exp(lowLog) * functions.E50);
        result.DoseRangeSv[1] = std::max(result.DoseRangeSv[1], std::exp(highLog) * functions.E50);
    }
    return result;
}

} // namespace kam
