#pragma once

#include "chart/QSGraph.h"

class QRubberBand;

namespace kam {

// The chart control with the bioassay page's mouse: a rectangle dragged with the left button in
// any direction zooms, a right-button drag scrolls, a right click undoes the zoom and a left
// click asks for a point's tip. Legend check boxes work as on any chart.
class TDPUMPlot : public TQSGraph {
    Q_OBJECT
public:
    explicit TDPUMPlot(QWidget* parent = nullptr);

signals:
    void pressed();
    void zoomRequested(const QRect& pixels);
    void scrollRequested(const QPoint& pixels);
    void undoRequested();
    void clicked(const QPoint& at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRubberBand* FBand;
    QPoint FPressAt, FLastAt;
    bool FMoved = false;
    Qt::MouseButton FButton = Qt::NoButton;
};

} // namespace kam
