#include "ZoomHistory.h"

#include <algorithm>
#include <cmath>

namespace kam {

void TQSZoomHistory::Push(const TQSCoorData& ranges) {
    FEntries.push_back(ranges);
    Trim();
}

bool TQSZoomHistory::Pop(TQSCoorData& ranges) {
    if (FEntries.empty())
        return false;
    ranges = FEntries.back();
    FEntries.pop_back();
    return true;
}

void TQSZoomHistory::SetUndoCount(int count) {
    FUndoCount = std::max(0, count);
    Trim();
}

void TQSZoomHistory::Trim() {
    while (static_cast<int>(FEntries.size()) > FUndoCount)
        FEntries.pop_front();
}

namespace ZoomMath {

void ClickZoom(double& min, double& max, double v, bool log, bool zoomIn) {
    double newMin = 0, newMax = 0;
    if (log) {
        if (!(v > 0) || !(min > 0) || !(max > 0))
            return;
        if (zoomIn) {
            newMin = min * std::sqrt(v / min);
            newMax = max / std::sqrt(max / v);
        } else {
            newMin = min / (v / min);
            newMax = max * (max / v);
        }
    } else if (zoomIn) {
        newMin = min + (v - min) / 2;
        newMax = max - (max - v) / 2;
    } else {
        newMin = min - (v - min);
        newMax = max + (max - v);
    }
    // An overflow keeps the old limit.
    if (std::isfinite(newMin) && (!log || newMin > 0))
        min = newMin;
    if (std::isfinite(newMax) && (!log || newMax > 0))
        max = newMax;
}

double Animated(double from, double to, int k, int n, bool log) {
    if (n <= 0 || k >= n)
        return to;
    const double t = static_cast<double>(k) / n;
    if (log && from > 0 && to > 0)
        return from * std::pow(to / from, t);
    return from + t * (to - from);
}

void Stretch(double& min, double& max, double pressed, int lenAxis, int distance, bool log,
             bool minFixed) {
    const double d = std::max(10, distance);
    auto f = [log](double v) { return log ? std::log10(v) : v; };
    auto g = [log](double v) { return log ? std::pow(10.0, v) : v; };
    if (log && (!(pressed > 0) || !(min > 0) || !(max > 0)))
        return;
    if (minFixed)
        max = g((f(pressed) - f(min)) * lenAxis / d + f(min));
    else
        min = g(f(max) - (f(max) - f(pressed)) * lenAxis / d);
}

} // namespace ZoomMath

} // namespace kam
