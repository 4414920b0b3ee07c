#include "QSChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kam {
namespace {

using LT = TQSLineType;

bool TitleShown(const TQSCustomTitle& title) {
    return title.Visible && !title.Text.empty() && title.Text != " ";
}

TRect Grown(const TRect& r, int left, int top, int right, int bottom) {
    return {r.Left - left, r.Top - top, r.Right + right, r.Bottom + bottom};
}

} // namespace

void TQSScalingAxis::SetSmartDrop(int decades) {
    SmartDrop = std::clamp(decades, 0, 20);
}

double TQSScalingAxis::DropValue() const {
    return std::pow(10.0, std::clamp(SmartDrop, 0, 20));
}

TQSChart::TQSChart(int screenWidth) {
    SetScreenWidth(screenWidth);
    ChartTitle.Text = "Chart Title";
    ChartTitle.CaptionFormat.clear();
    ChartTitle.Font.Color = ClRed;
    ChartTitle.Indent = 15;
    PlotArea.AreaColor = ClBtnFace;
    ChartArea.AreaColor = ChartColor::White;
    ChartArea.BorderVisible = false;
    LinesList.PlotAreaColor = PlotArea.AreaColor;
    // Titles stand on the chart without a frame or a background of their own until given one.
    for (TQSTitle* title :
         {static_cast<TQSTitle*>(&ChartTitle), static_cast<TQSTitle*>(&AxisX.Title),
          static_cast<TQSTitle*>(&AxisY.Title)}) {
        title->BorderArea.AreaTransparent = true;
        title->BorderArea.BorderVisible = false;
    }
}

void TQSChart::SetScreenWidth(int width) {
    Coeff1 = width / 12800.0;
    Coeff2 = static_cast<int>(std::lround(width / 32.0));
}

TQSLineData& TQSChart::AddLine(const std::string& name) {
    TQSLineData line(name, LT::ltNormal);
    line.Automatic = true;
    return LinesList.AddLine(std::move(line));
}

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

TQSLineData& TQSChart::AddFixed(TQSLineData line, double a, double b) {
    line.PointsVisible = false;
    const bool fresh = !LinesList.LineExists(line.IdentName);
    TQSLineData& added = LinesList.AddLine(std::move(line));
    if (fresh)
        added.AddPoint(a, b);
    return added;
}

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
    const bool fresh = !LinesList.LineExists(name);
    TQSLineData& added = AddFixed(std::move(line), x1, y1);
    if (fresh)
        added.AddPoint(x2, y2);
    return added;
}

bool TQSChart::CountsForScale(const TQSLineData& line) const {
    return line.IncludeScale && line.IsOrdinary() && (line.LineVisible || line.PointsVisible) &&
           !line.Hidden && line.PointsCount() > 0;
}

bool TQSChart::ShownInLegend(const TQSLineData& line) const {
    return line.ShowInLegend && (line.LineVisible || line.PointsVisible) &&
           (!line.Hidden || Legend.CheckBoxes);
}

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
    const TAxisLinesData xData = LinesDataX();
    FRawXMax = AxisX.FindMaximum(xData);
    FRawXMin = AxisX.FindMinimum(xData);
    AxisX.ApplyRange(FRawXMin, FRawXMax, Coeff1, Coeff2);

    const bool smart = ScalingAxisY.ScalingType == TQSAxisScalingType::scSmart;
    const TAxisLinesData yData = LinesDataY(smart && !AxisX.RangeFromLines());
    const double maxY = AxisY.FindMaximum(yData);
    const TQSAutoData& autoMin = AxisY.AutoMin();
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
        const double value = line.IsHistogram() ? e.MinPosY : e.MaxY;
        if (!(value > 0))
            continue;
        ++count;
        smallest = std::min(smallest, value);
        onlyMinPos = e.MinPosY;
    }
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
    if (AxisY.JustifyLog != TQSJustifyType::jtNone)
        level = std::pow(10.0, std::floor(std::log10(minimum)));
    const bool autoXMin = AxisX.AutoMin().Auto, autoXMax = AxisX.AutoMax().Auto;
    if (!autoXMin && !autoXMax)
        return;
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
    if (xMin != FRawXMin || xMax != FRawXMax)
        AxisX.ApplyRange(xMin, xMax, Coeff1, Coeff2);
}

