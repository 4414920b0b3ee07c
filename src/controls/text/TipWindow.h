#pragma once

#include <QWidget>

namespace kam {

// The floating tip box: a markup text on the tooltip colour inside a black frame. One exists per
// process; it hides on a click and when the application loses the focus.
class TmxTipForm : public QWidget {
    Q_OBJECT
public:
    TmxTipForm();

    const QString& HTMLText() const { return FHTMLText; }
    // Shows `text` centred on the screen point (x, y), `width` wide, above the point when asked.
    void ShowTip(const QString& text, int x, int y, int width, bool above);

    static TmxTipForm& Instance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int MeasureHeight(int width);
    QString FHTMLText;
};

void mxShowTip(const QString& text, int x, int y, int width, bool above);

} // namespace kam
