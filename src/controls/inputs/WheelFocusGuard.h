#pragma once

#include <QObject>

class QWidget;

namespace kam {

// Drop-downs and number fields take the mouse wheel only while they have the focus: a wheel
// that passes over one while the user scrolls a page goes on to the widgets beneath it, so it
// never changes a value unseen. Grids and lists still scroll under the pointer. Installed once
// on the application.
class TWheelFocusGuard : public QObject {
public:
    explicit TWheelFocusGuard(QObject* parent = nullptr) : QObject(parent) {}
    static bool Guards(const QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kam
