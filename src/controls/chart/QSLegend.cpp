/*
 * Lays out legend entries in columns and places the legend vertically in the plot. LayoutColumns
 * does all the work, filling each entry's Column, X and Y and the legend's Width and Height.
 * Layout uses the configured column count, while LayoutInWidth tries counts downward until one
 * fits a width. TopIn then turns Place and the computed Height into a top offset.
 */
#include "QSLegend.h"

#include <algorithm>

namespace kam {

TQSLegend::TQSLegend() {
    Font.Color = ClNavy;
    Font.Name = "Arial";
    Font.Height = -12;
    Area.AreaColor = 0xFFFFFF;
}

void TQSLegend::Layout(std::vector<TLegendEntry>& entries, int maxPointSize) {
    LayoutColumns(entries, maxPointSize, Columns);
}

// Tries from one column per entry down to two, keeping the first layout within `width`; if none
// fits, one column is used whatever its width. With no entries the final call sets Width and
// Height to 0.
void TQSLegend::LayoutInWidth(std::vector<TLegendEntry>& entries, int maxPointSize, int width) {
    for (int columns = static_cast<int>(entries.size()); columns > 1; --columns) {
        LayoutColumns(entries, maxPointSize, columns);
        if (Width <= width)
            return;
    }
    LayoutColumns(entries, maxPointSize, 1);
}

void TQSLegend::LayoutColumns(std::vector<TLegendEntry>& entries, int maxPointSize,
                              int columnCount) {
    const int n = static_cast<int>(entries.size());
    if (n == 0) {
        Width = Height = 0;
        return;
    }
    // More columns than entries is reduced to the entry count, so no column is empty.
    const int columns = std::clamp(columnCount, 1, n);
    int total = 0;
    for (const TLegendEntry& entry : entries)
        total += entry.TextHeight;
    total += DistanceBetweenLines * (n - 1);
    // A column closes when its height reaches the total divided by the columns, rounded up.
    const int columnHeight = (total + columns - 1) / columns;

    std::vector<int> widths(1, 0);
    int tallest = 0, y = 0, column = 0;
    bool closed = false;
    for (TLegendEntry& entry : entries) {
        if (closed) {
            ++column;
            widths.push_back(0);
            y = 0;
        }
        entry.Column = column;
        entry.Y = Margins.Top + y;
        widths.back() = std::max(widths.back(), entry.TextWidth);
        y += entry.TextHeight;
        tallest = std::max(tallest, y);
        // The gap below an entry belongs to its column's height.
        y += DistanceBetweenLines;
        // In the example above the second entry ends at 36, at least 23, so the third entry starts
        // column 1; the last column never closes, so it takes all the remaining entries.
        closed = y >= columnHeight && column + 1 < columns;
    }
    int x = Margins.Left;
    std::vector<int> starts;
    for (int& w : widths) {
        starts.push_back(x);
        // Each column's width adds the check box room, the line sample and twice the largest point
        // size to its widest text.
        w += CheckBoxRoom() + SampleWidth() + 2 * maxPointSize;
        x += w + DistanceBetweenColumns;
    }
    for (TLegendEntry& entry : entries)
        entry.X = starts[static_cast<std::size_t>(entry.Column)];
    // The gap after the last column is removed before the right margin is added.
    Width = x - DistanceBetweenColumns + Margins.Right;
    Height = tallest + Margins.Top + Margins.Bottom;
}

// With vaCustom the legend sits Shift pixels from the plot's top; centring 100 pixels in 300 gives
// 100.
int TQSLegend::TopIn(int lenAxisY) const {
    switch (Place) {
    case TQSVertAlign::vaTop:
        return 0;
    case TQSVertAlign::vaCenter:
        return (lenAxisY - Height) / 2;
    case TQSVertAlign::vaBottom:
        return lenAxisY - Height;
    case TQSVertAlign::vaCustom:
        break;
    }
    return Shift;
}

} // namespace kam
