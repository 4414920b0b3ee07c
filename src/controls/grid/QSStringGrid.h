#pragma once

#include "GridModel.h"

#include <QAbstractScrollArea>
#include <QFlags>

#include <functional>

class QPainter;

namespace kam {

class TTextSurface;

enum class TQSGridOption : unsigned {
    qsgoFixedVertLine = 1u << 0,
    qsgoFixedHorzLine = 1u << 1,
    qsgoVertLine = 1u << 2,
    qsgoHorzLine = 1u << 3,
    qsgoRangeSelect = 1u << 4,
    qsgoDrawFocusSelected = 1u << 5,
    qsgoRowSizing = 1u << 6,
    qsgoColSizing = 1u << 7,
    qsgoRowMoving = 1u << 8,
    qsgoColMoving = 1u << 9,
    qsgoEditing = 1u << 10,
    qsgoTabs = 1u << 11,
    qsgoRowSelect = 1u << 12,
    qsgoAlwaysShowEditor = 1u << 13,
    qsgoThumbTracking = 1u << 14,
    qsgoCanSelectFixed = 1u << 15,
};
Q_DECLARE_FLAGS(TQSGridOptions, TQSGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TQSGridOptions)

enum TQSGridDrawStateFlag : unsigned {
    qsgdSelected = 1u << 0,
    qsgdFocused = 1u << 1,
    qsgdFixed = 1u << 2,
    qsgdPressed = 1u << 3,
};
using TQSGridDrawState = unsigned;

enum class TQSScrollBars : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

enum class TQSUseHint : std::uint8_t { uhItemsOnly, uhItemsThenControl, uhControl, uhNone };

// The table of every view: a scrolling grid of text cells with fixed titles, typed columns,
// per-cell formats chosen through events, merged titles, check boxes, buttons, in-place editors
// and tab-separated export. Its state and rules live in the model; this widget paints it and
// turns keys and mouse into model changes.
class TQSStringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQSStringGrid(QWidget* parent = nullptr);
    ~TQSStringGrid() override;

    // Changes made through the model show without a call: the grid lays itself out and
    // repaints once control returns to the event loop.
    TQSGridModel& Model() {
        ScheduleLayout();
        return FModel;
    }
    const TQSGridModel& Model() const { return FModel; }

    TQSGridOptions Options = TQSGridOption::qsgoFixedVertLine | TQSGridOption::qsgoFixedHorzLine |
                             TQSGridOption::qsgoVertLine | TQSGridOption::qsgoHorzLine;

