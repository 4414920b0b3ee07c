#include "QSStringGrid.h"

#include "GridEditors.h"
#include "text/HintWindow.h"
#include "text/QPainterTextSurface.h"
#include "views/CopiedText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <utility>

namespace kam {

TQSStringGrid::TQSStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    FModel.Selection = TQSCellBlock{FModel.Col, FModel.Row, FModel.Col, FModel.Row};
}

TQSStringGrid::~TQSStringGrid() {
    // The editor dies with the viewport, after this object: it must not call back into it.
    if (FEditor)
        QObject::disconnect(FEditor, &QObject::destroyed, this, nullptr);
}

void TQSStringGrid::ScheduleLayout() {
    if (FLayoutPending || FPainting)
        return;
    FLayoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FLayoutPending = false;
            LayoutChanged();
        },
        Qt::QueuedConnection);
}

QSize TQSStringGrid::sizeHint() const {
    return {400, 200};
}

void TQSStringGrid::SyncClientSize() {
    FModel.ClientWidth = viewport()->width();
    FModel.ClientHeight = viewport()->height();
}

void TQSStringGrid::SetScrollBars(TQSScrollBars bars) {
    FScrollBars = bars;
    const bool horz = bars == TQSScrollBars::ssHorizontal || bars == TQSScrollBars::ssBoth;
    const bool vert = bars == TQSScrollBars::ssVertical || bars == TQSScrollBars::ssBoth;
    setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TQSStringGrid::LayoutChanged() {
    // Live scrolling while the thumb is dragged only when asked for.
    const bool tracking = Options.testFlag(TQSGridOption::qsgoThumbTracking);
    verticalScrollBar()->setTracking(tracking);
    horizontalScrollBar()->setTracking(tracking);
    SyncClientSize();
    FModel.SetLeftCol(FModel.LeftCol());
    FModel.SetTopRow(FModel.TopRow());
    UpdateScrollBars();
    viewport()->update();
}

void TQSStringGrid::SetCells(int col, int row, const std::string& text) {
    if (FModel.SetCells(col, row, text))
        InvalidateCell(col, row);
}

void TQSStringGrid::InvalidateCell(int col, int row) {
    const TRect rect = FModel.MergeCellRect(col, row);
    if (rect.Width() > 0)
        viewport()->update(ToQtRect(rect).adjusted(-1, -1, 1, 1));
}

void TQSStringGrid::InvalidateCol(int col) {
    const int right = FModel.ColRight(col);
    if (right >= 0)
        viewport()->update(QRect(right - FModel.ColWidths(col) - 1, 0, FModel.ColWidths(col) + 2,
                                 FModel.ClientHeight));
}

void TQSStringGrid::InvalidateRow(int row) {
    const int bottom = FModel.RowBottom(row);
    if (bottom >= 0)
        viewport()->update(QRect(0, bottom - FModel.RowHeights(row) - 1, FModel.ClientWidth,
                                 FModel.RowHeights(row) + 2));
}

void TQSStringGrid::Sort(int sortCol, TQSSortType type, int leftCol, int rightCol, int topRow,
                         int bottomRow, const TQSGridModel::GridSortCompare& compare) {
    CloseEditor();
    FModel.Sort(sortCol, type, leftCol, rightCol, topRow, bottomRow, compare);
    const int oldLeft = FModel.LeftCol(), oldTop = FModel.TopRow();
    FModel.ScrollIntoView(FModel.Col, FModel.Row);
    AfterScroll(oldLeft, oldTop);
    viewport()->update();
}

void TQSStringGrid::Rearrange(void (TQSGridModel::*change)(int, int),
                              const std::function<void(int, int)>& notify, int first, int second) {
    (FModel.*change)(first, second);
    viewport()->update();
    if (notify)
        notify(first, second);
}

void TQSStringGrid::MoveColumn(int from, int to) {
    Rearrange(&TQSGridModel::MoveColumn, OnColumnMoved, from, to);
}

void TQSStringGrid::MoveRow(int from, int to) {
    Rearrange(&TQSGridModel::MoveRow, OnRowMoved, from, to);
}

void TQSStringGrid::ExchangeColumns(int col1, int col2) {
    Rearrange(&TQSGridModel::ExchangeColumns, OnExchangeColumns, col1, col2);
}

void TQSStringGrid::ExchangeRows(int row1, int row2) {
    Rearrange(&TQSGridModel::ExchangeRows, OnExchangeRows, row1, row2);
}

void TQSStringGrid::AfterScroll(int oldLeft, int oldTop) {
    UpdateScrollBars();
    if ((oldLeft != FModel.LeftCol() || oldTop != FModel.TopRow()) && OnTopLeftChanged)
        OnTopLeftChanged();
}

void TQSStringGrid::UpdateScrollBars() {
    {
        const QSignalBlocker blockV(verticalScrollBar()), blockH(horizontalScrollBar());
        verticalScrollBar()->setRange(0, FModel.MaxTopRow() - FModel.FixedRows());
        verticalScrollBar()->setValue(FModel.TopRow() - FModel.FixedRows());
        verticalScrollBar()->setPageStep(std::max<int>(1, FModel.VisibleRows().size() - 1));
        horizontalScrollBar()->setRange(0, FModel.MaxLeftCol() - FModel.FixedCols());
        horizontalScrollBar()->setValue(FModel.LeftCol() - FModel.FixedCols());
        horizontalScrollBar()->setPageStep(std::max<int>(1, FModel.VisibleCols().size() - 1));
    }
    // The blocked range signals would have shown or hidden the bars; the scroll area does
    // that when it lays its children out.
    QEvent request(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&request);
}

void TQSStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    LayoutChanged();
}

