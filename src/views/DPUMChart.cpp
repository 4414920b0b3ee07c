#include "DPUMChart.h"

#include "common/FloatFormat.h"
#include "text/TipWindow.h"
#include "views/DPUMTable.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRubberBand>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace kam {
namespace {

using B = TDPUMChartButton;

constexpr int MarkerSize = 11; // 5 pixels either side of the point
constexpr int LegendTop = 40;
constexpr int ClickTolerance = 6;
constexpr int DragThreshold = 4;

enum class MarkerShape {
    LeftTriangle,
    Diamond,
    RightTriangle,
    Hexagon,
    Rectangle,
    Triangle,
    DownTriangle
};

// By compartment ordinal: skeleton, thyroid, liver, lungs, alimentary tract, whole body, urine,
// faeces.
constexpr MarkerShape Shapes[SourceOrganCount] = {
    MarkerShape::LeftTriangle, MarkerShape::Diamond,     MarkerShape::RightTriangle,
    MarkerShape::Hexagon,      MarkerShape::Diamond,     MarkerShape::Rectangle,
    MarkerShape::Triangle,     MarkerShape::DownTriangle};

constexpr QRgb SeriesColours[TDPUMTable::SeriesCount] = {0xD00000, 0x008000, 0x0030D0, 0xE08000,
                                                         0xB000B0, 0x008080, 0x804000, 0x606060};

QPolygonF ShapePolygon(MarkerShape shape, double s) {
    const double h = s / 2;
    switch (shape) {
    case MarkerShape::LeftTriangle:
        return QPolygonF({{0, h}, {s, 0}, {s, s}});
    case MarkerShape::RightTriangle:
        return QPolygonF({{0, 0}, {s, h}, {0, s}});
    case MarkerShape::Diamond:
        return QPolygonF({{h, 0}, {s, h}, {h, s}, {0, h}});
    case MarkerShape::Hexagon:
        return QPolygonF({{s / 4, 0}, {3 * s / 4, 0}, {s, h}, {3 * s / 4, s}, {s / 4, s}, {0, h}});
    case MarkerShape::Rectangle:
        return QPolygonF(QRectF(1, 1, s - 2, s - 2));
    case MarkerShape::Triangle:
        return QPolygonF({{h, 0}, {s, s}, {0, s}});
    case MarkerShape::DownTriangle:
        break;
    }
    return QPolygonF({{0, 0}, {s, 0}, {h, s}});
}

// A filled marker without border.
QImage MarkerImage(MarkerShape shape, QColor colour) {
    QImage image(MarkerSize, MarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(ShapePolygon(shape, MarkerSize));
    return image;
}

QAbstractAxis* MakeAxis(bool log, const QString& title) {
    QAbstractAxis* axis = nullptr;
    if (log) {
        auto* logAxis = new QLogValueAxis;
        logAxis->setBase(10);
        logAxis->setLabelFormat(QStringLiteral("%g"));
        logAxis->setMinorTickCount(8);
        axis = logAxis;
    } else {
        auto* linear = new QValueAxis;
        linear->setLabelFormat(QStringLiteral("%g"));
        linear->setMinorTickCount(4);
        axis = linear;
    }
    axis->setTitleText(title);
    QFont small = axis->labelsFont();
    small.setPointSizeF(7.5);
    axis->setLabelsFont(small);
    axis->setMinorGridLinePen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DashLine));
    return axis;
}

} // namespace

