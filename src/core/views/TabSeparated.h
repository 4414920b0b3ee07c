#pragma once

#include <string>

namespace kam {

// A view's table as its grid's copy gives it: the shown columns of the copied rows, tab
// separated, each row ending in CR LF.
template <typename Table, typename RowCopied>
std::string TabSeparatedRows(const Table& table, int cols, int rows, RowCopied rowCopied) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        if (!rowCopied(row))
            continue;
        bool first = true;
        for (int col = 0; col < cols; ++col) {
            if (table.ColHidden(col))
                continue;
            if (!first)
                text += '\t';
            text += table.Cell(col, row);
            first = false;
        }
        text += "\r\n";
    }
    return text;
}

} // namespace kam
