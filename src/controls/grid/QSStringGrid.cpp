#include "QSStringGrid.h"

#include "GridEditors.h"
#include "text/QPainterTextSurface.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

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

// ---- in-place editing ----

bool TQSStringGrid::CanEditCell(int col, int row) const {
    if (!Options.testFlag(TQSGridOption::qsgoEditing) || !FModel.IsInnerCell(col, row) ||
        col >= FModel.ColCount() || row >= FModel.RowCount() || !FModel.CellEnabled(col, row))
        return false;
    if (FModel.ColValueType(col) == TQSCellValueType::vtButton)
        return false;
    bool canShow = true;
    if (OnCanEditShow)
        OnCanEditShow(col, row, canShow);
    return canShow;
}

bool TQSStringGrid::CanShowEditor() const {
    return FModel.ColValueType(FModel.Col) != TQSCellValueType::vtBoolean &&
           CanEditCell(FModel.Col, FModel.Row);
}

void TQSStringGrid::OpenEditor() {
    if (FEditor || !CanShowEditor())
        return;
    const int col = FModel.Col, row = FModel.Row;
    FEditor = CreateCellEditor(*this, col, row);
    if (!FEditor)
        return;
    FEditorCell = {col, row};
    FTextBeforeEdit = FModel.Cells(col, row);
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

// The focus may sit in the editor's own popup, a window of its own.
bool TQSStringGrid::EditorHasFocus() const {
    for (const QWidget* widget = QApplication::focusWidget(); widget;
         widget = widget->parentWidget())
        if (widget == FEditor)
            return true;
    return false;
}

void TQSStringGrid::CommitEdit() {
    if (FEditor)
        FTextBeforeEdit = FModel.Cells(FEditorCell.first, FEditorCell.second);
}

// The owner hears of the restored text while the editor is still open: to it, the edit and
// its cancelling are one.
void TQSStringGrid::CancelEdit() {
    if (!FEditor)
        return;
    const auto [col, row] = FEditorCell;
    if (FModel.Cells(col, row) != FTextBeforeEdit) {
        FModel.SetCells(col, row, FTextBeforeEdit);
        if (OnSetEditText)
            OnSetEditText(col, row, FTextBeforeEdit);
    }
    CloseEditor();
}

void TQSStringGrid::CloseEditor() {
    if (!FEditor)
        return;
    const auto [col, row] = FEditorCell;
    // The focus comes back first: hiding a focused widget would pass the focus on to the
    // next widget of the window.
    if (EditorHasFocus())
        setFocus();
    QObject::disconnect(FEditor, &QObject::destroyed, this, nullptr);
    FEditor->hide();
    FEditor->deleteLater();
    FEditor = nullptr;
    FEditorCell = {-1, -1};
    InvalidateCell(col, row);
}

} // namespace kam
