/*
 * Creates the chart's lines and turns them into axis ranges. The Add functions build each kind of
 * line, and fixed kinds get their defining points only when they are first created. CalcRanges
 * fits X to the lines first, then gathers the Y extremes. Under smart scaling those extremes come
 * only from the drawn X range, unless X is taken from the lines. Under smart logarithmic scaling
 * SmartLogMinimum chooses the Y minimum and may narrow automatic X limits. The screen width sets
 * the spacing constants that every ApplyRange call here passes to the axes.
 */
#include "QSChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kam {
namespace {

using LT = TQSLineType;

} // namespace

// Keeps the drop between 0 and 20 decades.
void TQSScalingAxis::SetSmartDrop(int decades) {
    SmartDrop = std::clamp(decades, 0, 20);
}

// Ten to the power of the drop, clamped again because SmartDrop is a public field that can be set
// without SetSmartDrop; the default of 1 gives 10.
double TQSScalingAxis::DropValue() const {
    return std::pow(10.0, std::clamp(SmartDrop, 0, 20));
}

TQSChart::TQSChart(int screenWidth) {
    // The spacing constants are set from the width before any range is computed.
    SetScreenWidth(screenWidth);
    ChartTitle.Text = "Chart Title";
    ChartTitle.CaptionFormat.clear();
    ChartTitle.Font.Color = ClRed;
    ChartTitle.Indent = 15;
    PlotArea.AreaColor = ClBtnFace;
    ChartArea.AreaColor = ChartColor::White;
    ChartArea.BorderVisible = false;
    // The lines list takes the plot area colour as it is at construction.
    LinesList.PlotAreaColor = PlotArea.AreaColor;
    // Titles stand on the chart without a frame or a background of their own until given one.
    for (TQSTitle* title :
         {static_cast<TQSTitle*>(&ChartTitle), static_cast<TQSTitle*>(&AxisX.Title),
          static_cast<TQSTitle*>(&AxisY.Title)}) {
        title->BorderArea.AreaTransparent = true;
        title->BorderArea.BorderVisible = false;
    }
}

// Scales the spacing constants with the width. 1280 gives Coeff1 0.1 and Coeff2 40, the defaults,
// so AutoStep aims for round(0.1 * length) + 40 pixels per step; 2560 doubles both.
void TQSChart::SetScreenWidth(int width) {
    Coeff1 = width / 12800.0;
    Coeff2 = static_cast<int>(std::lround(width / 32.0));
}

TQSLineData& TQSChart::AddLine(const std::string& name) {
    TQSLineData line(name, LT::ltNormal);
    line.Automatic = true;
    return LinesList.AddLine(std::move(line));
}

// One colour sets the line, the point fill and the point frame. Unlike the short adders, this one
// leaves Automatic as the line was built.
TQSLineData& TQSChart::AddLine(const std::string& name, TColor color, TQSLineStyle style,
                               bool visible, int width, bool pointsVisible,
                               TQSPointStyle pointStyle, TQSPointShape shape, int pointSize) {
    TQSLineData line(name, LT::ltNormal);
    line.LineColor = line.PointFillColor = line.PointFrameColor = color;
    line.LineStyle = style;
    line.LineVisible = visible;
    line.LineWidth = width;
    line.PointsVisible = pointsVisible;
    line.PointStyle = pointStyle;
    line.PointShape = shape;
    line.PointSize = pointSize;
    return LinesList.AddLine(std::move(line));
}

TQSLineData& TQSChart::AddNonSmoothLine(const std::string& name) {
    TQSLineData line(name, LT::ltNonSmooth);
    line.Automatic = true;
    return LinesList.AddLine(std::move(line));
}

TQSLineData& TQSChart::AddPointsOnly(const std::string& name) {
    TQSLineData line(name, LT::ltPointsOnly);
    line.Automatic = true;
    return LinesList.AddLine(std::move(line));
}

// Fixed shapes never show points. The name is checked before the line is moved into the list,
// because AddLine hands back the existing line for a taken name. Only a new line gets the point
// (a, b), so repeating a call leaves the old point in place.
TQSLineData& TQSChart::AddFixed(TQSLineData line, double a, double b) {
    line.PointsVisible = false;
    const bool fresh = !LinesList.LineExists(line.IdentName);
    TQSLineData& added = LinesList.AddLine(std::move(line));
    if (fresh)
        added.AddPoint(a, b);
    return added;
}

// A constant X line stores x as its only point with 0 beside it; AddConstY stores (0, y).
TQSLineData& TQSChart::AddConstX(const std::string& name, TColor color, int width, double x) {
    TQSLineData line(name, LT::ltXConst);
    line.LineColor = color;
    line.LineWidth = width;
    return AddFixed(std::move(line), x, 0);
}