int TQSChart::LabelWidth(TTextSurface& surface, const TTickLabelText& label,
                         const TQSFontData& font) {
    surface.Font = font.ToSurfaceFont();
    int width = surface.TextWidth(label.Text);
    if (!label.Superscript.empty()) {
        surface.Font.Size = std::max(1, surface.Font.Size * 2 / 3);
        width += surface.TextWidth(label.Superscript);
        surface.Font = font.ToSurfaceFont();
    }
    if (!label.SecondLine.empty())
        width = std::max(width, surface.TextWidth(label.SecondLine));
    return width;
}

int TQSChart::LabelHeight(TTextSurface& surface, const TTickLabelText& label,
                          const TQSFontData& font) {
    surface.Font = font.ToSurfaceFont();
    const int line = surface.TextHeight("0");
    int height = line;
    if (!label.Superscript.empty())
        height += line / 4;
    if (!label.SecondLine.empty())
        height += line + 2;
    return height;
}

void TQSChart::LayoutLegend(TTextSurface& surface, TChartLayout& layout) {
    layout.LegendEntries.clear();
    layout.LegendLines.clear();
    layout.LegendMaxPointSize = 0;
    if (!Legend.Visible) {
        Legend.Width = Legend.Height = 0;
        return;
    }
    for (int i = 0; i < LinesList.Count(); ++i) {
        const TQSLineData& line = LinesList[i];
        if (!ShownInLegend(line))
            continue;
        TQSCustomTitle title = line.LineTitle;
        title.Font = Legend.Font;
        const std::size_t colon = title.Text.find(':');
        if (!Legend.FullNames && colon != std::string::npos)
            title.Delete(0, colon + 1);
        title.CalcTitleSize(surface);
        TLegendEntry entry;
        entry.TextWidth = title.Width;
        entry.TextHeight = std::max(title.Height, 1);
        surface.Font = Legend.Font.ToSurfaceFont();
        if (Legend.ShowLastXValues)
            entry.TextWidth += surface.TextWidth(" - 000e0");
        if (Legend.ShowLastYValues)
            entry.TextWidth += surface.TextWidth("(000e0; )");
        if (line.PointsVisible && line.PointStyle == TQSPointStyle::psPoint)
            layout.LegendMaxPointSize = std::max(layout.LegendMaxPointSize, line.PointSize);
        layout.LegendEntries.push_back(entry);
        layout.LegendLines.push_back(i);
    }
    if (Legend.BelowPlot && !Legend.OverPlotArea)
        Legend.LayoutInWidth(layout.LegendEntries, layout.LegendMaxPointSize,
                             layout.Bounds.Width());
    else
        Legend.Layout(layout.LegendEntries, layout.LegendMaxPointSize);
}

// Beside the plot at its vertical place, over its right part, or centred under it.
void TQSChart::PlaceLegend(TChartLayout& layout) const {
    int x = 0, y = 0;
    if (Legend.OverPlotArea || !Legend.BelowPlot) {
        x = Legend.OverPlotArea ? layout.Plot.Right - Legend.Width - Legend.Indent
                                : layout.Plot.Right + Legend.Indent;
        y = layout.Plot.Top + Legend.TopIn(AxisY.LenAxis);
    } else {
        const TRect& b = layout.Bounds;
        x = std::clamp((layout.Plot.Left + layout.Plot.Right - Legend.Width) / 2, b.Left,
                       std::max(b.Left, b.Right - Legend.Width));
        y = b.Bottom - Legend.Height;
    }
    layout.LegendRect = {x, y, x + Legend.Width, y + Legend.Height};
}

