#include "DPUMChartRanges.h"

#include <cmath>

namespace kam {
namespace {

constexpr double SmallestLogMinimum = 0.01;
constexpr double NarrowestLinear = 1e-4;

struct Decade {
    double Sign;
    double Mantissa; // 1 <= m < 10
    int Power;
};

Decade Split(double x) {
    const double size = std::fabs(x);
    int power = static_cast<int>(std::floor(std::log10(size)));
    double mantissa = size / std::pow(10.0, power);
    if (mantissa < 1) { // log10 rounding just below a power
        mantissa *= 10;
        --power;
    }
    if (mantissa >= 9.99999) {
        mantissa = 1;
        ++power;
    }
    return {x < 0 ? -1.0 : 1.0, mantissa, power};
}

// Rounds away from zero when `outward`, towards zero otherwise.
double RoundDecade(double x, bool outward) {
    if (x == 0 || !std::isfinite(x))
        return x;
    const Decade d = Split(x);
    if (std::fabs(d.Mantissa - 1) <= 1e-5)
        return d.Sign * std::pow(10.0, d.Power);
    return d.Sign * std::pow(10.0, outward ? d.Power + 1 : d.Power);
}

bool Overlaps(TAxisRange range, TAxisRange data) {
    return range.Min <= data.Max && range.Max >= data.Min;
}

} // namespace

double CeilDecade(double x) {
    return RoundDecade(x, x > 0);
}

double FloorDecade(double x) {
    return RoundDecade(x, x < 0);
}

namespace DPUMChartRanges {

TAxisRange CheckLog(TAxisRange current, bool horizontal, std::optional<TAxisRange> data,
                    TAxisRange remembered) {
    TAxisRange next{FloorDecade(current.Min), CeilDecade(current.Max)};
    if (horizontal && next.Min == 0)
        next.Min = SmallestLogMinimum;
    if (next.Max <= next.Min)
        next.Max = 10 * next.Min;
    if (data && horizontal && data->Min == 0)
        data->Min = LogTimeFloor;
    if (!data || Overlaps(next, *data))
        return next;
    return remembered;
}

TAxisRange CheckLinear(TAxisRange current, std::optional<TAxisRange> data, TAxisRange remembered) {
    const double width = std::fabs(current.Max - current.Min);
    const double scale = current.Min != 0 ? std::fabs(current.Min) : std::fabs(current.Max);
    const bool narrow = scale == 0 || width / scale < NarrowestLinear;
    if (narrow || (data && !Overlaps(current, *data)))
        return remembered;
    return current;
}

TAxisRange ToLog(TAxisRange current, bool horizontal, std::optional<double> smallestY) {
    if (current.Min <= 0) {
        current.Min = horizontal ? SmallestLogMinimum : smallestY.value_or(SmallestLogMinimum);
        if (current.Max < current.Min)
            current.Max = 10 * current.Min;
    }
    return current;
}

bool ScrollAllowed(TAxisRange next, std::optional<TAxisRange> data, bool logHorizontal) {
    if (!data)
        return true;
    if (logHorizontal && data->Min == 0)
        data->Min = LogTimeFloor;
    return Overlaps(next, *data);
}

} // namespace DPUMChartRanges
} // namespace kam
