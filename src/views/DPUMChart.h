#pragma once

#include "DPUMChartToolBar.h"
#include "chart/ChartPicture.h"
#include "views/DPUMChartRanges.h"

#include <QWidget>

#include <array>
#include <optional>

class QToolButton;

namespace kam {

class TDPUMPlot;
class TDPUMTable;
class TQSAxis;
class TQSLineData;

// The chart of the dose-per-content page on the chart control: one line per compartment column,
// logarithmic axes by default, its tool bar, zooming and scrolling with the mouse that stay on
// the data, a tip on a clicked point, copy and save as pictures.
class TDPUMChart : public QWidget {
    Q_OBJECT
public:
    explicit TDPUMChart(QWidget* parent = nullptr);
    ~TDPUMChart() override;

    // The series of a computed table (titles, which are shown, points), then an auto-scale.
    void ShowTable(const TDPUMTable& table);
    void SetTitles(const QString& horizontal, const QString& vertical);

    TDPUMPlot* Plot() const { return FPlot; }
    const TQSLineData& Series(int index) const;
    // In the legend with data, and not switched off by its check box.
    bool SeriesShown(int index) const;
    QToolButton* Button(TDPUMChartButton button) const;
    bool IsLog(bool horizontal) const;
    TAxisRange Range(bool horizontal) const;
    // A fixed range, as a zoom or a scroll leaves it.
    void SetRange(bool horizontal, TAxisRange range);
    // The plot's pixel of a value, in the plot widget's coordinates.
    QPoint PixelOf(QPointF value) const;
    QRect PlotRect() const;

    // AutoScaleDPUMChart.
    void AutoScale();
    // The range check after the user changed the ranges.
    void CheckZoom();
    // A zoom to a rectangle of the plot widget's pixels, in either direction.
    void ZoomToRect(const QRect& dragged);
    // A scroll by a pixel distance; refused when it would leave the data.
    bool ScrollBy(QPoint pixels);
    // What a mouse press remembers: both axes' ranges.
    void RememberRanges();
    void SetLogAxis(bool horizontal, bool log);
    // The tip text of a point of a series.
    QString TipText(int series, QPointF point) const;
    // The series and point under a position of the plot widget.
    std::optional<std::pair<int, QPointF>> PointAt(QPoint at) const;

    QSize PictureSize() const;
    void CopyToClipboard();
    void SaveToFile();
    bool SavePicture(const QString& path, TChartPictureType type);
    TChartExportDialogs Dialogs;

private:
    void ButtonToggled(TDPUMChartButton button, bool down);
    void ApplyGrid();
    void ApplyLegend();
    void ApplyLines();
    void SeriesSwitched();
    void ShowTip(QPoint at);
    void SetAutomatic(bool horizontal);
    TQSAxis& Axis(bool horizontal) const;
    TQSLineData& Line(int index) const;
    std::optional<TAxisRange> DataExtent(bool horizontal) const;
    std::optional<double> SmallestY() const;

    TDPUMPlot* FPlot;
    TDPUMChartToolBar* FToolBar;
    std::array<bool, 8> FActive{};
    TAxisRange FSaveX{0.01, 10000};
    TAxisRange FSaveY{0.01, 10000};
};

} // namespace kam
