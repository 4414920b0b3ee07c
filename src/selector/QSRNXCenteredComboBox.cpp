#include "QSRNXCenteredComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kam {

TQSRNXCenteredComboBox::TQSRNXCenteredComboBox(bool centred, QWidget* parent)
    : QComboBox(parent), FCentred(centred) {
    setMaxVisibleItems(12);
    // Styles that open the list as a menu show every item; a list with a scroll bar keeps 12.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setFocusPolicy(Qt::StrongFocus);
}

void TQSRNXCenteredComboBox::SetSelFontColor(const QColor& color) {
    FSelFontColor = color;
    update();
}

void TQSRNXCenteredComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(isEnabled() ? FSelFontColor
                               : palette().color(QPalette::Disabled, QPalette::Text));
    const int alignment = (FCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    painter.drawText(field.adjusted(2, 0, -2, 0), alignment, text);
}

} // namespace kam
