#include "WindowPlacement.h"

#include <QWidget>

namespace kam {
namespace {

// A window frame as desktops draw it, until the real one is known.
constexpr int FrameSide = 8;
constexpr int FrameTitle = 36;

} // namespace

void PlaceWindowWithin(QWidget& window, QSize preferred, const QRect& available) {
    QMargins frame(FrameSide, FrameTitle, FrameSide, FrameSide);
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    if (window.isVisible() && outer != inner)
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect inside = available.marginsRemoved(frame);
    const QSize size = preferred.boundedTo(inside.size());
    window.resize(size);
    // A window moves by the corner of its frame.
    window.move(available.left() + (inside.width() - size.width()) / 2,
                available.top() + (inside.height() - size.height()) / 2);
}

} // namespace kam
