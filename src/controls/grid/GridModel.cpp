#include "GridModel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kam {

namespace {

const std::string EmptyText;

// The user's language decides the order of texts; without one (the C locale) English does, so
// that letters sort as a reader expects rather than by their codes.
int LocaleCompare(const std::string& a, const std::string& b) {
    static const QCollator collator = [] {
        const QLocale locale =
            QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator.compare(QString::fromStdString(a), QString::fromStdString(b));
}

template <typename T> void ResizeSlots(std::vector<T>& entries, int count) {
    entries.resize(static_cast<std::size_t>(std::max(count, 0)));
}

} // namespace

// ---- rows and columns as lists ----

int TQSGridStrings::Count() const {
    return FIsRow ? FGrid.ColCount() : FGrid.RowCount();
}

std::string TQSGridStrings::operator[](int i) const {
    return FIsRow ? FGrid.Cells(i, FIndex) : FGrid.Cells(FIndex, i);
}

const std::string& TQSGridStrings::Stored(int i) const {
    return FIsRow ? FGrid.StoredText(i, FIndex) : FGrid.StoredText(FIndex, i);
}

void TQSGridStrings::Set(int i, const std::string& text) {
    if (FIsRow)
        FGrid.SetCells(i, FIndex, text);
    else
        FGrid.SetCells(FIndex, i, text);
}

int TQSGridStrings::Add(const std::string& text) {
    for (int i = 0; i < Count(); ++i) {
        if (Stored(i).empty()) {
            Set(i, text);
            return i;
        }
    }
    return -1;
}

void TQSGridStrings::Insert(int i, const std::string& text) {
    if (i < 0 || i >= Count())
        throw EGridIndexError();
    // Copies: writing a cell may move the stored texts.
    for (int k = Count() - 1; k > i; --k)
        Set(k, std::string(Stored(k - 1)));
    Set(i, text);
}

void TQSGridStrings::Delete(int i) {
    if (i < 0 || i >= Count())
        throw EGridIndexError();
    for (int k = i; k + 1 < Count(); ++k)
        Set(k, std::string(Stored(k + 1)));
    Set(Count() - 1, {});
}

void TQSGridStrings::Clear() {
    for (int i = 0; i < Count(); ++i)
        Set(i, {});
}

std::vector<std::string> TQSGridStrings::ToVector() const {
    std::vector<std::string> texts;
    for (int i = 0; i < Count(); ++i)
        texts.push_back((*this)[i]);
    return texts;
}

// ---- merged titles and automatic widths ----

namespace {

// A span per index, 1 for an index never set; 0 is stored as 1.
int SpanOf(const std::vector<std::uint8_t>& spans, int index, int count) {
    if (index < 0 || index >= count)
        throw EGridIndexError();
    return index < static_cast<int>(spans.size()) ? spans[index] : 1;
}

void SetSpanOf(std::vector<std::uint8_t>& spans, int index, int count, int span) {
    if (index < 0 || index >= count)
        throw EGridIndexError();
    if (index >= static_cast<int>(spans.size()))
        spans.resize(index + 1, 1);
    spans[index] = static_cast<std::uint8_t>(std::clamp(span, 1, 255));
}

} // namespace

int TQSMergeCells::FixedCols(int col) const {
    return SpanOf(FColSpans, col, FGrid.ColCount());
}

void TQSMergeCells::SetFixedCols(int col, int span) {
    SetSpanOf(FColSpans, col, FGrid.ColCount(), span);
}

int TQSMergeCells::FixedRows(int row) const {
    return SpanOf(FRowSpans, row, FGrid.RowCount());
}

void TQSMergeCells::SetFixedRows(int row, int span) {
    SetSpanOf(FRowSpans, row, FGrid.RowCount(), span);
}

int TQSAutoScaleColData::ColWidths(int col) const {
    if (col < 0 || col >= FGrid.ColCount())
        throw EGridIndexError();
    if (col < static_cast<int>(FWeights.size()) && FWeights[col])
        return *FWeights[col];
    return FDefaultColWidth;
}

void TQSAutoScaleColData::SetColWidths(int col, int weight) {
    if (col < 0 || col >= FGrid.ColCount())
        throw EGridIndexError();
    if (col >= static_cast<int>(FWeights.size()))
        FWeights.resize(col + 1);
    FWeights[col] = std::max(0, weight);
}

// ---- layout ----

TQSGridModel::TQSGridModel() : CompareText(LocaleCompare) {
    SetColCount(FColCount);
    SetRowCount(FRowCount);
}

TQSGridModel::~TQSGridModel() = default;

void TQSGridModel::SetColCount(int count) {
    FColCount = std::max(count, 0);
    FFixedCols = std::min(FFixedCols, std::max(FColCount - 1, 0));
    ResizeSlots(FColumns, FColCount);
    ResizeSlots(FColWidths, FColCount);
    for (auto& row : FRows)
        if (row && static_cast<int>(row->size()) > FColCount)
            row->resize(FColCount);
    FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FColCount - 1, FFixedCols));
    Col = std::clamp(Col, FFixedCols, std::max(FColCount - 1, FFixedCols));
}

