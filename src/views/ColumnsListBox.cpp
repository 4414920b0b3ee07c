/*
 * A QListWidget that wraps items top to bottom into a fixed number of equal-width columns and
 * scrolls sideways. Every drag enter, move and drop is gated by the AcceptsDropFrom callback, and
 * an accepted drop is passed to OnDropFrom.
 */
#include "ColumnsListBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QScrollBar>

#include <algorithm>

namespace kam {

// A column count below 1 is raised to 1, so the grid width division in UpdateGrid cannot be by
// zero.
TColumnsListBox::TColumnsListBox(int columns, QWidget* parent)
    : QListWidget(parent), FColumns(std::max(1, columns)) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    // Top-to-bottom flow with wrapping fills one column and then starts the next. With the
    // vertical bar off, overflow scrolls sideways.
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UpdateGrid();
}

void TColumnsListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    UpdateGrid();
}

void TColumnsListBox::UpdateGrid() {
    // Each column is a share of the viewport width, at least 1 pixel. For example, 600 pixels over
    // 3 columns gives 200-pixel cells, each one font line plus 4 pixels high.
    const int width = std::max(1, viewport()->width() / FColumns);
    const int height = fontMetrics().height() + 4;
    // The grid is set only when it differs, which avoids a needless relayout on each resize.
    if (gridSize() != QSize(width, height))
        setGridSize(QSize(width, height));
}

void TColumnsListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (Accepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TColumnsListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (Accepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// QListWidget's own drop handling is not called, so the list never inserts dropped items itself.
// Any change comes from OnDropFrom.
void TColumnsListBox::dropEvent(QDropEvent* event) {
    if (!Accepts(event->source())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnDropFrom)
        OnDropFrom(event->source());
}

} // namespace kam