TQSLineData& TQSChart::AddConstY(const std::string& name, TColor color, int width, double y) {
    TQSLineData line(name, LT::ltYConst);
    line.LineColor = color;
    line.LineWidth = width;
    return AddFixed(std::move(line), 0, y);
}

TQSLineData& TQSChart::AddRangeX(const std::string& name, TColor lineColor, TColor fillColor,
                                 int width, double x1, double x2) {
    return AddRange(name, LT::ltXRange, lineColor, fillColor, width, x1, x2);
}

TQSLineData& TQSChart::AddRangeY(const std::string& name, TColor lineColor, TColor fillColor,
                                 int width, double y1, double y2) {
    return AddRange(name, LT::ltYRange, lineColor, fillColor, width, y1, y2);
}

// Both ends of the range are stored as the single point (from, to).
TQSLineData& TQSChart::AddRange(const std::string& name, TQSLineType type, TColor lineColor,
                                TColor fillColor, int width, double from, double to) {
    TQSLineData line(name, type);
    line.LineColor = lineColor;
    line.RangeFillColor = fillColor;
    line.LineWidth = width;
    return AddFixed(std::move(line), from, to);
}

TQSLineData& TQSChart::AddRectangle(const std::string& name, TColor lineColor, TColor fillColor,
                                    int width, double x1, double y1, double x2, double y2) {
    TQSLineData line(name, LT::ltRectangle);
    line.LineColor = lineColor;
    line.RangeFillColor = fillColor;
    line.LineWidth = width;
    // Freshness is checked before AddFixed, which creates the line. A new rectangle gets both
    // corners (x1, y1) and (x2, y2); an existing one gets neither.
    const bool fresh = !LinesList.LineExists(name);
    TQSLineData& added = AddFixed(std::move(line), x1, y1);
    if (fresh)
        added.AddPoint(x2, y2);
    return added;
}

bool TQSChart::CountsForScale(const TQSLineData& line) const {
    // A line scales the axes only if it asks to, is ordinary, shows its line or its points, is not
    // hidden and has at least one point.
    return line.IncludeScale && line.IsOrdinary() && (line.LineVisible || line.PointsVisible) &&
           !line.Hidden && line.PointsCount() > 0;
}

bool TQSChart::ShownInLegend(const TQSLineData& line) const {
    // Hidden lines stay in the legend only when the legend has check boxes.
    return line.ShowInLegend && (line.LineVisible || line.PointsVisible) &&
           (!line.Hidden || Legend.CheckBoxes);
}

// The first line with valid extremes sets all three fields, and later ones widen Min and Max.
// MinPos keeps the smallest positive value seen, with 0 meaning none yet: a first line with
// MinPosX 0 followed by one with 0.5 gives 0.5.
TAxisLinesData TQSChart::LinesDataX() const {
    TAxisLinesData data;
    for (int i = 0; i < LinesList.Count(); ++i) {
        const TQSLineData& line = LinesList[i];
        if (!CountsForScale(line))
            continue;
        const TLineExtremes& e = line.Extremes();
        if (!e.Valid)
            continue;
        if (!data.HasLines) {
            data = {true, e.MinX, e.MaxX, e.MinPosX};
            continue;
        }
        data.Min = std::min(data.Min, e.MinX);
        data.Max = std::max(data.Max, e.MaxX);
        if (e.MinPosX > 0 && (data.MinPos <= 0 || e.MinPosX < data.MinPos))
            data.MinPos = e.MinPosX;
    }
    return data;
}

TAxisLinesData TQSChart::LinesDataY(bool visibleOnly) const {
    TAxisLinesData data;
    for (int i = 0; i < LinesList.Count(); ++i) {
        const TQSLineData& line = LinesList[i];
        if (!CountsForScale(line))
            continue;
        // With visibleOnly set, only the part of the line within the drawn X range counts. Lines
        // showing error bars contribute their extremes with the bars included.
        const TLineExtremes e = visibleOnly
                                    ? line.VisibleExtremes(AxisX.DrawMinVal, AxisX.DrawMaxVal)
                                    : line.Extremes();
        if (!e.Valid)
            continue;
        const bool errors = line.ShowErrorBars;
        const double lo = errors ? e.MinErrY : e.MinY;
        const double hi = errors ? e.MaxErrY : e.MaxY;
        const double pos = errors ? e.MinPosErrY : e.MinPosY;
        if (!data.HasLines) {
            data = {true, lo, hi, pos};
            continue;
        }
        data.Min = std::min(data.Min, lo);
        data.Max = std::max(data.Max, hi);
        if (pos > 0 && (data.MinPos <= 0 || pos < data.MinPos))
            data.MinPos = pos;
    }
    return data;
}