// Zooms with a rectangle dragged by the left button, scrolls with the right one, undoes a zoom
// with a right click and shows a point's tip on a left click.
class TDPUMChart::PlotView : public QChartView {
public:
    PlotView(QChart* chart, TDPUMChart& owner) : QChartView(chart), FOwner(owner) {
        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::NoRubberBand);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        FOwner.RememberRanges();
        FPressAt = FLastAt = event->position().toPoint();
        FMoved = false;
        FButton = event->button();
        if (FButton == Qt::LeftButton) {
            if (!FBand)
                FBand = new QRubberBand(QRubberBand::Rectangle, this);
            FBand->setGeometry(QRect(FPressAt, QSize()));
            FBand->show();
        }
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if ((at - FPressAt).manhattanLength() > DragThreshold)
            FMoved = true;
        if (FButton == Qt::LeftButton && FBand)
            FBand->setGeometry(QRect(FPressAt, at).normalized());
        if (FButton == Qt::RightButton && FMoved) {
            FOwner.ScrollBy(at - FLastAt);
            FLastAt = at;
        }
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (FButton == Qt::LeftButton) {
            if (FBand)
                FBand->hide();
            if (FMoved) {
                FOwner.ZoomToRect(QRectF(FPressAt, at).normalized());
            } else if (const auto found = FOwner.PointAt(at)) {
                const QString text = FOwner.TipText(found->first, found->second);
                QFont bold = font();
                bold.setBold(true);
                const QFontMetrics metrics(bold);
                const QString plain = QString(text).remove(QRegularExpression("<[^>]*>"));
                const QStringList lines = {FOwner.FTitles[found->first],
                                           plain.mid(FOwner.FTitles[found->first].size())};
                const int width = std::max(metrics.horizontalAdvance(lines[0]),
                                           metrics.horizontalAdvance(lines[1])) +
                                  40;
                const QPoint global = mapToGlobal(at);
                mxShowTip(text, global.x(), global.y(), width, false);
            }
        } else if (FButton == Qt::RightButton && !FMoved) {
            FOwner.AutoScale(); // undoing a zoom
        }
        FButton = Qt::NoButton;
        event->accept();
    }

    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    TDPUMChart& FOwner;
    QRubberBand* FBand = nullptr;
    QPoint FPressAt, FLastAt;
    bool FMoved = false;
    Qt::MouseButton FButton = Qt::NoButton;
};

