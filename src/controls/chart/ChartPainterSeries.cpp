// The data of a chart line: bars, histograms, polylines, points and error bars.
#include "ChartPainter.h"

#include "text/QPainterTextSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kam {

// Places point index as a bar rising from the plot bottom to its y value. It returns false when x
// lies outside the drawn x range or y is below it. A y above the range gives a bar cut at the plot
// top. The bar is PointSize wide (at least 1) and centred on x, so width 5 at pixel 100 starts at
// 98.
bool TChartPainter::BarOf(const TChartLayout& layout, const TQSLineData& line, int index,
                          Bar& bar) const {
    const TQSAxis& ax = FChart.AxisX;
    const TQSAxis& ay = FChart.AxisY;
    const double x = line.X(index), y = line.Y(index);
    if (x < ax.DrawMinVal || x > ax.DrawMaxVal || y < ay.DrawMinVal)
        return false;
    bar.Width = std::max(1, line.PointSize);
    bar.Left = layout.Plot.Left + ax.ValueToPixel(x) - bar.Width / 2;
    bar.Cut = y > ay.DrawMaxVal;
    bar.Top = bar.Cut ? layout.Plot.Top : layout.Plot.Bottom - ay.ValueToPixel(y);
    return true;
}

// Lines and their points are walked from last to first, so for each (left, width) column the map
// holds the highest top, the smallest pixel y, among bars painted later. A bar whose top is no
// higher is flagged. A bar of a line with error bars is never flagged, so its error bar is still
// drawn, yet it still counts as covering earlier bars.
void TChartPainter::FindHiddenBars(const TChartLayout& layout) {
    // A bar wholly covered by a later opaque bar of the same place and width changes no pixel:
    // the spectrum's thousands of bars share a few hundred columns.
    const int count = FChart.LinesList.Count();
    // Reset on every paint; lines without bars keep an empty vector, which PaintBars reads as
    // nothing hidden.
    FHiddenBars.assign(static_cast<std::size_t>(count), {});
    std::unordered_map<long long, int> highestLater;
    for (int li = count - 1; li >= 0; --li) {
        const TQSLineData& line = FChart.LinesList[li];
        if (!line.IsOrdinary() || line.IsHistogram() || !line.PointsVisible ||
            line.PointStyle != TQSPointStyle::psBar)
            continue;
        const int n = line.PointsCount();
        std::vector<char>& hidden = FHiddenBars[static_cast<std::size_t>(li)];
        hidden.assign(static_cast<std::size_t>(n), 0);
        Bar bar;
        for (int i = n - 1; i >= 0; --i) {
            if (!BarOf(layout, line, i, bar))
                continue;
            // Packs left and width into one key, which stays distinct while widths are below 4096;
            // left 120 and width 3 give 491523.
            const long long key = static_cast<long long>(bar.Left) * 4096 + bar.Width;
            const auto found = highestLater.find(key);
            // Uses <= because a smaller pixel y is higher up, so an earlier bar whose top is at or
            // below the later one's is fully covered.
            if (found != highestLater.end() && found->second <= bar.Top && !line.ShowErrorBars)
                hidden[static_cast<std::size_t>(i)] = 1;
            if (found == highestLater.end())
                highestLater.emplace(key, bar.Top);
            else
                found->second = std::min(found->second, bar.Top);
        }
    }
}

