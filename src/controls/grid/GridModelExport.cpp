#include "GridModel.h"

#include "views/CopiedText.h"

#include <algorithm>

namespace kam {

// ---- text export ----

std::vector<int> TQSGridModel::ExportCols(bool visibleOnly,
                                          const std::vector<int>& excluded) const {
    std::vector<int> cols;
    for (int col = 0; col < FColCount; ++col) {
        if (visibleOnly && ColWidths(col) <= 0)
            continue;
        if (std::find(excluded.begin(), excluded.end(), col) != excluded.end())
            continue;
        cols.push_back(col);
    }
    return cols;
}

std::vector<int> TQSGridModel::ExportRows(bool visibleOnly,
                                          const std::vector<int>& excluded) const {
    std::vector<int> rows;
    for (int row = 0; row < FRowCount; ++row) {
        if (visibleOnly && RowHeights(row) <= 0)
            continue;
        if (std::find(excluded.begin(), excluded.end(), row) != excluded.end())
            continue;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::optional<TQSConvertToStrBoolOptions>>
TQSGridModel::BoolOptionsFor(const std::vector<int>& cols) const {
    std::vector<std::optional<TQSConvertToStrBoolOptions>> options(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (ColValueType(cols[i]) != TQSCellValueType::vtBoolean)
            continue;
        TQSConvertToStrBoolOptions o;
        o.UseSubstStr = ConvertToStrOptions.UseSubstStrForBoolean;
        o.SubstStrForFalse = ConvertToStrOptions.SubstStrForFalseBoolean;
        o.SubstStrForTrue = ConvertToStrOptions.SubstStrForTrueBoolean;
        o.DelimBetweenSubstAndCell = ConvertToStrOptions.DelimBetweenBooleanSubstAndCell;
        if (OnGetConvertToStrBoolOptions)
            OnGetConvertToStrBoolOptions(cols[i], o);
        options[i] = o;
    }
    return options;
}

std::string TQSGridModel::ExportCell(int col, int row,
                                     const TQSConvertToStrBoolOptions* subst) const {
    std::string text = Cells(col, row);
    if (!subst || !subst->UseSubstStr || !IsInnerCell(col, row))
        return text;
    bool checked = false;
    GetBoolean(col, row, checked);
    const std::string& substitute = checked ? subst->SubstStrForTrue : subst->SubstStrForFalse;
    if (!substitute.empty() && !text.empty())
        return substitute + subst->DelimBetweenSubstAndCell + text;
    return substitute + text;
}

std::string TQSGridModel::GridToStr(bool visibleOnly, bool transpose,
                                    const std::vector<int>& excluded) const {
    // The row and column callbacks are asked once each, before anything is written.
    std::vector<int> cols, rows;
    if (!transpose) {
        cols = ExportCols(visibleOnly, excluded);
        if (cols.empty())
            return {};
        for (int row = 0; row < FRowCount; ++row) {
            bool include = !visibleOnly || RowHeights(row) > 0;
            if (include && OnConvertRowToStr)
                OnConvertRowToStr(row, include);
            if (include)
                rows.push_back(row);
        }
    } else {
        rows = ExportRows(visibleOnly, excluded);
        if (rows.empty())
            return {};
        for (int col = 0; col < FColCount; ++col) {
            bool include = !visibleOnly || ColWidths(col) > 0;
            if (include && OnConvertColToStr)
                OnConvertColToStr(col, include);
            if (include)
                cols.push_back(col);
        }
    }
    const auto options = BoolOptionsFor(cols);
    // Columns whose inner cells export their stored text; every cell of a fixed row does.
    std::vector<bool> storedOnly(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i)
        storedOnly[i] =
            cols[i] < FFixedCols || (ColValueType(cols[i]) != TQSCellValueType::vtFloat &&
                                     !(options[i] && options[i]->UseSubstStr));
    std::string out;
    out.reserve(ExportSizeHint(cols, rows));
    const auto appendCell = [&](std::size_t colIndex, int row) {
        const int col = cols[colIndex];
        if (row < FFixedRows || storedOnly[colIndex])
            AppendCopiedText(out, StoredOrDefault(FRows[row].get(), col));
        else
            AppendCopiedText(
                out, ExportCell(col, row, options[colIndex] ? &*options[colIndex] : nullptr));
    };
    const bool tabRows = ConvertToStrOptions.UseTabInsteadOf_CR_LF;
    const auto endLine = [&] { out += tabRows ? "\t" : "\r\n"; };
    if (!transpose) {
        for (int row : rows) {
            for (std::size_t i = 0; i < cols.size(); ++i) {
                if (i > 0)
                    out += '\t';
                appendCell(i, row);
            }
            endLine();
        }
    } else {
        for (std::size_t c = 0; c < cols.size(); ++c) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (i > 0)
                    out += '\t';
                appendCell(c, rows[i]);
            }
            endLine();
        }
    }
    if (tabRows && !out.empty())
        out.pop_back(); // lines joined by tabs: none after the last
    return out;
}

std::size_t TQSGridModel::ExportSizeHint(const std::vector<int>& cols,
                                         const std::vector<int>& rows) const {
    std::size_t size = 2 * std::max(cols.size(), rows.size());
    for (int row : rows) {
        const RowCells* cells = FRows[row].get();
        for (int col : cols)
            size += StoredOrDefault(cells, col).size() + 1;
    }
    return size;
}

std::string TQSGridModel::BlockToStr(const TQSCellBlock& block) const {
    std::string text;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        if (RowHeights(row) <= 0)
            continue;
        bool first = true;
        for (int col = block.Left; col <= block.Right; ++col) {
            if (ColWidths(col) <= 0)
                continue;
            if (!first)
                text += '\t';
            AppendCopiedText(text, Cells(col, row));
            first = false;
        }
        if (!first)
            text += "\r\n";
    }
    return text;
}

} // namespace kam
