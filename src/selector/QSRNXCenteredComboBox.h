#pragma once

#include <QColor>
#include <QComboBox>

namespace kam {

// A read-only drop-down list that shows its current text centred in the given colour.
class TQSRNXCenteredComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TQSRNXCenteredComboBox(bool centred, QWidget* parent = nullptr);

    void SetSelFontColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FCentred;
    QColor FSelFontColor{Qt::darkBlue};
};

} // namespace kam
