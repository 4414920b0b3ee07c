#pragma once

#include "QSChart.h"

#include <QColor>
#include <QPalette>
#include <QPointF>

#include <vector>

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
    // A framed text at `at`, kept inside `bounds` (the plot).
    void PaintTextBox(QPainter& painter, const QPoint& at, const QString& text,
                      const TRect& bounds) const;

    static void PaintCheckBox(QPainter& painter, QPoint leftMiddle, bool checked);
    // One point shape of `size` centred at `c`; a frame width of 0 leaves filled shapes unframed.
    static void PaintShape(QPainter& painter, TQSPointShape shape, QPointF c, double size,
                           const QColor& fill, const QColor& frame, int frameWidth);

private:
    QColor Color(TColor color) const;
    void PaintAxes(QPainter& painter, TTextSurface& surface, const TChartLayout& layout);
    void PaintGrid(QPainter& painter, const TChartLayout& layout);
    void PaintLabel(QPainter& painter, const TTickLabelText& label, const TQSFontData& font, int x,
                    int y, int align) const;
    void PaintTitles(TTextSurface& surface, const TChartLayout& layout);
    void PaintLine(QPainter& painter, const TChartLayout& layout, int index);
    void PaintFixedLine(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    struct Bar {
        int Left = 0, Top = 0, Width = 1;
        bool Cut = false; // above the drawn range: no top frame line
    };
    bool BarOf(const TChartLayout& layout, const TQSLineData& line, int index, Bar& bar) const;
    void FindHiddenBars(const TChartLayout& layout);
    void PaintBars(QPainter& painter, const TChartLayout& layout, const TQSLineData& line,
                   const std::vector<char>& hidden);
    void PaintHistogram(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintPolyline(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintPoints(QPainter& painter, const TChartLayout& layout, const TQSLineData& line);
    void PaintErrorBar(QPainter& painter, const TChartLayout& layout, const TQSLineData& line,
                       int index, double x) const;
    void PaintLegend(QPainter& painter, TTextSurface& surface, const TChartLayout& layout);
    QPointF At(const TChartLayout& layout, double x, double y) const;

    TQSChart& FChart;
    QPalette FPalette;
    std::vector<std::vector<char>> FHiddenBars; // per line, per point
};

} // namespace kam
