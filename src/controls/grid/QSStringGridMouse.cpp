/*
 * Handles the mouse for the grid. A left press is tried, in order, as sizing an edge, dragging a
 * title, pressing a button cell or row title, marking a title for copying, or moving the current
 * cell. While the left button is held, moves resize, show the drag cursor or extend the selection.
 * With no button down they choose the cursor and the hint. The release finishes what the press
 * began: it moves the dragged column or row, or fires the pressed cell's click with its unpress
 * timing. FSizing, FMoving, FSelecting and the model's PressedCell carry each gesture from press
 * to release.
 */
#include "QSStringGrid.h"

#include "text/HintWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace kam {

// ---- mouse ----

bool TQSStringGrid::IsPressableCell(int col, int row) const {
    if (col < 0 || row < 0)
        return false;
    // Row titles are the fixed columns beside the scrolled rows. Corner cells and column titles
    // are never pressable.
    const bool rowTitle = col < FModel.FixedCols() && row >= FModel.FixedRows();
    if (rowTitle) {
        bool can = FModel.FixedCellsFormat.CanPressRowTitles;
        // The owner is asked only when the format allows pressing, so it can refuse a press but
        // never grant one.
        if (can && OnCanPressRowTitle)
            OnCanPressRowTitle(col, row, can);
        return can;
    }
    if (!FModel.IsInnerCell(col, row) || FModel.ColValueType(col) != TQSCellValueType::vtButton ||
        !FModel.CellEnabled(col, row))
        return false;
    bool can = true;
    if (OnCanButtonClick)
        OnCanButtonClick(col, row, can);
    return can;
}

void TQSStringGrid::ToggleCheckBoxAt(int col, int row, const QPoint& pos) {
    if (!Options.testFlag(TQSGridOption::qsgoEditing) || !FModel.IsInnerCell(col, row) ||
        FModel.ColValueType(col) != TQSCellValueType::vtBoolean || !FModel.CellEnabled(col, row))
        return;
    // With ctCheckRectOnly the click must land in the drawn box; any other toggle type flips the
    // value from anywhere in the cell.
    if (FModel.ToggleCheckType == TQSToggleCheckType::ctCheckRectOnly) {
        // The box is where it was drawn, with the format the owner chose for the cell.
        const CellPaint cell = PrepareCell(col, row);
        if (!CheckBoxOf(cell).Contains(pos.x(), pos.y()))
            return;
    }
    FlipCheckBox(col, row);
}

void TQSStringGrid::FlipCheckBox(int col, int row) {
    bool checked = false;
    // Reads the value, writes its inverse, and tells the owner the new value.
    FModel.GetBoolean(col, row, checked);
    FModel.SetBoolean(col, row, !checked);
    if (OnSetBoolean)
        OnSetBoolean(col, row, !checked);
    InvalidateCell(col, row);
}

