#pragma once

#include <QWidget>

namespace kam {

// A label whose text is mini-HTML: measured first at the label's width, then drawn against
// the label's bottom edge.
class TMarkupLabel : public QWidget {
    Q_OBJECT
public:
    explicit TMarkupLabel(QWidget* parent = nullptr);

    const QString& Text() const { return FText; }
    void SetText(const QString& markup);
    // The height the text takes at the label's width.
    int TextHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FText;
};

} // namespace kam
