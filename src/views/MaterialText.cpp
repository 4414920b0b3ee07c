#include "MaterialText.h"

#include <QApplication>
#include <QPainter>

namespace kam {

void DrawMaterialText(QPainter& painter, const QRect& rect, const QString& text) {
    const QFontMetrics normal(painter.font());
    const int baseline = rect.top() + (rect.height() + normal.ascent() - normal.descent()) / 2;
    const qsizetype at = text.indexOf(QStringLiteral("fA="));
    if (at < 0) {
        painter.drawText(QPoint(rect.left() + 2, baseline), text);
        return;
    }
    const QString head = text.left(at + 1); // up to and including the f
    const QString tail = text.mid(at + 2);  // "=" and the value
    int x = rect.left() + 2;
    painter.drawText(QPoint(x, baseline), head);
    x += normal.horizontalAdvance(head);
    const QFont saved = painter.font();
    QFont small = saved;
    small.setPointSizeF(std::max(1.0, saved.pointSizeF() - 3));
    painter.setFont(small);
    // The small letter's bottom a pixel below the text's bottom.
    const QFontMetrics script(small);
    const int scriptBaseline = baseline + normal.descent() + 1 - script.descent();
    painter.drawText(QPoint(x, scriptBaseline), QStringLiteral("A"));
    x += script.horizontalAdvance(QStringLiteral("A"));
    painter.setFont(saved);
    painter.drawText(QPoint(x, baseline), tail);
}

void TMaterialTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear(); // the check box, background and selection as usual; the text here
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color((item.state & QStyle::State_Enabled) ? QPalette::Active
                                                                            : QPalette::Disabled,
                                       selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(textRect);
    DrawMaterialText(*painter, textRect, text);
    painter->restore();
}

} // namespace kam
