/*
 * Shows a data table's series as a plot with a tool bar above it. Tool bar toggles pass through
 * ButtonToggled to the log axes, grids, legend and line drawing. The plot's mouse signals
 * remember, zoom, scroll or auto-scale the axis ranges, or show a point tip. ShowTable loads the
 * points and the per-series active flags (FActive), which SeriesShown, ApplyLines and the extent
 * scans all read. AutoScale and CheckZoom keep the ranges within what DPUMChartRanges allows. They
 * also keep the AutoScale button down only while the ranges are automatic.
 */
#include "DPUMChart.h"

#include "DPUMChartLook.h"
#include "DPUMPlot.h"
#include "common/FloatFormat.h"
#include "text/TipWindow.h"
#include "views/DPUMTable.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

using B = TDPUMChartButton;

// This many pixels are added to the tip's measured text width.
constexpr int TipExtraWidth = 40;

QString Title(const TQSLineData& line) {
    return QString::fromStdString(line.LineTitle.Text);
}

} // namespace

TDPUMChart::TDPUMChart(QWidget* parent)
    : QWidget(parent), FPlot(new TDPUMPlot), FToolBar(new TDPUMChartToolBar) {
    setObjectName(QStringLiteral("ChDPUM"));
    // The export dialogs always get English as their language.
    Dialogs = TChartExportDialogs::Default(this, [] { return TQSLanguage::l_English; });
    TQSToolBarSettings noToolBar;
    noToolBar.Visible = false; // the page has a tool bar of its own
    FPlot->SetToolBarSettings(noToolBar);
    DPUMChartLook::SetUp(FPlot->Chart());
    // The chart starts with a fixed horizontal range of 0.01 to 10000 and an automatic vertical
    // axis.
    SetRange(true, {0.01, 10000});
    SetAutomatic(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FToolBar);
    layout->addWidget(FPlot, 1);

    connect(FToolBar, &TDPUMChartToolBar::toggled, this, &TDPUMChart::ButtonToggled);
    connect(FToolBar, &TDPUMChartToolBar::pushed, this,
            [this](B button) { button == B::Save ? SaveToFile() : CopyToClipboard(); });
    // The ranges at mouse press are remembered so CheckZoom can fall back to them after a zoom or
    // scroll.
    connect(FPlot, &TDPUMPlot::pressed, this, &TDPUMChart::RememberRanges);
    connect(FPlot, &TDPUMPlot::zoomRequested, this, &TDPUMChart::ZoomToRect);
    connect(FPlot, &TDPUMPlot::scrollRequested, this, &TDPUMChart::ScrollBy);
    connect(FPlot, &TDPUMPlot::undoRequested, this, &TDPUMChart::AutoScale);
    connect(FPlot, &TDPUMPlot::clicked, this, &TDPUMChart::ShowTip);
    connect(FPlot, &TQSGraph::LegendCheckClicked, this, &TDPUMChart::SeriesSwitched);
    // These calls bring the chart in line with the tool bar's initial button states.
    ApplyGrid();
    ApplyLegend();
    ApplyLines();
}

TDPUMChart::~TDPUMChart() = default;

QToolButton* TDPUMChart::Button(TDPUMChartButton button) const {
    return FToolBar->Button(button);
}

TQSAxis& TDPUMChart::Axis(bool horizontal) const {
    TQSChart& chart = FPlot->Chart();
    return horizontal ? chart.AxisX : chart.AxisY;
}

TQSLineData& TDPUMChart::Line(int index) const {
    return FPlot->Chart().LinesList[index];
}

const TQSLineData& TDPUMChart::Series(int index) const {
    return Line(index);
}

bool TDPUMChart::SeriesShown(int index) const {
    // A series counts as shown when the table marked it active and the user has not hidden it.
    return FActive[static_cast<std::size_t>(index)] && !Line(index).Hidden;
}

void TDPUMChart::ButtonToggled(TDPUMChartButton button, bool down) {
    switch (button) {
    case B::AutoScale:
        // Releasing AutoScale leaves the current ranges as they are.
        if (down)
            AutoScale();
        break;
    case B::HorizontalLog:
    case B::VerticalLog:
        SetLogAxis(button == B::HorizontalLog, down);
        break;
    case B::HorizontalMajorGrid:
    case B::HorizontalMinorGrid:
    case B::VerticalMajorGrid:
    case B::VerticalMinorGrid:
        ApplyGrid();
        break;
    case B::Legend:
    case B::LegendOverPlot:
        ApplyLegend();
        break;
    case B::ShowLines:
        ApplyLines();
        break;
    case B::Save:
    case B::Copy:
        break;
    }
}