void TQSStringGrid::scrollContentsBy(int, int) {
    const int oldLeft = FModel.LeftCol(), oldTop = FModel.TopRow();
    FModel.SetTopRow(FModel.FixedRows() + verticalScrollBar()->value());
    FModel.SetLeftCol(FModel.FixedCols() + horizontalScrollBar()->value());
    CloseEditor();
    viewport()->update();
    if ((oldLeft != FModel.LeftCol() || oldTop != FModel.TopRow()) && OnTopLeftChanged)
        OnTopLeftChanged();
}

// ---- selection and keyboard ----

void TQSStringGrid::SetCurrentCell(int col, int row) {
    MoveCurrent(col, row, false);
}

void TQSStringGrid::MoveCurrent(int col, int row, bool extend) {
    col = std::clamp(col, FirstSelectableCol(), FModel.ColCount() - 1);
    row = std::clamp(row, FirstSelectableRow(), FModel.RowCount() - 1);
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    if (!canSelect)
        return;
    CloseEditor();
    FClickedTitle.reset();
    FModel.Col = col;
    FModel.Row = row;
    if (!extend || !Options.testFlag(TQSGridOption::qsgoRangeSelect))
        FAnchor = {col, row};
    TQSCellBlock selection{std::min(FAnchor.first, col), std::min(FAnchor.second, row),
                           std::max(FAnchor.first, col), std::max(FAnchor.second, row)};
    if (Options.testFlag(TQSGridOption::qsgoRowSelect)) {
        selection.Left = FModel.FixedCols();
        selection.Right = FModel.ColCount() - 1;
    }
    FModel.Selection = selection;
    SyncClientSize();
    const int oldLeft = FModel.LeftCol(), oldTop = FModel.TopRow();
    FModel.ScrollIntoView(col, row);
    AfterScroll(oldLeft, oldTop);
    viewport()->update();
    if (OnAfterSelectCell)
        OnAfterSelectCell(col, row);
    if (Options.testFlag(TQSGridOption::qsgoAlwaysShowEditor))
        OpenEditor();
}

int TQSStringGrid::FirstSelectableCol() const {
    return Options.testFlag(TQSGridOption::qsgoCanSelectFixed) ? 0 : FModel.FixedCols();
}

int TQSStringGrid::FirstSelectableRow() const {
    return Options.testFlag(TQSGridOption::qsgoCanSelectFixed) ? 0 : FModel.FixedRows();
}

std::string TQSStringGrid::SelectionToStr() const {
    if (FClickedTitle)
        return CopiedText(FModel.MergedText(*FClickedTitle)) + "\r\n";
    return FModel.BlockToStr(
        FModel.Selection.value_or(TQSCellBlock{FModel.Col, FModel.Row, FModel.Col, FModel.Row}));
}

