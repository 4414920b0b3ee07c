#pragma once

#include "ChartTypes.h"
#include "text/Caption.h"

#include <vector>

namespace kam {

// The size of one legend entry's text part, and where the layout puts the entry.
struct TLegendEntry {
    int TextWidth = 0, TextHeight = 0;
    int Column = 0;
    int X = 0, Y = 0; // of the line sample, from the legend's top left
};

class TQSLegend {
public:
    TQSLegend();

    bool Visible = true;
    TQSFontData Font;
    int Columns = 1;
    int AddLinesLength = 14;
    int DistanceFromLineToText = 6;
    int DistanceBetweenLines = 8;
    int DistanceBetweenColumns = 10;
    TQSMargins Margins{8, 8, 8, 8};
    int Indent = 20;
    TQSVertAlign Place = TQSVertAlign::vaCenter;
    int Shift = 100;
    bool OverPlotArea = false;
    bool FullNames = false;
    bool PrefixColorAsName = true;
    TColor PrefixFontColor = ClNavy;
    bool ShowLastXValues = false, ShowLastYValues = false;
    // Each entry starts with a check box that hides or shows its line.
    bool CheckBoxes = false;
    // Under the plot (unless over it), in as many columns as the chart's width holds.
    bool BelowPlot = false;
    TQSBorderArea Area;

    static constexpr int CheckBoxSize = 11;

    // Computed by Layout.
    int Width = 0, Height = 0;

    // Places the entries in columns and computes Width and Height; `maxPointSize` is the largest
    // point size among entries drawn with point shapes.
    void Layout(std::vector<TLegendEntry>& entries, int maxPointSize);
    // The layout with the most columns, entries whole, that is at most `width` wide.
    void LayoutInWidth(std::vector<TLegendEntry>& entries, int maxPointSize, int width);
    // The top of the legend within a plot of `lenAxisY` pixels, from the plot's top.
    int TopIn(int lenAxisY) const;
    int SampleWidth() const { return AddLinesLength + DistanceFromLineToText; }
    int CheckBoxRoom() const { return CheckBoxes ? CheckBoxSize + DistanceFromLineToText : 0; }
    // From an entry's left to the end of its text.
    int EntryWidth(const TLegendEntry& entry, int maxPointSize) const {
        return CheckBoxRoom() + 2 * maxPointSize + SampleWidth() + entry.TextWidth;
    }

private:
    void LayoutColumns(std::vector<TLegendEntry>& entries, int maxPointSize, int columns);
};

} // namespace kam