void TQSStringGrid::mousePressEvent(QMouseEvent* event) {
    // Focus and the hint change on any button; only the left button goes further.
    setFocus(Qt::MouseFocusReason);
    TQSHintWindow::Instance().Cancel();
    const QPoint pos = event->position().toPoint();
    const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
    if (event->button() != Qt::LeftButton)
        return;
    // Sizing edges are tested before the cell under the point, so a press on an edge resizes
    // instead of selecting.
    if ((FSizing = SizingAt(pos)))
        return;
    if (col < 0)
        return;
    // A drag only starts here; the selection does not change, and the move happens on release.
    if ((FMoving = MovingAt(col, row)))
        return;
    // Pressability is checked again here: a press may come without a move before it.
    if (IsPressableCell(col, row)) {
        FPressable = {col, row};
        FModel.PressedCell = FPressable;
        // Only an inner button cell becomes current; a pressed row title leaves the current cell
        // where it is.
        if (FModel.IsInnerCell(col, row))
            MoveCurrent(col, row, false);
        InvalidateCell(col, row);
        return;
    }
    // A pressed cell still recorded from an earlier press is cleared and repainted as up.
    if (FModel.PressedCell) {
        const auto [pc, pr] = *FModel.PressedCell;
        FModel.PressedCell.reset();
        InvalidateCell(pc, pr);
    }
    if (!FModel.IsInnerCell(col, row) && !Options.testFlag(TQSGridOption::qsgoCanSelectFixed)) {
        // A title cannot be selected, yet it is what the user pointed at: a copy takes it.
        FClickedTitle = FModel.MergeCellColRow(col, row);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Read before the move, because afterwards the clicked cell is always current.
    const bool wasCurrent = col == FModel.Col && row == FModel.Row;
    MoveCurrent(col, row, shift);
    FSelecting = Options.testFlag(TQSGridOption::qsgoRangeSelect);
    // A check box flips on the same press that selects its cell.
    ToggleCheckBoxAt(col, row, pos);
    // A Shift click never opens the editor.
    if (wasCurrent && !shift)
        OpenEditor(); // a click on the current cell edits it, as in a spreadsheet
}

void TQSStringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
    if (FSizing && (event->buttons() & Qt::LeftButton)) {
        // Column width 80 pressed at x 200: a move to 230 sets 110, and a move to 100 gives -20,
        // clamped to 0.
        const int delta = (FSizing->Columns ? pos.x() : pos.y()) - FSizing->StartPos;
        const int size = std::max(0, FSizing->StartSize + delta);
        if (FSizing->Columns)
            FModel.SetColWidth(FSizing->Index, size);
        else
            FModel.SetRowHeight(FSizing->Index, size);
        LayoutChanged();
        return;
    }
    if (FMoving && (event->buttons() & Qt::LeftButton)) {
        // The column or row moves only on release; while dragging, only the cursor changes.
        viewport()->setCursor(Qt::DragMoveCursor);
        return;
    }
    if (FSelecting && (event->buttons() & Qt::LeftButton)) {
        // Dragging over titles or outside the cells leaves the selection as it is.
        if (col >= 0 && FModel.IsInnerCell(col, row))
            MoveCurrent(col, row, true);
        return;
    }
    // With other buttons held, the cursor and the hint stay as they are.
    if (event->buttons() != Qt::NoButton)
        return;
    // FPressable is worked out afresh on every hover.
    FPressable.reset();
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // A sizing edge comes first, then a pressable cell, then the owner's cursor; everywhere else,
    // outside the cells included, the arrow is used.
    if (const auto sizing = SizingAt(pos)) {
        cursor = sizing->Columns ? Qt::SplitHCursor : Qt::SplitVCursor;
    } else if (IsPressableCell(col, row)) {
        FPressable = {col, row};
        cursor = PressableCursor(col, row);
    } else if (col >= 0 && OnGetCellCursor) {
        OnGetCellCursor(col, row, cursor);
    }
    viewport()->setCursor(cursor);
    UpdateHint(pos, event->globalPosition().toPoint());
}

Qt::CursorShape TQSStringGrid::PressableCursor(int col, int row) const {
    auto toQt = [](TQSCursorShape shape) {
        // Only the hand-point shape has a Qt counterpart here; every other shape gives the arrow.
        return shape == TQSCursorShape::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
    };
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (FModel.IsInnerCell(col, row)) {
        // Without the Use flag the owner is not asked, and the arrow is kept.
        if (!FModel.InnerCellsFormat.UseButtonCursor)
            return cursor;
        cursor = toQt(FModel.InnerCellsFormat.ButtonCursor);
        if (OnGetButtonCursor)
            OnGetButtonCursor(col, row, cursor);
    } else {
        if (!FModel.FixedCellsFormat.UseRowTitleCursor)
            return cursor;
        cursor = toQt(FModel.FixedCellsFormat.TitleRowCursor);
        if (OnGetTitleRowCursor)
            OnGetTitleRowCursor(col, row, cursor);
    }
    return cursor;
}

void TQSStringGrid::enterEvent(QEnterEvent* event) {
    QAbstractScrollArea::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter();
}

