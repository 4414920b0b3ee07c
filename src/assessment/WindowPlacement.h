#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace kam {

// Sizes a top-level window to `preferred`, at most what fits, and centres it, frame included,
// in a screen's available area; a frame not yet known is taken as a usual one.
void PlaceWindowWithin(QWidget& window, QSize preferred, const QRect& available);

} // namespace kam