TChartLayout TQSChart::Layout(TTextSurface& surface, const TRect& bounds) {
    TChartLayout layout;
    layout.Bounds = bounds;
    LinesList.PlotAreaColor = PlotArea.AreaColor;
    LayoutLegend(surface, layout);
    layout.LegendShown = Legend.Visible && !layout.LegendEntries.empty();
    const bool takesRoom = layout.LegendShown && !Legend.OverPlotArea;
    const int roomBeside = takesRoom && !Legend.BelowPlot ? Legend.Width + Legend.Indent : 0;
    const int roomBelow = takesRoom && Legend.BelowPlot ? Legend.Height : 0;
    AxisX.LenAxis = bounds.Width() - AxisX.ShiftBegin - AxisX.ShiftEnd - roomBeside;
    AxisY.LenAxis = bounds.Height() - AxisY.ShiftBegin - AxisY.ShiftEnd - roomBelow;
    if (AxisX.LenAxis <= 0 || AxisY.LenAxis <= 0)
        return layout;
    layout.Drawable = true;
    layout.Plot.Left = bounds.Left + AxisX.ShiftBegin;
    layout.Plot.Top = bounds.Top + AxisY.ShiftEnd;
    layout.Plot.Right = layout.Plot.Left + AxisX.LenAxis;
    layout.Plot.Bottom = layout.Plot.Top + AxisY.LenAxis;

    CalcRanges();
    const TQSFontData& xFont = AxisX.MajorTick.TickLabel.Font;
    const TQSFontData& yFont = AxisY.MajorTick.TickLabel.Font;
    layout.XTicks =
        AxisX.Ticks([&](const TTickLabelText& label) { return LabelWidth(surface, label, xFont); },
                    AxisY.MajorTick.GridLines);
    layout.YTicks =
        AxisY.Ticks([&](const TTickLabelText& label) { return LabelHeight(surface, label, yFont); },
                    AxisX.MajorTick.GridLines);
    for (const TAxisTick& tick : layout.XTicks)
        if (tick.HasLabel)
            layout.XLabelsHeight =
                std::max(layout.XLabelsHeight, LabelHeight(surface, tick.Label, xFont));
    for (const TAxisTick& tick : layout.YTicks)
        if (tick.HasLabel)
            layout.YLabelsWidth =
                std::max(layout.YLabelsWidth, LabelWidth(surface, tick.Label, yFont));

    if (layout.LegendShown)
        PlaceLegend(layout);
    LayoutTitles(surface, layout);
    return layout;
}

void TQSChart::LayoutTitles(TTextSurface& surface, TChartLayout& layout) {
    const TRect& plot = layout.Plot;
    if (TitleShown(ChartTitle)) {
        ChartTitle.CalcTitleSize(surface);
        const int x = plot.Left + ChartTitle.PlaceIn(AxisX.LenAxis);
        const int y = std::max(layout.Bounds.Top, plot.Top - ChartTitle.Indent - ChartTitle.Height);
        layout.ChartTitleRect = {x, y, x + ChartTitle.Width, y + ChartTitle.Height};
    }
    const auto outside = [](const TQSAxis& axis) {
        const TQSTickMark mark = axis.MajorTick.TickMark;
        return mark == TQSTickMark::tmOutside || mark == TQSTickMark::tmCross
                   ? axis.MajorTick.TickLength
                   : 0;
    };
    if (TitleShown(AxisX.Title)) {
        TQSAxisTitle& title = AxisX.Title;
        title.CalcTitleSize(surface);
        const int x = plot.Left + title.PlaceIn(AxisX.LenAxis);
        const int y = plot.Bottom + outside(AxisX) + AxisX.MajorTick.TickLabel.Indent +
                      layout.XLabelsHeight + title.Indent;
        layout.XTitleRect = {x, y, x + title.Width, y + title.Height};
    }
    if (TitleShown(AxisY.Title)) {
        TQSAxisTitle& title = AxisY.Title;
        title.CalcTitleSize(surface);
        const int bottom = plot.Bottom - title.PlaceIn(AxisY.LenAxis);
        const int x = std::max(layout.Bounds.Left + 2,
                               plot.Left - outside(AxisY) - AxisY.MajorTick.TickLabel.Indent -
                                   layout.YLabelsWidth - title.Indent - title.Height);
        layout.YTitleRect = {x, bottom - title.Width, x + title.Height, bottom};
    }
}

