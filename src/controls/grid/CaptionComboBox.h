#pragma once

#include "GridModel.h"

#include <QComboBox>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

namespace kam {

// The drop-down editor of an extended list column: items that carry a caption are drawn as
// that formatted caption (subscripts, colours, fonts), in the list and in the closed box alike.
class TQSCaptionComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TQSCaptionComboBox(QWidget* parent = nullptr);

    // The items in the order they were added to the box.
    void SetItems(std::shared_ptr<const TQSExtStringList> items);
    // The caption of an item; nullptr for a plain one.
    const TQSCaption* CaptionAt(int index) const;
    // Draws the caption of an item, left aligned and centred vertically in the rectangle.
    void PaintCaption(QPainter& painter, const QRect& rect, int index) const;

    // After the list closed, however it was closed.
    std::function<void()> OnPopupHidden;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const TQSExtStringList> FItems;
};

// Draws the list's items through their combo box.
class TQSCaptionItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TQSCaptionItemDelegate(const TQSCaptionComboBox& combo, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const TQSCaptionComboBox& FCombo;
};

} // namespace kam
