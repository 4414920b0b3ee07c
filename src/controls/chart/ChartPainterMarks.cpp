// Point shapes, the legend with its check boxes, the zoom rectangle and text boxes.
#include "ChartPainter.h"

#include "text/QPainterTextSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kam {
namespace {

using S = TQSPointShape;

bool Framed(S shape) {
    // Relies on the frame shapes being consecutive in TQSPointShape, from ptFrameCircle to
    // ptFrameTriangle2.
    return shape >= S::ptFrameCircle && shape <= S::ptFrameTriangle2;
}

} // namespace

void TChartPainter::PaintShape(QPainter& painter, TQSPointShape shape, QPointF c, double size,
                               const QColor& fill, const QColor& frame, int frameWidth) {
    // The size is a radius: a shape spans 2 * size across, and sizes below 1 are drawn as 1.
    const double r = std::max(1.0, size);
    // Frame shapes always get an outline; the others get one only when frameWidth is positive.
    const bool frameless = frameWidth <= 0 && !Framed(shape);
    painter.setPen(frameless ? QPen(Qt::NoPen) : QPen(frame, std::max(1, frameWidth)));
    // Frame shapes are outlines only and are never filled; all other shapes are filled with the
    // fill colour.
    painter.setBrush(Framed(shape) ? QBrush(Qt::NoBrush) : QBrush(fill));
    // Corners are offsets from the centre in painter coordinates, where y grows downwards, so {0,
    // -r} is the top point.
    auto poly = [&](std::initializer_list<QPointF> corners) {
        QPolygonF polygon;
        for (const QPointF& corner : corners)
            polygon << c + corner;
        painter.drawPolygon(polygon);
    };
    // Each ray is a whole line through the centre, 2r long, at an angle counter-clockwise from the
    // positive x axis; the sine is negated because y grows downwards, so {0, 90} makes a plus and
    // {45, 135} an x.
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
    // The brush is cleared so that the caller's later drawing is not filled with this shape's
    // colour.
    painter.setBrush(Qt::NoBrush);
}

void TChartPainter::PaintLegend(QPainter& painter, TTextSurface& surface,
                                const TChartLayout& layout) {
    // Entry positions come from the layout, and LegendLines maps entry i to its line index. Each
    // entry runs from left to right as the optional check box, the sample line and mark, the
    // title, and then the line's last values.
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
        // The sample starts after maxSize pixels, and the text after another maxSize plus the
        // sample width, so the largest point shape fits on both sides of the sample.
        const int sampleLeft = x + maxSize;
        const QColor lineColor = Color(line.LineColor);
        if (line.LineVisible || line.IsHistogram()) {
            painter.setPen(QPen(lineColor, std::max(1, line.LineWidth)));
            painter.drawLine(sampleLeft, mid, sampleLeft + legend.AddLinesLength, mid);
        }
        if (line.PointsVisible) {
            const QPointF c(sampleLeft + legend.AddLinesLength / 2.0, mid);
            // Bars and histograms are shown as a filled block 6 pixels wide, 2 pixels shorter than
            // the text at top and bottom.
            if (line.PointStyle == TQSPointStyle::psBar || line.IsHistogram())
                painter.fillRect(
                    QRectF(c.x() - 3, mid - entry.TextHeight / 2.0 + 2, 6, entry.TextHeight - 4),
                    Color(line.PointFillColor));
            else
                PaintShape(painter, line.PointShape, c, line.PointSize, Color(line.PointFillColor),
                           Color(line.PointFrameColor), line.PointFrameWidth);
        }
        // The title is copied so that the legend's font and prefix changes leave the line's own
        // title untouched.
        TQSCustomTitle title = line.LineTitle;
        title.Font = legend.Font;
        // Text up to the first colon is a prefix. Without FullNames it is removed along with the
        // colon, so "pre:name" becomes "name". With FullNames it is coloured in the line's colour
        // or in the legend's prefix colour.
        const std::size_t colon = title.Text.find(':');
        if (colon != std::string::npos) {
            if (!legend.FullNames)
                title.Delete(0, colon + 1);
            else
                title.SetFontColor(0, colon + 1,
                                   legend.PrefixColorAsName ? line.LineColor
                                                            : legend.PrefixFontColor);
        }
        // The size must be known here because title.Width places the last values below.
        title.CalcTitleSize(surface);
        const int textLeft = x + 2 * maxSize + legend.SampleWidth();
        title.Paint(surface, textLeft, top);
        const std::string last = FChart.LegendLastValues(line);
        // The last values follow straight after the title and may run up to the legend's right
        // edge.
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
    // The half-pixel offsets put the 1-pixel antialiased border on pixel centres, and the size - 1
    // extent makes its outline cover exactly size pixels.
    const QRectF box(leftMiddle.x() + 0.5, leftMiddle.y() - size / 2 + 0.5, size - 1, size - 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (checked) {
        // The tick mark's three points are fixed offsets from the box's top-left corner.
        painter.setPen(QPen(Qt::black, 1.6));
        painter.drawPolyline(
            QPolygonF({box.topLeft() + QPointF(2.2, 5.0), box.topLeft() + QPointF(4.2, 7.5),
                       box.topLeft() + QPointF(8.0, 2.2)}));
    }
    painter.restore();
}

void TChartPainter::PaintZoomRect(QPainter& painter, const QRect& rect, const QColor& border) {
    painter.save();
    // Multiply blending darkens the picture under the rectangle by the grey instead of covering
    // it. The mode is set back before the border, which is drawn with adjusted(0, 0, -1, -1) so it
    // stays inside rect.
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
    // The box takes its style from the find-point settings and is 10 pixels wider and 6 taller
    // than the text, with `at` as its top-left corner.
    QRect box(at, QSize(fm.horizontalAdvance(text) + 10, fm.height() + 6));
    // Moved back inside the plot where it would pass its right or bottom edge.
    box.moveRight(std::min(box.right(), bounds.Right - 3));
    box.moveBottom(std::min(box.bottom(), bounds.Bottom - 3));
    // Left and top are applied after right and bottom, so a box larger than the plot keeps its
    // top-left corner inside.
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