bool TDPUMChart::IsLog(bool horizontal) const {
    return Axis(horizontal).IsLog();
}

TAxisRange TDPUMChart::Range(bool horizontal) const {
    // The layout is computed first, and the drawn ends are returned rather than the set ValMin and
    // ValMax.
    FPlot->CurrentLayout();
    const TQSAxis& axis = Axis(horizontal);
    return {axis.DrawMinVal, axis.DrawMaxVal};
}

void TDPUMChart::SetRange(bool horizontal, TAxisRange range) {
    TQSAxis& axis = Axis(horizontal);
    // Automatic scaling and justification are switched off, so the axis keeps exactly these ends
    // until SetAutomatic is called.
    axis.SetAllAuto(false);
    axis.JustifyOverride = TQSJustifyType::jtNone;
    axis.ValMin = range.Min;
    axis.ValMax = range.Max;
    FPlot->Changed();
}

// A linear axis over the data with round tick values.
void TDPUMChart::SetAutomatic(bool horizontal) {
    TQSAxis& axis = Axis(horizontal);
    // Clearing the override hands justification back to the axis's own setting.
    axis.SetAllAuto(true);
    axis.JustifyOverride.reset();
    FPlot->Changed();
}

QRect TDPUMChart::PlotRect() const {
    const TRect& p = FPlot->CurrentLayout().Plot;
    return QRect(QPoint(p.Left, p.Top), QPoint(p.Right, p.Bottom));
}

QPoint TDPUMChart::PixelOf(QPointF value) const {
    const TChartLayout layout = FPlot->CurrentLayout();
    const TQSChart& chart = FPlot->Chart();
    return {chart.ScreenX(layout, value.x()), chart.ScreenY(layout, value.y())};
}

// The grids: the horizontal buttons rule the vertical axis's lines and the other way round.
void TDPUMChart::ApplyGrid() {
    for (bool horizontalLines : {true, false}) {
        const bool major =
            FToolBar->IsDown(horizontalLines ? B::HorizontalMajorGrid : B::VerticalMajorGrid);
        const bool minor =
            FToolBar->IsDown(horizontalLines ? B::HorizontalMinorGrid : B::VerticalMinorGrid);
        TQSAxis& axis = Axis(!horizontalLines);
        // A minor grid needs its major lines too. For example, only "horizontal minor" down gives
        // the vertical axis both major and minor grid lines.
        axis.MajorTick.GridLines = major || minor;
        axis.MinorTick.GridLines = minor;
    }
    FPlot->Changed();
}

void TDPUMChart::ApplyLegend() {
    TQSLegend& legend = FPlot->Chart().Legend;
    legend.Visible = FToolBar->IsDown(B::Legend);
    legend.OverPlotArea = FToolBar->IsDown(B::LegendOverPlot);
    legend.Area.AreaTransparent = false;
    legend.Area.BorderVisible = legend.OverPlotArea; // framed where it covers the plot
    FPlot->Changed();
}

// Inactive series keep out of the legend; lines join the points only with "Show lines" down.
void TDPUMChart::ApplyLines() {
    const bool lines = FToolBar->IsDown(B::ShowLines);
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        TQSLineData& line = Line(k);
        const bool active = FActive[static_cast<std::size_t>(k)];
        // Inactive series are neither drawn nor listed. Active ones always show their points.
        line.PointsVisible = active;
        line.LineVisible = active && lines;
        line.ShowInLegend = active;
    }
    FPlot->Changed();
}

// When a series is switched on or off in the legend, the ranges are refitted, but only while
// AutoScale is down.
void TDPUMChart::SeriesSwitched() {
    if (FToolBar->IsDown(B::AutoScale))
        AutoScale();
}

void TDPUMChart::SetTitles(const QString& horizontal, const QString& vertical) {
    TQSChart& chart = FPlot->Chart();
    for (auto [title, text] :
         {std::pair{&chart.AxisX.Title, &horizontal}, std::pair{&chart.AxisY.Title, &vertical}}) {
        title->Text = text->toStdString();
        title->CaptionFormat.clear();
    }
    FPlot->Changed();
}

void TDPUMChart::ShowTable(const TDPUMTable& table) {
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        TQSLineData& line = Line(k);
        // Each series is refilled from the table, un-hidden and retitled. Its active flag is
        // stored before ApplyLines reads it.
        line.ClearLine();
        for (const TDPUMPoint& point : table.Points(k))
            line.AddPoint(point.X, point.Y);
        FActive[static_cast<std::size_t>(k)] = table.SeriesActive(k);
        line.Hidden = false;
        line.LineTitle.Text = table.SeriesTitle(k);
        line.LineTitle.CaptionFormat.clear();
    }
    // The horizontal title is the table's top-left cell.
    SetTitles(QString::fromStdString(table.Cell(0, 0)),
              QString::fromStdString(table.VerticalTitle()));
    ApplyLines();
    // AutoScale runs last, after the points and the active flags are in place.
    AutoScale();
}