    TQSScrollBars ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TQSScrollBars bars);

    // Per-cell hints, then the grid's own hint.
    std::string Hint;
    TQSUseHint UseHint = TQSUseHint::uhItemsThenControl;
    // The hint shown at a client point, with its look and timing; nothing for none.
    std::optional<TQSCustomHint> HintFor(int x, int y) const;
    // Its text; empty for none.
    std::string HintAt(int x, int y) const;

    // Cells and layout changed: recompute scrolling and repaint.
    void LayoutChanged();
    void SetCells(int col, int row, const std::string& text);
    void SetCurrentCell(int col, int row);
    void InvalidateCell(int col, int row);
    void InvalidateCol(int col);
    void InvalidateRow(int row);
    // Sorts through the model, then shows the current cell again.
    void Sort(int sortCol, TQSSortType type, int leftCol = -1, int rightCol = -1, int topRow = -1,
              int bottomRow = -1, const TQSGridModel::GridSortCompare& compare = {});
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    void ExchangeColumns(int col1, int col2);
    void ExchangeRows(int row1, int row2);

    std::string GridToStr(bool visibleOnly, bool transpose = false,
                          const std::vector<int>& excluded = {}) const {
        return FModel.GridToStr(visibleOnly, transpose, excluded);
    }
    void CopyToClipboard(bool visibleOnly, bool transpose = false,
                         const std::vector<int>& excluded = {}, const std::string& head = {},
                         const std::string& foot = {}) const;
    // What a copy takes: the title cell last clicked, else the shown cells of the selected block
    // (or of the current cell), as tab-separated lines.
    std::string SelectionToStr() const;

    // Drawing events: the working format, rectangle, state and text may be changed for the cell.
    using FormatEvent = std::function<void(int col, int row, TQSDrawCellFormat& format, TRect& rect,
                                           TQSGridDrawState& state, std::string& text)>;
    FormatEvent OnGetFixedCellFormat, OnGetInnerCellFormat, OnGetSelectedCellFormat;
    std::function<void(int col, int row, const TRect& rect, TQSGridDrawState state,
                       QPainter& painter, TTextSurface& surface)>
        OnDrawCell;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(int col, int row)> OnAfterSelectCell;
    std::function<void(int col, int row, bool value)> OnSetBoolean;
    std::function<void(int col, int row, bool& canClick)> OnCanButtonClick;
    std::function<void(int col, int row)> OnButtonClick;
    std::function<void(int col, int row, bool& canPress)> OnCanPressRowTitle;
    std::function<void(int col, int row, Qt::CursorShape& cursor)> OnGetButtonCursor;
    std::function<void(int col, int row, Qt::CursorShape& cursor)> OnGetTitleRowCursor;
    // The mouse cursor over any other cell; the grid offers the arrow.
    std::function<void(int col, int row, Qt::CursorShape& cursor)> OnGetCellCursor;
    std::function<void()> OnTopLeftChanged, OnMouseEnter, OnMouseLeave;
    std::function<void(int from, int to)> OnColumnMoved, OnRowMoved;
    std::function<void(int index1, int index2)> OnExchangeColumns, OnExchangeRows;
    std::function<void(int col, int row)> OnPressTitleRow;
    std::function<void(int col, int row, const std::string& value)> OnSetEditText;
    std::function<void(int col, int row, long double value)> OnSetFloat;
    std::function<void(int col, int row, bool& canShow)> OnCanEditShow;
    std::function<void(int col, int row, std::string&value)> OnGetEditText, OnGetEditMask;
    std::function<void(int col, int row, TQSFloatData& data)> OnGetFloatData;
    std::function<void(int col, int row, std::vector<std::string>& list)> OnGetStringList;
    std::function<void(int col, int row, TQSExtStringList& list)> OnGetExtStringList;
    std::function<void(int col, int row, TQSComboBoxFormat& format)> OnGetComboBoxFormat;

    // The in-place editor of the current cell, when one is open.
    QWidget* Editor() const { return FEditor; }
    void OpenEditor();
    void CloseEditor();
    // Closes the editor and puts back what the cell held when the edit began.
    void CancelEdit();
    // The open editor's value is final (a choice from a list): Escape keeps it.
    void CommitEdit();
    // Whether a cell takes input: editing on, the cell enabled, and its owner agreeing.
    bool CanEditCell(int col, int row) const;

    // Keys as in a spreadsheet (with qsgoEditing and qsgoTabs): Tab and Shift+Tab go through
    // the cells that take input, row by row; Ctrl+Tab and Ctrl+Shift+Tab leave the grid; Enter
    // commits and moves down; Escape puts back the cell's text from before the edit; Delete and
    // Backspace clear the selected cells.
    bool SpreadsheetKeys = false;
    // Tab past the last cell that takes input: the owner may add a row, and says whether it did.
    std::function<bool()> OnTabPastEnd;
    // The cells of a block were cleared by a key, as one change.
    std::function<void(const TQSCellBlock& block)> OnCellsCleared;

    // Paints the whole visible grid; used by paintEvent and for pictures of the grid.
    void PaintGrid(QPainter& painter);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct CellPaint {
        int Col = 0, Row = 0;
        TRect Rect;
        TQSGridDrawState State = 0;
        std::string Text;
        TQSCellCaption* Caption = nullptr;
    };
    struct PaintingScope;
    CellPaint PrepareCell(int col, int row);
    TRect CheckBoxOf(const CellPaint& cell) const;
    void ScheduleLayout();
    void UpdateHint(const QPoint& pos, const QPoint& globalPos);
    bool StartsEditing(const QKeyEvent& event) const;
    void PaintGridLines(QPainter& painter, const std::vector<int>& cols,
                        const std::vector<int>& rows);
    void PaintCell(QPainter& painter, TTextSurface& surface, int col, int row);
    void PaintBackAndText(QPainter& painter, TTextSurface& surface, CellPaint& cell);
    void PaintText(QPainter& painter, TTextSurface& surface, const CellPaint& cell,
                   const TRect& area);
    void PaintCheckBox(QPainter& painter, const TRect& box, bool checked, bool enabled);
    QSize CheckGlyphSize() const;
    bool IsPressableCell(int col, int row) const;
    Qt::CursorShape PressableCursor(int col, int row) const;
    void AfterScroll(int oldLeft, int oldTop);
    void Rearrange(void (TQSGridModel::*change)(int, int),
                   const std::function<void(int, int)>& notify, int first, int second);
    void MoveCurrent(int col, int row, bool extend);
    int FullyVisibleScrolledRows() const;
    int FirstSelectableCol() const;
    int FirstSelectableRow() const;
    void ToggleCheckBoxAt(int col, int row, const QPoint& pos);
    void FlipCheckBox(int col, int row);
    void UpdateScrollBars();
    void SyncClientSize();
    bool CanShowEditor() const;
    bool SpreadsheetKey(const QKeyEvent& event);
    bool MoveToEditableCell(bool forward);
    void ClearSelectedCells();
    bool EditorHasFocus() const;

    TQSGridModel FModel;
    TQSScrollBars FScrollBars = TQSScrollBars::ssBoth;
    TQSDrawCellFormat FDrawFormat;
    std::pair<int, int> FAnchor{1, 1};
    std::optional<TQSCellBlock> FClickedTitle; // until the current cell moves
    std::optional<std::pair<int, int>> FPressable;
    bool FSelecting = false;
    struct Sizing {
        bool Columns = true;
        int Index = 0;
        int StartPos = 0;
        int StartSize = 0;
    };
    std::optional<Sizing> SizingAt(const QPoint& pos) const;
    std::optional<Sizing> FSizing;
    // A title being dragged to move its column (or row) elsewhere.
    struct Moving {
        bool Columns = true;
        int From = 0;
    };
    std::optional<Moving> MovingAt(int col, int row) const;
    std::optional<Moving> FMoving;
    QWidget* FEditor = nullptr;
    bool FLayoutPending = false;
    bool FPainting = false;
    std::pair<int, int> FEditorCell{-1, -1};
    std::string FTextBeforeEdit;
};

} // namespace kam
