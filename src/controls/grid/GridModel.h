#pragma once

#include "GridFormats.h"
#include "common/FloatFormatList.h"
#include "text/Caption.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kam {

enum class TQSCellValueType : std::uint8_t {
    vtString,
    vtStringList,
    vtBoolean,
    vtFloat,
    vtButton,
    vtExtStringList
};
enum class TQSSortType : std::uint8_t { stAscending, stDescending };
enum class TQSSaveCells : std::uint8_t { scNone, scFixedOnly, scAll };
enum class TQSToggleCheckType : std::uint8_t { ctCheckRectOnly, ctWholeCell };

// Index errors of the grid all carry the same message.
class EGridIndexError : public std::out_of_range {
public:
    EGridIndexError() : std::out_of_range("Grid index out of range") {}
};

// Limits and display formats of a float column.
struct TQSFloatData {
    long double MinValue = -1e300L;
    long double MaxValue = 1e300L;
    long double DefaultValue = 0;
    bool MinEnabled = false;
    bool MaxEnabled = false;
    bool ShowUnAssignedValues = false;
    bool EmptyIsDefault = false; // the editor reads an empty text as DefaultValue
    TQSFloatFormatList FormatList;

    TQSFloatData() = default;
    TQSFloatData(const TQSFloatData& other) { *this = other; }
    TQSFloatData& operator=(const TQSFloatData& other);
};

struct TQSExtStringItem {
    std::string Text;
    std::string Value;
    std::string Hint;
    std::shared_ptr<TQSCaption> Caption; // shown in place of the text when present
};
using TQSExtStringList = std::vector<TQSExtStringItem>;

struct TQSCellCaption : TQSCaption {
    int FCol = 0, FRow = 0;
};
struct TQSCellHint : TQSCustomHint {};

// The per-cell extras, created on demand.
struct TQSCellObject {
    std::any FExtObject;
    std::optional<bool> FBoolObject;
    std::unique_ptr<TQSCellCaption> FCellCaption;
    std::unique_ptr<TQSCellHint> FHint;
    bool IsEmpty() const {
        return !FExtObject.has_value() && !FBoolObject && !FCellCaption && !FHint;
    }
};

// A block of cells, inclusive bounds.
struct TQSCellBlock {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    bool IsSingle() const { return Left == Right && Top == Bottom; }
    friend bool operator==(const TQSCellBlock&, const TQSCellBlock&) = default;
};

class TQSGridModel;

// One row or one column as a list of texts bound to the grid: reading and writing go to the
// cells; adding fills the first empty cell, inserting and deleting shift the texts within the
// grid's width (or height), clearing empties every cell.
class TQSGridStrings {
public:
    TQSGridStrings(TQSGridModel& grid, bool isRow, int index)
        : FGrid(grid), FIsRow(isRow), FIndex(index) {}
    int Count() const;
    std::string operator[](int i) const;
    void Set(int i, const std::string& text);
    int Add(const std::string& text); // index used, -1 when no cell is empty
    void Insert(int i, const std::string& text);
    void Delete(int i);
    void Clear();
    std::vector<std::string> ToVector() const;

private:
    const std::string& Stored(int i) const;
    TQSGridModel& FGrid;
    bool FIsRow;
    int FIndex;
};

// Merging of title cells: a span per fixed column (rows) and per fixed row (columns).
class TQSMergeCells {
public:
    explicit TQSMergeCells(const TQSGridModel& grid) : FGrid(grid) {}
    int FixedCols(int col) const;
    void SetFixedCols(int col, int span);
    int FixedRows(int row) const;
    void SetFixedRows(int row, int span);

    bool MergeCellStrings = true;
    bool UseLineBreakForMergedRows = false;
    bool UseSpaceForMergedCols = false;

private:
    const TQSGridModel& FGrid;
    std::vector<std::uint8_t> FColSpans, FRowSpans;
};

// Proportional column widths: a weight per column; 0 keeps the column's own pixel width.
class TQSAutoScaleColData {
public:
    explicit TQSAutoScaleColData(const TQSGridModel& grid) : FGrid(grid) {}
    bool Enabled = false;
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int weight) { FDefaultColWidth = std::max(1, weight); }
    int ColWidths(int col) const;
    void SetColWidths(int col, int weight);

