/*
 * Draws a whole chart onto a QPainter in a fixed order. The chart first computes a layout, which
 * supplies every pixel position. Then come the background, plot area, grid, axes with ticks and
 * labels, and titles, followed by each line clipped to the plot, and last the legend. Axis values
 * become pixels through the axes' PixelOf and ValueToPixel, measured from the plot's left and
 * bottom edges so that y grows upwards. FHiddenBars is rebuilt by FindHiddenBars on every Paint
 * before any line is drawn, and PaintLine reads it by line index.
 */
#include "ChartPainter.h"

#include "text/QPainterTextSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kam {
namespace {

using LT = TQSLineType;

// Pixel offsets are limited to ±100000 so that values far outside the axis range still give finite
// coordinates the painter can draw; for example, an offset of 3e9 becomes 100000 and the line
// still leaves the plot in the right direction before the clip cuts it.
constexpr double FarPixel = 1e5;

double Clamp(double pixel) {
    return std::clamp(pixel, -FarPixel, FarPixel);
}

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Maps the chart's pen style to Qt's; qspsSolid, and any value the switch does not list, give a
// solid line.
Qt::PenStyle PenStyleOf(TQSPenStyle style) {
    switch (style) {
    case TQSPenStyle::qspsDash:
        return Qt::DashLine;
    case TQSPenStyle::qspsDot:
        return Qt::DotLine;
    case TQSPenStyle::qspsDashDot:
        return Qt::DashDotLine;
    case TQSPenStyle::qspsDashDotDot:
        return Qt::DashDotDotLine;
    case TQSPenStyle::qspsSolid:
        break;
    }
    return Qt::SolidLine;
}

// The ends of a tick mark across the axis line, in the outward direction (positive = outside).
void TickSpan(TQSTickMark mark, int length, bool first, int& from, int& to) {
    // The first tick of an axis is drawn outside whenever it is drawn at all, whatever its own
    // mark. Example: an inside tick of length 5 spans 0 to -6, six pixels into the plot; an
    // outside tick spans 5 to -1; a cross spans 5 to -6.
    if (first && mark != TQSTickMark::tmNone)
        mark = TQSTickMark::tmOutside;
    switch (mark) {
    case TQSTickMark::tmInside:
        from = 0, to = -length - 1;
        return;
    case TQSTickMark::tmOutside:
        from = length, to = -1;
        return;
    case TQSTickMark::tmCross:
        from = length, to = -length - 1;
        return;
    case TQSTickMark::tmNone:
        break;
    }
    // tmNone gives an empty span, which PaintAxes skips because from equals to.
    from = to = 0;
}

// How far the major ticks reach outside the axis, which is the room tick labels must leave; inside
// or missing major ticks need none, and minor ticks are not considered.
int OutsideLength(const TQSAxis& axis) {
    const TQSTickMark mark = axis.MajorTick.TickMark;
    return mark == TQSTickMark::tmOutside || mark == TQSTickMark::tmCross
               ? axis.MajorTick.TickLength
               : 0;
}

} // namespace

TChartPainter::TChartPainter(TQSChart& chart, const QPalette& palette)
    : FChart(chart), FPalette(palette) {}

QColor TChartPainter::Color(TColor color) const {
    return TQPainterTextSurface::ColorOf(color, FPalette);
}

// Converts chart values to painter coordinates: x from the plot's left edge, y up from its bottom,
// each offset clamped by Clamp so extreme values stay drawable.
QPointF TChartPainter::At(const TChartLayout& layout, double x, double y) const {
    return {layout.Plot.Left + Clamp(FChart.AxisX.PixelOf(x)),
            layout.Plot.Bottom - Clamp(FChart.AxisY.PixelOf(y))};
}

TChartLayout TChartPainter::Paint(QPainter& painter, const TRect& bounds) {
    // Saved here and restored on both returns, so the caller's pen, brush, font and clipping come
    // back unchanged.
    painter.save();
    TQPainterTextSurface surface(painter, FPalette);
    // The layout is measured with the same surface the text is later drawn on, so measured and
    // painted text agree.
    const TChartLayout layout = FChart.Layout(surface, bounds);
    // Background, then the plot area with its grid, the axes and the titles.
    if (FChart.ChartArea.AreaTransparent && !FChart.ChartArea.BorderVisible)
        painter.fillRect(ToQRect(bounds), FPalette.color(QPalette::Window));
    // The chart area paints over the window-colour fill above. When the layout is not drawable,
    // only this background is shown, and the layout is still returned to the caller.
    FChart.ChartArea.Paint(surface, bounds);
    if (!layout.Drawable) {
        painter.restore();
        return layout;
    }
    FChart.PlotArea.Paint(surface, layout.Plot);
    PaintGrid(painter, layout);
    PaintAxes(painter, surface, layout);
    PaintTitles(surface, layout);

    // Hidden bars are found once per paint across all lines before any line is drawn, since a bar
    // can be covered by a bar from a later line.
    FindHiddenBars(layout);
    painter.save();
    // Widened by one pixel on the right and bottom so that drawing on the plot's right and bottom
    // edge lines, as the fixed lines' p.Height() + 1 and p.Width() + 1 fills do, is kept.
    painter.setClipRect(ToQRect(layout.Plot).adjusted(0, 0, 1, 1));
    // Lines paint in list order, so later lines cover earlier ones.
    for (int i = 0; i < FChart.LinesList.Count(); ++i)
        PaintLine(painter, layout, i);
    painter.restore();

    // The legend comes after the clip is restored, so it is drawn over the lines and is not cut to
    // the plot.
    if (layout.LegendShown)
        PaintLegend(painter, surface, layout);
    painter.restore();
    return layout;
}

