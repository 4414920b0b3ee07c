/*
 * Shows one tool-tip box for control hints, shared by the whole process and driven by three
 * single-shot timers. Request stores the hint's text, colour, width and pauses, then starts the
 * show timer. The show timer's timeout calls ShowNow, which places and shows the box and, for a
 * positive hide pause, starts the hide timer. Hiding, by that timer or by Cancel, opens a
 * one-second reshow window. A Request made during that window waits for the reshow pause instead
 * of the show pause.
 */
#include "HintWindow.h"

#include "QPainterTextSurface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kam {
namespace {
constexpr int Padding = 3;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// After a hint hides, the next one within this time takes the reshow pause.
constexpr int ReshowWindowMs = 1000;
} // namespace

TQSHintWindow::TQSHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    FShowTimer.setSingleShot(true);
    FHideTimer.setSingleShot(true);
    FReshowWindow.setSingleShot(true);
    connect(&FShowTimer, &QTimer::timeout, this, &TQSHintWindow::ShowNow);
    connect(&FHideTimer, &QTimer::timeout, this, [this] {
        hide();
        FReshowWindow.start(ReshowWindowMs);
    });
}

TQSHintWindow& TQSHintWindow::Instance() {
    static TQSHintWindow* window = new TQSHintWindow; // lives as long as the process
    return *window;
}

QSize TQSHintWindow::BoxSize(const QString& text, int maxWidth, const QFont& font) {
    const QFontMetrics metrics(font);
    // Example: maxWidth 200 wraps the text at 194; text bounds of 150 by 30 give a 156 by 36 box.
    const int textWidth = std::max(1, maxWidth - 2 * Padding);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth, 100000), TextFlags, text);
    return {std::min(maxWidth, bounds.width() + 2 * Padding), bounds.height() + 2 * Padding};
}

void TQSHintWindow::Request(const TQSCustomHint& hint, const QPoint& globalPos, QWidget* owner) {
    const QString text = QString::fromStdString(hint.Text);
    if (text.isEmpty() || !hint.Enabled) {
        Cancel();
        return;
    }
    // Repeated requests for the same control and text land here, so the pending or shown hint
    // keeps its timers.
    if (owner == FOwner && text == FText && (isVisible() || FShowTimer.isActive()))
        return;
    // Read before hide(), which would make isVisible false and lose the reshow pause.
    const bool reshow = isVisible() || FReshowWindow.isActive();
    hide();
    FHideTimer.stop();
    FText = text;
    FColor = TQPainterTextSurface::ColorOf(hint.EffectiveColor(), palette());
    FMaxWidth = std::max(16, hint.EffectiveMaxWidth());
    FHidePause = hint.EffectiveHidePause();
    FAt = globalPos;
    FOwner = owner;
    // A negative pause counts as zero.
    FShowTimer.start(std::max(0, reshow ? hint.EffectiveReshowPause() : hint.EffectiveShowPause()));
}

void TQSHintWindow::Cancel() {
    FShowTimer.stop();
    FHideTimer.stop();
    if (isVisible()) {
        hide();
        FReshowWindow.start(ReshowWindowMs);
    }
    FOwner = nullptr;
    FText.clear();
}

void TQSHintWindow::ShowNow() {
    if (!FOwner || !FOwner->isVisible())
        return;
    const QSize size = BoxSize(FText, FMaxWidth, font());
    // Below and right of the pointer, kept on the screen.
    QPoint topLeft = FAt + QPoint(0, 20);
    if (const QScreen* screen = QGuiApplication::screenAt(FAt)) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(), area.right() - size.width()));
        // If the box would pass the screen bottom, it moves above the pointer with a 4-pixel gap.
        if (topLeft.y() + size.height() > area.bottom())
            topLeft.setY(FAt.y() - size.height() - 4);
    }
    setGeometry(QRect(topLeft, size));
    show();
    update();
    // A hide pause of zero or less keeps the box up until Cancel or a new Request.
    if (FHidePause > 0)
        FHideTimer.start(FHidePause);
}

void TQSHintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    painter.setPen(palette().color(QPalette::ToolTipText));
    // The outline is shrunk by one so that its right and bottom edges fall inside the widget. The
    // text uses the same padding and flags as BoxSize, so it wraps where it was measured.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(Padding, Padding, -Padding, -Padding), TextFlags, FText);
}

} // namespace kam