void TQSGridModel::SetRowCount(int count) {
    FRowCount = std::max(count, 0);
    FFixedRows = std::min(FFixedRows, std::max(FRowCount - 1, 0));
    ResizeSlots(FRows, FRowCount);
    FRowEnabled.resize(FRowCount, true);
    ResizeSlots(FRowHeights, FRowCount);
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FRowCount - 1, FFixedRows));
    Row = std::clamp(Row, FFixedRows, std::max(FRowCount - 1, FFixedRows));
}

void TQSGridModel::SetFixedCols(int count) {
    if (count < 0 || (FColCount > 0 && count >= FColCount))
        throw EGridIndexError();
    // As many columns as before stay scrolled past: the first scrollable one stays in view.
    FLeftCol = std::max(FLeftCol + count - FFixedCols, count);
    FFixedCols = count;
    Col = std::max(Col, count);
    KeepSelectionWithCurrent();
}

void TQSGridModel::SetFixedRows(int count) {
    if (count < 0 || (FRowCount > 0 && count >= FRowCount))
        throw EGridIndexError();
    FTopRow = std::max(FTopRow + count - FFixedRows, count);
    FFixedRows = count;
    Row = std::max(Row, count);
    KeepSelectionWithCurrent();
}

// The selection holds inner cells only and always the current cell.
void TQSGridModel::KeepSelectionWithCurrent() {
    if (!Selection)
        return;
    TQSCellBlock& block = *Selection;
    block.Left = std::max(block.Left, FFixedCols);
    block.Top = std::max(block.Top, FFixedRows);
    if (block.Left > block.Right || block.Top > block.Bottom || !block.Contains(Col, Row))
        block = TQSCellBlock{Col, Row, Col, Row};
}

void TQSGridModel::CheckCol(int col) const {
    if (col < 0 || col >= FColCount)
        throw EGridIndexError();
}

void TQSGridModel::CheckRow(int row) const {
    if (row < 0 || row >= FRowCount)
        throw EGridIndexError();
}

int TQSGridModel::ColWidthOwn(int col) const {
    CheckCol(col);
    return FColWidths[col].value_or(DefaultColWidth);
}

void TQSGridModel::SetColWidth(int col, int width) {
    CheckCol(col);
    FColWidths[col] = width;
}

int TQSGridModel::RowHeights(int row) const {
    CheckRow(row);
    return FRowHeights[row].value_or(DefaultRowHeight);
}

void TQSGridModel::SetRowHeight(int row, int height) {
    CheckRow(row);
    FRowHeights[row] = height;
}

