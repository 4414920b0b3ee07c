#pragma once

#include <QStyledItemDelegate>

class QPainter;

namespace kam {

// The hint of the particle sizes (AMTD/AMAD), wherever a page offers them.
inline constexpr const char* AmadHintText =
    "AMTD is used typically when the AMAD is less than about 0.3 \u03bcm.\r\n"
    "Use right mouse button to call Help for details.";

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
