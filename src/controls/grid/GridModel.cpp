/*
 * Keeps the grid's layout, title merging and cell-format choice consistent as counts change. The
 * count setters clamp the fixed counts, the scroll origin (FLeftCol, FTopRow) and the current cell
 * (Col, Row) into range, and resize the per-column and per-row slot vectors. Changing the fixed
 * counts also trims the selection through KeepSelectionWithCurrent. Column widths come from stored
 * pixels or, under automatic scaling, from a share of the client width. The painter asks
 * MergeCellColRow for a cell's block, then ChooseFixedLook or ChooseInnerLook for its look, then
 * FormatFor to turn that look into a format.
 */
#include "GridModel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kam {

namespace {

// The user's language decides the order of texts; without one (the C locale) English does, so
// that letters sort as a reader expects rather than by their codes.
int LocaleCompare(const std::string& a, const std::string& b) {
    // Built once, on the first comparison, so the locale in force at that moment stays in use for
    // the life of the program.
    static const QCollator collator = [] {
        const QLocale locale =
            QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator.compare(QString::fromStdString(a), QString::fromStdString(b));
}

// A negative count empties the vector rather than being passed on to resize.
template <typename T> void ResizeSlots(std::vector<T>& entries, int count) {
    entries.resize(static_cast<std::size_t>(std::max(count, 0)));
}

} // namespace

// ---- layout ----

TQSGridModel::TQSGridModel() : CompareText(LocaleCompare) {
    // Sizes the slot vectors to the initial counts, since the member initialisers set only the
    // counts.
    SetColCount(FColCount);
    SetRowCount(FRowCount);
}

TQSGridModel::~TQSGridModel() = default;

void TQSGridModel::SetColCount(int count) {
    FColCount = std::max(count, 0);
    // At least one column stays scrollable when there are any columns. With a count of 0 both
    // counts end up 0.
    FFixedCols = std::min(FFixedCols, std::max(FColCount - 1, 0));
    ResizeSlots(FColumns, FColCount);
    ResizeSlots(FColWidths, FColCount);
    // Only rows longer than the new count are cut, because stored rows may be shorter than the
    // grid and read as empty past their end.
    for (auto& row : FRows)
        if (row && static_cast<int>(row->size()) > FColCount)
            row->resize(FColCount);
    // The upper bound never falls below the fixed count, so clamp always gets a valid range, even
    // for 0 or 1 columns.
    FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FColCount - 1, FFixedCols));
    Col = std::clamp(Col, FFixedCols, std::max(FColCount - 1, FFixedCols));
}

void TQSGridModel::SetRowCount(int count) {
    FRowCount = std::max(count, 0);
    FFixedRows = std::min(FFixedRows, std::max(FRowCount - 1, 0));
    ResizeSlots(FRows, FRowCount);
    // Rows added here start enabled; shrinking simply drops the flags of removed rows.
    FRowEnabled.resize(FRowCount, true);
    ResizeSlots(FRowHeights, FRowCount);
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FRowCount - 1, FFixedRows));
    Row = std::clamp(Row, FFixedRows, std::max(FRowCount - 1, FFixedRows));
}