// Draws each bar that is not hidden as a 1-pixel frame around a fill, from its top down to the
// plot bottom inclusive; a cut bar has no top edge. Width 1 is a single frame column, and width 2
// is two frame columns with no fill.
void TChartPainter::PaintBars(QPainter& painter, const TChartLayout& layout,
                              const TQSLineData& line, const std::vector<char>& hidden) {
    const TRect& p = layout.Plot;
    const QColor fill = Color(line.PointFillColor);
    const QColor frame = Color(line.PointFrameColor);
    const int n = line.PointsCount();
    Bar bar;
    for (int i = 0; i < n; ++i) {
        if (static_cast<std::size_t>(i) < hidden.size() && hidden[static_cast<std::size_t>(i)])
            continue;
        if (!BarOf(layout, line, i, bar))
            continue;
        const int width = bar.Width, left = bar.Left, top = bar.Top;
        const bool cut = bar.Cut;
        const int right = left + width - 1;
        // Filled rectangles throughout: the painter's fastest path, pixel for pixel the same
        // as 1-pixel frame lines.
        const int height = p.Bottom - top + 1;
        if (width > 2)
            painter.fillRect(left + 1, top, width - 2, height, fill);
        painter.fillRect(left, top, 1, height, frame);
        if (width > 1)
            painter.fillRect(right, top, 1, height, frame);
        if (!cut)
            painter.fillRect(left, top, width, 1, frame);
        // The error bar is centred on the bar, half its width from the left edge.
        if (line.ShowErrorBars)
            PaintErrorBar(painter, layout, line, i, left + width / 2.0);
    }
}

// Each point is a bin from BinEdges' low to high, reaching from its y value down to the plot
// bottom. The outline uses the line pen when LineVisible is set, and the fill uses the point fill
// colour when PointsVisible is set. On a logarithmic y axis, a bin whose y is not positive, NaN
// included, is skipped.
void TChartPainter::PaintHistogram(QPainter& painter, const TChartLayout& layout,
                                   const TQSLineData& line) {
    const TRect& p = layout.Plot;
    const QColor fill = Color(line.PointFillColor);
    painter.setPen(line.LineVisible ? QPen(Color(line.LineColor), std::max(1, line.LineWidth))
                                    : QPen(Qt::NoPen));
    painter.setBrush(line.PointsVisible ? QBrush(fill) : QBrush(Qt::NoBrush));
    const int n = line.PointsCount();
    for (int i = 0; i < n; ++i) {
        double low = 0, high = 0;
        line.BinEdges(i, low, high);
        const double y = line.Y(i);
        if (FChart.AxisY.IsLog() && !(y > 0))
            continue;
        const QPointF a = At(layout, low, y);
        const QPointF b = At(layout, high, y);
        // A bin taller than the plot gets its top one pixel above the plot, outside the clip, so
        // it shows no top line.
        const double top = std::max<double>(a.y(), p.Top - 1);
        painter.drawRect(QRectF(QPointF(a.x(), top), QPointF(b.x(), p.Bottom)));
    }
    painter.setBrush(Qt::NoBrush);
}

// Draws either one spline curve through SplinePoints or straight pieces between the points. A
// point that cannot be placed on a logarithmic axis ends the current polyline, and each polyline
// is drawn only if it holds at least two points.
void TChartPainter::PaintPolyline(QPainter& painter, const TChartLayout& layout,
                                  const TQSLineData& line) {
    const int n = line.PointsCount();
    const bool logX = FChart.AxisX.IsLog(), logY = FChart.AxisY.IsLog();
    auto placeable = [&](double x, double y) {
        // With ShowLinesToNegativePoints every point is placed; otherwise x must be positive on a
        // log x axis and y positive on a log y axis.
        return line.ShowLinesToNegativePoints || ((!logX || x > 0) && (!logY || y > 0));
    };
    QPolygonF polyline;
    polyline.reserve(n);
    auto flush = [&] {
        if (polyline.size() > 1)
            painter.drawPolyline(polyline);
        polyline.clear();
    };
    painter.setPen(QPen(Color(line.LineColor), std::max(1, line.LineWidth)));
    // Each piece from s[i] to s[i + 1] evaluates Y + B dx + C dx² + D dx³ at 16 steps, and the
    // final point is added once at the end; a piece with h = 4 is sampled at dx = 0, 0.25, …,
    // 3.75.
    if (line.SplineAllowed() && n > 2) {
        // Each piece sampled on 16 sub-steps of its cubic.
        const auto& s = line.SplinePoints();
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const double h = s[i + 1].X - s[i].X;
            for (int k = 0; k < 16; ++k) {
                const double dx = h * k / 16;
                const TQSSplineData& c = s[i].SplineData;
                polyline << At(layout, s[i].X + dx,
                               s[i].Y + c.B * dx + c.C * dx * dx + c.D * dx * dx * dx);
            }
        }
        polyline << At(layout, s.back().X, s.back().Y);
        flush();
        return;
    }
    const bool sampled = logX || logY;
    for (int i = 0; i < n; ++i) {
        const double x = line.X(i), y = line.Y(i);
        if (!placeable(x, y)) {
            flush();
            continue;
        }
        // On logarithmic axes a straight piece between two points is a curve.
        if (sampled && i > 0 && !polyline.isEmpty()) {
            const double x0 = line.X(i - 1), y0 = line.Y(i - 1);
            // Seven points in between, at each eighth of the way, interpolated linearly in values,
            // so the piece follows the logarithmic scale's bend.
            for (int k = 1; k < 8; ++k)
                polyline << At(layout, x0 + (x - x0) * k / 8, y0 + (y - y0) * k / 8);
        }
        polyline << At(layout, x, y);
    }
    flush();
}

