/*
 * Moves the current cell and the selection, answers keys, and produces hints and copied text.
 * Every move of the current cell goes through MoveCurrent. It clamps the target, lets the owner
 * refuse it, closes the editor, sets Col, Row and the selection block spanned from FAnchor,
 * scrolls the cell into view, then notifies the owner and may reopen the editor. keyPressEvent
 * tries Copy first, then the spreadsheet keys when SpreadsheetKeys is set, then the navigation
 * keys, and last the start of an edit by typing. When qsgoTabs is on, event and focusNextPrevChild
 * send Tab here instead of letting it move the focus.
 */
#include "QSStringGrid.h"

#include "text/HintWindow.h"
#include "views/CopiedText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace kam {

// ---- selection and keyboard ----

void TQSStringGrid::SetCurrentCell(int col, int row) {
    MoveCurrent(col, row, false);
}

void TQSStringGrid::MoveCurrent(int col, int row, bool extend) {
    // Keeps the target inside the selectable cells. With one fixed column and five columns in all,
    // col -1 becomes 1 and col 9 becomes 4.
    col = std::clamp(col, FirstSelectableCol(), FModel.ColCount() - 1);
    row = std::clamp(row, FirstSelectableRow(), FModel.RowCount() - 1);
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    // A refusal leaves everything as it was, the editor and the selection included.
    if (!canSelect)
        return;
    // The open editor belongs to the old cell, so it closes before Col and Row change.
    CloseEditor();
    FClickedTitle.reset();
    FModel.Col = col;
    FModel.Row = row;
    // The anchor stays only when a range is being extended with qsgoRangeSelect on; otherwise the
    // selection shrinks to the new cell.
    if (!extend || !Options.testFlag(TQSGridOption::qsgoRangeSelect))
        FAnchor = {col, row};
    // The block is normalised whichever way the move went. Anchor (3,5) and cell (1,7) give Left
    // 1, Top 5, Right 3, Bottom 7.
    TQSCellBlock selection{std::min(FAnchor.first, col), std::min(FAnchor.second, row),
                           std::max(FAnchor.first, col), std::max(FAnchor.second, row)};
    // In row select the block always covers every scrolled column, whatever the anchor.
    if (Options.testFlag(TQSGridOption::qsgoRowSelect)) {
        selection.Left = FModel.FixedCols();
        selection.Right = FModel.ColCount() - 1;
    }
    FModel.Selection = selection;
    // The model's client size is made current before it decides how far to scroll.
    SyncClientSize();
    // The old top-left is kept so that AfterScroll can tell whether the view moved.
    const int oldLeft = FModel.LeftCol(), oldTop = FModel.TopRow();
    FModel.ScrollIntoView(col, row);
    AfterScroll(oldLeft, oldTop);
    viewport()->update();
    if (OnAfterSelectCell)
        OnAfterSelectCell(col, row);
    // With qsgoAlwaysShowEditor the editor reopens on every new current cell, after the owner has
    // been told.
    if (Options.testFlag(TQSGridOption::qsgoAlwaysShowEditor))
        OpenEditor();
}

int TQSStringGrid::FirstSelectableCol() const {
    // Under qsgoCanSelectFixed the titles can be selected too, so the range starts at 0.
    return Options.testFlag(TQSGridOption::qsgoCanSelectFixed) ? 0 : FModel.FixedCols();
}

int TQSStringGrid::FirstSelectableRow() const {
    return Options.testFlag(TQSGridOption::qsgoCanSelectFixed) ? 0 : FModel.FixedRows();
}

std::string TQSStringGrid::SelectionToStr() const {
    // A clicked title is copied alone: its merged text as one line ending in CRLF.
    if (FClickedTitle)
        return CopiedText(FModel.MergedText(*FClickedTitle)) + "\r\n";
    // With no selection block, the current cell is copied as a one-cell block.
    return FModel.BlockToStr(
        FModel.Selection.value_or(TQSCellBlock{FModel.Col, FModel.Row, FModel.Col, FModel.Row}));
}

