/*
 * Stores cell texts and per-cell extras sparsely and moves them with rows and columns. Rows are
 * allocated only when written; a row's cell vector may be shorter than the grid. Missing rows and
 * cells read as empty text through FindCell. Writes go through WritableCell, which checks the
 * indices and allocates as needed. Extras live in a TQSCellObject made by WritableObject;
 * DropObjectIfEmpty frees it once its last part is gone. Moves and deletions shift row pointers
 * and column slots, carrying sizes and records with them.
 */
#include "GridModel.h"

#include <algorithm>

// The cells: texts, objects, captions and hints, and moving rows and columns with them.
namespace kam {
namespace {

// Lets StoredText return a reference for cells that were never allocated.
const std::string EmptyText;

} // namespace

// ---- cell store ----

const TQSGridModel::Cell* TQSGridModel::FindCell(int col, int row) const {
    // Out-of-range or unallocated positions give nullptr rather than throwing, so readers can
    // probe freely.
    if (row < 0 || row >= FRowCount || col < 0 || !FRows[row])
        return nullptr;
    const RowCells& cells = *FRows[row];
    return col < static_cast<int>(cells.size()) ? &cells[col] : nullptr;
}

TQSGridModel::Cell& TQSGridModel::WritableCell(int col, int row) {
    CheckCol(col);
    CheckRow(row);
    auto& slot = FRows[row];
    if (!slot)
        slot = std::make_unique<RowCells>();
    // The row grows only as far as the written column, which keeps rows no longer than needed.
    if (col >= static_cast<int>(slot->size()))
        slot->resize(col + 1);
    return (*slot)[col];
}

bool TQSGridModel::IsRowAllocated(int row) const {
    CheckRow(row);
    return FRows[row] != nullptr;
}

const std::string& TQSGridModel::StoredText(int col, int row) const {
    const Cell* cell = FindCell(col, row);
    return cell ? cell->Text : EmptyText;
}

const std::string* TQSGridModel::PlainText(int col, int row) const {
    // Inner cells of float columns show formatted numbers, so they have no plain text. Fixed cells
    // of such columns stay plain.
    if (IsInnerCell(col, row) && col < FColCount && ColValueType(col) == TQSCellValueType::vtFloat)
        return nullptr;
    const std::string& stored = StoredText(col, row);
    return stored.empty() ? &DefaultStringValue : &stored;
}

std::string TQSGridModel::Cells(int col, int row) const {
    if (const std::string* plain = PlainText(col, row))
        return *plain;
    return FloatDisplay(col, FloatValueOf(col, row));
}

std::string TQSGridModel::DrawnText(int col, int row) const {
    // An inner float cell with no stored value draws blank unless its column record asks for
    // unassigned values to be shown.
    if (IsInnerCell(col, row) && ColValueType(col) == TQSCellValueType::vtFloat &&
        StoredText(col, row).empty()) {
        const TQSFloatData* data = FloatRecord(col);
        if (data && !data->ShowUnAssignedValues)
            return {};
    }
    return Cells(col, row);
}

bool TQSGridModel::SetCells(int col, int row, const std::string& text) {
    CheckCol(col);
    CheckRow(row);
    // The check is against the shown text. With DefaultStringValue "x", writing "x" to an empty
    // cell changes nothing and stores nothing.
    if (Cells(col, row) == text)
        return false;
    if (text.empty() && !FindCell(col, row))
        return false; // an empty slot stays unallocated
    Cell& cell = WritableCell(col, row);
    cell.Text = text;
    // New text discards the cell's caption, and with it the object when nothing else is left in
    // it.
    if (cell.Object) {
        cell.Object->FCellCaption.reset();
        DropObjectIfEmpty(col, row);
    }
    return true;
}

TQSCellObject* TQSGridModel::FindObject(int col, int row) const {
    const Cell* cell = FindCell(col, row);
    return cell ? cell->Object.get() : nullptr;
}

TQSCellObject& TQSGridModel::WritableObject(int col, int row) {
    Cell& cell = WritableCell(col, row);
    if (!cell.Object)
        cell.Object = std::make_unique<TQSCellObject>();
    return *cell.Object;
}

void TQSGridModel::DropObjectIfEmpty(int col, int row) {
    // Silently ignores unallocated positions, so callers may use it after any change.
    if (row < FRowCount && FRows[row] && col < static_cast<int>(FRows[row]->size())) {
        auto& object = (*FRows[row])[col].Object;
        if (object && object->IsEmpty())
            object.reset();
    }
}

std::any TQSGridModel::Objects(int col, int row) const {
    const TQSCellObject* object = FindObject(col, row);
    return object ? object->FExtObject : std::any();
}

void TQSGridModel::SetObjects(int col, int row, std::any object) {
    // Clearing the object of a cell that has none does not allocate the cell.
    if (!object.has_value() && !FindObject(col, row))
        return;
    WritableObject(col, row).FExtObject = std::move(object);
    DropObjectIfEmpty(col, row);
}

TQSCellCaption& TQSGridModel::CreateCellCaption(int col, int row) {
    auto& caption = WritableObject(col, row).FCellCaption;
    // The caption records its position once, when it is created.
    if (!caption) {
        caption = std::make_unique<TQSCellCaption>();
        caption->FCol = col;
        caption->FRow = row;
    }
    return *caption;
}

TQSCellCaption* TQSGridModel::GetCellCaption(int col, int row) const {
    const TQSCellObject* object = FindObject(col, row);
    return object ? object->FCellCaption.get() : nullptr;
}

void TQSGridModel::FreeCellCaption(int col, int row) {
    if (TQSCellObject* object = FindObject(col, row)) {
        object->FCellCaption.reset();
        DropObjectIfEmpty(col, row);
    }
}

// Only the caption's contents are emptied; the caption object stays attached to the cell.
void TQSGridModel::ClearCellCaption(int col, int row) {
    if (TQSCellCaption* caption = GetCellCaption(col, row)) {
        caption->Text.clear();
        caption->CaptionFormat.clear();
    }
}

void TQSGridModel::ClearCellHint(int col, int row) {
    if (TQSCellHint* hint = GetCellHint(col, row))
        hint->Text.clear();
}

TQSCellHint& TQSGridModel::CreateCellHint(int col, int row) {
    auto& hint = WritableObject(col, row).FHint;
    if (!hint)
        hint = std::make_unique<TQSCellHint>();
    return *hint;
}

TQSCellHint* TQSGridModel::GetCellHint(int col, int row) const {
    const TQSCellObject* object = FindObject(col, row);
    return object ? object->FHint.get() : nullptr;
}

void TQSGridModel::FreeCellHint(int col, int row) {
    if (TQSCellObject* object = FindObject(col, row)) {
        object->FHint.reset();
        DropObjectIfEmpty(col, row);
    }
}

void TQSGridModel::ExchangeRows(int row1, int row2) {
    CheckRow(row1);
    CheckRow(row2);
    // Only the cell rows trade places; row heights and enabled flags stay at their indices, unlike
    // MoveRow.
    std::swap(FRows[row1], FRows[row2]);
}

void TQSGridModel::ExchangeColumns(int col1, int col2) {
    CheckCol(col1);
    CheckCol(col2);
    // Each allocated row is first grown to hold both columns so that the swap stays in range;
    // unallocated rows have nothing to swap.
    const int needed = std::max(col1, col2) + 1;
    for (auto& row : FRows) {
        if (!row)
            continue;
        if (static_cast<int>(row->size()) < needed)
            row->resize(needed);
        std::swap((*row)[col1], (*row)[col2]);
    }
}

void TQSGridModel::MoveRow(int from, int to) {
    CheckRow(from);
    CheckRow(to);
    const int step = from < to ? 1 : -1;
    // Moves one step at a time. Moving row 2 to 5 shifts rows 3, 4 and 5 up by one and puts the
    // old row 2 at 5, taking its height and enabled flag with it.
    for (int row = from; row != to; row += step) {
        std::swap(FRows[row], FRows[row + step]);
        std::swap(FRowHeights[row], FRowHeights[row + step]);
        // vector<bool> hands out proxies, so its static swap is needed to exchange two flags.
        std::vector<bool>::swap(FRowEnabled[row], FRowEnabled[row + step]);
    }
}

void TQSGridModel::MoveColumn(int from, int to) {
    CheckCol(from);
    CheckCol(to);
    const int step = from < to ? 1 : -1;
    for (int col = from; col != to; col += step) {
        // Cells move through ExchangeColumns; the column record and width are swapped alongside
        // them.
        ExchangeColumns(col, col + step);
        std::swap(FColumns[col], FColumns[col + step]);
        std::swap(FColWidths[col], FColWidths[col + step]);
    }
}

void TQSGridModel::DeleteRow(int row) {
    // The row is carried to the end, its cells freed, and then the count shrinks by one.
    MoveRow(row, FRowCount - 1);
    FRows.back().reset();
    SetRowCount(FRowCount - 1);
}

void TQSGridModel::DeleteColumn(int col) {
    MoveColumn(col, FColCount - 1);
    // The column's record is reset before it is dropped, so any type data it held is released.
    FColumns.back() = ColumnRecord();
    SetColCount(FColCount - 1);
}

int TQSGridModel::FindFirstEnabledCol() const {
    // Only the scrollable area is searched; fixed columns are never returned.
    for (int col = FFixedCols; col < FColCount; ++col)
        if (FColumns[col].Enabled)
            return col;
    return -1;
}

int TQSGridModel::FindLastEnabledCol() const {
    for (int col = FColCount - 1; col >= FFixedCols; --col)
        if (FColumns[col].Enabled)
            return col;
    return -1;
}

int TQSGridModel::FindFirstEnabledRow() const {
    for (int row = FFixedRows; row < FRowCount; ++row)
        if (FRowEnabled[row])
            return row;
    return -1;
}

int TQSGridModel::FindLastEnabledRow() const {
    for (int row = FRowCount - 1; row >= FFixedRows; --row)
        if (FRowEnabled[row])
            return row;
    return -1;
}

void TQSGridModel::AssignGrid(const TQSGridModel& other) {
    if (&other == this)
        return;
    // Zeroing the fixed counts first keeps the count setters from clamping against this grid's old
    // layout before the other grid's values are copied.
    FFixedCols = FFixedRows = 0;
    SetColCount(other.FColCount);
    SetRowCount(other.FRowCount);
    FFixedCols = other.FFixedCols;
    FFixedRows = other.FFixedRows;
    // The scroll origin is copied as it stands, without clamping.
    FLeftCol = other.FLeftCol;
    FTopRow = other.FTopRow;
    DefaultColWidth = other.DefaultColWidth;
    DefaultRowHeight = other.DefaultRowHeight;
    GridLineWidth = other.GridLineWidth;
    FColWidths = other.FColWidths;
    FRowHeights = other.FRowHeights;
    FRowEnabled = other.FRowEnabled;
    for (int col = 0; col < FColCount; ++col) {
        ColumnRecord& mine = FColumns[col];
        const ColumnRecord& theirs = other.FColumns[col];
        // Each record is rebuilt from scratch, and its type is set through SetColValueType before
        // the other grid's lists and float data are copied into it.
        mine = ColumnRecord();
        SetColValueType(col, theirs.Type);
        mine.Enabled = theirs.Enabled;
        if (theirs.Float)
            *mine.Float = *theirs.Float;
        if (theirs.Strings)
            *mine.Strings = *theirs.Strings;
        if (theirs.ExtStrings)
            *mine.ExtStrings = *theirs.ExtStrings;
    }
    DefaultStringValue = other.DefaultStringValue;
    DefaultBooleanValue = other.DefaultBooleanValue;
    FixedCellsFormat = other.FixedCellsFormat;
    InnerCellsFormat = other.InnerCellsFormat;
    SelectedCellFormat = other.SelectedCellFormat;
    ConvertToStrOptions = other.ConvertToStrOptions;
    // Every row is cleared first, so rows the other grid never allocated end up unallocated here
    // too.
    for (int row = 0; row < FRowCount; ++row) {
        FRows[row].reset();
        if (!other.FRows[row])
            continue;
        for (int col = 0; col < static_cast<int>(other.FRows[row]->size()); ++col) {
            const Cell& source = (*other.FRows[row])[col];
            // Only non-empty texts are written, which keeps unfilled cells of allocated rows from
            // forcing allocation.
            if (!source.Text.empty())
                WritableCell(col, row).Text = source.Text;
            if (!source.Object)
                continue;
            TQSCellObject& object = WritableObject(col, row);
            object.FExtObject = source.Object->FExtObject;
            object.FBoolObject = source.Object->FBoolObject;
            // The caption and hint are copied into new objects of their own, not shared with the
            // other grid.
            if (source.Object->FCellCaption)
                object.FCellCaption =
                    std::make_unique<TQSCellCaption>(*source.Object->FCellCaption);
            if (source.Object->FHint)
                object.FHint = std::make_unique<TQSCellHint>(*source.Object->FHint);
        }
    }
}

} // namespace kam