// Over the shown series; a logarithmic axis counts positive values only.
std::optional<TAxisRange> TDPUMChart::DataExtent(bool horizontal) const {
    // For example, a log axis over the values -1, 0, 5 and 20 gives 5 to 20. With no qualifying
    // point in any shown series, the result is nullopt.
    const bool positiveOnly = IsLog(horizontal);
    std::optional<TAxisRange> extent;
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        if (!SeriesShown(k))
            continue;
        const TQSLineData& line = Line(k);
        for (int i = 0; i < line.PointsCount(); ++i) {
            const double v = horizontal ? line.X(i) : line.Y(i);
            if (positiveOnly && v <= 0)
                continue;
            if (!extent)
                extent = TAxisRange{v, v};
            extent->Min = std::min(extent->Min, v);
            extent->Max = std::max(extent->Max, v);
        }
    }
    return extent;
}

// Returns the smallest positive Y among the shown series, or nullopt when there is none.
// SetLogAxis passes it to ToLog.
std::optional<double> TDPUMChart::SmallestY() const {
    std::optional<double> smallest;
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        if (!SeriesShown(k))
            continue;
        const TQSLineData& line = Line(k);
        for (int i = 0; i < line.PointsCount(); ++i)
            if (line.Y(i) > 0 && (!smallest || line.Y(i) < *smallest))
                smallest = line.Y(i);
    }
    return smallest;
}

void TDPUMChart::AutoScale() {
    const auto x = DataExtent(true);
    const auto y = DataExtent(false);
    // Exact ranges are used only when some axis is logarithmic and both extents exist. A log axis
    // is then set to its data extent, while a linear axis, or both axes otherwise, goes automatic.
    const bool exact = (IsLog(true) || IsLog(false)) && x && y;
    for (bool horizontal : {true, false}) {
        if (exact && IsLog(horizontal))
            SetRange(horizontal, horizontal ? *x : *y);
        else
            SetAutomatic(horizontal);
    }
    // CheckZoom releases the AutoScale button, so it is pressed again afterwards. Reversing these
    // two lines would leave the button up.
    CheckZoom();
    FToolBar->SetDown(B::AutoScale, true);
}

// Each axis's current range is passed through the log or linear check, together with its data
// extent and the range remembered at mouse press.
void TDPUMChart::CheckZoom() {
    for (bool horizontal : {true, false}) {
        const TAxisRange current = Range(horizontal);
        const TAxisRange remembered = horizontal ? FSaveX : FSaveY;
        const auto data = DataExtent(horizontal);
        const TAxisRange next =
            IsLog(horizontal) ? DPUMChartRanges::CheckLog(current, horizontal, data, remembered)
                              : DPUMChartRanges::CheckLinear(current, data, remembered);
        // The range is written only when the check changes it, which spares a redraw.
        if (!(next == current))
            SetRange(horizontal, next);
    }
    // After a check the ranges no longer count as automatic, so AutoScale is released.
    FToolBar->SetDown(B::AutoScale, false);
}

void TDPUMChart::RememberRanges() {
    FSaveX = Range(true);
    FSaveY = Range(false);
}

void TDPUMChart::ZoomToRect(const QRect& dragged) {
    // Normalizing makes the drag direction irrelevant.
    const QRect pixels = dragged.normalized();
    const TChartLayout layout = FPlot->CurrentLayout();
    const TQSChart& chart = FPlot->Chart();
    const TAxisRange x{chart.ValueX(layout, pixels.left()), chart.ValueX(layout, pixels.right())};
    // Screen y grows downward, so the bottom pixel gives the lower value.
    const TAxisRange y{chart.ValueY(layout, pixels.bottom()), chart.ValueY(layout, pixels.top())};
    SetRange(true, x);
    SetRange(false, y);
    CheckZoom();
}

