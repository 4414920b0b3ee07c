#include "ToolBarIcons.h"

#include <QPainter>
#include <QPixmap>

namespace kam {

QIcon ToolBarIcon(TQSToolBarOption option, int size) {
    using O = TQSToolBarOption;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QColor ink(0x20, 0x20, 0x60);
    p.setPen(QPen(ink, 1));
    QFont font = p.font();
    font.setPixelSize(std::max(6, size * 2 / 5));
    font.setBold(true);
    p.setFont(font);
    auto frame = [&] { p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7)); };
    switch (option) {
    case O::tbHorizLogAxis:
        p.drawLine(QPointF(s * 0.1, s * 0.8), QPointF(s * 0.9, s * 0.8));
        p.drawText(QRectF(0, 0, s, s * 0.75), Qt::AlignCenter, "lg");
        break;
    case O::tbVertLogAxis:
        p.drawLine(QPointF(s * 0.2, s * 0.1), QPointF(s * 0.2, s * 0.9));
        p.drawText(QRectF(s * 0.25, 0, s * 0.75, s), Qt::AlignCenter, "lg");
        break;
    case O::tbHorizMajorGrid:
        frame();
        for (double x : {0.38, 0.62})
            p.drawLine(QPointF(s * x, s * 0.15), QPointF(s * x, s * 0.85));
        break;
    case O::tbVertMajorGrid:
        frame();
        for (double y : {0.38, 0.62})
            p.drawLine(QPointF(s * 0.15, s * y), QPointF(s * 0.85, s * y));
        break;
    case O::tbAutoScale:
        frame();
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, "A");
        break;
    case O::tbUndoZoom:
        p.drawArc(QRectF(s * 0.2, s * 0.25, s * 0.6, s * 0.55), 30 * 16, 240 * 16);
        p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.12, s * 0.3));
        p.drawLine(QPointF(s * 0.2, s * 0.5), QPointF(s * 0.4, s * 0.42));
        break;
    case O::tbLegend:
        frame();
        for (double y : {0.35, 0.5, 0.65}) {
            p.fillRect(QRectF(s * 0.25, s * y - 1, s * 0.12, 2), QColor(0xC0, 0x20, 0x20));
            p.drawLine(QPointF(s * 0.45, s * y), QPointF(s * 0.75, s * y));
        }
        break;
    case O::tbLegendOverPlotArea:
        p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.6, s * 0.6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.4, s * 0.4, s * 0.5, s * 0.5));
        p.drawLine(QPointF(s * 0.5, s * 0.6), QPointF(s * 0.8, s * 0.6));
        p.drawLine(QPointF(s * 0.5, s * 0.75), QPointF(s * 0.8, s * 0.75));
        break;
    case O::tbSaveChart:
        p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7));
        p.drawRect(QRectF(s * 0.3, s * 0.15, s * 0.4, s * 0.25));
        p.drawRect(QRectF(s * 0.25, s * 0.55, s * 0.5, s * 0.3));
        break;
    case O::tbChartToClipboard:
        p.drawRect(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.68));
        p.setBrush(ink);
        p.drawRect(QRectF(s * 0.38, s * 0.12, s * 0.24, s * 0.14));
        p.drawLine(QPointF(s * 0.3, s * 0.45), QPointF(s * 0.7, s * 0.45));
        p.drawLine(QPointF(s * 0.3, s * 0.62), QPointF(s * 0.7, s * 0.62));
        break;
    }
    return QIcon(pixmap);
}

} // namespace kam