int TQSGridModel::ColWidths(int col) const {
    const int own = ColWidthOwn(col);
    const int weight = AutoScaleColData.ColWidths(col);
    if (!AutoScaleColData.Enabled || weight <= 0)
        return own;
    int weightedCount = 0, weightSum = 0, weightLeft = 0, unweightedWidth = 0;
    for (int c = 0; c < FColCount; ++c) {
        const int w = AutoScaleColData.ColWidths(c);
        if (w > 0) {
            ++weightedCount;
            weightSum += w;
            if (c < col)
                weightLeft += w;
        } else {
            unweightedWidth += ColWidthOwn(c);
        }
    }
    const int available = ClientWidth - GridLineWidth * FColCount - unweightedWidth;
    if (available < weightedCount + unweightedWidth)
        return own;
    if (weightedCount == 1)
        return available;
    auto share = [&](int weights) {
        return static_cast<int>(std::lround(static_cast<double>(available) * weights / weightSum));
    };
    return share(weightLeft + weight) - share(weightLeft);
}

// ---- cell store ----

const TQSGridModel::Cell* TQSGridModel::FindCell(int col, int row) const {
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
    if (Cells(col, row) == text)
        return false;
    if (text.empty() && !FindCell(col, row))
        return false; // an empty slot stays unallocated
    Cell& cell = WritableCell(col, row);
    cell.Text = text;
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
    if (!object.has_value() && !FindObject(col, row))
        return;
    WritableObject(col, row).FExtObject = std::move(object);
    DropObjectIfEmpty(col, row);
}

TQSCellCaption& TQSGridModel::CreateCellCaption(int col, int row) {
    auto& caption = WritableObject(col, row).FCellCaption;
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
    std::swap(FRows[row1], FRows[row2]);
}

void TQSGridModel::ExchangeColumns(int col1, int col2) {
    CheckCol(col1);
    CheckCol(col2);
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
    for (int row = from; row != to; row += step) {
        std::swap(FRows[row], FRows[row + step]);
        std::swap(FRowHeights[row], FRowHeights[row + step]);
        std::vector<bool>::swap(FRowEnabled[row], FRowEnabled[row + step]);
    }
}

void TQSGridModel::MoveColumn(int from, int to) {
    CheckCol(from);
    CheckCol(to);
    const int step = from < to ? 1 : -1;
    for (int col = from; col != to; col += step) {
        ExchangeColumns(col, col + step);
        std::swap(FColumns[col], FColumns[col + step]);
        std::swap(FColWidths[col], FColWidths[col + step]);
    }
}

void TQSGridModel::DeleteRow(int row) {
    MoveRow(row, FRowCount - 1);
    FRows.back().reset();
    SetRowCount(FRowCount - 1);
}

void TQSGridModel::DeleteColumn(int col) {
    MoveColumn(col, FColCount - 1);
    FColumns.back() = ColumnRecord();
    SetColCount(FColCount - 1);
}

int TQSGridModel::FindFirstEnabledCol() const {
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
    FFixedCols = FFixedRows = 0;
    SetColCount(other.FColCount);
    SetRowCount(other.FRowCount);
    FFixedCols = other.FFixedCols;
    FFixedRows = other.FFixedRows;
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
    for (int row = 0; row < FRowCount; ++row) {
        FRows[row].reset();
        if (!other.FRows[row])
            continue;
        for (int col = 0; col < static_cast<int>(other.FRows[row]->size()); ++col) {
            const Cell& source = (*other.FRows[row])[col];
            if (!source.Text.empty())
                WritableCell(col, row).Text = source.Text;
            if (!source.Object)
                continue;
            TQSCellObject& object = WritableObject(col, row);
            object.FExtObject = source.Object->FExtObject;
            object.FBoolObject = source.Object->FBoolObject;
            if (source.Object->FCellCaption)
                object.FCellCaption =
                    std::make_unique<TQSCellCaption>(*source.Object->FCellCaption);
            if (source.Object->FHint)
                object.FHint = std::make_unique<TQSCellHint>(*source.Object->FHint);
        }
    }
}

// ---- merged titles ----

