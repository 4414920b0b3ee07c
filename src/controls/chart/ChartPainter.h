#pragma once

#include "QSChart.h"

#include <QColor>
#include <QPalette>
#include <QPointF>

class QPainter;

namespace kam {

class TQPainterTextSurface;

// Draws a chart with a QPainter: the screen, the pictures and the tests all go through here.
class TChartPainter {
public:
    TChartPainter(TQSChart& chart, const QPalette& palette);

    // Lays the chart out in `bounds` and draws it; returns the layout used.
    TChartLayout Paint(QPainter& painter, const TRect& bounds);

    // The zoom rectangle: a blue border over a grey fill merged into the picture.
    static void PaintZoomRect(QPainter& painter, const QRect& rect, const QColor& border);
    // A framed box with text, as the found point's coordinates.
    void PaintTextBox(QPainter& painter, const QPoint& at, const QString& text) const;

    // One point shape of `size` centred at `c`.
    static void PaintShape(QPainter& painter, TQSPointShape shape, QPointF c, double size,
                           const QColor& fill, const QColor& frame, int frameWidth);

private:
    QColor Color(TColor color) const;
    void PaintAxes(QPainter& painter, TTextSurface& surface, const TChartLayout& layout);
    void PaintGrid(QPainter& painter, const TChartLayout& layout);
    void PaintLabel(QPainter& painter, const TTickLabelText& label, const TQSFontData& font, int x,
                    int y, int align) const;
    void PaintTitles(TTextSurface& surface, const TChartLayout& layout);
    void PaintLine(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintFixedLine(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintBars(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintHistogram(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintPolyline(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintPoints(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintErrorBar(QPainter& painter, const TChartLayout& layout, const TQSLineData& line,
                       int index, double x) const;
    void PaintLegend(QPainter& painter, TTextSurface& surface, const TChartLayout& layout);
    QPointF At(const TChartLayout& layout, double x, double y) const;

    TQSChart& FChart;
    QPalette FPalette;
};

} // namespace kam