void TQSChart::CalcRanges() {
    // X comes first, because the Y extremes and SmartLogMinimum read the drawn X range that
    // ApplyRange sets. The raw X limits are kept so that SmartLogMinimum can narrow from them.
    const TAxisLinesData xData = LinesDataX();
    FRawXMax = AxisX.FindMaximum(xData);
    FRawXMin = AxisX.FindMinimum(xData);
    AxisX.ApplyRange(FRawXMin, FRawXMax, Coeff1, Coeff2);

    const bool smart = ScalingAxisY.ScalingType == TQSAxisScalingType::scSmart;
    // Under smart scaling Y fits only the points inside the drawn X range, unless both X limits
    // come from the lines.
    const TAxisLinesData yData = LinesDataY(smart && !AxisX.RangeFromLines());
    const double maxY = AxisY.FindMaximum(yData);
    const TQSAutoData& autoMin = AxisY.AutoMin();
    // Smart logarithmic scaling with an automatic minimum from the lines replaces FindMinimum:
    // SmartLogMinimum writes AxisY.ValMin, which is then applied.
    if (smart && AxisY.IsLog() && autoMin.Auto && autoMin.AutoType == TQSAutoType::atLinesData) {
        SmartLogMinimum(maxY);
        AxisY.ApplyRange(AxisY.ValMin, maxY, Coeff1, Coeff2);
    } else {
        AxisY.ApplyRange(AxisY.FindMinimum(yData), maxY, Coeff1, Coeff2);
    }
}

void TQSChart::SmartLogMinimum(double maxY) {
    const bool visibleOnly = !AxisX.RangeFromLines();
    int count = 0;
    double smallest = std::numeric_limits<double>::infinity();
    double onlyMinPos = 0;
    for (int i = 0; i < LinesList.Count(); ++i) {
        const TQSLineData& line = LinesList[i];
        if (!CountsForScale(line))
            continue;
        const TLineExtremes e = visibleOnly
                                    ? line.VisibleExtremes(AxisX.DrawMinVal, AxisX.DrawMaxVal)
                                    : line.Extremes();
        if (!e.Valid)
            continue;
        // Histograms give their smallest positive Y and other lines their largest Y, so the
        // minimum follows the lowest peak; lines with nothing positive are skipped.
        const double value = line.IsHistogram() ? e.MinPosY : e.MaxY;
        if (!(value > 0))
            continue;
        ++count;
        smallest = std::min(smallest, value);
        onlyMinPos = e.MinPosY;
    }
    // For one line, the minimum is its smallest positive Y but no more than three decades below
    // maxY: maxY 500 and MinPosY 0.01 give 0.5. For several lines, it is the lowest peak divided
    // by DropValue: peaks of 200 and 3 with a drop of 1 give 0.3. With no lines, ValMin keeps its
    // value.
    double minimum = AxisY.ValMin;
    if (count == 1)
        minimum = std::max(onlyMinPos, maxY / 1000);
    else if (count >= 2)
        minimum = smallest / ScalingAxisY.DropValue();
    AxisY.ValMin = minimum;
    if (count == 0 || !(minimum > 0))
        return;

    // Narrow automatic X limits to where some line reaches the new minimum.
    double level = minimum;
    // When logarithmic justification is on, the drawn bottom falls to the decade below, so the
    // level becomes that decade: 0.3 becomes 0.1.
    if (AxisY.JustifyLog != TQSJustifyType::jtNone)
        level = std::pow(10.0, std::floor(std::log10(minimum)));
    const bool autoXMin = AxisX.AutoMin().Auto, autoXMax = AxisX.AutoMax().Auto;
    if (!autoXMin && !autoXMax)
        return;
    // Each automatic X end moves to the outermost x where any counted line reaches the level, but
    // never outside the raw X limits, so X can only narrow. A fixed end, or one no line reaches,
    // stays at its raw limit.
    double xMin = FRawXMin, xMax = FRawXMax;
    bool anyMin = false, anyMax = false;
    for (int i = 0; i < LinesList.Count(); ++i) {
        const TQSLineData& line = LinesList[i];
        if (!CountsForScale(line))
            continue;
        double x = 0;
        if (autoXMin && line.FirstXReaching(level, true, x)) {
            xMin = anyMin ? std::min(xMin, x) : x;
            anyMin = true;
        }
        if (autoXMax && line.FirstXReaching(level, false, x)) {
            xMax = anyMax ? std::max(xMax, x) : x;
            anyMax = true;
        }
    }
    xMin = anyMin ? std::max(xMin, FRawXMin) : FRawXMin;
    xMax = anyMax ? std::min(xMax, FRawXMax) : FRawXMax;
    // The X range is applied again only when one of its ends moved.
    if (xMin != FRawXMin || xMax != FRawXMax)
        AxisX.ApplyRange(xMin, xMax, Coeff1, Coeff2);
}

TQSCoorData TQSChart::CurrentRanges() const {
    // The drawn ranges in the order X min, Y min, X max, Y max.
    return {AxisX.DrawMinVal, AxisY.DrawMinVal, AxisX.DrawMaxVal, AxisY.DrawMaxVal};
}

} // namespace kam
