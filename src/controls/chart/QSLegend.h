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
    TQSBorderArea Area;

    // Computed by Layout.
    int Width = 0, Height = 0;

    // Places the entries in columns and computes Width and Height; `maxPointSize` is the largest
    // point size among entries drawn with point shapes.
    void Layout(std::vector<TLegendEntry>& entries, int maxPointSize);
    // The top of the legend within a plot of `lenAxisY` pixels, from the plot's top.
    int TopIn(int lenAxisY) const;
    int SampleWidth() const { return AddLinesLength + DistanceFromLineToText; }
};

} // namespace kam
