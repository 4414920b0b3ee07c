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

// t ln t - t, an antiderivative of ln t.
double LogAntiderivative(double t) {
    return t > 0 ? t * std::log(t) - t : 0;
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
    FCumulative.assign(FValues.size(), 0.0);
    for (std::size_t k = 1; k < FValues.size(); ++k)
        FCumulative[k] =
            FCumulative[k - 1] + SegmentIntegral(static_cast<int>(k) - 1, FTimes[k - 1], FTimes[k]);
}

BioassayFunction BioassayFunction::FromSeries(const TVELTOrganData& series) {
    const auto& grid = BioassayTimes();
    const std::size_t count = std::min<std::size_t>(series.size(), grid.size());
    return BioassayFunction(
        StoredValues(std::vector<float>(grid.begin(), grid.begin() + count)),
        StoredValues(std::vector<float>(series.begin(), series.begin() + count)));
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

double BioassayFunction::SegmentIntegral(int k, double from, double to) const {
    const double t0 = FTimes[k], t1 = FTimes[k + 1];
    const double v0 = FValues[k], v1 = FValues[k + 1];
    if (to <= from)
        return 0;
    if (k == 0)
        return v0 * (to - from) + (v1 - v0) / (2 * (t1 - t0)) * (to * to - from * from);
    const double logSpan = std::log(t1 / t0);
    if (v0 > 0 && v1 > 0) {
        // v(t) = v(from) (t / from)^p: the integral is v(from) from L (e^(qL) - 1) / (qL).
        const double q = std::log(v1 / v0) / logSpan + 1;
        const double span = std::log(to / from);
        return SegmentValue(k, from) * from * span * RelativeExpm1(q * span);
    }
    // v(t) = v0 + slope (ln t - ln t0)
    const double slope = (v1 - v0) / logSpan;
    return (v0 - slope * std::log(t0)) * (to - from) +
           slope * (LogAntiderivative(to) - LogAntiderivative(from));
}

double BioassayFunction::Acute(double days) const {
    RequireCovered(days);
    if (FValues.size() == 1)
        return FValues.front();
    return SegmentValue(SegmentOf(days), days);
}

double BioassayFunction::Integral(double from, double to) const {
    RequireCovered(from);
    RequireCovered(to);
    if (FValues.size() == 1 || to <= from)
        return 0;
    const int first = SegmentOf(from);
    const int last = SegmentOf(to);
    if (first == last)
        return SegmentIntegral(first, from, to);
    return SegmentIntegral(first, from, FTimes[first + 1]) + FCumulative[last] -
           FCumulative[first + 1] + SegmentIntegral(last, FTimes[last], to);
}

double BioassayFunction::Chronic(double days, double t0, double t1) const {
    if (days <= t0)
        return 0;
    const double latest = days - t0;
    const double earliest = days - std::min(days, t1);
    return Integral(earliest, latest) / (t1 - t0);
}

} // namespace kam
