/*
 * Computes a TChartLayout: legend entry sizes and position, the plot rectangle, tick labels and
 * their largest extents, and the title rectangles, plus the conversions between axis values and
 * screen pixels. Layout is the entry point. It sizes the legend first because the legend's room is
 * taken from the axis lengths, then sets the plot, computes ranges and ticks, places the legend
 * against the plot and finally places the titles, which need the tick label extents. Layout writes
 * LenAxis and the legend size into the chart itself, so ScreenX, ValueX and the rest follow the
 * last layout computed.
 */
#include "QSChart.h"

#include <algorithm>

// Where the chart's parts go: legend, titles, plot, and the scale between values and pixels.
namespace kam {

// The superscript is measured at 2/3 of the font size (at least 1), e.g. 9 becomes 6. The font is
// restored before the second line is measured, and a two-line label is as wide as its wider part.
// The surface is left with the label font set.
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
    // The height of "0" is the line height. A superscript adds a quarter line and a second line
    // adds a line plus 2, e.g. a 12-pixel line with both gives 12 + 3 + 14 = 29.
    const int line = surface.TextHeight("0");
    int height = line;
    if (!label.Superscript.empty())
        height += line / 4;
    if (!label.SecondLine.empty())
        height += line + 2;
    return height;
}

void TQSChart::LayoutLegend(TTextSurface& surface, TChartLayout& layout) {
    // Earlier entries are cleared first, because the same layout object gains one entry per line
    // on each pass.
    layout.LegendEntries.clear();
    layout.LegendLines.clear();
    layout.LegendMaxPointSize = 0;
    if (!Legend.Visible) {
        // A hidden legend reports zero size so that no room is reserved for it.
        Legend.Width = Legend.Height = 0;
        return;
    }
    for (int i = 0; i < LinesList.Count(); ++i) {
        const TQSLineData& line = LinesList[i];
        if (!ShownInLegend(line))
            continue;
        TQSCustomTitle title = line.LineTitle;
        title.Font = Legend.Font;
        // Unless FullNames is set, the text up to and including the first colon is dropped, e.g.
        // "Run 1: Temp" becomes " Temp".
        const std::size_t colon = title.Text.find(':');
        if (!Legend.FullNames && colon != std::string::npos)
            title.Delete(0, colon + 1);
        title.CalcTitleSize(surface);
        TLegendEntry entry;
        entry.TextWidth = title.Width;
        entry.TextHeight = std::max(title.Height, 1);
        surface.Font = Legend.Font.ToSurfaceFont();
        // Room for the last values is measured from sample texts, not the actual numbers, so entry
        // widths stay the same as the data changes.
        if (Legend.ShowLastXValues)
            entry.TextWidth += surface.TextWidth(" - 000e0");
        if (Legend.ShowLastYValues)
            entry.TextWidth += surface.TextWidth("(000e0; )");
        // The largest point size among psPoint lines is kept for the legend's marker column.
        if (line.PointsVisible && line.PointStyle == TQSPointStyle::psPoint)
            layout.LegendMaxPointSize = std::max(layout.LegendMaxPointSize, line.PointSize);
        layout.LegendEntries.push_back(entry);
        layout.LegendLines.push_back(i);
    }
    // A legend below the plot and not over it is wrapped to the chart's width; otherwise the
    // legend lays out its entries without a width limit.
    if (Legend.BelowPlot && !Legend.OverPlotArea)
        Legend.LayoutInWidth(layout.LegendEntries, layout.LegendMaxPointSize,
                             layout.Bounds.Width());
    else
        Legend.Layout(layout.LegendEntries, layout.LegendMaxPointSize);
}

// Beside the plot at its vertical place, over its right side, or centred under it.
void TQSChart::PlaceLegend(TChartLayout& layout) const {
    int x = 0, y = 0;
    if (Legend.OverPlotArea || !Legend.BelowPlot) {
        // Over the plot the legend sits inside the plot's right edge; beside it, it starts one
        // indent to the right of the plot.
        x = Legend.OverPlotArea ? layout.Plot.Right - Legend.Width - Legend.Indent
                                : layout.Plot.Right + Legend.Indent;
        y = layout.Plot.Top + Legend.TopIn(AxisY.LenAxis);
    } else {
        const TRect& b = layout.Bounds;
        // The frame and shadow drawn around the rectangle stay inside the chart too.
        const int frame = Legend.Area.Outset();
        // The upper bound is raised to at least the lower bound, keeping std::clamp's precondition
        // when the legend is wider than the chart; then the legend sits at the left frame.
        x = std::clamp((layout.Plot.Left + layout.Plot.Right - Legend.Width) / 2, b.Left + frame,
                       std::max(b.Left + frame, b.Right - Legend.Width - frame));
        y = b.Bottom - Legend.Height - Legend.Area.OutsetBelow();
    }
    layout.LegendRect = {x, y, x + Legend.Width, y + Legend.Height};
}

