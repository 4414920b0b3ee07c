#include "GridModel.h"

#include <algorithm>

namespace kam {

// ---- scrolling and geometry ----

void TQSGridModel::SetLeftCol(int col) {
    FLeftCol = std::clamp(col, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
}

void TQSGridModel::SetTopRow(int row) {
    FTopRow = std::clamp(row, FFixedRows, std::max(FFixedRows, MaxTopRow()));
}

int TQSGridModel::MaxLeftCol() const {
    int space = ClientWidth;
    for (int c = 0; c < FFixedCols; ++c)
        space -= ColExtent(c);
    int col = FColCount - 1;
    space -= ColExtent(col);
    while (col > FFixedCols && space - (ColExtent(col - 1)) >= 0) {
        --col;
        space -= ColExtent(col);
    }
    return std::max(col, FFixedCols);
}

int TQSGridModel::MaxTopRow() const {
    int space = ClientHeight;
    for (int r = 0; r < FFixedRows; ++r)
        space -= RowExtent(r);
    int row = FRowCount - 1;
    space -= RowExtent(row);
    while (row > FFixedRows && space - (RowExtent(row - 1)) >= 0) {
        --row;
        space -= RowExtent(row);
    }
    return std::max(row, FFixedRows);
}

std::vector<int> TQSGridModel::VisibleCols() const {
    std::vector<int> cols;
    int x = 0;
    for (int c = 0; c < FColCount && (c < FFixedCols || x < ClientWidth); ++c) {
        if (c >= FFixedCols && c < FLeftCol)
            continue;
        cols.push_back(c);
        x += ColExtent(c);
    }
    return cols;
}

std::vector<int> TQSGridModel::VisibleRows() const {
    std::vector<int> rows;
    int y = 0;
    for (int r = 0; r < FRowCount && (r < FFixedRows || y < ClientHeight); ++r) {
        if (r >= FFixedRows && r < FTopRow)
            continue;
        rows.push_back(r);
        y += RowExtent(r);
    }
    return rows;
}

// The leading edge of a column or row, summing the drawn ones before it.
int TQSGridModel::EdgeOf(int index, int fixedCount, int first, int (TQSGridModel::*size)(int) const,
                         bool& visible) const {
    visible = index < fixedCount || index >= first;
    int edge = 0;
    for (int i = 0; i < index; ++i)
        if (i < fixedCount || i >= first)
            edge += WithLine((this->*size)(i));
    return edge;
}

TRect TQSGridModel::CellRect(int col, int row) const {
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return {};
    bool colVisible = false, rowVisible = false;
    const int x = EdgeOf(col, FFixedCols, FLeftCol, &TQSGridModel::ColWidths, colVisible);
    const int y = EdgeOf(row, FFixedRows, FTopRow, &TQSGridModel::RowHeights, rowVisible);
    if (!colVisible || !rowVisible)
        return {};
    return {x, y, x + ColWidths(col), y + RowHeights(row)};
}

int TQSGridModel::ColRight(int col) const {
    CheckCol(col);
    bool visible = false;
    const int x = EdgeOf(col, FFixedCols, FLeftCol, &TQSGridModel::ColWidths, visible);
    return visible ? x + ColWidths(col) : -1;
}

int TQSGridModel::RowBottom(int row) const {
    CheckRow(row);
    bool visible = false;
    const int y = EdgeOf(row, FFixedRows, FTopRow, &TQSGridModel::RowHeights, visible);
    return visible ? y + RowHeights(row) : -1;
}

TRect TQSGridModel::MergeCellRect(int col, int row) const {
    const TQSCellBlock block = MergeCellColRow(col, row);
    TRect rect = CellRect(block.Left, block.Top);
    for (int c = block.Left + 1; c <= block.Right; ++c)
        rect.Right += ColExtent(c);
    for (int r = block.Top + 1; r <= block.Bottom; ++r)
        rect.Bottom += RowExtent(r);
    return rect;
}

std::pair<int, int> TQSGridModel::MouseCoord(int x, int y) const {
    auto find = [this](int pos, const std::vector<int>& indices, auto size) {
        int edge = 0;
        for (int index : indices) {
            const int extent = (this->*size)(index);
            if (pos >= edge && pos < edge + extent)
                return index;
            edge += WithLine(extent);
        }
        return -1;
    };
    const int col = find(x, VisibleCols(), &TQSGridModel::ColWidths);
    const int row = find(y, VisibleRows(), &TQSGridModel::RowHeights);
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

int TQSGridModel::ColSizingEdgeAt(int x, int y, int tolerance) const {
    if (FFixedRows == 0 || FRowCount == 0 || y < 0 || y >= RowBottom(FFixedRows - 1))
        return -1;
    for (int col : VisibleCols())
        if (std::abs(x - ColRight(col)) <= tolerance)
            return col;
    return -1;
}

int TQSGridModel::RowSizingEdgeAt(int x, int y, int tolerance) const {
    if (FFixedCols == 0 || FColCount == 0 || x < 0 || x >= ColRight(FFixedCols - 1))
        return -1;
    for (int row : VisibleRows())
        if (std::abs(y - RowBottom(row)) <= tolerance)
            return row;
    return -1;
}

void TQSGridModel::ScrollIntoView(int col, int row) {
    if (col >= FFixedCols) {
        if (col < FLeftCol)
            SetLeftCol(col);
        else
            while (FLeftCol < col && ColRight(col) > ClientWidth) {
                const int before = FLeftCol;
                SetLeftCol(FLeftCol + 1);
                if (FLeftCol == before)
                    break;
            }
    }
    if (row >= FFixedRows) {
        if (row < FTopRow)
            SetTopRow(row);
        else
            while (FTopRow < row && RowBottom(row) > ClientHeight) {
                const int before = FTopRow;
                SetTopRow(FTopRow + 1);
                if (FTopRow == before)
                    break;
            }
    }
}

TRect StyledInnerRect(const TRect& cell, TQSCellStyle style) {
    switch (style) {
    case TQSCellStyle::csNormal:
        return {cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1};
    case TQSCellStyle::csRaised:
        return {cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 2};
    case TQSCellStyle::csSunken:
        return {cell.Left + 2, cell.Top + 2, cell.Right - 1, cell.Bottom - 1};
    }
    return cell;
}

TRect CheckBoxRect(const TRect& cell, const TQSMargins& margins, TQSCellStyle style,
                   TQSVertAlignment align, int glyphWidth, int glyphHeight, bool hasText) {
    const int inset = style == TQSCellStyle::csNormal ? 0 : 1;
    const TRect area{cell.Left + margins.Left + inset, cell.Top + margins.Top + inset,
                     cell.Right - margins.Right - inset, cell.Bottom - margins.Bottom - inset};
    if (area.Width() <= 0 || area.Height() <= 0)
        return {};
    int top = area.Top;
    if (align == TQSVertAlignment::vaCenter)
        top = (area.Top + area.Bottom - glyphHeight) / 2;
    else if (align == TQSVertAlignment::vaBottom)
        top = area.Bottom - glyphHeight;
    const int left = hasText ? area.Left : (area.Left + area.Right - glyphWidth) / 2;
    TRect box{left, top, left + glyphWidth, top + glyphHeight};
    box.Left = std::max(box.Left, cell.Left);
    box.Top = std::max(box.Top, cell.Top);
    box.Right = std::min(box.Right, cell.Right);
    box.Bottom = std::min(box.Bottom, cell.Bottom);
    return box;
}

} // namespace kam
