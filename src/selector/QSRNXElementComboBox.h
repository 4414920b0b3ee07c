#pragma once

#include "QSRNXCenteredComboBox.h"
#include "common/Language.h"

#include <QStyledItemDelegate>

namespace kam {

// Draws an element item: the symbol in bold, then the element's name.
class TQSRNXElementItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void SetLanguage(TQSLanguage language) { FLanguage = language; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TQSLanguage FLanguage = TQSLanguage::l_English;
};

// The element box: its items carry the element ordinal in Qt::UserRole; Ctrl+mouse-down
// asks for the periodic-table popup instead of the list.
class TQSRNXElementComboBox : public TQSRNXCenteredComboBox {
    Q_OBJECT
public:
    explicit TQSRNXElementComboBox(QWidget* parent = nullptr);

    void SetLanguage(TQSLanguage language);
    void SetDropDownWidth(int width);
    void showPopup() override;
    void hidePopup() override;

signals:
    void PopupShown();
    void PopupHidden();
    void ElementMenuRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TQSRNXElementItemDelegate* FDelegate;
    int FDropDownWidth = 121;
};

} // namespace kam
