#pragma once

#include <QStyledItemDelegate>

class QPainter;

namespace kam {

// Draws a material text with the A of "fA=" as a subscript: the text up to the f, an A three
// points smaller whose bottom lies a pixel below the text's, then the rest; a text without
// "fA=" as it is. Left aligned from `rect`'s left, centred vertically.
void DrawMaterialText(QPainter& painter, const QRect& rect, const QString& text);

// Item views whose items are material texts.
class TMaterialTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace kam