void TChartPainter::PaintPoints(QPainter& painter, const TChartLayout& layout,
                                const TQSLineData& line) {
    const TQSAxis& ax = FChart.AxisX;
    const TQSAxis& ay = FChart.AxisY;
    const int n = line.PointsCount();
    const QColor fill = Color(line.PointFillColor), frame = Color(line.PointFrameColor);
    for (int i = 0; i < n; ++i) {
        const double x = line.X(i), y = line.Y(i);
        // Only points inside the drawn range on both axes are drawn.
        if (x < ax.DrawMinVal || x > ax.DrawMaxVal || y < ay.DrawMinVal || y > ay.DrawMaxVal)
            continue;
        const QPointF c = At(layout, x, y);
        // The error bar is drawn before the shape, so the shape lies over it.
        if (line.ShowErrorBars)
            PaintErrorBar(painter, layout, line, i, c.x());
        // Points() is read only for lines that are not read-only; those lines allow per-point
        // hiding and their own shape, size and colours, while read-only lines use the line's
        // settings alone.
        if (!line.IsReadOnly()) {
            const TQSXYData& point = line.Points()[static_cast<std::size_t>(i)];
            if (point.HidePoint)
                continue;
            const TQSPointData& own = point.PointData;
            PaintShape(painter, own.OwnShape ? own.Shape : line.PointShape, c,
                       own.OwnSize ? own.Size : line.PointSize,
                       own.OwnFillColor ? Color(own.FillColor) : fill,
                       own.OwnFrameColor ? Color(own.FrameColor) : frame, line.PointFrameWidth);
        } else {
            PaintShape(painter, line.PointShape, c, line.PointSize, fill, frame,
                       line.PointFrameWidth);
        }
    }
}

void TChartPainter::PaintErrorBar(QPainter& painter, const TChartLayout& layout,
                                  const TQSLineData& line, int index, double x) const {
    // Draws a vertical bar from y - ErrorMin to y + ErrorMax, each side only when shown, with a
    // horizontal cap at each shown end. The caps reach PointSize pixels each way, but at least 2.
    const TQSErrorData e = line.Error(index);
    if (e.ViewError == TQSViewError::veNone)
        return;
    const double y = line.Y(index);
    const double lo = e.ShowsMinus() ? y - e.ErrorMin : y;
    const double hi = e.ShowsPlus() ? y + e.ErrorMax : y;
    // The x of 0 passed to At matters only for the x pixel, which is not used; just the y pixels
    // are kept.
    const double top = At(layout, 0, hi).y(), bottom = At(layout, 0, lo).y();
    const double cap = std::max(2, line.PointSize);
    painter.setPen(QPen(Color(line.LineColor), 1));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    if (e.ShowsPlus())
        painter.drawLine(QPointF(x - cap, top), QPointF(x + cap, top));
    if (e.ShowsMinus())
        painter.drawLine(QPointF(x - cap, bottom), QPointF(x + cap, bottom));
}

} // namespace kam
