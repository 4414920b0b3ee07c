/*
 * Paints each tool picture into a 16×16 transparent pixmap. Arrows and bars are filled blue, the
 * plus green and the minus red. Any value that is not listed, iconClear among them, gets a red
 * stroked cross.
 */
#include "MixtureIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kam {

// The tool bars' small pictures: arrows with a bar for the far moves, signs for the list.
QIcon MixtureToolIcon(int icon) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x40, 0x90);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The triangle spans x 2 to 14 and is 7 pixels high. With `up` the tip is at `top`; otherwise
    // the tip is at top+7.
    auto triangle = [&painter](bool up, int top) {
        QPainterPath path;
        const int tip = up ? top : top + 7, base = up ? top + 7 : top;
        path.moveTo(8, tip);
        path.lineTo(2, base);
        path.lineTo(14, base);
        path.closeSubpath();
        painter.drawPath(path);
    };
    switch (icon) {
    // The bar fills y 2–4, so the arrow starts lower, at 6–13.
    case iconTop:
        painter.drawRect(2, 2, 12, 2);
        triangle(true, 6);
        break;
    case iconUp:
        triangle(true, 4);
        break;
    case iconDown:
        triangle(false, 5);
        break;
    // The downward arrow fills y 3–10, which leaves room for the bar at 12–14.
    case iconBottom:
        triangle(false, 3);
        painter.drawRect(2, 12, 12, 2);
        break;
    case iconAdd:
        painter.setBrush(QColor(0x20, 0x80, 0x20));
        painter.drawRect(7, 2, 3, 12);
        painter.drawRect(2, 7, 12, 3);
        break;
    case iconRemove:
        painter.setBrush(QColor(0xB0, 0x20, 0x20));
        painter.drawRect(2, 7, 12, 3);
        break;
    default:
        // The cross is made of lines, so a pen is set here; the fill brush plays no part.
        painter.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2.5));
        painter.drawLine(3, 3, 13, 13);
        painter.drawLine(13, 3, 3, 13);
        break;
    }
    return QIcon(pixmap);
}

} // namespace kam