TChartLayout TQSChart::Layout(TTextSurface& surface, const TRect& bounds) {
    TChartLayout layout;
    layout.Bounds = bounds;
    // The line list receives the plot area colour at each layout.
    LinesList.PlotAreaColor = PlotArea.AreaColor;
    LayoutLegend(surface, layout);
    layout.LegendShown = Legend.Visible && !layout.LegendEntries.empty();
    // The legend takes room only when shown and not over the plot: beside it costs width plus
    // indent, below it costs height plus both frame outsets. E.g. bounds width 500, shifts 60 and
    // 20, and a legend of width 100 with indent 10 beside the plot leave LenAxis 310.
    const bool takesRoom = layout.LegendShown && !Legend.OverPlotArea;
    const int roomBeside = takesRoom && !Legend.BelowPlot ? Legend.Width + Legend.Indent : 0;
    const int roomBelow = takesRoom && Legend.BelowPlot
                              ? Legend.Height + Legend.Area.Outset() + Legend.Area.OutsetBelow()
                              : 0;
    AxisX.LenAxis = bounds.Width() - AxisX.ShiftBegin - AxisX.ShiftEnd - roomBeside;
    AxisY.LenAxis = bounds.Height() - AxisY.ShiftBegin - AxisY.ShiftEnd - roomBelow;
    // With no room left the layout stays undrawable, with only the legend computed, and the hit
    // tests return nothing.
    if (AxisX.LenAxis <= 0 || AxisY.LenAxis <= 0)
        return layout;
    layout.Drawable = true;
    layout.Plot.Left = bounds.Left + AxisX.ShiftBegin;
    // The top margin is AxisY.ShiftEnd because Y values grow upward, so the axis end lies at the
    // top.
    layout.Plot.Top = bounds.Top + AxisY.ShiftEnd;
    layout.Plot.Right = layout.Plot.Left + AxisX.LenAxis;
    layout.Plot.Bottom = layout.Plot.Top + AxisY.LenAxis;

    // Ranges must be computed before the ticks are generated from them.
    CalcRanges();
    const TQSFontData& xFont = AxisX.MajorTick.TickLabel.Font;
    const TQSFontData& yFont = AxisY.MajorTick.TickLabel.Font;
    // X labels are measured by width and Y labels by height, the extent along each axis; the other
    // axis's grid flag goes to each tick pass.
    layout.XTicks =
        AxisX.Ticks([&](const TTickLabelText& label) { return LabelWidth(surface, label, xFont); },
                    AxisY.MajorTick.GridLines);
    layout.YTicks =
        AxisY.Ticks([&](const TTickLabelText& label) { return LabelHeight(surface, label, yFont); },
                    AxisX.MajorTick.GridLines);
    // The largest label extents are kept for placing the axis titles past the labels.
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
    // The chart title sits one indent above the plot but never above the chart's top.
    if (ChartTitle.Shown()) {
        ChartTitle.CalcTitleSize(surface);
        const int x = plot.Left + ChartTitle.PlaceIn(AxisX.LenAxis);
        const int y = std::max(layout.Bounds.Top, plot.Top - ChartTitle.Indent - ChartTitle.Height);
        layout.ChartTitleRect = {x, y, x + ChartTitle.Width, y + ChartTitle.Height};
    }
    // Tick marks drawn outward or across the axis push the titles out by their length; inward
    // marks take no room.
    const auto outside = [](const TQSAxis& axis) {
        const TQSTickMark mark = axis.MajorTick.TickMark;
        return mark == TQSTickMark::tmOutside || mark == TQSTickMark::tmCross
                   ? axis.MajorTick.TickLength
                   : 0;
    };
    if (AxisX.Title.Shown()) {
        TQSAxisTitle& title = AxisX.Title;
        title.CalcTitleSize(surface);
        const int x = plot.Left + title.PlaceIn(AxisX.LenAxis);
        // The X title is stacked below the plot: tick marks, label indent, label height, then the
        // title's own indent.
        const int y = plot.Bottom + outside(AxisX) + AxisX.MajorTick.TickLabel.Indent +
                      layout.XLabelsHeight + title.Indent;
        layout.XTitleRect = {x, y, x + title.Width, y + title.Height};
    }
    if (AxisY.Title.Shown()) {
        TQSAxisTitle& title = AxisY.Title;
        title.CalcTitleSize(surface);
        const int bottom = plot.Bottom - title.PlaceIn(AxisY.LenAxis);
        // The Y title is drawn rotated, so its Height is the rectangle's width and its Width its
        // height; x is kept at least 2 pixels inside the chart.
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
    // Screen y grows downward, so the value's pixel offset is taken from the plot bottom.
    return layout.Plot.Bottom - AxisY.ValueToPixel(y);
}

// ValueX and ValueY invert ScreenX and ScreenY with the same plot origin, taking fractional screen
// positions.
double TQSChart::ValueX(const TChartLayout& layout, double screenX) const {
    return AxisX.PixelToValue(screenX - layout.Plot.Left);
}

double TQSChart::ValueY(const TChartLayout& layout, double screenY) const {
    return AxisY.PixelToValue(layout.Plot.Bottom - screenY);
}

} // namespace kam
