/*
 * Finds what lies under a mouse position on a laid-out chart and builds the texts shown for
 * points, the scan cross-hair and the legend's last values. FindPoint walks the lines in list
 * order and returns the first hit, handing bar and histogram tests to HitsBar, while LegendCheckAt
 * maps a legend position back to a line index through the layout's parallel entry and line
 * vectors. ElementAt decides what a press would grab, testing the legend, the plot edges and
 * inside, the tool bar edge and the titles in that fixed order. Every test takes a TChartLayout
 * from Layout and converts values with ScreenX and ScreenY against that same layout.
 */
#include "QSChart.h"

#include <algorithm>
#include <cmath>

// What lies under a point of the chart, and the texts that tell of it.
namespace kam {
namespace {

using LT = TQSLineType;

} // namespace

// Returns an empty hit for an undrawable layout or a position outside the plot grown by a few
// pixels. Lines are searched in list order and the first match wins, so where lines overlap the
// earlier one is reported.
TPointHit TQSChart::FindPoint(const TChartLayout& layout, int x, int y) const {
    if (!layout.Drawable || !layout.Plot.Grown(3, 3, 4, 4).Contains(x, y))
        return {};
    for (int li = 0; li < LinesList.Count(); ++li) {
        const TQSLineData& line = LinesList[li];
        const int n = line.PointsCount();
        if (n == 0 || line.Hidden)
            continue;
        // A line takes part when its points are shown, its line is visible and editable, or it is
        // a histogram. Only ordinary lines are dropped when they take no part, so constant and
        // range markers are still tested.
        const bool takesPart =
            line.PointsVisible || (line.LineVisible && !line.IsReadOnly()) || line.IsHistogram();
        if (!takesPart && line.IsOrdinary())
            continue;
        // The tolerance is at least 3 pixels and widens with thick lines, e.g. LineWidth 5 accepts
        // anything within 5 pixels.
        const int near = std::max(3, line.LineWidth);
        switch (line.LineType) {
        case LT::ltXConst:
        case LT::ltXRange:
            // For ltXRange the two x values X(0) and Y(0) are both tested as vertical lines; for
            // ltXConst X(0) is simply tested twice. These kinds are defined by their first point,
            // so a hit always reports point 0.
            for (double v : {line.X(0), line.LineType == LT::ltXRange ? line.Y(0) : line.X(0)})
                if (v >= AxisX.DrawMinVal && v <= AxisX.DrawMaxVal &&
                    std::abs(ScreenX(layout, v) - x) <= near)
                    return {li, 0};
            continue;
        case LT::ltYConst:
        case LT::ltYRange:
            // Same as the vertical case, with Y(0) and X(0) as the two heights of an ltYRange.
            for (double v : {line.Y(0), line.LineType == LT::ltYRange ? line.X(0) : line.Y(0)})
                if (v >= AxisY.DrawMinVal && v <= AxisY.DrawMaxVal &&
                    std::abs(ScreenY(layout, v) - y) <= near)
                    return {li, 0};
            continue;
        case LT::ltRectangle:
        case LT::ltStraightLine:
        // These kinds can never be picked by the mouse.
        case LT::ltExponent:
            continue;
        default:
            break;
        }
        // f is the half-size of the square accepted around each point, e.g. PointSize 4 with a
        // point drawn at x 100 accepts x 96 to 104.
        const int f = line.IsHistogram() ? 3 : line.PointSize;
        const bool bars =
            line.IsHistogram() || (line.PointsVisible && line.PointStyle == TQSPointStyle::psBar);
        for (int pi = 0; pi < n; ++pi) {
            if (bars) {
                if (HitsBar(layout, line, pi, x, y))
                    return {li, pi};
                continue;
            }
            const double vx = line.X(pi), vy = line.Y(pi);
            // Points outside the drawn axis ranges are skipped so that an off-plot point, whose
            // pixel may fall inside the plot after conversion, cannot be picked.
            if (vx < AxisX.DrawMinVal || vx > AxisX.DrawMaxVal || vy < AxisY.DrawMinVal ||
                vy > AxisY.DrawMaxVal)
                continue;
            if (std::abs(ScreenX(layout, vx) - x) <= f && std::abs(ScreenY(layout, vy) - y) <= f)
                return {li, pi};
        }
    }
    return {};
}

// Returns the LinesList index whose legend entry contains the position, or -1 when there is no
// legend, no check boxes or no entry there. Entry offsets are relative to LegendRect, and
// LegendEntries and LegendLines share indices because LayoutLegend fills them together.
int TQSChart::LegendCheckAt(const TChartLayout& layout, int x, int y) const {
    if (!layout.LegendShown || !Legend.CheckBoxes)
        return -1;
    for (std::size_t i = 0; i < layout.LegendEntries.size(); ++i) {
        const TLegendEntry& entry = layout.LegendEntries[i];
        const int left = layout.LegendRect.Left + entry.X;
        const int top = layout.LegendRect.Top + entry.Y;
        const TRect area{left, top, left + Legend.EntryWidth(entry, layout.LegendMaxPointSize),
                         top + entry.TextHeight};
        if (area.Contains(x, y))
            return layout.LegendLines[i];
    }
    return -1;
}

// Anywhere on a bar or a histogram's bin, from its top down to the plot's bottom.
bool TQSChart::HitsBar(const TChartLayout& layout, const TQSLineData& line, int index, int x,
                       int y) const {
    constexpr int Near = 2;
    const double vx = line.X(index), vy = line.Y(index);
    // A bar below the visible minimum has no visible part, and positions below the plot bottom
    // never hit.
    if (vy < AxisY.DrawMinVal || y > layout.Plot.Bottom)
        return false;
    int left = 0, right = 0;
    if (line.IsHistogram()) {
        double low = 0, high = 0;
        // A histogram bin spans its two edges, clipped to the visible X range before conversion so
        // the pixels stay inside the plot.
        line.BinEdges(index, low, high);
        if (high < AxisX.DrawMinVal || low > AxisX.DrawMaxVal)
            return false;
        left = ScreenX(layout, std::max(low, AxisX.DrawMinVal));
        right = ScreenX(layout, std::min(high, AxisX.DrawMaxVal));
    } else {
        if (vx < AxisX.DrawMinVal || vx > AxisX.DrawMaxVal)
            return false;
        // A bar is PointSize pixels wide (at least 1) centred on its point, e.g. width 5 at screen
        // x 100 gives left 98 and right 102.
        const int width = std::max(1, line.PointSize);
        left = ScreenX(layout, vx) - width / 2;
        right = left + width - 1;
    }
    // A value above the visible maximum has its top cut at the plot top.
    const int top = vy > AxisY.DrawMaxVal ? layout.Plot.Top : ScreenY(layout, vy);
    // One pixel of slack on each side and Near pixels above the top; the lower limit is the
    // plot-bottom test made earlier.
    return x >= left - 1 && x <= right + 1 && y >= top - Near;
}

// Hints always use 6 digits, whatever the axis precision, with the axis's own exponent separator.
std::string TQSChart::HintNumberText(double value, const TQSAxis& axis) const {
    constexpr int HintDigits = 6;
    return GeneralNumberText(value, HintDigits, axis.MajorTick.TickLabel.SeparatorExp);
}

// Digits follow the axis precision plus 3, e.g. Precision 2 gives 5.
std::string TQSChart::CoordinateText(double value, const TQSAxis& axis) const {
    return GeneralNumberText(value, axis.Precision + 3, axis.MajorTick.TickLabel.SeparatorExp);
}

std::string TQSChart::ScanText(double x, double y) const {
    using O = TQSScanShowOption;
    const TQSScanShowOptions& show = MouseActions.Scan.ShowOptions;
    std::string text;
    // The X part appears only when an option shows the X position; the three-space gap is always
    // added, so a Y-only text begins with spaces.
    if (show.Contains(O::soLineX) || show.Contains(O::soTopMark) || show.Contains(O::soBottomMark))
        text += "X = " + CoordinateText(x, AxisX);
    text += "   ";
    if (show.Contains(O::soLineY) || show.Contains(O::soLeftMark) || show.Contains(O::soRightMark))
        text += "Y = " + CoordinateText(y, AxisY);
    return text;
}

std::string TQSChart::LegendLastValues(const TQSLineData& line) const {
    const int n = line.PointsCount();
    // Empty when the line has no points or neither last-value option is set.
    if (n == 0 || (!Legend.ShowLastXValues && !Legend.ShowLastYValues))
        return {};
    // The last point, n - 1, supplies the values.
    const double x = line.X(n - 1), y = line.Y(n - 1);
    std::string text;
    if (Legend.ShowLastXValues)
        text += " - " + CoordinateText(x, AxisX);
    if (Legend.ShowLastYValues)
        text += " (" + CoordinateText(x, AxisX) + "; " + CoordinateText(y, AxisY) + ")";
    return text;
}

std::string TQSChart::HintText(const TPointHit& hit) const {
    // Empty for a missed hit or indices that no longer fit the list, e.g. after lines or points
    // were removed since the hit was found.
    if (!hit.Found() || hit.Line >= LinesList.Count())
        return {};
    const TQSLineData& line = LinesList[hit.Line];
    if (hit.Point < 0 || hit.Point >= line.PointsCount())
        return {};
    const std::string name = line.ShownName(Legend.FullNames);
    // The name is quoted and followed by "; " only when it is not empty, e.g. "\"Temp\"; (1.5;
    // 20)".
    const std::string quoted = name.empty() ? std::string() : "\"" + name + "\"; ";
    const double x = line.X(hit.Point), y = line.Y(hit.Point);
    // Constant and range kinds show only their defining values; every other kind falls through to
    // the "(x; y)" form.
    switch (line.LineType) {
    case LT::ltXConst:
        return quoted + HintNumberText(x, AxisX);
    case LT::ltXRange:
        return quoted + HintNumberText(x, AxisX) + " .. " + HintNumberText(y, AxisX);
    case LT::ltYConst:
        return quoted + HintNumberText(y, AxisY);
    case LT::ltYRange:
        return quoted + HintNumberText(x, AxisY) + " .. " + HintNumberText(y, AxisY);
    default:
        break;
    }
    return quoted + "(" + HintNumberText(x, AxisX) + "; " + HintNumberText(y, AxisY) + ")";
}

// Returns None for an undrawable layout. Otherwise the legend wins first, then plot corners and
// edges, then the plot inside, then the tool bar edge, then the titles.
TChartElement TQSChart::ElementAt(const TChartLayout& layout, int x, int y, bool ctrl,
                                  bool shift) const {
    if (!layout.Drawable)
        return TChartElement::None;
    const TQSMouseActions& m = MouseActions;
    // Moving needs Ctrl only when NeedCtrlToMove is set, and resizing needs Shift only when
    // NeedShiftToResize is set.
    const bool moving = !m.NeedCtrlToMove || ctrl;
    const bool resizing = !m.NeedShiftToResize || shift;
    if (moving && layout.LegendShown && m.MoveOptions.Contains(TQSMoveOption::moLegend) &&
        layout.LegendRect.Grown(1, 1, 2, 2).Contains(x, y))
        return TChartElement::Legend;

    const TRect& p = layout.Plot;
    const bool plotResize = resizing && m.ResizeOptions.Contains(TQSResizeOption::roPlotArea);
    const bool zoomPlot =
        m.Zoom.PlotAreaMoveEnabled || m.Zoom.ScaleClickEnabled || m.Zoom.ScaleMoveEnabled;
    if (plotResize || zoomPlot) {
        // The plot is tested in a band reaching 3 pixels beyond each edge; edge flags are set
        // within 3 pixels of a side.
        const bool inX = x >= p.Left - 3 && x <= p.Right + 3;
        const bool inY = y >= p.Top - 3 && y <= p.Bottom + 3;
        if (inX && inY) {
            const bool left = std::abs(x - p.Left) <= 3, right = std::abs(x - p.Right) <= 3;
            const bool top = std::abs(y - p.Top) <= 3, bottom = std::abs(y - p.Bottom) <= 3;
            const bool edge = left || right || top || bottom;
            // Edges are grabbed only for resizing or scale moving. Corners are tested before
            // single sides, so where two edges meet the corner element is returned.
            if (edge && (plotResize || m.Zoom.ScaleMoveEnabled)) {
                if (top && left)
                    return TChartElement::PlotTopLeft;
                if (top && right)
                    return TChartElement::PlotTopRight;
                if (bottom && left)
                    return TChartElement::PlotBottomLeft;
                if (bottom && right)
                    return TChartElement::PlotBottomRight;
                if (left)
                    return TChartElement::PlotLeft;
                if (right)
                    return TChartElement::PlotRight;
                if (top)
                    return TChartElement::PlotTop;
                return TChartElement::PlotBottom;
            }
            // With only zoom actions enabled an edge counts as inside; otherwise inside starts 4
            // pixels in, just past the 3-pixel edge band.
            if (edge ||
                (x >= p.Left + 4 && x <= p.Right - 4 && y >= p.Top + 4 && y <= p.Bottom - 4))
                return TChartElement::PlotInside;
        }
    }
    // Bounds.Top is the bottom of the tool bar strip, so this is the strip's lower edge.
    if (resizing && ToolBarSettings.Visible &&
        m.ResizeOptions.Contains(TQSResizeOption::roToolBar) &&
        std::abs(y - layout.Bounds.Top) <= 3)
        return TChartElement::ToolBarEdge;
    if (moving) {
        // The titles are tried in table order, each with a 4-pixel margin, and only when moving
        // that title is allowed and it is shown.
        const struct {
            TQSMoveOption Option;
            const TQSCustomTitle& Title;
            const TRect& Rect;
            TChartElement Element;
        } titles[] = {
            {TQSMoveOption::moChartTitle, ChartTitle, layout.ChartTitleRect,
             TChartElement::ChartTitle},
            {TQSMoveOption::moAxisXTitle, AxisX.Title, layout.XTitleRect,
             TChartElement::AxisXTitle},
            {TQSMoveOption::moAxisYTitle, AxisY.Title, layout.YTitleRect,
             TChartElement::AxisYTitle},
        };
        for (const auto& t : titles)
            if (m.MoveOptions.Contains(t.Option) && t.Title.Shown() &&
                t.Rect.Grown(4, 4, 4, 4).Contains(x, y))
                return t.Element;
    }
    return TChartElement::None;
}

} // namespace kam
