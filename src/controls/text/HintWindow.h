#pragma once

#include "Caption.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kam {

// The box that shows a control's own hint: its colour, its text wrapped to its greatest width,
// shown after its pause (a shorter one while another hint was just up) and hidden after its
// hide pause. One exists per process.
class TQSHintWindow : public QWidget {
    Q_OBJECT
public:
    TQSHintWindow();

    // Asks for the hint at a screen point on behalf of `owner`; a hint of the same owner and
    // text already asked for keeps its timing.
    void Request(const TQSCustomHint& hint, const QPoint& globalPos, QWidget* owner);
    // Drops the request and hides the box.
    void Cancel();

    const QString& Text() const { return FText; }
    QColor Color() const { return FColor; }
    // Whether a request waits for its show pause.
    bool Pending() const { return FShowTimer.isActive(); }

    // The size of the box for a text wrapped at `maxWidth` in the hint font.
    static QSize BoxSize(const QString& text, int maxWidth, const QFont& font);

    static TQSHintWindow& Instance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowNow();

    QString FText;
    QColor FColor;
    int FMaxWidth = 200;
    int FHidePause = 2500;
    QPoint FAt;
    QPointer<QWidget> FOwner;
    QTimer FShowTimer;
    QTimer FHideTimer;
    bool FJustShown = false;
    QTimer FReshowWindow;
};

} // namespace kam
