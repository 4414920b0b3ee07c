#pragma once

#include <deque>

namespace kam {

struct TQSCoorData {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    friend bool operator==(const TQSCoorData&, const TQSCoorData&) = default;
};

// The ranges to go back to, newest last, never more than UndoCount.
class TQSZoomHistory {
public:
    explicit TQSZoomHistory(int undoCount = 20) : FUndoCount(undoCount) {}

    void Push(const TQSCoorData& ranges);
    bool Pop(TQSCoorData& ranges);
    bool Empty() const { return FEntries.empty(); }
    int Count() const { return static_cast<int>(FEntries.size()); }
    int UndoCount() const { return FUndoCount; }
    // Lowering the depth drops the oldest entries at once.
    void SetUndoCount(int count);
    void Clear() { FEntries.clear(); }
    const TQSCoorData& Oldest() const { return FEntries.front(); }

private:
    void Trim();
    std::deque<TQSCoorData> FEntries;
    int FUndoCount;
};

// The range arithmetic of the mouse zooms.
namespace ZoomMath {

// Zooming in (out) around v: the new minimum and maximum of one axis.
void ClickZoom(double& min, double& max, double v, bool log, bool zoomIn);
// The k-th of n steps from `from` to `to`.
double Animated(double from, double to, int k, int n, bool log);
// Stretching an axis whose end at `fixedMin` (true: the minimum stays) is fixed: the value
// `pressed` follows the mouse at distance d (pixels, at least 10) from the fixed end.
void Stretch(double& min, double& max, double pressed, int lenAxis, int distance, bool log,
             bool minFixed);

} // namespace ZoomMath

} // namespace kam