bool TDPUMChart::ScrollBy(QPoint pixels) {
    const TChartLayout layout = FPlot->CurrentLayout();
    const TQSChart& chart = FPlot->Chart();
    // From the pixels of the range's ends, inside the axes' end margins.
    const TAxisRange nowX = Range(true), nowY = Range(false);
    // Dragging by +dx moves both ends' pixels by -dx, so the view follows the mouse. Each end is
    // converted back to a value through the current layout.
    const TAxisRange x{chart.ValueX(layout, chart.ScreenX(layout, nowX.Min) - pixels.x()),
                       chart.ValueX(layout, chart.ScreenX(layout, nowX.Max) - pixels.x())};
    const TAxisRange y{chart.ValueY(layout, chart.ScreenY(layout, nowY.Min) - pixels.y()),
                       chart.ValueY(layout, chart.ScreenY(layout, nowY.Max) - pixels.y())};
    bool scrolled = false;
    if (DPUMChartRanges::ScrollAllowed(x, DataExtent(true), IsLog(true))) {
        SetRange(true, x);
        scrolled = true;
    }
    if (DPUMChartRanges::ScrollAllowed(y, DataExtent(false), false)) {
        SetRange(false, y);
        scrolled = true;
    }
    // AutoScale is released even when neither axis was allowed to move.
    FToolBar->SetDown(B::AutoScale, false);
    return scrolled;
}

void TDPUMChart::SetLogAxis(bool horizontal, bool log) {
    // The range is converted only on a real change of scale. Turning log on passes it through
    // ToLog with the smallest positive Y before the view style switches.
    if (IsLog(horizontal) != log) {
        TAxisRange range = Range(horizontal);
        if (log)
            range = DPUMChartRanges::ToLog(range, horizontal, SmallestY());
        Axis(horizontal).ViewStyle = log ? TQSViewStyle::vsLogarithmic : TQSViewStyle::vsLinear;
        SetRange(horizontal, range);
    }
    // The button is set to match, which also covers calls made from outside the tool bar.
    FToolBar->SetDown(horizontal ? B::HorizontalLog : B::VerticalLog, log);
    // With AutoScale down the axes are refitted. Otherwise the new range is only checked.
    if (FToolBar->IsDown(B::AutoScale))
        AutoScale();
    else
        CheckZoom();
}

// Builds HTML with the series title in bold on one centred line and X and Y on the next. The
// numbers use the same formats that ShowTip measures.
QString TDPUMChart::TipText(int series, QPointF point) const {
    return QStringLiteral("<p align=\"center\"><b>") + Title(Line(series)) +
           QStringLiteral("</b></p><p align=\"center\">X: <b>") +
           QString::fromStdString(FormatFloat("#0.######", point.x())) +
           QStringLiteral("</b>; Y: <b>") + QString::fromStdString(FormatExp(2, point.y())) +
           QStringLiteral("</b></p>");
}

std::optional<std::pair<int, QPointF>> TDPUMChart::PointAt(QPoint at) const {
    // Returns nullopt when no point lies under the pixel. Otherwise it returns the series index
    // and the point's values.
    const TPointHit hit = FPlot->Chart().FindPoint(FPlot->CurrentLayout(), at.x(), at.y());
    if (!hit.Found())
        return std::nullopt;
    const TQSLineData& line = Line(hit.Line);
    return std::make_pair(hit.Line, QPointF(line.X(hit.Point), line.Y(hit.Point)));
}

// The tip is as wide as its wider line in bold, and some.
void TDPUMChart::ShowTip(QPoint at) {
    const auto found = PointAt(at);
    if (!found)
        return;
    const auto [series, point] = *found;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString coordinates =
        QStringLiteral("X: ") + QString::fromStdString(FormatFloat("#0.######", point.x())) +
        QStringLiteral("; Y: ") + QString::fromStdString(FormatExp(2, point.y()));
    // The wider of the title and the coordinate line is measured in the bold font, since both
    // appear in bold in the tip.
    const int width = std::max(metrics.horizontalAdvance(Title(Line(series))),
                               metrics.horizontalAdvance(coordinates)) +
                      TipExtraWidth;
    const QPoint global = FPlot->mapToGlobal(at);
    // The click position is mapped from plot coordinates to screen coordinates for the tip window.
    mxShowTip(TipText(series, point), global.x(), global.y(), width, false);
}

QSize TDPUMChart::PictureSize() const {
    return FPlot->PictureSize();
}

void TDPUMChart::CopyToClipboard() {
    ChartExport::CopyToClipboard(Dialogs, FPlot->Drawer(), PictureSize(), QString());
}

void TDPUMChart::SaveToFile() {
    ChartExport::SaveToFile(Dialogs, TQSLanguage::l_English, FPlot->Drawer(), PictureSize(),
                            QString());
}

// Unlike SaveToFile, this writes straight to the given path and type, and returns whether the
// export reported success.
bool TDPUMChart::SavePicture(const QString& path, TChartPictureType type) {
    return ChartExport::SavePicture(Dialogs, TQSLanguage::l_English, path, type, FPlot->Drawer(),
                                    PictureSize(), QString());
}

} // namespace kam