int TQSChart::ScreenX(const TChartLayout& layout, double x) const {
    return layout.Plot.Left + AxisX.ValueToPixel(x);
}

int TQSChart::ScreenY(const TChartLayout& layout, double y) const {
    return layout.Plot.Bottom - AxisY.ValueToPixel(y);
}

double TQSChart::ValueX(const TChartLayout& layout, double screenX) const {
    return AxisX.PixelToValue(screenX - layout.Plot.Left);
}

double TQSChart::ValueY(const TChartLayout& layout, double screenY) const {
    return AxisY.PixelToValue(layout.Plot.Bottom - screenY);
}

TPointHit TQSChart::FindPoint(const TChartLayout& layout, int x, int y) const {
    if (!layout.Drawable || !Grown(layout.Plot, 3, 3, 4, 4).Contains(x, y))
        return {};
    for (int li = 0; li < LinesList.Count(); ++li) {
        const TQSLineData& line = LinesList[li];
        const int n = line.PointsCount();
        if (n == 0 || line.Hidden)
            continue;
        const bool takesPart =
            line.PointsVisible || (line.LineVisible && !line.IsReadOnly()) || line.IsHistogram();
        if (!takesPart && line.IsOrdinary())
            continue;
        const int near = std::max(3, line.LineWidth);
        switch (line.LineType) {
        case LT::ltXConst:
        case LT::ltXRange:
            for (double v : {line.X(0), line.LineType == LT::ltXRange ? line.Y(0) : line.X(0)})
                if (v >= AxisX.DrawMinVal && v <= AxisX.DrawMaxVal &&
                    std::abs(ScreenX(layout, v) - x) <= near)
                    return {li, 0};
            continue;
        case LT::ltYConst:
        case LT::ltYRange:
            for (double v : {line.Y(0), line.LineType == LT::ltYRange ? line.X(0) : line.Y(0)})
                if (v >= AxisY.DrawMinVal && v <= AxisY.DrawMaxVal &&
                    std::abs(ScreenY(layout, v) - y) <= near)
                    return {li, 0};
            continue;
        case LT::ltRectangle:
        case LT::ltStraightLine:
        case LT::ltExponent:
            continue;
        default:
            break;
        }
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
            if (vx < AxisX.DrawMinVal || vx > AxisX.DrawMaxVal || vy < AxisY.DrawMinVal ||
                vy > AxisY.DrawMaxVal)
                continue;
            if (std::abs(ScreenX(layout, vx) - x) <= f && std::abs(ScreenY(layout, vy) - y) <= f)
                return {li, pi};
        }
    }
    return {};
}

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
    if (vy < AxisY.DrawMinVal || y > layout.Plot.Bottom)
        return false;
    int left = 0, right = 0;
    if (line.IsHistogram()) {
        double low = 0, high = 0;
        line.BinEdges(index, low, high);
        if (high < AxisX.DrawMinVal || low > AxisX.DrawMaxVal)
            return false;
        left = ScreenX(layout, std::max(low, AxisX.DrawMinVal));
        right = ScreenX(layout, std::min(high, AxisX.DrawMaxVal));
    } else {
        if (vx < AxisX.DrawMinVal || vx > AxisX.DrawMaxVal)
            return false;
        const int width = std::max(1, line.PointSize);
        left = ScreenX(layout, vx) - width / 2;
        right = left + width - 1;
    }
    const int top = vy > AxisY.DrawMaxVal ? layout.Plot.Top : ScreenY(layout, vy);
    return x >= left - 1 && x <= right + 1 && y >= top - Near;
}

std::string TQSChart::HintNumberText(double value, const TQSAxis& axis) const {
    constexpr int HintDigits = 6;
    return GeneralNumberText(value, HintDigits, axis.MajorTick.TickLabel.SeparatorExp);
}

std::string TQSChart::CoordinateText(double value, const TQSAxis& axis) const {
    return GeneralNumberText(value, axis.Precision + 3, axis.MajorTick.TickLabel.SeparatorExp);
}