TQSCellBlock TQSGridModel::MergeCellColRow(int col, int row) const {
    TQSCellBlock block{col, row, col, row};
    const bool fixedCol = col < FFixedCols, fixedRow = row < FFixedRows;
    if (!fixedCol && !fixedRow)
        return block;
    if (fixedRow && !fixedCol) {
        const int span = MergeCells.FixedRows(row);
        if (span >= 2) {
            block.Left = col - (col - FFixedCols) % span;
            block.Right = std::min(block.Left + span - 1, FColCount - 1);
        }
    } else if (fixedCol && !fixedRow) {
        const int span = MergeCells.FixedCols(col);
        if (span >= 2) {
            block.Top = row - (row - FFixedRows) % span;
            block.Bottom = std::min(block.Top + span - 1, FRowCount - 1);
        }
    }
    if (OnGetFixedMergedCells)
        OnGetFixedMergedCells(col, row, block);
    return block;
}

std::string TQSGridModel::MergedText(const TQSCellBlock& block) const {
    std::string text = Cells(block.Left, block.Top);
    if (!MergeCells.MergeCellStrings || block.IsSingle())
        return text;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        if (row > block.Top && MergeCells.UseLineBreakForMergedRows)
            text += "\r\n";
        for (int col = block.Left; col <= block.Right; ++col) {
            if (row == block.Top && col == block.Left)
                continue;
            if (col > block.Left && MergeCells.UseSpaceForMergedCols)
                text += ' ';
            text += Cells(col, row);
        }
    }
    return text;
}

bool TQSGridModel::MergedBlockIsMultiLine(const TQSCellBlock& block) const {
    return block.Bottom > block.Top && MergeCells.MergeCellStrings &&
           MergeCells.UseLineBreakForMergedRows;
}

// ---- format choice ----

TQSCellLook TQSGridModel::ChooseFixedLook(const TQSCellBlock& block) const {
    const bool pressed = PressedCell && block.Contains(PressedCell->first, PressedCell->second);
    TQSCellLook look;
    look.Sunken = pressed;
    if (pressed && FixedCellsFormat.UsePressedCellFormat) {
        look.Choice = TQSFormatChoice::Pressed;
        return look;
    }
    bool anyEnabled = false;
    for (int row = block.Top; row <= block.Bottom && !anyEnabled; ++row)
        for (int col = block.Left; col <= block.Right && !anyEnabled; ++col)
            anyEnabled = CellEnabled(col, row);
    if (!anyEnabled) {
        look.Choice = TQSFormatChoice::Disabled;
        return look;
    }
    const bool currentCol = Col >= block.Left && Col <= block.Right;
    const bool currentRow = Row >= block.Top && Row <= block.Bottom;
    if ((FixedCellsFormat.UseSelectedFormatForCol && currentCol) ||
        (FixedCellsFormat.UseSelectedFormatForRow && currentRow))
        look.Choice = TQSFormatChoice::Selected;
    return look;
}

TQSCellLook TQSGridModel::ChooseInnerLook(int col, int row) const {
    TQSCellLook look;
    look.Sunken = PressedCell && PressedCell->first == col && PressedCell->second == row;
    if (!CellEnabled(col, row))
        look.Choice = TQSFormatChoice::Disabled;
    else if (Selection && Selection->Contains(col, row))
        look.Choice = TQSFormatChoice::SelectedCell;
    else if ((InnerCellsFormat.UseSelectedFormatForCol && col == Col) ||
             (InnerCellsFormat.UseSelectedFormatForRow && row == Row))
        look.Choice = TQSFormatChoice::Selected;
    return look;
}

const TQSCellFormat& TQSGridModel::FormatFor(bool fixed, TQSCellLook look) const {
    const TQSGroupCellsFormat& group =
        fixed ? static_cast<const TQSGroupCellsFormat&>(FixedCellsFormat) : InnerCellsFormat;
    switch (look.Choice) {
    case TQSFormatChoice::Pressed:
        return FixedCellsFormat.Pressed;
    case TQSFormatChoice::SelectedCell:
        return SelectedCellFormat;
    case TQSFormatChoice::Selected:
        return group.Selected;
    case TQSFormatChoice::Disabled:
        return group.Disabled;
    case TQSFormatChoice::Normal:
        break;
    }
    return group.Normal;
}

} // namespace kam
