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
using S = TQSPointShape;

constexpr double FarPixel = 1e5;

double Clamp(double pixel) {
    return std::clamp(pixel, -FarPixel, FarPixel);
}

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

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
    from = to = 0;
}

int OutsideLength(const TQSAxis& axis) {
    const TQSTickMark mark = axis.MajorTick.TickMark;
    return mark == TQSTickMark::tmOutside || mark == TQSTickMark::tmCross
               ? axis.MajorTick.TickLength
               : 0;
}

bool TitleShown(const TQSCustomTitle& title) {
    return title.Visible && !title.Text.empty() && title.Text != " ";
}

bool Framed(S shape) {
    return shape >= S::ptFrameCircle && shape <= S::ptFrameTriangle2;
}

} // namespace

TChartPainter::TChartPainter(TQSChart& chart, const QPalette& palette)
    : FChart(chart), FPalette(palette) {}

QColor TChartPainter::Color(TColor color) const {
    return TQPainterTextSurface::ColorOf(color, FPalette);
}

QPointF TChartPainter::At(const TChartLayout& layout, double x, double y) const {
    return {layout.Plot.Left + Clamp(FChart.AxisX.PixelOf(x)),
            layout.Plot.Bottom - Clamp(FChart.AxisY.PixelOf(y))};
}

TChartLayout TChartPainter::Paint(QPainter& painter, const TRect& bounds) {
    painter.save();
    TQPainterTextSurface surface(painter, FPalette);
    const TChartLayout layout = FChart.Layout(surface, bounds);
    // Background, then the plot area with its grid, the axes and the titles.
    if (FChart.ChartArea.AreaTransparent && !FChart.ChartArea.BorderVisible)
        painter.fillRect(ToQRect(bounds), FPalette.color(QPalette::Window));
    FChart.ChartArea.Paint(surface, bounds);
    if (!layout.Drawable) {
        painter.restore();
        return layout;
    }
    FChart.PlotArea.Paint(surface, layout.Plot);
    PaintGrid(painter, layout);
    PaintAxes(painter, surface, layout);
    PaintTitles(surface, layout);

    FindHiddenBars(layout);
    painter.save();
    painter.setClipRect(ToQRect(layout.Plot).adjusted(0, 0, 1, 1));
    for (int i = 0; i < FChart.LinesList.Count(); ++i)
        PaintLine(painter, layout, i);
    painter.restore();

    if (layout.LegendShown)
        PaintLegend(painter, surface, layout);
    painter.restore();
    return layout;
}

