/*
 * Replaces the chart control's mouse handling with the page's own. The constructor turns off the
 * control's hints, popup menu, element dragging, zoom and point finding. A press records the
 * button and position, a move beyond the drag threshold marks the gesture as a drag, and the
 * release chooses between zoom, click and undo. A left press on a legend check box goes to the
 * control unchanged.
 */
#include "DPUMPlot.h"

#include <QMouseEvent>
#include <QRubberBand>

namespace kam {
namespace {

constexpr int DragThreshold = 4;

} // namespace

TDPUMPlot::TDPUMPlot(QWidget* parent)
    : TQSGraph(parent), FBand(new QRubberBand(QRubberBand::Rectangle, this)) {
    // The page's own map replaces the control's: no popup, no element dragging, no hover hints.
    TQSMouseActions& mouse = Chart().MouseActions;
    mouse.AllowHint = false;
    mouse.AllowPopupMenu = false;
    mouse.MoveOptions = {};
    mouse.ResizeOptions = {};
    mouse.Zoom.Enabled = false;
    mouse.Zoom.ScaleClickEnabled = false;
    mouse.FindPoint.Enabled = false;
}

void TDPUMPlot::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A legend check box press leaves FButton as it was, so the following moves are still passed
    // on to the control.
    if (event->button() == Qt::LeftButton &&
        Chart().LegendCheckAt(CurrentLayout(), at.x(), at.y()) >= 0) {
        TQSGraph::mousePressEvent(event);
        return;
    }
    emit pressed();
    // FLastAt starts at the press point, so the first scroll step covers all the movement since
    // the press.
    FPressAt = FLastAt = at;
    FMoved = false;
    FButton = event->button();
    if (FButton == Qt::LeftButton) {
        FBand->setGeometry(QRect(FPressAt, QSize()));
        FBand->show();
    }
    event->accept();
}

void TDPUMPlot::mouseMoveEvent(QMouseEvent* event) {
    if (FButton == Qt::NoButton) {
        TQSGraph::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Example: a move of 3 right and 2 down gives a Manhattan length of 5, which is over 4. Once
    // FMoved is set, it stays set even if the mouse comes back near the press point.
    if ((at - FPressAt).manhattanLength() > DragThreshold)
        FMoved = true;
    if (FButton == Qt::LeftButton)
        FBand->setGeometry(QRect(FPressAt, at).normalized());
    // Scroll distances are incremental: each emission is the distance since the last emitted
    // position.
    if (FButton == Qt::RightButton && FMoved) {
        emit scrollRequested(at - FLastAt);
        FLastAt = at;
    }
    event->accept();
}

void TDPUMPlot::mouseReleaseEvent(QMouseEvent* event) {
    // The gesture state is cleared before any signal is sent, so a handler sees no gesture in
    // progress.
    const Qt::MouseButton button = std::exchange(FButton, Qt::NoButton);
    const QPoint at = event->position().toPoint();
    FBand->hide();
    if (button == Qt::LeftButton && FMoved)
        emit zoomRequested(QRect(FPressAt, at).normalized());
    else if (button == Qt::LeftButton)
        emit clicked(at);
    else if (button == Qt::RightButton && !FMoved)
        emit undoRequested();
    event->accept();
}

void TDPUMPlot::mouseDoubleClickEvent(QMouseEvent* event) {
    // Accepting the event without calling the base keeps the control's own double-click action
    // from running.
    event->accept();
}

} // namespace kam