std::string TQSChart::ScanText(double x, double y) const {
    using O = TQSScanShowOption;
    const TQSScanShowOptions& show = MouseActions.Scan.ShowOptions;
    std::string text;
    if (show.Contains(O::soLineX) || show.Contains(O::soTopMark) || show.Contains(O::soBottomMark))
        text += "X = " + CoordinateText(x, AxisX);
    text += "   ";
    if (show.Contains(O::soLineY) || show.Contains(O::soLeftMark) || show.Contains(O::soRightMark))
        text += "Y = " + CoordinateText(y, AxisY);
    return text;
}

std::string TQSChart::LegendLastValues(const TQSLineData& line) const {
    const int n = line.PointsCount();
    if (n == 0 || (!Legend.ShowLastXValues && !Legend.ShowLastYValues))
        return {};
    const double x = line.X(n - 1), y = line.Y(n - 1);
    std::string text;
    if (Legend.ShowLastXValues)
        text += " - " + CoordinateText(x, AxisX);
    if (Legend.ShowLastYValues)
        text += " (" + CoordinateText(x, AxisX) + "; " + CoordinateText(y, AxisY) + ")";
    return text;
}

std::string TQSChart::HintText(const TPointHit& hit) const {
    if (!hit.Found() || hit.Line >= LinesList.Count())
        return {};
    const TQSLineData& line = LinesList[hit.Line];
    if (hit.Point < 0 || hit.Point >= line.PointsCount())
        return {};
    const std::string name = line.ShownName(Legend.FullNames);
    const std::string quoted = name.empty() ? std::string() : "\"" + name + "\"; ";
    const double x = line.X(hit.Point), y = line.Y(hit.Point);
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

TChartElement TQSChart::ElementAt(const TChartLayout& layout, int x, int y, bool ctrl,
                                  bool shift) const {
    if (!layout.Drawable)
        return TChartElement::None;
    const TQSMouseActions& m = MouseActions;
    const bool moving = !m.NeedCtrlToMove || ctrl;
    const bool resizing = !m.NeedShiftToResize || shift;
    if (moving && layout.LegendShown && m.MoveOptions.Contains(TQSMoveOption::moLegend) &&
        Grown(layout.LegendRect, 1, 1, 2, 2).Contains(x, y))
        return TChartElement::Legend;

    const TRect& p = layout.Plot;
    const bool plotResize = resizing && m.ResizeOptions.Contains(TQSResizeOption::roPlotArea);
    const bool zoomPlot =
        m.Zoom.PlotAreaMoveEnabled || m.Zoom.ScaleClickEnabled || m.Zoom.ScaleMoveEnabled;
    if (plotResize || zoomPlot) {
        const bool inX = x >= p.Left - 3 && x <= p.Right + 3;
        const bool inY = y >= p.Top - 3 && y <= p.Bottom + 3;
        if (inX && inY) {
            const bool left = std::abs(x - p.Left) <= 3, right = std::abs(x - p.Right) <= 3;
            const bool top = std::abs(y - p.Top) <= 3, bottom = std::abs(y - p.Bottom) <= 3;
            const bool edge = left || right || top || bottom;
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
            if (edge ||
                (x >= p.Left + 4 && x <= p.Right - 4 && y >= p.Top + 4 && y <= p.Bottom - 4))
                return TChartElement::PlotInside;
        }
    }
    if (resizing && ToolBarSettings.Visible &&
        m.ResizeOptions.Contains(TQSResizeOption::roToolBar) &&
        std::abs(y - layout.Bounds.Top) <= 3)
        return TChartElement::ToolBarEdge;
    if (moving) {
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
            if (m.MoveOptions.Contains(t.Option) && TitleShown(t.Title) &&
                Grown(t.Rect, 4, 4, 4, 4).Contains(x, y))
                return t.Element;
    }
    return TChartElement::None;
}

TQSCoorData TQSChart::CurrentRanges() const {
    return {AxisX.DrawMinVal, AxisY.DrawMinVal, AxisX.DrawMaxVal, AxisY.DrawMaxVal};
}

} // namespace kam