void TQSStringGrid::CopyToClipboard(bool visibleOnly, bool transpose,
                                    const std::vector<int>& excluded, const std::string& head,
                                    const std::string& foot) const {
    std::string text = GridToStr(visibleOnly, transpose, excluded);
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
        const auto [col, row] = FModel.MouseCoord(x, y);
        const TQSCellHint* hint = col >= 0 ? FModel.GetCellHint(col, row) : nullptr;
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
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TQSStringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true; // hints come from the mouse moves, with their own pauses
    return QAbstractScrollArea::viewportEvent(event);
}

void TQSStringGrid::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int page = FullyVisibleScrolledRows();
    const int col = FModel.Col, row = FModel.Row;
    const int lastCol = FModel.ColCount() - 1, lastRow = FModel.RowCount() - 1;
    if (event->matches(QKeySequence::Copy)) {
        if (const std::string text = SelectionToStr(); !text.empty())
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        return;
    }
    // A move the grid refuses (at its edge) is swallowed with a beep.
    auto move = [&](int toCol, int toRow, bool extend) {
        MoveCurrent(toCol, toRow, extend);
        if (FModel.Col == col && FModel.Row == row)
            QApplication::beep();
    };
    switch (event->key()) {
    case Qt::Key_Escape:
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
        MoveCurrent(FirstSelectableCol(), ctrl ? FirstSelectableRow() : row, shift);
        return;
    case Qt::Key_End:
        MoveCurrent(lastCol, ctrl ? lastRow : row, shift);
        return;
    case Qt::Key_Tab:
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
        if (FEditor) {
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QApplication::sendEvent(FEditor, &copy);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TQSStringGrid::StartsEditing(const QKeyEvent& event) const {
    const QString text = event.text();
    return !FEditor && text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

int TQSStringGrid::FullyVisibleScrolledRows() const {
    int count = 0;
    for (int row : FModel.VisibleRows())
        if (row >= FModel.FixedRows() && FModel.RowBottom(row) <= FModel.ClientHeight)
            ++count;
    return std::max(count, 1);
}

// ---- mouse ----

bool TQSStringGrid::IsPressableCell(int col, int row) const {
    if (col < 0 || row < 0)
        return false;
    const bool rowTitle = col < FModel.FixedCols() && row >= FModel.FixedRows();
    if (rowTitle) {
        bool can = FModel.FixedCellsFormat.CanPressRowTitles;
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
    FModel.GetBoolean(col, row, checked);
    FModel.SetBoolean(col, row, !checked);
    if (OnSetBoolean)
        OnSetBoolean(col, row, !checked);
    InvalidateCell(col, row);
}

void TQSStringGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    TQSHintWindow::Instance().Cancel();
    const QPoint pos = event->position().toPoint();
    const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
    if (event->button() != Qt::LeftButton)
        return;
    if ((FSizing = SizingAt(pos)))
        return;
    if (col < 0)
        return;
    if ((FMoving = MovingAt(col, row)))
        return;
    // Pressability is checked again here: a press may come without a move before it.
    if (IsPressableCell(col, row)) {
        FPressable = {col, row};
        FModel.PressedCell = FPressable;
        if (FModel.IsInnerCell(col, row))
            MoveCurrent(col, row, false);
        InvalidateCell(col, row);
        return;
    }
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
    const bool wasCurrent = col == FModel.Col && row == FModel.Row;
    MoveCurrent(col, row, shift);
    FSelecting = Options.testFlag(TQSGridOption::qsgoRangeSelect);
    ToggleCheckBoxAt(col, row, pos);
    if (wasCurrent && !shift)
        OpenEditor(); // a click on the current cell edits it, as in a spreadsheet
}

void TQSStringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
    if (FSizing && (event->buttons() & Qt::LeftButton)) {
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
        viewport()->setCursor(Qt::DragMoveCursor);
        return;
    }
    if (FSelecting && (event->buttons() & Qt::LeftButton)) {
        if (col >= 0 && FModel.IsInnerCell(col, row))
            MoveCurrent(col, row, true);
        return;
    }
    if (event->buttons() != Qt::NoButton)
        return;
    FPressable.reset();
    Qt::CursorShape cursor = Qt::ArrowCursor;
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
        return shape == TQSCursorShape::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
    };
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (FModel.IsInnerCell(col, row)) {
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
    TQSHintWindow::Instance().Cancel();
    if (OnMouseLeave)
        OnMouseLeave();
}

std::optional<TQSStringGrid::Moving> TQSStringGrid::MovingAt(int col, int row) const {
    const bool colTitle = row < FModel.FixedRows() && col >= FModel.FixedCols();
    const bool rowTitle = col < FModel.FixedCols() && row >= FModel.FixedRows();
    if (colTitle && Options.testFlag(TQSGridOption::qsgoColMoving))
        return Moving{true, col};
    if (rowTitle && Options.testFlag(TQSGridOption::qsgoRowMoving) && !IsPressableCell(col, row))
        return Moving{false, row};
    return std::nullopt;
}

std::optional<TQSStringGrid::Sizing> TQSStringGrid::SizingAt(const QPoint& pos) const {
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
    FSelecting = false;
    FSizing.reset();
    if (const auto moving = std::exchange(FMoving, std::nullopt)) {
        const QPoint pos = event->position().toPoint();
        const auto [col, row] = FModel.MouseCoord(pos.x(), pos.y());
        const int to = moving->Columns ? col : row;
        const int first = moving->Columns ? FModel.FixedCols() : FModel.FixedRows();
        if (to >= first && to != moving->From) {
            if (moving->Columns)
                MoveColumn(moving->From, to);
            else
                MoveRow(moving->From, to);
        }
        return;
    }
    if (event->button() != Qt::LeftButton || !FModel.PressedCell)
        return;
    const auto [col, row] = *FModel.PressedCell;
    const bool inner = FModel.IsInnerCell(col, row);
    const TQSGroupCellsFormat& group =
        inner ? static_cast<const TQSGroupCellsFormat&>(FModel.InnerCellsFormat)
              : FModel.FixedCellsFormat;
    auto unpress = [this, col = col, row = row] { // clang 14 cannot capture bindings
        FModel.PressedCell.reset();
        InvalidateCell(col, row);
    };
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
    if (col >= 0 && FModel.IsInnerCell(col, row))
        OpenEditor();
}

void TQSStringGrid::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - steps * 3);
        event->accept();
    }
}

