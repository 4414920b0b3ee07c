#include "BioassayFunction.h"

#include "common/ShortestDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kam {
namespace {

// (e^x - 1) / x, which tends to 1 as x tends to 0.
double RelativeExpm1(double x) {
    return std::abs(x) < 1e-12 ? 1 + x / 2 : std::expm1(x) / x;
}

std::string DaysText(double days) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g d", days);
    return text;
}

} // namespace

BioassayFunction::BioassayFunction(std::vector<double> times, std::vector<double> values)
    : FTimes(std::move(times)), FValues(std::move(values)) {
    FTimes.resize(FValues.size());
}

BioassayFunction BioassayFunction::FromSeries(const TVELTOrganData& series) {
    const auto& grid = BioassayTimes();
    const std::size_t count = std::min<std::size_t>(series.size(), grid.size());
    return BioassayFunction(
        StoredValues(std::vector<float>(grid.begin(), grid.begin() + count)),
        StoredValues(std::vector<float>(series.begin(), series.begin() + count)));
}

bool BioassayFunction::AnyPositive() const {
    return std::any_of(FValues.begin(), FValues.end(), [](double value) { return value > 0; });
}

double BioassayFunction::LastTime() const {
    return FTimes.empty() ? 0 : FTimes.back();
}

void BioassayFunction::RequireCovered(double days) const {
    if (FValues.empty())
        throw std::domain_error("the function has no values");
    if (!(days >= 0) || days > FTimes.back())
        throw std::domain_error("the time " + DaysText(days) +
                                " lies outside the function, which runs from 0 to " +
                                DaysText(FTimes.back()));
}

// The segment [t_k, t_k+1] that holds `days`; the last point belongs to the last segment.
int BioassayFunction::SegmentOf(double days) const {
    const auto above = std::upper_bound(FTimes.begin(), FTimes.end(), days);
    const int k = static_cast<int>(above - FTimes.begin()) - 1;
    return std::clamp(k, 0, std::max(0, static_cast<int>(FTimes.size()) - 2));
}

double BioassayFunction::SegmentValue(int k, double days) const {
    const double t0 = FTimes[k], t1 = FTimes[k + 1];
    const double v0 = FValues[k], v1 = FValues[k + 1];
    if (days == t0)
        return v0;
    if (days == t1)
        return v1;
    if (k == 0)
        return v0 + (v1 - v0) * (days - t0) / (t1 - t0);
    const double position = std::log(days / t0) / std::log(t1 / t0);
    if (v0 > 0 && v1 > 0)
        return v0 * std::exp(position * std::log(v1 / v0));
    return v0 + (v1 - v0) * position;
}

// Each piece in closed form, written so that no two large terms cancel.
double BioassayFunction::SegmentIntegral(int k, double from, double to) const {
    if (to <= from)
        return 0;
    const double vFrom = SegmentValue(k, from);
    if (k == 0) // linear in time: the trapezoid is exact
        return (to - from) * (vFrom + SegmentValue(k, to)) / 2;
    const double t0 = FTimes[k], t1 = FTimes[k + 1];
    const double v0 = FValues[k], v1 = FValues[k + 1];
    const double logSpan = std::log(t1 / t0);
    const double span = std::log1p((to - from) / from);
    if (v0 > 0 && v1 > 0) {
        // v(t) = v(from) (t / from)^p: the integral is v(from) from L (e^(qL) - 1) / (qL).
        const double q = std::log(v1 / v0) / logSpan + 1;
        return vFrom * from * span * RelativeExpm1(q * span);
    }
    // v(t) = v(from) + slope ln(t / from)
    const double slope = (v1 - v0) / logSpan;
    return vFrom * (to - from) + slope * ((to - from) * (span - 1) + from * span);
}

double BioassayFunction::Acute(double days) const {
    RequireCovered(days);
    if (FValues.size() == 1)
        return FValues.front();
    return SegmentValue(SegmentOf(days), days);
}

// Piece by piece over the window itself: a difference of running totals from time 0 would
// lose a tail many decades below the early content.
double BioassayFunction::Integral(double from, double to) const {
    RequireCovered(from);
    RequireCovered(to);
    if (FValues.size() == 1 || to <= from)
        return 0;
    const int first = SegmentOf(from);
    const int last = SegmentOf(to);
    double sum = 0;
    for (int k = last; k >= first; --k) // the small late pieces first
        sum += SegmentIntegral(k, std::max(from, FTimes[k]), std::min(to, FTimes[k + 1]));
    return sum;
}

double BioassayFunction::Chronic(double days, double t0, double t1) const {
    if (days <= t0)
        return 0;
    const double latest = days - t0;
    const double earliest = days - std::min(days, t1);
    return Integral(earliest, latest) / (t1 - t0);
}

} // namespace kam
