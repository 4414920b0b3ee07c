#pragma once

#include <optional>

namespace kam {

// x rounded down (FloorDecade) or up (CeilDecade) to a power of ten, the sign kept; a
// mantissa within 1e-5 of 1 counts as the power itself and one of 9.99999 or more as the next
// power. 0 gives 0.
double FloorDecade(double x);
double CeilDecade(double x);

struct TAxisRange {
    double Min = 0;
    double Max = 0;
    friend bool operator==(const TAxisRange&, const TAxisRange&) = default;
};

// The ranges of the dose-per-content chart's axes after a zoom, a scroll or an auto-scale,
// given the extent of the shown data along the axis (nothing for no data) and the range
// remembered at the last mouse press.
namespace DPUMChartRanges {

// The data minimum a logarithmic time axis counts with when the data start at 0: one hour.
inline constexpr double LogTimeFloor = 1.0 / 24;

// A logarithmic axis: widened to whole decades and kept above 0; back to the remembered range
// when the new one misses the data.
TAxisRange CheckLog(TAxisRange current, bool horizontal, std::optional<TAxisRange> data,
                    TAxisRange remembered);
// A linear axis: back to the remembered range when the range is too narrow to read or misses
// the data; otherwise as it is.
TAxisRange CheckLinear(TAxisRange current, std::optional<TAxisRange> data, TAxisRange remembered);
// The range when an axis turns logarithmic: a minimum not above 0 becomes 0.01 (horizontal) or
// the smallest shown value (vertical, 0.01 without data), and a maximum below it ten times it.
TAxisRange ToLog(TAxisRange current, bool horizontal, std::optional<double> smallestY);
// Whether a scroll to `next` keeps some data in view.
bool ScrollAllowed(TAxisRange next, std::optional<TAxisRange> data, bool logHorizontal);

} // namespace DPUMChartRanges
} // namespace kam