private:
    const TQSGridModel& FGrid;
    int FDefaultColWidth = 10;
    std::vector<std::optional<int>> FWeights;
};

struct TQSConvertToStrBoolOptions {
    bool UseSubstStr = true;
    std::string SubstStrForFalse;
    std::string SubstStrForTrue;
    std::string DelimBetweenSubstAndCell;
};

struct TQSConvertToStrOptions {
    bool UseSubstStrForBoolean = true;
    std::string SubstStrForFalseBoolean;
    std::string SubstStrForTrueBoolean;
    std::string DelimBetweenBooleanSubstAndCell;
    bool UseTabInsteadOf_CR_LF = false;
};

// Which format of its group a cell is drawn with.
enum class TQSFormatChoice : std::uint8_t { Normal, Selected, Disabled, Pressed, SelectedCell };

// Where a check box goes in a cell: inside the rectangle less margins (and less a pixel all
// round unless the style is normal), aligned vertically, at the left with text, centred
// without; clipped to the cell. Empty when the margins leave no room.
TRect CheckBoxRect(const TRect& cell, const TQSMargins& margins, TQSCellStyle style,
                   TQSVertAlignment align, int glyphWidth, int glyphHeight, bool hasText);
// The area left for the text once the style's frame is drawn.
TRect StyledInnerRect(const TRect& cell, TQSCellStyle style);

struct TQSCellLook {
    TQSFormatChoice Choice = TQSFormatChoice::Normal;
    bool Sunken = false;
};

// Everything a string grid knows apart from its window: the sparse cell store, column types and
// their records, enabled columns and rows, merged titles, format choice, automatic widths,
// sorting and text export. The widget paints and handles input through it.
class TQSGridModel {
public:
    TQSGridModel();
    ~TQSGridModel();