void TChartPainter::PaintGrid(QPainter& painter, const TChartLayout& layout) {
    const TRect& p = layout.Plot;
    auto pen = [&](const TAxisTick& tick, const TQSAxis& axis) {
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

void TChartPainter::PaintLabel(QPainter& painter, const TTickLabelText& label,
                               const TQSFontData& font, int x, int y, int align) const {
    const QFont main = TQPainterTextSurface::FontOf(font.ToSurfaceFont());
    QFont raised = main;
    raised.setPointSize(std::max(1, main.pointSize() * 2 / 3));
    const QFontMetrics fm(main, painter.device());
    const QFontMetrics rm(raised, painter.device());
    const QString text = QString::fromStdString(label.Text);
    const QString sup = QString::fromStdString(label.Superscript);
    const QString second = QString::fromStdString(label.SecondLine);
    const int lineHeight = fm.height();
    const int raise = sup.isEmpty() ? 0 : lineHeight / 4;
    const int width = fm.horizontalAdvance(text) + (sup.isEmpty() ? 0 : rm.horizontalAdvance(sup));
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
        painter.drawText(left + fm.horizontalAdvance(text), baseline - raise - fm.ascent() / 3,
                         sup);
        painter.setFont(main);
    }
    if (!second.isEmpty()) {
        const int secondLeft =
            align == 0 ? x - fm.horizontalAdvance(second) / 2 : x - fm.horizontalAdvance(second);
        painter.drawText(secondLeft, baseline + lineHeight + 2, second);
    }
}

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
        bool first = true;
        for (const TAxisTick& tick : a.Ticks) {
            const TQSTickFields& fields =
                tick.Major ? static_cast<const TQSTickFields&>(axis.MajorTick) : axis.MinorTick;
            int from = 0, to = 0;
            TickSpan(fields.TickMark, fields.TickLength, first, from, to);
            first = false;
            if (from != to) {
                painter.setPen(QPen(Color(fields.TickColor), 1));
                if (a.Horizontal)
                    painter.drawLine(p.Left + tick.Pixel, p.Bottom + from, p.Left + tick.Pixel,
                                     p.Bottom + to);
                else
                    painter.drawLine(p.Left - from, p.Bottom - tick.Pixel, p.Left - to,
                                     p.Bottom - tick.Pixel);
            }
            if (!tick.HasLabel)
                continue;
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

void TChartPainter::PaintTitles(TTextSurface& surface, const TChartLayout& layout) {
    const std::pair<const TQSTitle&, const TRect&> areas[] = {
        {FChart.ChartTitle, layout.ChartTitleRect},
        {FChart.AxisX.Title, layout.XTitleRect},
        {FChart.AxisY.Title, layout.YTitleRect}};
    for (const auto& [title, rect] : areas)
        if (TitleShown(title)) {
            const TQSMargins& m = title.BorderIndent;
            title.BorderArea.Paint(surface, {rect.Left - m.Left, rect.Top - m.Top,
                                             rect.Right + m.Right, rect.Bottom + m.Bottom});
        }
    if (TitleShown(FChart.ChartTitle))
        FChart.ChartTitle.Paint(surface, layout.ChartTitleRect.Left, layout.ChartTitleRect.Top);
    if (TitleShown(FChart.AxisX.Title))
        FChart.AxisX.Title.Paint(surface, layout.XTitleRect.Left, layout.XTitleRect.Top);
    if (TitleShown(FChart.AxisY.Title))
        FChart.AxisY.Title.VertPaint(surface, layout.YTitleRect.Left, layout.YTitleRect.Top);
}

void TChartPainter::PaintLine(QPainter& painter, const TChartLayout& layout, int index) {
    const TQSLineData& line = FChart.LinesList[index];
    if (line.PointsCount() == 0 || line.Hidden)
        return;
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
    const bool bars = line.PointsVisible && line.PointStyle == TQSPointStyle::psBar;
    if (bars)
        PaintBars(painter, layout, line, FHiddenBars[static_cast<std::size_t>(index)]);
    if (line.LineVisible)
        PaintPolyline(painter, layout, line);
    if (line.PointsVisible && !bars)
        PaintPoints(painter, layout, line);
}

void TChartPainter::PaintFixedLine(QPainter& painter, const TChartLayout& layout,
                                   const TQSLineData& line) {
    const TRect& p = layout.Plot;
    const TQSAxis& ax = FChart.AxisX;
    const TQSAxis& ay = FChart.AxisY;
    const QColor color = Color(line.LineColor);
    const int width = std::max(1, line.LineWidth);
    const double a = line.X(0), b = line.Y(0);
    auto inX = [&](double v) { return v >= ax.DrawMinVal && v <= ax.DrawMaxVal; };
    auto inY = [&](double v) { return v >= ay.DrawMinVal && v <= ay.DrawMaxVal; };
    // A bar of the line's width across the plot.
    auto vertical = [&](double x) {
        const int px = p.Left + ax.ValueToPixel(x);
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
        if (line.LineType == LT::ltXRange)
            band = QRectF(At(layout, a, ay.DrawMaxVal), At(layout, b, ay.DrawMinVal));
        else if (line.LineType == LT::ltYRange)
            band = QRectF(At(layout, ax.DrawMinVal, a), At(layout, ax.DrawMaxVal, b));
        else if (line.PointsCount() >= 2)
            band = QRectF(At(layout, a, b), At(layout, line.X(1), line.Y(1)));
        else
            return;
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

void TChartPainter::FindHiddenBars(const TChartLayout& layout) {
    // A bar wholly covered by a later opaque bar of the same place and width changes no pixel:
    // the spectrum's thousands of bars share a few hundred columns.
    const int count = FChart.LinesList.Count();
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
            const long long key = static_cast<long long>(bar.Left) * 4096 + bar.Width;
            const auto found = highestLater.find(key);
            if (found != highestLater.end() && found->second <= bar.Top && !line.ShowErrorBars)
                hidden[static_cast<std::size_t>(i)] = 1;
            if (found == highestLater.end())
                highestLater.emplace(key, bar.Top);
            else
                found->second = std::min(found->second, bar.Top);
        }
    }
}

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
        if (line.ShowErrorBars)
            PaintErrorBar(painter, layout, line, i, left + width / 2.0);
    }
}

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
        const double top = std::max<double>(a.y(), p.Top - 1);
        painter.drawRect(QRectF(QPointF(a.x(), top), QPointF(b.x(), p.Bottom)));
    }
    painter.setBrush(Qt::NoBrush);
}