// Grid lines run across the whole plot at each tick flagged Grid. They are 1 pixel wide in their
// own tick fields' grid colour. Major lines are always solid, while minor lines take the minor
// tick's GridStyle.
void TChartPainter::PaintGrid(QPainter& painter, const TChartLayout& layout) {
    const TRect& p = layout.Plot;
    auto pen = [&](const TAxisTick& tick, const TQSAxis& axis) {
        // The cast gives both branches of the conditional the common base type, so major and minor
        // fields can be read the same way.
        const TQSTickFields& fields =
            tick.Major ? static_cast<const TQSTickFields&>(axis.MajorTick) : axis.MinorTick;
        painter.setPen(QPen(Color(fields.GridColor), 1,
                            tick.Major ? Qt::SolidLine : PenStyleOf(axis.MinorTick.GridStyle)));
    };
    for (const TAxisTick& tick : layout.XTicks)
        if (tick.Grid) {
            pen(tick, FChart.AxisX);
            painter.drawLine(p.Left + tick.Pixel, p.Bottom, p.Left + tick.Pixel, p.Top);
        }
    for (const TAxisTick& tick : layout.YTicks)
        if (tick.Grid) {
            pen(tick, FChart.AxisY);
            painter.drawLine(p.Left, p.Bottom - tick.Pixel, p.Right, p.Bottom - tick.Pixel);
        }
}

// Draws a tick label of up to three parts: the main text, a superscript at two thirds of the font
// size raised beside it, and a second line below. With align 0 the block is centred under (x, y),
// for the horizontal axis. Any other align right-aligns it to x and centres it vertically on y,
// for the vertical axis.
void TChartPainter::PaintLabel(QPainter& painter, const TTickLabelText& label,
                               const TQSFontData& font, int x, int y, int align) const {
    const QFont main = TQPainterTextSurface::FontOf(font.ToSurfaceFont());
    QFont raised = main;
    // Example: a 9-point font gives a 6-point superscript. A pixel-sized font reports pointSize
    // -1, which gives 0 here and is raised to 1 by the max.
    raised.setPointSize(std::max(1, main.pointSize() * 2 / 3));
    const QFontMetrics fm(main, painter.device());
    const QFontMetrics rm(raised, painter.device());
    const QString text = QString::fromStdString(label.Text);
    const QString sup = QString::fromStdString(label.Superscript);
    const QString second = QString::fromStdString(label.SecondLine);
    const int lineHeight = fm.height();
    // The superscript needs a quarter of a line more room above, and the main text is pushed down
    // by that amount; a line height of 16 gives a raise of 4.
    const int raise = sup.isEmpty() ? 0 : lineHeight / 4;
    const int width = fm.horizontalAdvance(text) + (sup.isEmpty() ? 0 : rm.horizontalAdvance(sup));
    // A second line adds one more line height plus a 2-pixel gap; this height is only used for
    // vertical centring when align is not 0.
    const int height = lineHeight + raise + (second.isEmpty() ? 0 : lineHeight + 2);
    int left = 0, top = 0;
    if (align == 0) {
        left = x - width / 2;
        top = y + raise;
    } else {
        left = x - width;
        top = y - height / 2 + raise;
    }
    painter.setPen(Color(font.Color));
    painter.setFont(main);
    const int baseline = top + fm.ascent();
    painter.drawText(left, baseline, text);
    if (!sup.isEmpty()) {
        painter.setFont(raised);
        // The superscript baseline sits above the main one by the raise plus a third of the main
        // font's ascent.
        painter.drawText(left + fm.horizontalAdvance(text), baseline - raise - fm.ascent() / 3,
                         sup);
        painter.setFont(main);
    }
    if (!second.isEmpty()) {
        // The second line is aligned to x by its own width rather than the first line's, so
        // centred labels stay centred even when the lines differ in length.
        const int secondLeft =
            align == 0 ? x - fm.horizontalAdvance(second) / 2 : x - fm.horizontalAdvance(second);
        painter.drawText(secondLeft, baseline + lineHeight + 2, second);
    }
}