TDPUMChart::TDPUMChart(QWidget* parent) : QWidget(parent), FChart(new QChart) {
    setObjectName(QStringLiteral("ChDPUM"));
    Dialogs = TChartExportDialogs::Default(this, [] { return TQSLanguage::l_English; });
    FChart->setTitle(QString());
    FChart->legend()->setAlignment(Qt::AlignRight);
    QFont legendFont = FChart->legend()->font();
    legendFont.setPointSizeF(7.5);
    FChart->legend()->setFont(legendFont);
    FChart->setMargins(QMargins(5, LegendTop / 4, 5, 5));
    // Both kinds of axis stay in the chart; the series sit on the shown one of each direction.
    for (bool horizontal : {true, false})
        for (bool log : {true, false}) {
            QAbstractAxis* axis = MakeAxis(log, QString());
            FChart->addAxis(axis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
            axis->setVisible(log);
            FAxes[horizontal ? 0 : 1][log ? 1 : 0] = axis;
        }
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        auto* series = new QLineSeries;
        const auto organ = TDPUMTable::CompartmentOfColumn(k + 1);
        FTitles[static_cast<std::size_t>(k)] =
            QString::fromUtf8(std::string(SourceOrganNames[static_cast<int>(organ)]).c_str());
        series->setName(FTitles[static_cast<std::size_t>(k)]);
        series->setColor(QColor::fromRgb(SeriesColours[k]));
        series->setPointsVisible(true);
        series->setMarkerSize(MarkerSize);
        series->setLightMarker(
            MarkerImage(Shapes[static_cast<int>(organ)], QColor::fromRgb(SeriesColours[k])));
        FChart->addSeries(series);
        series->attachAxis(Axis(true));
        series->attachAxis(Axis(false));
        FSeries[static_cast<std::size_t>(k)] = series;
        for (QLegendMarker* marker : FChart->legend()->markers(series))
            connect(marker, &QLegendMarker::clicked, this, [this, k] { ToggleSeries(k); });
    }
    SetRange(true, {0.01, 10000});
    SetRange(false, {0.01, 10000});
    FView = new PlotView(FChart, *this);
    FView->setObjectName(QStringLiteral("ChDPUMView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FToolBar = new TDPUMChartToolBar;
    connect(FToolBar, &TDPUMChartToolBar::toggled, this, &TDPUMChart::ButtonToggled);
    connect(FToolBar, &TDPUMChartToolBar::pushed, this, [this](TDPUMChartButton button) {
        if (button == B::Save)
            SaveToFile();
        else
            CopyToClipboard();
    });
    layout->addWidget(FToolBar);
    layout->addWidget(FView, 1);
    ApplyGrid();
    ApplyLegend();
    ApplyLines();
    UpdateLegendLabels();
    // A legend over the plot follows the plot's corner.
    connect(FChart, &QChart::plotAreaChanged, this, [this] {
        if (Button(B::LegendOverPlot)->isChecked())
            ApplyLegend();
    });
}

TDPUMChart::~TDPUMChart() = default;

QChartView* TDPUMChart::View() const {
    return FView;
}

QToolButton* TDPUMChart::Button(TDPUMChartButton button) const {
    return FToolBar->Button(button);
}

void TDPUMChart::ButtonToggled(TDPUMChartButton button, bool down) {
    switch (button) {
    case B::AutoScale:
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

QAbstractAxis* TDPUMChart::Axis(bool horizontal) const {
    const auto& pair = FAxes[horizontal ? 0 : 1];
    return pair[1]->isVisible() ? pair[1] : pair[0];
}

bool TDPUMChart::IsLog(bool horizontal) const {
    return Axis(horizontal)->type() == QAbstractAxis::AxisTypeLogValue;
}

TAxisRange TDPUMChart::Range(bool horizontal) const {
    QAbstractAxis* axis = Axis(horizontal);
    if (auto* log = qobject_cast<QLogValueAxis*>(axis))
        return {log->min(), log->max()};
    auto* linear = static_cast<QValueAxis*>(axis);
    return {linear->min(), linear->max()};
}

void TDPUMChart::SetRange(bool horizontal, TAxisRange range) {
    Axis(horizontal)->setRange(range.Min, range.Max);
}

// The grids: the horizontal buttons rule the vertical axis's lines and the other way round.
void TDPUMChart::ApplyGrid() {
    for (bool horizontalLines : {true, false}) {
        const bool major =
            Button(horizontalLines ? B::HorizontalMajorGrid : B::VerticalMajorGrid)->isChecked();
        const bool minor =
            Button(horizontalLines ? B::HorizontalMinorGrid : B::VerticalMinorGrid)->isChecked();
        // A hidden axis would still draw its grid.
        for (QAbstractAxis* axis : FAxes[horizontalLines ? 1 : 0]) {
            axis->setGridLineVisible(axis->isVisible() && (major || minor));
            axis->setMinorGridLineVisible(axis->isVisible() && minor);
        }
    }
}

void TDPUMChart::ApplyLegend() {
    QLegend* legend = FChart->legend();
    legend->setVisible(Button(B::Legend)->isChecked());
    if (Button(B::LegendOverPlot)->isChecked()) {
        legend->detachFromChart();
        legend->setAlignment(Qt::AlignRight); // one entry under the other
        legend->setBackgroundVisible(true);
        legend->setBrush(QColor(255, 255, 255, 220));
        const QRectF plot = FChart->plotArea();
        // One entry under the other, as wide as the widest.
        const QFontMetrics metrics(legend->font());
        int entries = 0;
        int widest = 0;
        for (int k = 0; k < TDPUMTable::SeriesCount; ++k)
            if (FActive[static_cast<std::size_t>(k)]) {
                ++entries;
                widest = std::max(
                    widest, metrics.horizontalAdvance(QStringLiteral("\u2611 ") + FTitles[k]));
            }
        const QSizeF size(widest + 40, entries * (metrics.height() + 10) + 24);
        legend->setGeometry(
            QRectF(plot.right() - size.width() - 4, plot.top() + 4, size.width(), size.height()));
    } else {
        legend->setBackgroundVisible(false);
        legend->attachToChart();
    }
    legend->update();
}

void TDPUMChart::ApplyLines() {
    const bool lines = Button(B::ShowLines)->isChecked();
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        QPen pen(QColor::fromRgb(SeriesColours[k]), 1.5);
        if (!lines)
            pen.setStyle(Qt::NoPen);
        FSeries[static_cast<std::size_t>(k)]->setPen(pen);
    }
}

// Legend entries carry a check box on the screen: ticked while the series is shown.
void TDPUMChart::UpdateLegendLabels(bool withCheckBoxes) {
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        QLineSeries* series = FSeries[static_cast<std::size_t>(k)];
        for (QLegendMarker* marker : FChart->legend()->markers(series)) {
            marker->setVisible(FActive[static_cast<std::size_t>(k)]);
            const QString box = !withCheckBoxes       ? QString()
                                : series->isVisible() ? QStringLiteral("\u2611 ")
                                                      : QStringLiteral("\u2610 ");
            marker->setLabel(box + FTitles[static_cast<std::size_t>(k)]);
        }
    }
}

void TDPUMChart::ToggleSeries(int index) {
    QLineSeries* series = FSeries[static_cast<std::size_t>(index)];
    series->setVisible(!series->isVisible());
    UpdateLegendLabels();
    if (Button(B::AutoScale)->isChecked())
        AutoScale();
}

void TDPUMChart::SetTitles(const QString& horizontal, const QString& vertical) {
    for (QAbstractAxis* axis : FAxes[0])
        axis->setTitleText(horizontal);
    for (QAbstractAxis* axis : FAxes[1])
        axis->setTitleText(vertical);
}

void TDPUMChart::ShowTable(const TDPUMTable& table) {
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        QLineSeries* series = FSeries[static_cast<std::size_t>(k)];
        const auto& points = table.Points(k);
        QList<QPointF> list;
        list.reserve(static_cast<qsizetype>(points.size()));
        for (const TDPUMPoint& point : points)
            list.append({point.X, point.Y});
        series->replace(list);
        FActive[static_cast<std::size_t>(k)] = table.SeriesActive(k);
        FTitles[static_cast<std::size_t>(k)] = QString::fromStdString(table.SeriesTitle(k));
        series->setName(FTitles[static_cast<std::size_t>(k)]);
        series->setVisible(table.SeriesActive(k));
    }
    SetTitles(QString::fromStdString(table.Cell(0, 0)),
              QString::fromStdString(table.VerticalTitle()));
    ApplyLines();
    UpdateLegendLabels();
    AutoScale();
}

// Over every series that has points or is shown; a logarithmic axis counts positive values only.
std::optional<TAxisRange> TDPUMChart::DataExtent(bool horizontal) const {
    const bool positiveOnly = IsLog(horizontal);
    std::optional<TAxisRange> extent;
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        const QLineSeries* series = FSeries[static_cast<std::size_t>(k)];
        if (!series->isVisible())
            continue;
        for (const QPointF& point : series->points()) {
            const double v = horizontal ? point.x() : point.y();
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

std::optional<double> TDPUMChart::SmallestY() const {
    std::optional<double> smallest;
    for (const QLineSeries* series : FSeries) {
        if (!series->isVisible())
            continue;
        for (const QPointF& point : series->points())
            if (point.y() > 0 && (!smallest || point.y() < *smallest))
                smallest = point.y();
    }
    return smallest;
}

// A linear axis over the data with round tick values.
void TDPUMChart::SetAutomatic(bool horizontal) {
    const auto extent = DataExtent(horizontal);
    if (!extent)
        return;
    TAxisRange range = *extent;
    if (range.Max <= range.Min) {
        const double pad = range.Min == 0 ? 1 : std::fabs(range.Min) / 10;
        range = {range.Min - pad, range.Max + pad};
    }
    SetRange(horizontal, range);
    if (auto* linear = qobject_cast<QValueAxis*>(Axis(horizontal)))
        linear->applyNiceNumbers();
}

void TDPUMChart::AutoScale() {
    const auto x = DataExtent(true);
    const auto y = DataExtent(false);
    if ((IsLog(true) || IsLog(false)) && x && y) {
        for (bool horizontal : {true, false}) {
            if (IsLog(horizontal))
                SetRange(horizontal, horizontal ? *x : *y);
            else
                SetAutomatic(horizontal);
        }
    } else {
        for (bool horizontal : {true, false})
            if (IsLog(horizontal) ? (horizontal ? x : y).has_value() : true)
                SetAutomatic(horizontal);
    }
    CheckZoom();
    FToolBar->SetDown(B::AutoScale, true);
}

void TDPUMChart::CheckZoom() {
    for (bool horizontal : {true, false}) {
        const TAxisRange current = Range(horizontal);
        const TAxisRange remembered = horizontal ? FSaveX : FSaveY;
        const auto data = DataExtent(horizontal);
        const TAxisRange next =
            IsLog(horizontal) ? DPUMChartRanges::CheckLog(current, horizontal, data, remembered)
                              : DPUMChartRanges::CheckLinear(current, data, remembered);
        if (!(next == current))
            SetRange(horizontal, next);
    }
    FToolBar->SetDown(B::AutoScale, false);
}

void TDPUMChart::RememberRanges() {
    FSaveX = Range(true);
    FSaveY = Range(false);
}

void TDPUMChart::ZoomToRect(const QRectF& pixels) {
    const QPointF a = FChart->mapToValue(
        FChart->mapFromScene(FView->mapToScene(pixels.topLeft().toPoint())), FSeries[0]);
    const QPointF b = FChart->mapToValue(
        FChart->mapFromScene(FView->mapToScene(pixels.bottomRight().toPoint())), FSeries[0]);
    SetRange(true, {std::min(a.x(), b.x()), std::max(a.x(), b.x())});
    SetRange(false, {std::min(a.y(), b.y()), std::max(a.y(), b.y())});
    CheckZoom();
}

bool TDPUMChart::ScrollBy(QPointF pixels) {
    const QRectF plot = FChart->plotArea();
    auto value = [this](QPointF at) { return FChart->mapToValue(at, FSeries[0]); };
    const QPointF lowLeft = value(plot.bottomLeft() - pixels);
    const QPointF highRight = value(plot.topRight() - pixels);
    bool scrolled = false;
    const TAxisRange x{lowLeft.x(), highRight.x()};
    const TAxisRange y{lowLeft.y(), highRight.y()};
    if (DPUMChartRanges::ScrollAllowed(x, DataExtent(true), IsLog(true))) {
        SetRange(true, x);
        scrolled = true;
    }
    if (DPUMChartRanges::ScrollAllowed(y, DataExtent(false), false)) {
        SetRange(false, y);
        scrolled = true;
    }
    FToolBar->SetDown(B::AutoScale, false);
    return scrolled;
}

void TDPUMChart::SetLogAxis(bool horizontal, bool log) {
    if (IsLog(horizontal) != log) {
        QAbstractAxis* old = Axis(horizontal);
        TAxisRange range = Range(horizontal);
        if (log)
            range = DPUMChartRanges::ToLog(range, horizontal, SmallestY());
        QAbstractAxis* axis = FAxes[horizontal ? 0 : 1][log ? 1 : 0];
        for (QLineSeries* series : FSeries)
            series->detachAxis(old);
        old->setVisible(false);
        axis->setVisible(true);
        for (QLineSeries* series : FSeries)
            series->attachAxis(axis);
        SetRange(horizontal, range);
        ApplyGrid();
    }
    FToolBar->SetDown(horizontal ? B::HorizontalLog : B::VerticalLog, log);
    if (Button(B::AutoScale)->isChecked())
        AutoScale();
    else
        CheckZoom();
}

QString TDPUMChart::TipText(int series, QPointF point) const {
    return QStringLiteral("<p align=\"center\"><b>") + FTitles[static_cast<std::size_t>(series)] +
           QStringLiteral("</b></p><p align=\"center\">X: <b>") +
           QString::fromStdString(FormatFloat("#0.######", point.x())) +
           QStringLiteral("</b>; Y: <b>") + QString::fromStdString(FormatExp(2, point.y())) +
           QStringLiteral("</b></p>");
}

std::optional<std::pair<int, QPointF>> TDPUMChart::PointAt(QPoint viewPosition) const {
    const QPointF at = FChart->mapFromScene(FView->mapToScene(viewPosition));
    std::optional<std::pair<int, QPointF>> found;
    double best = ClickTolerance * ClickTolerance;
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        const QLineSeries* series = FSeries[static_cast<std::size_t>(k)];
        if (!series->isVisible())
            continue;
        for (const QPointF& point : series->points()) {
            const QPointF d = FChart->mapToPosition(point, const_cast<QLineSeries*>(series)) - at;
            const double distance = d.x() * d.x() + d.y() * d.y();
            if (distance <= best) {
                best = distance;
                found = std::make_pair(k, point);
            }
        }
    }
    return found;
}

QSize TDPUMChart::PictureSize() const {
    return FView->viewport()->size();
}

ChartPicture::TChartDrawer TDPUMChart::Drawer() {
    return [this](QPainter& painter, QSize size) {
        UpdateLegendLabels(false);            // a picture's legend is read, not clicked
        QCoreApplication::sendPostedEvents(); // the legend lays its labels out anew
        FView->render(&painter, QRectF(QPointF(0, 0), size), FView->viewport()->rect());
        UpdateLegendLabels(true);
    };
}

void TDPUMChart::CopyToClipboard() {
    ChartExport::CopyToClipboard(Dialogs, Drawer(), PictureSize(), QString());
}

void TDPUMChart::SaveToFile() {
    ChartExport::SaveToFile(Dialogs, TQSLanguage::l_English, Drawer(), PictureSize(), QString());
}

bool TDPUMChart::SavePicture(const QString& path, TChartPictureType type) {
    return ChartExport::SavePicture(Dialogs, TQSLanguage::l_English, path, type, Drawer(),
                                    PictureSize(), QString());
}

} // namespace kam
