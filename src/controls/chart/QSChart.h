#pragma once

#include "ChartToolBar.h"
#include "QSAxis.h"
#include "QSLegend.h"
#include "QSLinesList.h"
#include "QSMouseActions.h"
#include "ZoomHistory.h"
#include "common/Language.h"

#include <string>
#include <vector>

namespace kam {

struct TQSScalingAxis {
    TQSAxisScalingType ScalingType = TQSAxisScalingType::scStiff;
    int SmartDrop = 1;
    void SetSmartDrop(int decades);
    double DropValue() const;
};

// Where a repaint puts everything, in the chart's pixel coordinates.
struct TChartLayout {
    bool Drawable = false;
    TRect Bounds; // the chart below the toolbar
    TRect Plot;   // the axes' extent
    std::vector<TAxisTick> XTicks, YTicks;
    bool LegendShown = false;
    TRect LegendRect;
    std::vector<TLegendEntry> LegendEntries;
    std::vector<int> LegendLines; // line index of each entry
    int LegendMaxPointSize = 0;
    TRect ChartTitleRect, XTitleRect, YTitleRect;
    int XLabelsHeight = 0, YLabelsWidth = 0;
};

struct TPointHit {
    int Line = -1, Point = -1;
    bool Found() const { return Line >= 0; }
};

// Elements of the chart the mouse can be over.
enum class TChartElement : std::uint8_t {
    None,
    Legend,
    PlotInside,
    PlotLeft,
    PlotRight,
    PlotTop,
    PlotBottom,
    PlotTopLeft,
    PlotTopRight,
    PlotBottomLeft,
    PlotBottomRight,
    ToolBarEdge,
    ChartTitle,
    AxisXTitle,
    AxisYTitle
};

// The chart without a window: its settings and lines, the layout of a repaint, and the
// searches the mouse needs. The widget paints and handles input through it.
class TQSChart {
public:
    explicit TQSChart(int screenWidth = 1280);

    TQSAxis AxisX{"Axis X"}, AxisY{"Axis Y"};
    TQSTitle ChartTitle;
    TQSLegend Legend;
    TQSBorderArea PlotArea, ChartArea;
    TQSLinesList LinesList;
    TQSScalingAxis ScalingAxisY;
    TQSMouseActions MouseActions;
    TQSToolBarSettings ToolBarSettings;
    TQSLanguage Language = TQSLanguage::l_English;
    double Coeff1 = 0.1;
    int Coeff2 = 40;

    void SetScreenWidth(int width);

    // Lines. Each returns the line (the present one when the name is taken).
    TQSLineData& AddLine(const std::string& name);
    TQSLineData& AddLine(const std::string& name, TColor color, TQSLineStyle style, bool visible,
                         int width, bool pointsVisible, TQSPointStyle pointStyle,
                         TQSPointShape shape, int pointSize);
    TQSLineData& AddNonSmoothLine(const std::string& name);
    TQSLineData& AddPointsOnly(const std::string& name);
    TQSLineData& AddConstX(const std::string& name, TColor color, int width, double x);
    TQSLineData& AddConstY(const std::string& name, TColor color, int width, double y);
    TQSLineData& AddRangeX(const std::string& name, TColor lineColor, TColor fillColor, int width,
                           double x1, double x2);
    TQSLineData& AddRangeY(const std::string& name, TColor lineColor, TColor fillColor, int width,
                           double y1, double y2);
    TQSLineData& AddRectangle(const std::string& name, TColor lineColor, TColor fillColor,
                              int width, double x1, double y1, double x2, double y2);

    // Lays out a repaint in `bounds` (the chart below its toolbar): legend size, axis lengths,
    // ranges, ticks and the places of titles and legend.
    TChartLayout Layout(TTextSurface& surface, const TRect& bounds);

    // Screen pixel of a value on the laid-out axes.
    int ScreenX(const TChartLayout& layout, double x) const;
    int ScreenY(const TChartLayout& layout, double y) const;
    double ValueX(const TChartLayout& layout, double screenX) const;
    double ValueY(const TChartLayout& layout, double screenY) const;

    // Whether a line takes part in automatic ranges and in the legend.
    bool CountsForScale(const TQSLineData& line) const;
    bool ShownInLegend(const TQSLineData& line) const;

    TPointHit FindPoint(const TChartLayout& layout, int x, int y) const;
    // The line whose legend check box or title is at (x, y); -1 for none or without check boxes.
    int LegendCheckAt(const TChartLayout& layout, int x, int y) const;
    // The point hint text; empty when the line shows nothing.
    std::string HintText(const TPointHit& hit) const;
    std::string CoordinateText(double value, const TQSAxis& axis) const;
    // A value in a hint: six significant digits, whatever the axis shows.
    std::string HintNumberText(double value, const TQSAxis& axis) const;
    bool HitsBar(const TChartLayout& layout, const TQSLineData& line, int index, int x,
                 int y) const;
    // The scanning panel: "X = " and X when X is shown, three blanks, "Y = " and Y when Y is.
    std::string ScanText(double x, double y) const;
    // The last point's values a legend entry shows after its title, empty when none.
    std::string LegendLastValues(const TQSLineData& line) const;
    // The element under the mouse in the order the mouse looks for them; `ctrl` and `shift`
    // tell whether moving and resizing are allowed when they need those keys.
    TChartElement ElementAt(const TChartLayout& layout, int x, int y, bool ctrl, bool shift) const;

    TQSCoorData CurrentRanges() const;

    static int LabelWidth(TTextSurface& surface, const TTickLabelText& label,
                          const TQSFontData& font);
    static int LabelHeight(TTextSurface& surface, const TTickLabelText& label,
                           const TQSFontData& font);

private:
    TQSLineData& AddFixed(TQSLineData line, double a, double b);
    TQSLineData& AddRange(const std::string& name, TQSLineType type, TColor lineColor,
                          TColor fillColor, int width, double from, double to);
    TAxisLinesData LinesDataX() const;
    TAxisLinesData LinesDataY(bool visibleOnly) const;
    void CalcRanges();
    void SmartLogMinimum(double maxY);
    void LayoutLegend(TTextSurface& surface, TChartLayout& layout);
    void PlaceLegend(TChartLayout& layout) const;
    void LayoutTitles(TTextSurface& surface, TChartLayout& layout);
    double FRawXMin = 0, FRawXMax = 0;
};

} // namespace kam