// ---- in-place editing ----

bool TQSStringGrid::CanShowEditor() const {
    const int col = FModel.Col, row = FModel.Row;
    if (!Options.testFlag(TQSGridOption::qsgoEditing) || !FModel.CellEnabled(col, row))
        return false;
    const TQSCellValueType type = FModel.ColValueType(col);
    if (type == TQSCellValueType::vtBoolean || type == TQSCellValueType::vtButton)
        return false;
    bool canShow = true;
    if (OnCanEditShow)
        OnCanEditShow(col, row, canShow);
    return canShow;
}

void TQSStringGrid::OpenEditor() {
    if (FEditor || !CanShowEditor())
        return;
    const int col = FModel.Col, row = FModel.Row;
    FEditor = CreateCellEditor(*this, col, row);
    if (!FEditor)
        return;
    FEditorCell = {col, row};
    FEditor->setGeometry(ToQtRect(FModel.CellRect(col, row)));
    FEditor->show();
    FEditor->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(FEditor))
        line->selectAll();
    // An editor deleted by someone else must not be left behind as the open one.
    connect(FEditor, &QObject::destroyed, this, [this](QObject* editor) {
        if (FEditor == editor) {
            FEditor = nullptr;
            FEditorCell = {-1, -1};
        }
        viewport()->update();
    });
    InvalidateCell(col, row);
}

void TQSStringGrid::CloseEditor() {
    if (!FEditor)
        return;
    const auto [col, row] = FEditorCell;
    const bool hadFocus = FEditor->hasFocus();
    QObject::disconnect(FEditor, &QObject::destroyed, this, nullptr);
    FEditor->hide();
    FEditor->deleteLater();
    FEditor = nullptr;
    FEditorCell = {-1, -1};
    if (hadFocus)
        setFocus();
    InvalidateCell(col, row);
}

} // namespace kam
