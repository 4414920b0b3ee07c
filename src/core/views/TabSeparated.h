#pragma once

#include "CopiedText.h"

#include <string>

namespace kam {

// The shown columns of the copied rows of a view's table, `separator` between fields and
// `lineEnd` after each row; `cellText(col, row)` gives a field.
template <typename Table, typename RowCopied, typename CellText>
std::string SeparatedRows(const Table& table, int cols, int rows, RowCopied rowCopied,
                          char separator, const char* lineEnd, CellText cellText) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        if (!rowCopied(row))
            continue;
        bool first = true;
        for (int col = 0; col < cols; ++col) {
            if (table.ColHidden(col))
                continue;
            if (!first)
                text += separator;
            text += cellText(col, row);
            first = false;
        }
        text += lineEnd;
    }
    return text;
}

// A view's table as its grid's copy gives it: tab separated, each row ending in CR LF, each
// cell on one line without markup.
template <typename Table, typename RowCopied>
std::string TabSeparatedRows(const Table& table, int cols, int rows, RowCopied rowCopied) {
    return SeparatedRows(table, cols, rows, rowCopied, '\t', "\r\n",
                         [&table](int col, int row) { return CopiedText(table.Cell(col, row)); });
}

} // namespace kam
