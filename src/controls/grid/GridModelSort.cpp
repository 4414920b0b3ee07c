#include "GridModel.h"

#include <algorithm>

namespace kam {

// ---- sorting ----

int TQSGridModel::CompareRows(int sortCol, int row1, int row2) const {
    switch (ColValueType(sortCol)) {
    case TQSCellValueType::vtBoolean: {
        bool a = false, b = false;
        GetBoolean(sortCol, row1, a);
        GetBoolean(sortCol, row2, b);
        if (a != b)
            return a ? 1 : -1;
        break;
    }
    case TQSCellValueType::vtFloat: {
        if (Cells(sortCol, row1) == Cells(sortCol, row2))
            return 0;
        const long double a = FloatValueOf(sortCol, row1), b = FloatValueOf(sortCol, row2);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    default:
        break;
    }
    return CompareText(Cells(sortCol, row1), Cells(sortCol, row2));
}

void TQSGridModel::Sort(int sortCol, TQSSortType type, int leftCol, int rightCol, int topRow,
                        int bottomRow, const GridSortCompare& compare) {
    if (FRowCount - FFixedRows < 2 || sortCol < 0 || sortCol >= FColCount)
        return;
    if (leftCol < 0 && rightCol < 0) {
        leftCol = 0;
        rightCol = FColCount - 1;
    }
    if (leftCol > rightCol)
        std::swap(leftCol, rightCol);
    if (topRow < 0 && bottomRow < 0) {
        topRow = FFixedRows;
        bottomRow = FRowCount - 1;
    }
    if (topRow > bottomRow)
        std::swap(topRow, bottomRow);
    topRow = std::max(topRow, FFixedRows);
    bottomRow = std::min(bottomRow, FRowCount - 1);
    if (topRow >= bottomRow)
        return;

    const int sign = type == TQSSortType::stDescending ? -1 : 1;
    auto cmp = [&](int a, int b) {
        return sign * (compare ? compare(*this, sortCol, a, b) : CompareRows(sortCol, a, b));
    };
    // Only the chosen column range (and the sort column) moves with its row.
    auto exchange = [&](int a, int b) {
        ExchangeRows(a, b);
        for (int col = 0; col < FColCount; ++col) {
            if ((col >= leftCol && col <= rightCol) || col == sortCol)
                continue;
            if (!FindCell(col, a) && !FindCell(col, b))
                continue;
            // The whole cell goes back, check-box state included, so no row gets another's.
            std::swap(WritableCell(col, a), WritableCell(col, b));
        }
    };
    // Quicksort on row indices with the middle row as pivot; the pivot row is followed as it
    // moves so the comparison keeps using the same row.
    std::function<void(int, int)> quicksort = [&](int low, int high) {
        while (low < high) {
            int i = low, j = high, pivot = low + (high - low) / 2;
            while (i <= j) {
                while (cmp(i, pivot) < 0)
                    ++i;
                while (cmp(j, pivot) > 0)
                    --j;
                if (i <= j) {
                    if (i != j) {
                        exchange(i, j);
                        if (pivot == i)
                            pivot = j;
                        else if (pivot == j)
                            pivot = i;
                    }
                    ++i;
                    --j;
                }
            }
            if (j - low < high - i) {
                quicksort(low, j);
                low = i;
            } else {
                quicksort(i, high);
                high = j;
            }
        }
    };
    quicksort(topRow, bottomRow);
    if (OnAfterSort)
        OnAfterSort(sortCol);
}

} // namespace kam