    // Layout.
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return FFixedCols; }
    int FixedRows() const { return FFixedRows; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    int DefaultColWidth = 64;
    int DefaultRowHeight = 20;
    int GridLineWidth = 1;
    // Own pixel widths and heights (default unless set).
    int ColWidthOwn(int col) const;
    void SetColWidth(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeight(int row, int height);
    // The width a column is drawn with: its own, or its share under automatic widths.
    int ColWidths(int col) const;
    // A shown column or row with its grid line; a hidden one (size 0) takes no room at all.
    int WithLine(int size) const { return size > 0 ? size + GridLineWidth : 0; }
    int ColExtent(int col) const { return WithLine(ColWidths(col)); }
    int RowExtent(int row) const { return WithLine(RowHeights(row)); }
    int ClientWidth = 0;
    int ClientHeight = 0;

    // Scrolling: the first scrolled column and row shown after the fixed ones.
    int LeftCol() const { return FLeftCol; }
    int TopRow() const { return FTopRow; }
    void SetLeftCol(int col);
    void SetTopRow(int row);
    int MaxLeftCol() const;
    int MaxTopRow() const;
    // Visible columns and rows in drawing order: fixed ones, then the scrolled ones that fit.
    std::vector<int> VisibleCols() const;
    std::vector<int> VisibleRows() const;
    // The cell's rectangle in client coordinates, without its grid lines; empty when hidden.
    TRect CellRect(int col, int row) const;
    // The right edge of a shown column and the bottom edge of a shown row; -1 when hidden.
    int ColRight(int col) const;
    int RowBottom(int row) const;
    // The rectangle of the whole merged block the cell belongs to.
    TRect MergeCellRect(int col, int row) const;
    // The cell under a client point; (-1, -1) outside the cells.
    std::pair<int, int> MouseCoord(int x, int y) const;
    // The column whose right edge (or row whose bottom edge) lies within `tolerance` pixels of
    // a point in the title area; -1 elsewhere. Used for sizing with the mouse.
    int ColSizingEdgeAt(int x, int y, int tolerance = 3) const;
    int RowSizingEdgeAt(int x, int y, int tolerance = 3) const;
    // Brings a cell into the scrolled area.
    void ScrollIntoView(int col, int row);

    // Cells.
    std::string Cells(int col, int row) const;
    // The text a cell shows when it is shown as stored (or the default text); nullptr for a
    // number cell, whose text is formatted.
    const std::string* PlainText(int col, int row) const;
    const std::string& StoredText(int col, int row) const;
    // False when the cell already showed that text.
    bool SetCells(int col, int row, const std::string& text);
    std::string DrawnText(int col, int row) const;
    TQSGridStrings Rows(int row) {
        CheckRow(row);
        return {*this, true, row};
    }
    TQSGridStrings Cols(int col) {
        CheckCol(col);
        return {*this, false, col};
    }
    std::any Objects(int col, int row) const;
    void SetObjects(int col, int row, std::any object);
    bool IsRowAllocated(int row) const;

    TQSCellCaption& CreateCellCaption(int col, int row);
    TQSCellCaption* GetCellCaption(int col, int row) const;
    void FreeCellCaption(int col, int row);
    void ClearCellCaption(int col, int row); // empties it, keeps the object
    TQSCellHint& CreateCellHint(int col, int row);
    TQSCellHint* GetCellHint(int col, int row) const;
    void FreeCellHint(int col, int row);
    void ClearCellHint(int col, int row);

    // Column types and records.
    TQSCellValueType ColValueType(int col) const;
    void SetColValueType(int col, TQSCellValueType type);
    bool ColEnabled(int col) const;
    void SetColEnabled(int col, bool enabled);
    bool RowEnabled(int row) const;
    void SetRowEnabled(int row, bool enabled);
    bool CellEnabled(int col, int row) const { return ColEnabled(col) && RowEnabled(row); }
    bool IsInnerCell(int col, int row) const { return col >= FFixedCols && row >= FFixedRows; }
    std::string DefaultStringValue;
    bool DefaultBooleanValue = false;

    bool GetBoolean(int col, int row, bool& value) const;
    bool SetBoolean(int col, int row, bool value);
    bool GetFloat(int col, int row, long double& value) const;
    bool SetFloat(int col, int row, long double value);
    bool GetFloatColData(int col, TQSFloatData& data) const;
    bool SetFloatColData(int col, const TQSFloatData& data);
    bool SetFloatColDefaultFormat(int col, const std::string& format);
    bool FloatColFormatListAddValue(int col, double threshold, const std::string& format);
    bool FloatColFormatListDeleteValue(int col, double threshold);
    bool FloatColClearFormatList(int col);
    bool GetFloatColFormat(int col, double value, std::string& format) const;
    bool GetStringList(int col, std::vector<std::string>& list) const;
    bool SetStringList(int col, const std::vector<std::string>& list);
    bool GetExtStringList(int col, TQSExtStringList& list) const;
    bool SetExtStringList(int col, const TQSExtStringList& list);

    // Merged titles.
    TQSMergeCells MergeCells{*this};
    std::function<void(int col, int row, TQSCellBlock& block)> OnGetFixedMergedCells;
    TQSCellBlock MergeCellColRow(int col, int row) const;
    std::string MergedText(const TQSCellBlock& block) const;
    bool MergedBlockIsMultiLine(const TQSCellBlock& block) const;

    // Formats and the choice among them.
    TQSFixedCellsFormat FixedCellsFormat;
    TQSInnerCellsFormat InnerCellsFormat;
    TQSCellFormat SelectedCellFormat = TQSCellFormat::MakeSelected(ClNavy);
    int Col = 1, Row = 1;                  // current cell
    std::optional<TQSCellBlock> Selection; // inner selection, when ranges are selected
    std::optional<std::pair<int, int>> PressedCell;
    TQSCellLook ChooseFixedLook(const TQSCellBlock& block) const;
    TQSCellLook ChooseInnerLook(int col, int row) const;
    const TQSCellFormat& FormatFor(bool fixed, TQSCellLook look) const;

    TQSAutoScaleColData AutoScaleColData{*this};

    // Sorting: a missing range is every column and every inner row.
    using GridSortCompare =
        std::function<int(const TQSGridModel&, int sortCol, int row1, int row2)>;
    void Sort(int sortCol, TQSSortType type, int leftCol = -1, int rightCol = -1, int topRow = -1,
              int bottomRow = -1, const GridSortCompare& compare = {});
    std::function<void(int sortCol)> OnAfterSort;
    // The locale's case-sensitive comparison; replaceable for tests.
    std::function<int(const std::string&, const std::string&)> CompareText;

    // Text export.
    TQSConvertToStrOptions ConvertToStrOptions;
    std::function<void(int col, TQSConvertToStrBoolOptions& options)> OnGetConvertToStrBoolOptions;
    std::function<void(int row, bool& include)> OnConvertRowToStr;
    std::function<void(int col, bool& include)> OnConvertColToStr;
    std::string GridToStr(bool visibleOnly, bool transpose = false,
                          const std::vector<int>& excluded = {}) const;
    // The shown cells of a block as tab-separated lines; hidden columns and rows are left out.
    std::string BlockToStr(const TQSCellBlock& block) const;

    TQSToggleCheckType ToggleCheckType = TQSToggleCheckType::ctCheckRectOnly;
    TQSSaveCells SaveCells = TQSSaveCells::scNone;
    TQSSaveCells SaveHints = TQSSaveCells::scNone;

    void ExchangeRows(int row1, int row2);
    void ExchangeColumns(int col1, int col2);
    // Moving takes a row or column out and puts it back at the other index.
    void MoveRow(int from, int to);
    void MoveColumn(int from, int to);
    void DeleteRow(int row);
    void DeleteColumn(int col);
    // -1 when no column or row of the scrolled area is enabled.
    int FindFirstEnabledCol() const;
    int FindLastEnabledCol() const;
    int FindFirstEnabledRow() const;
    int FindLastEnabledRow() const;
    // Takes over another grid's layout, column records, formats and cells.
    void AssignGrid(const TQSGridModel& other);

private:
    struct Cell {
        std::string Text;
        std::unique_ptr<TQSCellObject> Object;
    };
    using RowCells = std::vector<Cell>;
    struct ColumnRecord {
        TQSCellValueType Type = TQSCellValueType::vtString;
        bool Enabled = true;
        std::unique_ptr<TQSFloatData> Float;
        std::unique_ptr<std::vector<std::string>> Strings;
        std::unique_ptr<TQSExtStringList> ExtStrings;
    };

    void CheckCol(int col) const;
    void CheckRow(int row) const;
    void KeepSelectionWithCurrent();
    const Cell* FindCell(int col, int row) const;
    Cell& WritableCell(int col, int row);
    TQSCellObject* FindObject(int col, int row) const;
    TQSCellObject& WritableObject(int col, int row);
    void DropObjectIfEmpty(int col, int row);
    const TQSFloatData* FloatRecord(int col) const;
    TQSFloatData* FloatRecord(int col);
    std::string FloatDisplay(int col, long double value) const;
    long double FloatValueOf(int col, int row) const;
    int CompareRows(int sortCol, int row1, int row2) const;
    std::string ExportCell(int col, int row, const TQSConvertToStrBoolOptions* subst) const;
    // The text a plain cell exports: its stored text, or the default text when it has none.
    // Inline: the export asks it for every cell.
    const std::string& StoredOrDefault(const RowCells* cells, int col) const {
        if (cells && col < static_cast<int>(cells->size()) && !(*cells)[col].Text.empty())
            return (*cells)[col].Text;
        return DefaultStringValue;
    }
    std::vector<int> ExportCols(bool visibleOnly, const std::vector<int>& excluded) const;
    std::vector<int> ExportRows(bool visibleOnly, const std::vector<int>& excluded) const;
    // About the bytes the export of these cells takes (stored texts; formats and substitutes
    // aside), so that the text is built without growing.
    std::size_t ExportSizeHint(const std::vector<int>& cols, const std::vector<int>& rows) const;
    std::vector<std::optional<TQSConvertToStrBoolOptions>>
    BoolOptionsFor(const std::vector<int>& cols) const;

    int EdgeOf(int index, int fixedCount, int first, int (TQSGridModel::*size)(int) const,
               bool& visible) const;

    int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
    int FLeftCol = 1, FTopRow = 1;
    std::vector<std::unique_ptr<RowCells>> FRows; // a missing row reads as empty
    std::vector<ColumnRecord> FColumns;
    std::vector<bool> FRowEnabled;
    std::vector<std::optional<int>> FColWidths, FRowHeights;
};

} // namespace kam
