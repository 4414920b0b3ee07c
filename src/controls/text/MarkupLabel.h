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
    // A layout gives the label the height its text takes at the width it gets.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TextHeightAt(int width) const;
    QString FText;
};

} // namespace kam