void TChartPainter::PaintPolyline(QPainter& painter, const TChartLayout& layout,
                                  const TQSLineData& line) {
    const int n = line.PointsCount();
    const bool logX = FChart.AxisX.IsLog(), logY = FChart.AxisY.IsLog();
    auto placeable = [&](double x, double y) {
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
        if (x < ax.DrawMinVal || x > ax.DrawMaxVal || y < ay.DrawMinVal || y > ay.DrawMaxVal)
            continue;
        const QPointF c = At(layout, x, y);
        if (line.ShowErrorBars)
            PaintErrorBar(painter, layout, line, i, c.x());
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
    const TQSErrorData e = line.Error(index);
    if (e.ViewError == TQSViewError::veNone)
        return;
    const double y = line.Y(index);
    const double lo = e.ShowsMinus() ? y - e.ErrorMin : y;
    const double hi = e.ShowsPlus() ? y + e.ErrorMax : y;
    const double top = At(layout, 0, hi).y(), bottom = At(layout, 0, lo).y();
    const double cap = std::max(2, line.PointSize);
    painter.setPen(QPen(Color(line.LineColor), 1));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    if (e.ShowsPlus())
        painter.drawLine(QPointF(x - cap, top), QPointF(x + cap, top));
    if (e.ShowsMinus())
        painter.drawLine(QPointF(x - cap, bottom), QPointF(x + cap, bottom));
}

void TChartPainter::PaintShape(QPainter& painter, TQSPointShape shape, QPointF c, double size,
                               const QColor& fill, const QColor& frame, int frameWidth) {
    const double r = std::max(1.0, size);
    const bool frameless = frameWidth <= 0 && !Framed(shape);
    painter.setPen(frameless ? QPen(Qt::NoPen) : QPen(frame, std::max(1, frameWidth)));
    painter.setBrush(Framed(shape) ? QBrush(Qt::NoBrush) : QBrush(fill));
    auto poly = [&](std::initializer_list<QPointF> corners) {
        QPolygonF polygon;
        for (const QPointF& corner : corners)
            polygon << c + corner;
        painter.drawPolygon(polygon);
    };
    auto rays = [&](std::initializer_list<double> degrees) {
        for (double d : degrees) {
            const double a = d * M_PI / 180;
            const QPointF v(r * std::cos(a), -r * std::sin(a));
            painter.drawLine(c - v, c + v);
        }
    };
    switch (shape) {
    case S::ptCircle:
    case S::ptFrameCircle:
        painter.drawEllipse(c, r, r);
        break;
    case S::ptRhomb:
    case S::ptFrameRhomb:
        poly({{0, -r}, {r, 0}, {0, r}, {-r, 0}});
        break;
    case S::ptSquare:
    case S::ptFrameSquare:
        painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        break;
    case S::ptTriangle1:
    case S::ptFrameTriangle1:
        poly({{0, -r}, {r, r}, {-r, r}});
        break;
    case S::ptTriangle2:
    case S::ptFrameTriangle2:
        poly({{0, r}, {r, -r}, {-r, -r}});
        break;
    case S::ptCross1:
        rays({0, 90});
        break;
    case S::ptCross2:
        rays({45, 135});
        break;
    case S::ptAsterisk1:
        rays({0, 45, 90, 135});
        break;
    case S::ptAsterisk2:
        rays({90, 30, 150});
        break;
    case S::ptAsterisk3:
        rays({0, 60, 120});
        break;
    case S::ptAsterisk4:
        rays({0, 90});
        painter.drawEllipse(c, r / 2, r / 2);
        break;
    case S::ptLineHorz:
        rays({0});
        break;
    case S::ptLineVert:
        rays({90});
        break;
    case S::ptTriangleLeft:
        poly({{-r, 0}, {r, -r}, {r, r}});
        break;
    case S::ptTriangleRight:
        poly({{r, 0}, {-r, r}, {-r, -r}});
        break;
    case S::ptHexagon: {
        const double h = r / 2;
        poly({{-h, -r}, {h, -r}, {r, 0}, {h, r}, {-h, r}, {-r, 0}});
        break;
    }
    }
    painter.setBrush(Qt::NoBrush);
}

void TChartPainter::PaintLegend(QPainter& painter, TTextSurface& surface,
                                const TChartLayout& layout) {
    const TQSLegend& legend = FChart.Legend;
    legend.Area.Paint(surface, layout.LegendRect);
    const int maxSize = layout.LegendMaxPointSize;
    for (std::size_t i = 0; i < layout.LegendEntries.size(); ++i) {
        const TLegendEntry& entry = layout.LegendEntries[i];
        const TQSLineData& line = FChart.LinesList[layout.LegendLines[i]];
        const int top = layout.LegendRect.Top + entry.Y;
        const int mid = top + entry.TextHeight / 2;
        if (legend.CheckBoxes)
            PaintCheckBox(painter, QPoint(layout.LegendRect.Left + entry.X, mid), !line.Hidden);
        const int x = layout.LegendRect.Left + entry.X + legend.CheckBoxRoom();
        const int sampleLeft = x + maxSize;
        const QColor lineColor = Color(line.LineColor);
        if (line.LineVisible || line.IsHistogram()) {
            painter.setPen(QPen(lineColor, std::max(1, line.LineWidth)));
            painter.drawLine(sampleLeft, mid, sampleLeft + legend.AddLinesLength, mid);
        }
        if (line.PointsVisible) {
            const QPointF c(sampleLeft + legend.AddLinesLength / 2.0, mid);
            if (line.PointStyle == TQSPointStyle::psBar || line.IsHistogram())
                painter.fillRect(
                    QRectF(c.x() - 3, mid - entry.TextHeight / 2.0 + 2, 6, entry.TextHeight - 4),
                    Color(line.PointFillColor));
            else
                PaintShape(painter, line.PointShape, c, line.PointSize, Color(line.PointFillColor),
                           Color(line.PointFrameColor), line.PointFrameWidth);
        }
        TQSCustomTitle title = line.LineTitle;
        title.Font = legend.Font;
        const std::size_t colon = title.Text.find(':');
        if (colon != std::string::npos) {
            if (!legend.FullNames)
                title.Delete(0, colon + 1);
            else
                title.SetFontColor(0, colon + 1,
                                   legend.PrefixColorAsName ? line.LineColor
                                                            : legend.PrefixFontColor);
        }
        title.CalcTitleSize(surface);
        const int textLeft = x + 2 * maxSize + legend.SampleWidth();
        title.Paint(surface, textLeft, top);
        const std::string last = FChart.LegendLastValues(line);
        if (!last.empty()) {
            surface.Font = legend.Font.ToSurfaceFont();
            surface.DrawText(
                {textLeft + title.Width, top, layout.LegendRect.Right, top + entry.TextHeight},
                last, false);
        }
    }
}

// A box of the legend's check box size, its left edge at `leftMiddle`.
void TChartPainter::PaintCheckBox(QPainter& painter, QPoint leftMiddle, bool checked) {
    const int size = TQSLegend::CheckBoxSize;
    const QRectF box(leftMiddle.x() + 0.5, leftMiddle.y() - size / 2 + 0.5, size - 1, size - 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (checked) {
        painter.setPen(QPen(Qt::black, 1.6));
        painter.drawPolyline(
            QPolygonF({box.topLeft() + QPointF(2.2, 5.0), box.topLeft() + QPointF(4.2, 7.5),
                       box.topLeft() + QPointF(8.0, 2.2)}));
    }
    painter.restore();
}

void TChartPainter::PaintZoomRect(QPainter& painter, const QRect& rect, const QColor& border) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(rect, QColor(0xD8, 0xD8, 0xD8));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void TChartPainter::PaintTextBox(QPainter& painter, const QPoint& at, const QString& text,
                                 const TRect& bounds) const {
    const TQSFindPoint& look = FChart.MouseActions.FindPoint;
    painter.save();
    const QFont font = TQPainterTextSurface::FontOf(look.Font.ToSurfaceFont());
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    QRect box(at, QSize(fm.horizontalAdvance(text) + 10, fm.height() + 6));
    // Moved back inside the plot where it would pass its right or bottom edge.
    box.moveRight(std::min(box.right(), bounds.Right - 3));
    box.moveBottom(std::min(box.bottom(), bounds.Bottom - 3));
    box.moveLeft(std::max(box.left(), bounds.Left + 1));
    box.moveTop(std::max(box.top(), bounds.Top + 1));
    if (look.Shadow)
        painter.fillRect(box.translated(2, 2), Qt::black);
    painter.fillRect(box, Color(look.AreaColor));
    painter.setPen(Color(look.BorderColor));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Color(look.Font.Color));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace kam
