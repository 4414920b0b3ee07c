#include "FittedCurve.h"

#include <algorithm>
#include <cmath>

namespace kam {

std::pair<double, double> DecadeRange(double minDays, double maxDays) {
    // A time on a whole decade gets the decade beyond it, so that no point sits on an edge.
    constexpr double Tolerance = 1e-9;
    double low = std::pow(10.0, std::floor(std::log10(minDays)));
    if (low >= minDays * (1 - Tolerance))
        low /= 10;
    double high = std::pow(10.0, std::ceil(std::log10(maxDays)));
    if (high <= maxDays * (1 + Tolerance))
        high *= 10;
    return {low, high};
}

std::pair<double, double> AssessmentTimeRange(const IntakePattern& pattern, double firstDays,
                                              double lastDays, double daysPerUnit) {
    constexpr double OneHour = 1.0 / 24;
    const double start = (pattern.Chronic ? pattern.T0Days : 0) + OneHour;
    const auto [low, high] = DecadeRange(std::min(start, firstDays) / daysPerUnit,
                                         std::max(lastDays, start) / daysPerUnit);
    return {low * daysPerUnit, high * daysPerUnit};
}

std::vector<CurvePoint> FittedCurve(const BioassayFunction& function, const IntakePattern& pattern,
                                    double intakeBq, double fromDays, double toDays, int count) {
    std::vector<CurvePoint> points;
    const double lgFrom = std::log10(fromDays);
    const double step = (std::log10(toDays) - lgFrom) / std::max(1, count - 1);
    for (int i = 0; i < count; ++i) {
        const double days = std::pow(10.0, lgFrom + step * i);
        if (days > function.LastTime())
            break;
        const double perBq = pattern.Chronic
                                 ? function.Chronic(days, pattern.T0Days, pattern.T1Days)
                                 : function.Acute(days);
        if (perBq > 0)
            points.push_back({days, intakeBq * perBq});
    }
    return points;
}

} // namespace kam
