#pragma once

#include "DPUMChartToolBar.h"
#include "chart/ChartPicture.h"
#include "views/DPUMChartRanges.h"

#include <QWidget>

#include <array>
#include <map>
#include <optional>

class QAbstractAxis;
class QToolButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QLineSeries;
QT_END_NAMESPACE

namespace kam {

class TDPUMTable;

// The chart of the dose-per-content page: one series per compartment column, logarithmic axes
// by default, a tool bar, zooming and scrolling with the mouse that stays on the data, a tip
// on a clicked point, copy and save as pictures.
class TDPUMChart : public QWidget {
    Q_OBJECT
public:
    explicit TDPUMChart(QWidget* parent = nullptr);
    ~TDPUMChart() override;

    // The series of a computed table (titles, which are shown, points), then an auto-scale.
    void ShowTable(const TDPUMTable& table);
    void SetTitles(const QString& horizontal, const QString& vertical);

    QChart* Chart() const { return FChart; }
    QChartView* View() const;
    QLineSeries* Series(int index) const { return FSeries[static_cast<std::size_t>(index)]; }
    QToolButton* Button(TDPUMChartButton button) const;
    bool IsLog(bool horizontal) const;
    TAxisRange Range(bool horizontal) const;
    // Hides or shows a series as its legend check box does.
    void ToggleSeries(int index);

    // AutoScaleDPUMChart.
    void AutoScale();
    // The range check after the user changed the ranges.
    void CheckZoom();
    // A zoom to a rectangle of the plot in widget pixels, in either direction.
    void ZoomToRect(const QRectF& pixels);
    // A scroll by a pixel distance; refused when it would leave the data.
    bool ScrollBy(QPointF pixels);
    // What a mouse press remembers: both axes' ranges.
    void RememberRanges();
    void SetLogAxis(bool horizontal, bool log);
    // The tip text of a point of a series.
    QString TipText(int series, QPointF point) const;
    // The series and point nearest to a widget position within a few pixels.
    std::optional<std::pair<int, QPointF>> PointAt(QPoint viewPosition) const;

    QSize PictureSize() const;
    ChartPicture::TChartDrawer Drawer();
    void CopyToClipboard();
    void SaveToFile();
    bool SavePicture(const QString& path, TChartPictureType type);
    TChartExportDialogs Dialogs;

private:
    class PlotView;
    void ButtonToggled(TDPUMChartButton button, bool down);
    void ApplyGrid();
    void ApplyLegend();
    void ApplyLines();
    void UpdateLegendLabels(bool withCheckBoxes = true);
    void SetRange(bool horizontal, TAxisRange range);
    void SetAutomatic(bool horizontal);
    std::optional<TAxisRange> DataExtent(bool horizontal) const;
    std::optional<double> SmallestY() const;
    QAbstractAxis* Axis(bool horizontal) const;

    QChart* FChart;
    PlotView* FView;
    std::array<std::array<QAbstractAxis*, 2>, 2> FAxes{}; // [horizontal, vertical][linear, log]
    std::array<QLineSeries*, 8> FSeries{};
    std::array<bool, 8> FActive{};
    std::array<QString, 8> FTitles;
    TDPUMChartToolBar* FToolBar;
    TAxisRange FSaveX{0.01, 10000};
    TAxisRange FSaveY{0.01, 10000};
};

} // namespace kam