// Takes each axis in turn and draws its border line, then for each tick its mark and, when the
// tick has a label, the label placed outside the axis.
void TChartPainter::PaintAxes(QPainter& painter, TTextSurface&, const TChartLayout& layout) {
    const TRect& p = layout.Plot;
    const struct {
        const TQSAxis& Axis;
        const std::vector<TAxisTick>& Ticks;
        bool Horizontal;
    } axes[] = {{FChart.AxisX, layout.XTicks, true}, {FChart.AxisY, layout.YTicks, false}};
    for (const auto& a : axes) {
        const TQSAxis& axis = a.Axis;
        if (axis.Border.Visible) {
            painter.setPen(QPen(Color(axis.Border.Color), std::max(1, axis.Border.Width),
                                PenStyleOf(axis.Border.Style)));
            if (a.Horizontal)
                painter.drawLine(p.Left, p.Bottom, p.Left + axis.LenAxis, p.Bottom);
            else
                painter.drawLine(p.Left, p.Bottom, p.Left, p.Bottom - axis.LenAxis);
        }
        // Only the first tick of each axis is forced outside by TickSpan.
        bool first = true;
        for (const TAxisTick& tick : a.Ticks) {
            const TQSTickFields& fields =
                tick.Major ? static_cast<const TQSTickFields&>(axis.MajorTick) : axis.MinorTick;
            int from = 0, to = 0;
            TickSpan(fields.TickMark, fields.TickLength, first, from, to);
            first = false;
            if (from != to) {
                painter.setPen(QPen(Color(fields.TickColor), 1));
                // On the horizontal axis outward means down, so the span is added to the bottom
                // edge; on the vertical axis outward means left, so it is subtracted from the left
                // edge.
                if (a.Horizontal)
                    painter.drawLine(p.Left + tick.Pixel, p.Bottom + from, p.Left + tick.Pixel,
                                     p.Bottom + to);
                else
                    painter.drawLine(p.Left - from, p.Bottom - tick.Pixel, p.Left - to,
                                     p.Bottom - tick.Pixel);
            }
            if (!tick.HasLabel)
                continue;
            // Labels always use the major tick's label font and indent, even on minor ticks.
            // Example: outside major ticks of length 5 and an indent of 3 put labels 8 pixels from
            // the axis.
            const int gap = OutsideLength(axis) + axis.MajorTick.TickLabel.Indent;
            if (a.Horizontal)
                PaintLabel(painter, tick.Label, axis.MajorTick.TickLabel.Font, p.Left + tick.Pixel,
                           p.Bottom + gap, 0);
            else
                PaintLabel(painter, tick.Label, axis.MajorTick.TickLabel.Font, p.Left - gap,
                           p.Bottom - tick.Pixel, 1);
        }
    }
}

// Paints each shown title's border area first, grown by its BorderIndent around the text
// rectangle, and only then the title texts, so no border covers another title's text; the Y title
// is drawn vertically.
void TChartPainter::PaintTitles(TTextSurface& surface, const TChartLayout& layout) {
    const std::pair<const TQSTitle&, const TRect&> areas[] = {
        {FChart.ChartTitle, layout.ChartTitleRect},
        {FChart.AxisX.Title, layout.XTitleRect},
        {FChart.AxisY.Title, layout.YTitleRect}};
    for (const auto& [title, rect] : areas)
        if (title.Shown()) {
            const TQSMargins& m = title.BorderIndent;
            title.BorderArea.Paint(surface, {rect.Left - m.Left, rect.Top - m.Top,
                                             rect.Right + m.Right, rect.Bottom + m.Bottom});
        }
    if (FChart.ChartTitle.Shown())
        FChart.ChartTitle.Paint(surface, layout.ChartTitleRect.Left, layout.ChartTitleRect.Top);
    if (FChart.AxisX.Title.Shown())
        FChart.AxisX.Title.Paint(surface, layout.XTitleRect.Left, layout.XTitleRect.Top);
    if (FChart.AxisY.Title.Shown())
        FChart.AxisY.Title.VertPaint(surface, layout.YTitleRect.Left, layout.YTitleRect.Top);
}

