#include "CaptionComboBox.h"

#include "text/QPainterTextSurface.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStylePainter>

namespace kam {
namespace {
constexpr int TextIndent = 3;
}

TQSCaptionComboBox::TQSCaptionComboBox(QWidget* parent) : QComboBox(parent) {
    view()->setItemDelegate(new TQSCaptionItemDelegate(*this, view()));
}

void TQSCaptionComboBox::SetItems(std::shared_ptr<const TQSExtStringList> items) {
    FItems = std::move(items);
    update();
}

const TQSCaption* TQSCaptionComboBox::CaptionAt(int index) const {
    if (!FItems || index < 0 || index >= static_cast<int>(FItems->size()))
        return nullptr;
    return (*FItems)[static_cast<std::size_t>(index)].Caption.get();
}

void TQSCaptionComboBox::PaintCaption(QPainter& painter, const QRect& rect, int index) const {
    const TQSCaption* stored = CaptionAt(index);
    if (!stored)
        return;
    TQSCaption caption = *stored;                    // laying out writes into the caption
    caption.Alignment = TQSAlignment::taLeftJustify; // items of a list line up at the left
    TQPainterTextSurface surface(painter, palette());
    const TRect area{rect.left() + TextIndent, rect.top(), rect.right() + 1, rect.bottom() + 1};
    int width = 0, height = 0;
    caption.Size(surface, area.Width(), width, height);
    const int y = TQSCustomCaption::AlignIn(area.Top, area.Bottom, height, 1);
    painter.save();
    painter.setClipRect(rect);
    caption.Paint(surface, area.Left, y, area);
    painter.restore();
}

void TQSCaptionComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (OnPopupHidden)
        OnPopupHidden();
}

void TQSCaptionComboBox::paintEvent(QPaintEvent* event) {
    if (!CaptionAt(currentIndex())) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear(); // the caption takes the place of the text
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintCaption(painter, field, currentIndex());
}

TQSCaptionItemDelegate::TQSCaptionItemDelegate(const TQSCaptionComboBox& combo, QObject* parent)
    : QStyledItemDelegate(parent), FCombo(combo) {}

void TQSCaptionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (!FCombo.CaptionAt(index.row())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear(); // background and selection as usual, the caption on top
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    FCombo.PaintCaption(*painter, option.rect, index.row());
}

} // namespace kam