void TQSStringGrid::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    // The hint is cancelled so that none outlives the pointer's stay over the grid.
    TQSHintWindow::Instance().Cancel();
    if (OnMouseLeave)
        OnMouseLeave();
}

std::optional<TQSStringGrid::Moving> TQSStringGrid::MovingAt(int col, int row) const {
    const bool colTitle = row < FModel.FixedRows() && col >= FModel.FixedCols();
    const bool rowTitle = col < FModel.FixedCols() && row >= FModel.FixedRows();
    if (colTitle && Options.testFlag(TQSGridOption::qsgoColMoving))
        return Moving{true, col};
    // A pressable row title is pressed rather than dragged. Corner cells never move.
    if (rowTitle && Options.testFlag(TQSGridOption::qsgoRowMoving) && !IsPressableCell(col, row))
        return Moving{false, row};
    return std::nullopt;
}

std::optional<TQSStringGrid::Sizing> TQSStringGrid::SizingAt(const QPoint& pos) const {
    // Columns are tested first, so a point on both a column edge and a row edge sizes the column.
    if (Options.testFlag(TQSGridOption::qsgoColSizing)) {
        const int col = FModel.ColSizingEdgeAt(pos.x(), pos.y());
        if (col >= 0)
            return Sizing{true, col, pos.x(), FModel.ColWidthOwn(col)};
    }
    if (Options.testFlag(TQSGridOption::qsgoRowSizing)) {
        const int row = FModel.RowSizingEdgeAt(pos.x(), pos.y());
        if (row >= 0)
            return Sizing{false, row, pos.y(), FModel.RowHeights(row)};
    }
    return std::nullopt;
}

void TQSStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends sizing and range selection.
    FSelecting = false;
    FSizing.reset();
    // std::exchange clears the drag before acting on it, so a drop is handled only once.
    if (const auto moving = std::exchange(FMoving, std::nullopt)) {
        const QPoint pos = event->position().toPoint();
        const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
        const int to = moving->Columns ? col : row;
        const int first = moving->Columns ? FModel.FixedCols() : FModel.FixedRows();
        // A drop outside the cells (col -1), among the fixed titles, or back on its own title
        // moves nothing.
        if (to >= first && to != moving->From) {
            if (moving->Columns)
                MoveColumn(moving->From, to);
            else
                MoveRow(moving->From, to);
        }
        return;
    }
    // Only a left release completes a press, and only while a pressed cell is recorded.
    if (event->button() != Qt::LeftButton || !FModel.PressedCell)
        return;
    const auto [col, row] = *FModel.PressedCell;
    const bool inner = FModel.IsInnerCell(col, row);
    // The unpress timing comes from the group the cell belongs to, inner or fixed.
    const TQSGroupCellsFormat& group =
        inner ? static_cast<const TQSGroupCellsFormat&>(FModel.InnerCellsFormat)
              : FModel.FixedCellsFormat;
    auto unpress = [this, col = col, row = row] { // clang 14 cannot capture bindings
        FModel.PressedCell.reset();
        InvalidateCell(col, row);
    };
    // utAfterMouseUp shows the cell as up before the handler runs, and utAfterAction after it; any
    // other timing leaves it pressed.
    if (group.UnpressTime == TQSUnpressTime::utAfterMouseUp)
        unpress();
    if (inner && OnButtonClick)
        OnButtonClick(col, row);
    else if (!inner && OnPressTitleRow)
        OnPressTitleRow(col, row);
    if (group.UnpressTime == TQSUnpressTime::utAfterAction)
        unpress();
}

void TQSStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
    // Only inner cells open the editor on a double click.
    if (col >= 0 && FModel.IsInnerCell(col, row))
        OpenEditor();
}

void TQSStringGrid::wheelEvent(QWheelEvent* event) {
    // angleDelta comes in eighths of a degree, 120 to a notch. Smaller high-resolution deltas
    // truncate to 0 and are left unaccepted.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        // Each notch moves the scroll bar by 3. A delta of -240 gives steps -2 and adds 6 to the
        // value.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - steps * 3);
        event->accept();
    }
}

} // namespace kam