void TQSStringGrid::CopyToClipboard(bool visibleOnly, bool transpose,
                                    const std::vector<int>& excluded, const std::string& head,
                                    const std::string& foot) const {
    std::string text = GridToStr(visibleOnly, transpose, excluded);
    // Head and foot are each joined by CRLF; an empty one adds nothing, not even a blank line.
    if (!head.empty())
        text = head + "\r\n" + text;
    if (!foot.empty())
        text += "\r\n" + foot;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::optional<TQSCustomHint> TQSStringGrid::HintFor(int x, int y) const {
    if (UseHint == TQSUseHint::uhNone)
        return std::nullopt;
    if (UseHint != TQSUseHint::uhControl) {
        // A negative col means the point lies on no cell, so no cell hint is looked up.
        const auto [col, row] = FModel.MouseCoord(x, y);
        const TQSCellHint* hint = col >= 0 ? FModel.GetCellHint(col, row) : nullptr;
        // A cell hint counts only when it is enabled and has text; otherwise uhItemsThenControl
        // falls through to the grid's Hint.
        if (hint && hint->Enabled && !hint->Text.empty())
            return *hint;
        if (UseHint == TQSUseHint::uhItemsOnly)
            return std::nullopt;
    }
    if (Hint.empty())
        return std::nullopt;
    TQSCustomHint own; // the grid's own hint takes the application's look and timing
    own.Text = Hint;
    return own;
}

std::string TQSStringGrid::HintAt(int x, int y) const {
    const auto hint = HintFor(x, y);
    return hint ? hint->Text : std::string();
}

void TQSStringGrid::UpdateHint(const QPoint& pos, const QPoint& globalPos) {
    // Cancelling when there is nothing to show keeps a hint from staying up over a cell that has
    // none.
    if (const auto hint = HintFor(pos.x(), pos.y()))
        TQSHintWindow::Instance().Request(*hint, globalPos, viewport());
    else
        TQSHintWindow::Instance().Cancel();
}

bool TQSStringGrid::event(QEvent* event) {
    // Tab moves between cells only when asked for; otherwise it moves the focus on.
    if (event->type() == QEvent::KeyPress && Options.testFlag(TQSGridOption::qsgoTabs)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Ctrl+Tab leaves a grid that keeps Tab for itself, as Qt's own widgets do.
            if (SpreadsheetKeys && (key->modifiers() & Qt::ControlModifier)) {
                CloseEditor();
                // Ctrl+Tab goes forward; Ctrl+Shift+Tab or Ctrl+Backtab goes back.
                focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                   !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            // QWidget::event would use Tab to move the focus before keyPressEvent ever saw it, so
            // the key is handled here and marked as used.
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Tab in a cell editor reaches the window's focus chain before any key handler: a grid that
// keeps Tab for its cells takes it back here, so that it never moves the focus elsewhere.
bool TQSStringGrid::focusNextPrevChild(bool next) {
    if (Options.testFlag(TQSGridOption::qsgoTabs) && EditorHasFocus()) {
        // The Tab is replayed as a key press, Backtab carrying Shift, so it follows the same path
        // as a Tab typed in the grid.
        QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                      next ? Qt::NoModifier : Qt::ShiftModifier);
        keyPressEvent(&key);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// The next (or previous) cell that takes input, row by row; past the last one the owner may
// add a row. False when there is none.
bool TQSStringGrid::MoveToEditableCell(bool forward) {
    const int firstCol = FModel.FixedCols(), firstRow = FModel.FixedRows();
    int col = FModel.Col, row = FModel.Row;
    // There is a second pass only after the owner reports that it added rows at the end.
    for (int tries = 0; tries < 2; ++tries) {
        // The bounds are read again on each pass, because the owner may have added rows.
        const int lastCol = FModel.ColCount() - 1, lastRow = FModel.RowCount() - 1;
        while (true) {
            // Steps through the scrolled cells in reading order. With one fixed column and last
            // column 3, going forward from (3,2) gives (1,3).
            col += forward ? 1 : -1;
            if (col > lastCol)
                col = firstCol, ++row;
            else if (col < firstCol)
                col = lastCol, --row;
            // The search stops on leaving the scrolled rows, so titles are never visited.
            if (row > lastRow || row < firstRow)
                break;
            if (CanEditCell(col, row)) {
                MoveCurrent(col, row, false);
                return true;
            }
        }
        // Going backward never asks the owner. Going forward, a missing handler or a false answer
        // ends the search with nothing found.
        if (!forward || !OnTabPastEnd || !OnTabPastEnd())
            return false;
        // The next step wraps from the old last cell to the first scrolled column of the first new
        // row.
        col = lastCol, row = lastRow; // the search goes on in the new rows
    }
    return false;
}

// Clears the cells of the selection that take text, then tells the owner once.
void TQSStringGrid::ClearSelectedCells() {
    const TQSCellBlock block =
        FModel.Selection.value_or(TQSCellBlock{FModel.Col, FModel.Row, FModel.Col, FModel.Row});
    bool cleared = false;
    for (int row = block.Top; row <= block.Bottom; ++row)
        for (int col = block.Left; col <= block.Right; ++col)
            if (CanEditCell(col, row) && FModel.ColValueType(col) != TQSCellValueType::vtBoolean &&
                !FModel.Cells(col, row).empty()) {
                FModel.SetCells(col, row, "");
                cleared = true;
            }
    viewport()->update();
    // The owner gets the whole block, not only the cells that changed, and only when at least one
    // cell was cleared.
    if (cleared && OnCellsCleared)
        OnCellsCleared(block);
}

bool TQSStringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true; // hints come from the mouse moves, with their own pauses
    return QAbstractScrollArea::viewportEvent(event);
}

void TQSStringGrid::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The page is the number of scrolled rows fully shown, at least one.
    const int page = FullyVisibleScrolledRows();
    // Taken before any move, so the lambda below can tell whether the cell moved.
    const int col = FModel.Col, row = FModel.Row;
    const int lastCol = FModel.ColCount() - 1, lastRow = FModel.RowCount() - 1;
    if (event->matches(QKeySequence::Copy)) {
        // An empty copy leaves the clipboard as it was.
        if (const std::string text = SelectionToStr(); !text.empty())
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        return;
    }
    // A move the grid refuses (at its edge) is swallowed with a beep.
    auto move = [&](int toCol, int toRow, bool extend) {
        MoveCurrent(toCol, toRow, extend);
        // This also beeps when OnSelectCell refused the move.
        if (FModel.Col == col && FModel.Row == row)
            QApplication::beep();
    };
    // Keys that SpreadsheetKey does not take, such as the arrows, fall through to the handling
    // below.
    if (SpreadsheetKeys && SpreadsheetKey(*event))
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Without spreadsheet keys, Escape only closes the editor; putting back the old text is
        // CancelEdit's job.
        CloseEditor();
        return;
    case Qt::Key_Left:
        move(col - 1, row, shift);
        return;
    case Qt::Key_Right:
        move(col + 1, row, shift);
        return;
    case Qt::Key_Up:
        move(col, row - 1, shift);
        return;
    case Qt::Key_Down:
        move(col, row + 1, shift);
        return;
    case Qt::Key_PageUp:
        move(col, row - page, shift);
        return;
    case Qt::Key_PageDown:
        move(col, row + page, shift);
        return;
    case Qt::Key_Home:
        // Home and End call MoveCurrent directly, so they never beep at an edge.
        MoveCurrent(FirstSelectableCol(), ctrl ? FirstSelectableRow() : row, shift);
        return;
    case Qt::Key_End:
        MoveCurrent(lastCol, ctrl ? lastRow : row, shift);
        return;
    case Qt::Key_Tab:
        // Tab wraps to the first scrolled column of the next row, and stops without a beep at the
        // last cell.
        if (col < lastCol)
            MoveCurrent(col + 1, row, false);
        else if (row < lastRow)
            MoveCurrent(FModel.FixedCols(), row + 1, false);
        return;
    case Qt::Key_Backtab:
        if (col > FModel.FixedCols())
            MoveCurrent(col - 1, row, false);
        else if (row > FModel.FixedRows())
            MoveCurrent(lastCol, row - 1, false);
        return;
    case Qt::Key_Space:
        // Space flips only the check box of an enabled boolean cell while editing is on. Otherwise
        // it falls through; StartsEditing rejects spaces, so it reaches the base class.
        if (Options.testFlag(TQSGridOption::qsgoEditing) &&
            FModel.ColValueType(col) == TQSCellValueType::vtBoolean &&
            FModel.CellEnabled(col, row)) {
            FlipCheckBox(col, row);
            return;
        }
        break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OpenEditor();
        return;
    default:
        break;
    }
    if (StartsEditing(*event)) {
        // The typed character goes to the editor, replacing what it shows.
        OpenEditor();
        // OpenEditor may open nothing, for example when the cell takes no input; the key then goes
        // to the base class.
        if (FEditor) {
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QApplication::sendEvent(FEditor, &copy);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TQSStringGrid::SpreadsheetKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        CloseEditor();
        if (!MoveToEditableCell(event.key() == Qt::Key_Tab))
            QApplication::beep();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseEditor();
        // At the last row MoveCurrent clamps the target, so Enter only closes the editor.
        MoveCurrent(FModel.Col, FModel.Row + 1, false);
        return true;
    case Qt::Key_Escape:
        CancelEdit();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // With an editor open these keys are left to normal handling, so they edit text instead of
        // clearing cells.
        if (FEditor)
            return false;
        ClearSelectedCells();
        return true;
    default:
        return false;
    }
}

bool TQSStringGrid::StartsEditing(const QKeyEvent& event) const {
    const QString text = event.text();
    // One printable character that is not a space, with Shift allowed so that capitals start an
    // edit too; Ctrl, Alt and Meta combinations never do.
    return !FEditor && text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

int TQSStringGrid::FullyVisibleScrolledRows() const {
    int count = 0;
    for (int row : FModel.VisibleRows())
        if (row >= FModel.FixedRows() && FModel.RowBottom(row) <= FModel.ClientHeight)
            ++count;
    // The minimum of one means PageUp and PageDown always try to move.
    return std::max(count, 1);
}

} // namespace kam