void TQSGridModel::SetFixedCols(int count) {
    // A fixed count that leaves no scrollable column is rejected; on an empty grid any
    // non-negative count passes.
    if (count < 0 || (FColCount > 0 && count >= FColCount))
        throw EGridIndexError();
    // As many columns as before stay scrolled past: the first scrollable one stays in view.
    FLeftCol = std::max(FLeftCol + count - FFixedCols, count);
    FFixedCols = count;
    // The current column leaves the fixed area if it is now inside it. For example, going from 1
    // to 2 fixed columns with LeftCol 4 gives LeftCol max(4+2-1, 2) = 5.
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
    // Without a range selection there is nothing to keep.
    if (!Selection)
        return;
    TQSCellBlock& block = *Selection;
    block.Left = std::max(block.Left, FFixedCols);
    block.Top = std::max(block.Top, FFixedRows);
    // A block emptied by the trim, or one that lost the current cell, collapses to the current
    // cell alone.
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
    // An unset slot reads the current DefaultColWidth, so changing the default resizes every
    // column never sized by hand.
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
    // A column with weight 0, or any column while scaling is off, keeps its own pixel width.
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
    // The space to share is the client width less one grid line per column and the own widths of
    // unweighted columns.
    const int available = ClientWidth - GridLineWidth * FColCount - unweightedWidth;
    // When that space is too small, the column falls back to its own width.
    if (available < weightedCount + unweightedWidth)
        return own;
    if (weightedCount == 1)
        return available;
    // Widths are differences of rounded running totals, so the weighted columns add up to exactly
    // `available`. For example, with available 332 and weights 1, 2, 1: 83, then 249-83 = 166,
    // then 332-249 = 83.
    auto share = [&](int weights) {
        return static_cast<int>(std::lround(static_cast<double>(available) * weights / weightSum));
    };
    return share(weightLeft + weight) - share(weightLeft);
}

// ---- merged titles ----

TQSCellBlock TQSGridModel::MergeCellColRow(int col, int row) const {
    TQSCellBlock block{col, row, col, row};
    const bool fixedCol = col < FFixedCols, fixedRow = row < FFixedRows;
    // Inner cells are never merged, and a corner cell (fixed in both directions) is merged only by
    // the callback.
    if (!fixedCol && !fixedRow)
        return block;
    if (fixedRow && !fixedCol) {
        const int span = MergeCells.FixedRows(row);
        if (span >= 2) {
            // Groups are counted from the first scrollable column. With 1 fixed column and span 3,
            // col 5 gives Left 5-(4%3) = 4 and Right 6, clamped to the last column.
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
    // The callback sees the computed block and may widen, shrink or replace it.
    if (OnGetFixedMergedCells)
        OnGetFixedMergedCells(col, row, block);
    return block;
}

std::string TQSGridModel::MergedText(const TQSCellBlock& block) const {
    std::string text = Cells(block.Left, block.Top);
    // Without merging, or for a single cell, only the top-left text is shown.
    if (!MergeCells.MergeCellStrings || block.IsSingle())
        return text;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        // A 2×2 block with texts A, B / C, D and both separators on gives "A B\r\nC D". No space
        // is put before the first column of a row.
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

// True only when joined rows really carry line breaks, so the painter can pick multi-line drawing.
bool TQSGridModel::MergedBlockIsMultiLine(const TQSCellBlock& block) const {
    return block.Bottom > block.Top && MergeCells.MergeCellStrings &&
           MergeCells.UseLineBreakForMergedRows;
}

// ---- format choice ----

TQSCellLook TQSGridModel::ChooseFixedLook(const TQSCellBlock& block) const {
    // The block is sunken whenever it holds the pressed cell, even when the pressed format is not
    // used.
    const bool pressed = PressedCell && block.Contains(PressedCell->first, PressedCell->second);
    TQSCellLook look;
    look.Sunken = pressed;
    if (pressed && FixedCellsFormat.UsePressedCellFormat) {
        look.Choice = TQSFormatChoice::Pressed;
        return look;
    }
    // The block counts as disabled only when every cell in it is disabled; the scan stops at the
    // first enabled one.
    bool anyEnabled = false;
    for (int row = block.Top; row <= block.Bottom && !anyEnabled; ++row)
        for (int col = block.Left; col <= block.Right && !anyEnabled; ++col)
            anyEnabled = CellEnabled(col, row);
    if (!anyEnabled) {
        look.Choice = TQSFormatChoice::Disabled;
        return look;
    }
    // A merged title is highlighted if the current column or row falls anywhere within its span.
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
    // Disabled wins over selection, and selection wins over the current column or row highlight.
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
    // Pressed and SelectedCell each have a single format, whichever group the cell is in.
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