void TChartPainter::PaintLine(QPainter& painter, const TChartLayout& layout, int index) {
    const TQSLineData& line = FChart.LinesList[index];
    // Empty or hidden lines draw nothing, not even a legend-independent outline.
    if (line.PointsCount() == 0 || line.Hidden)
        return;
    // Lines that are not ordinary data go to PaintFixedLine. Ranges and rectangles are painted
    // even with LineVisible off, since their fill needs no line; constants and curves are painted
    // only with LineVisible on.
    if (!line.IsOrdinary()) {
        if (line.LineVisible || line.LineType == LT::ltXRange || line.LineType == LT::ltYRange ||
            line.LineType == LT::ltRectangle)
            PaintFixedLine(painter, layout, line);
        return;
    }
    if (!line.LineVisible && !line.PointsVisible)
        return; // a hidden series leaves no trace, not even an outline
    if (line.IsHistogram()) {
        PaintHistogram(painter, layout, line);
        return;
    }
    // With the bar style, bars take the place of point shapes, so PaintPoints is skipped for them.
    const bool bars = line.PointsVisible && line.PointStyle == TQSPointStyle::psBar;
    if (bars)
        PaintBars(painter, layout, line, FHiddenBars[static_cast<std::size_t>(index)]);
    if (line.LineVisible)
        PaintPolyline(painter, layout, line);
    if (line.PointsVisible && !bars)
        PaintPoints(painter, layout, line);
}

// Treats the first point (a, b), or for a rectangle the first two points, as parameters rather
// than data. These give a constant x or y, a band between a and b, a rectangle between two
// corners, or a straight or exponential curve.
void TChartPainter::PaintFixedLine(QPainter& painter, const TChartLayout& layout,
                                   const TQSLineData& line) {
    const TRect& p = layout.Plot;
    const TQSAxis& ax = FChart.AxisX;
    const TQSAxis& ay = FChart.AxisY;
    const QColor color = Color(line.LineColor);
    const int width = std::max(1, line.LineWidth);
    const double a = line.X(0), b = line.Y(0);
    // The drawn range is inclusive at both ends; a constant outside it is not drawn at all.
    auto inX = [&](double v) { return v >= ax.DrawMinVal && v <= ax.DrawMaxVal; };
    auto inY = [&](double v) { return v >= ay.DrawMinVal && v <= ay.DrawMaxVal; };
    // A bar of the line's width across the plot.
    auto vertical = [&](double x) {
        const int px = p.Left + ax.ValueToPixel(x);
        // The width is centred with (width - 1) / 2 pixels to the left, so width 3 at pixel 100
        // fills 99 to 101; p.Height() + 1 includes the bottom edge line.
        painter.fillRect(px - (width - 1) / 2, p.Top, width, p.Height() + 1, color);
    };
    auto horizontal = [&](double y) {
        const int py = p.Bottom - ay.ValueToPixel(y);
        painter.fillRect(p.Left, py - (width - 1) / 2, p.Width() + 1, width, color);
    };
    switch (line.LineType) {
    case LT::ltXConst:
        if (inX(a))
            vertical(a);
        return;
    case LT::ltYConst:
        if (inY(b))
            horizontal(b);
        return;
    case LT::ltXRange:
    case LT::ltYRange:
    case LT::ltRectangle: {
        QRectF band;
        // An x range fills the full drawn height between x = a and x = b; a y range fills the full
        // drawn width between y = a and y = b; a rectangle with only one point draws nothing.
        if (line.LineType == LT::ltXRange)
            band = QRectF(At(layout, a, ay.DrawMaxVal), At(layout, b, ay.DrawMinVal));
        else if (line.LineType == LT::ltYRange)
            band = QRectF(At(layout, ax.DrawMinVal, a), At(layout, ax.DrawMaxVal, b));
        else if (line.PointsCount() >= 2)
            band = QRectF(At(layout, a, b), At(layout, line.X(1), line.Y(1)));
        else
            return;
        // Normalised because a and b, or the two corners, may come in any order.
        painter.fillRect(band.normalized(), Color(line.RangeFillColor));
        if (line.LineVisible) {
            painter.setPen(QPen(color, width));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(band.normalized());
        }
        return;
    }
    case LT::ltStraightLine:
    case LT::ltExponent: {
        // y = a x + b, or y = b exp(a x), sampled every two pixels.
        QPolygonF curve;
        // Sampled at every second axis pixel from 0 to LenAxis and converted back to values.
        // Non-finite results, such as exp overflowing to infinity, are dropped, and the polyline
        // joins the remaining samples across the gap.
        for (int px = 0; px <= ax.LenAxis; px += 2) {
            const double x = ax.PixelToValue(px);
            const double y = line.LineType == LT::ltStraightLine ? a * x + b : b * std::exp(a * x);
            if (std::isfinite(y))
                curve << At(layout, x, y);
        }
        painter.setPen(QPen(color, width));
        painter.drawPolyline(curve);
        return;
    }
    default:
        return;
    }
}

} // namespace kam
