/*
 * Configures a chart control once for the bioassay chart. Both axes are made logarithmic with
 * custom label patterns and grey grid lines, and each axis gets a label callback that runs through
 * AdjustLabel. The margins and the check-box legend under the plot are fixed, and one line is
 * added per table series in its compartment's colour and marker. The label callbacks capture the
 * chart by reference, so the chart must outlive them.
 */
#include "DPUMChartLook.h"

#include "common/FloatFormat.h"
#include "views/DPUMTable.h"

#include <cmath>

namespace kam::DPUMChartLook {
namespace {

using S = TQSPointShape;

constexpr int MarkerSize = 5;
constexpr int AxisEndMargin = 5;
constexpr TColor White = 0xFFFFFF;
constexpr TColor GridGray = 0xB0B0B0;
constexpr const char* HorizontalPattern = "0.#######E-#";
constexpr const char* VerticalPattern = "0.######E-#";
constexpr const char* PlainPattern = "0.######";

// By compartment ordinal: skeleton, thyroid, liver, lungs, alimentary tract, whole body, urine,
// faeces.
constexpr CompartmentLook Looks[SourceOrganCount] = {
    {0x0000D0, S::ptTriangleLeft}, {0x008000, S::ptRhomb},    {0xD03000, S::ptTriangleRight},
    {0x0080E0, S::ptHexagon},      {0xB000B0, S::ptRhomb},    {0x808000, S::ptSquare},
    {0x004080, S::ptTriangle1},    {0x606060, S::ptTriangle2}};

void SetUpAxis(TQSAxis& axis, const char* pattern) {
    axis.ViewStyle = TQSViewStyle::vsLogarithmic;
    axis.EndMargin = AxisEndMargin;
    axis.JustifyLog = TQSJustifyType::jtNone; // the page rounds to decades itself
    axis.JustifyLinear = TQSJustifyType::jtNormalJustify;
    TQSTickLabel& label = axis.MajorTick.TickLabel;
    // The same custom pattern serves both view styles, so switching an axis between logarithmic
    // and linear keeps its label format.
    label.LinearNumberFormat = label.LogNumberFormat = TQSLogNumberFormat::nfCustom;
    label.LinearNumberFormatStr = label.LogNumberFormatStr = pattern;
    label.Font.Height = -11;
    axis.MajorTick.GridColor = axis.MinorTick.GridColor = GridGray;
    axis.MinorTick.GridStyle = TQSPenStyle::qspsDash;
    axis.Title.Font.Height = -12;
}

void SetUpLines(TQSChart& chart) {
    // Series k belongs to table column k + 1, because grid column 0 is the fixed first column with
    // no compartment; lines are added in series order.
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        const auto organ = TDPUMTable::CompartmentOfColumn(k + 1);
        const CompartmentLook look = LookOf(organ);
        TQSLineData& line = chart.AddLine(std::string(SourceOrganNames[static_cast<int>(organ)]),
                                          look.Colour, TQSLineStyle::lsLinear, false, 1, true,
                                          TQSPointStyle::psPoint, look.Shape, MarkerSize);
        line.PointFrameWidth = 0;
        line.Deletable = false;
    }
}

} // namespace

CompartmentLook LookOf(TVELTSourceOrgan compartment) {
    // The compartment's ordinal indexes Looks directly, so it must lie below SourceOrganCount.
    return Looks[static_cast<int>(compartment)];
}

void SetUp(TQSChart& chart) {
    chart.ChartTitle.Visible = false;
    chart.ChartArea.AreaColor = White;
    chart.PlotArea.AreaColor = White;
    SetUpAxis(chart.AxisX, HorizontalPattern);
    SetUpAxis(chart.AxisY, VerticalPattern);
    // AdjustLabel only rewrites the text it receives, so each axis gets its own callback that
    // passes that axis and its direction.
    chart.AxisX.OnGetLabel = [&chart](double value, TTickLabelText& label) {
        AdjustLabel(chart.AxisX, true, value, label);
    };
    chart.AxisY.OnGetLabel = [&chart](double value, TTickLabelText& label) {
        AdjustLabel(chart.AxisY, false, value, label);
    };
    // Room for the labels and titles left of and under the plot.
    chart.AxisX.ShiftBegin = 78;
    chart.AxisX.ShiftEnd = 24;
    chart.AxisY.ShiftBegin = 48;
    chart.AxisY.ShiftEnd = 12;
    TQSLegend& legend = chart.Legend;
    legend.CheckBoxes = true;
    legend.BelowPlot = true;
    legend.Font.Color = ClBlack;
    legend.Font.Height = -11;
    legend.Margins = {6, 4, 6, 4};
    legend.DistanceBetweenLines = 3;
    legend.DistanceBetweenColumns = 16;
    legend.Place = TQSVertAlign::vaTop;
    legend.Indent = 8;
    legend.Area.BorderVisible = false;
    SetUpLines(chart);
}

void AdjustLabel(const TQSAxis& axis, bool horizontal, double value, TTickLabelText& label) {
    const double size = std::fabs(value);
    if (!horizontal) {
        // Example: a linear vertical axis from -5 to 5 has a range of 10, so any label smaller
        // than 0.01 in size, such as a rounding residue near zero, reads "0".
        const double range = axis.DrawMaxVal - axis.DrawMinVal;
        const bool throughZero = axis.DrawMinVal <= 0 && axis.DrawMaxVal >= 0;
        // The whole label is replaced, not just its text.
        if (!axis.IsLog() && throughZero && size < range / 1000)
            label = {"0", {}, {}};
        return;
    }
    // Example: 0.05 and 250 take the plain pattern, while 0.0001 and 5000 keep the exponent text
    // made by the axis pattern.
    if (size >= 0.001 && size <= 1000)
        label.Text = FormatFloat(PlainPattern, value);
    // Zero lies below 0.001, so it keeps the exponent form, and that form is then replaced by "0".
    if (label.Text == "0E0")
        label.Text = "0";
}

} // namespace kam::DPUMChartLook
