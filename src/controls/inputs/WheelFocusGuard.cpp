#include "WheelFocusGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace kam {

bool TWheelFocusGuard::Guards(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

bool TWheelFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && Guards(watched)) {
        // A wheel must not give these the focus, or the next notch would change them.
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !Guards(watched))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->hasFocus())
        return false;
    // Passed on by hand: a wheel event sent by the program does not travel up by itself.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    for (QWidget* below = widget->parentWidget(); below; below = below->parentWidget()) {
        QWheelEvent passed(widget->mapTo(below, wheel->position()), wheel->globalPosition(),
                           wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                           wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        passed.ignore();
        QApplication::sendEvent(below, &passed);
        if (passed.isAccepted() || below->isWindow())
            break;
    }
    event->accept();
    return true;
}

} // namespace kam
