/*
 * Builds two demonstration charts into a chart passed in, for tests that draw and save pictures of
 * them. FillLinear covers linear axes with lines, error bars, every point shape, constant lines
 * and a band. FillSpectrum covers logarithmic axes with many bar series, a line and a histogram.
 * Each title's CaptionFormat is cleared right after its text is set, and superscript ranges are
 * marked only after that. FillSpectrum draws its points from a local generator with a fixed seed,
 * so equal arguments give equal charts.
 */
#pragma once

#include "chart/QSChart.h"

#include <cmath>
#include <string>

namespace kam::gallery {

// Lines, a spline with error bars, all point shapes, constant lines and a band on linear axes,
// with the legend in two columns.
inline void FillLinear(TQSChart& chart) {
    chart.ChartTitle.Text = "Linear axes";
    // Clearing the format after replacing the text leaves no per-character formats from the
    // previous title.
    chart.ChartTitle.CaptionFormat.clear();
    chart.AxisX.Title.Text = "Time, d";
    chart.AxisX.Title.CaptionFormat.clear();
    chart.AxisY.Title.Text = "Activity, Bq";
    chart.AxisY.Title.CaptionFormat.clear();
    chart.AxisX.MajorTick.GridLines = true;
    chart.AxisY.MajorTick.GridLines = true;
    chart.AxisY.JustifyLinear = TQSJustifyType::jtNormalJustify;
    chart.Legend.Columns = 2;
    chart.Legend.FullNames = true;
    chart.AxisY.ShiftBegin = 55;
    chart.AddRangeX("Window", 0x808080, 0xE0E0FF, 1, 2, 3);
    TQSLineData& decay = chart.AddLine("Model:Decay", 0x800000, TQSLineStyle::lsLinear, true, 2,
                                       true, TQSPointStyle::psPoint, TQSPointShape::ptCircle, 3);
    TQSLineData& spline = chart.AddLine("Model:Spline", 0x008000, TQSLineStyle::lsSpline, true, 1,
                                        true, TQSPointStyle::psPoint, TQSPointShape::ptSquare, 3);
    spline.ShowErrorBars = true;
    for (int i = 0; i <= 10; ++i) {
        decay.AddPoint(i, 100 * std::exp(-i / 4.0));
        // Spline points sit halfway between the decay X values, each with errors of 8 on both
        // sides in percentage style.
        spline.AddPoint(i + 0.5, 50 + 30 * std::sin(i / 1.5), TQSViewError::veBoth,
                        TQSStyleError::sePercentage, 8, 8);
    }
    // One points-only line per shape, placed along y = 115 from x 0.5 in steps of 0.55 (shape 3
    // sits at x 2.15). Only the first four shapes appear in the legend.
    for (int s = 0; s < PointShapeCount; ++s) {
        TQSLineData& shapes = chart.AddPointsOnly("Shape " + std::to_string(s));
        shapes.PointShape = static_cast<TQSPointShape>(s);
        shapes.PointSize = 4;
        shapes.ShowInLegend = s < 4;
        shapes.AddPoint(0.5 + s * 0.55, 115);
    }
    chart.AddConstX("Limit", 0x0000FF, 2, 7.5);
    chart.AddConstY("Level", 0x808000, 1, 20);
}

// The spectrum chart: 14 bar series, a line and a histogram on logarithmic axes.
inline void FillSpectrum(TQSChart& chart, int barPoints, int linePoints, int bins) {
    static const TColor colors[14] = {0x0000FF, 0x00A0FF, 0x808000, 0xFF0000, 0x800080,
                                      0x008000, 0x000080, 0x404040, 0xFF00FF, 0x008080,
                                      0x800000, 0x00C000, 0xC0C000, 0x8080FF};
    chart.ChartTitle.Text = "137Cs";
    chart.ChartTitle.CaptionFormat.clear();
    // Marks "137", the first three characters, as superscript; the end index is one past the last
    // marked character, as the axis title below also shows.
    chart.ChartTitle.SetVertPlace(0, 3, TQSVertPlace::vpSuperscript);
    chart.AxisX.Title.Text = "Energy, MeV";
    chart.AxisX.Title.CaptionFormat.clear();
    chart.AxisY.Title.Text = "MeV * Transformations-1";
    chart.AxisY.Title.CaptionFormat.clear();
    // Characters 21 and 22 are the closing "-1" of the 23-character title, raised as an exponent.
    chart.AxisY.Title.SetVertPlace(21, 23, TQSVertPlace::vpSuperscript);
    chart.AxisX.ViewStyle = TQSViewStyle::vsLogarithmic;
    chart.AxisY.ViewStyle = TQSViewStyle::vsLogarithmic;
    chart.AxisX.Precision = 5;
    chart.AxisY.Precision = 5;
    chart.AxisX.MajorTick.GridLines = true;
    chart.AxisY.MajorTick.GridLines = true;
    chart.AxisX.ShiftBegin = 75;
    chart.AxisY.ShiftBegin = 55;
    unsigned seed = 12345;
    // Each call advances the seed and returns 16 bits from its middle, scaled into [0, 1).
    auto random = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int s = 0; s < 14; ++s) {
        TQSLineData& series =
            chart.AddLine("Type " + std::to_string(s + 1), colors[s], TQSLineStyle::lsLinear, false,
                          1, true, TQSPointStyle::psBar, TQSPointShape::ptSquare, 3);
        series.LineType = TQSLineType::ltPointsOnly;
        // Spreads barPoints over the 14 series, with the first barPoints % 14 series taking one
        // extra point; 3000 gives 214 per series and 215 in the first four.
        const int count = barPoints / 14 + (s < barPoints % 14 ? 1 : 0);
        for (int i = 0; i < count; ++i)
            series.AddPoint(std::pow(10.0, -2.5 + 4 * random()), std::pow(10.0, -7 + 7 * random()));
    }
    TQSLineData& beta = chart.AddLine("Beta spectrum", 0x008000, TQSLineStyle::lsLinear, true, 2,
                                      false, TQSPointStyle::psPoint, TQSPointShape::ptCircle, 2);
    beta.ShowInLegend = false;
    for (int i = 0; i < linePoints; ++i) {
        // Energies grow by 5% per point from 0.001, and the added 1e-6 sets a floor under Y for
        // the logarithmic axis.
        const double e = 0.001 * std::pow(1.05, i);
        beta.AddPoint(e, 2 * e * std::exp(-e / 0.2) + 1e-6);
    }
    TQSLineData& neutrons =
        chart.AddLine("Neutron spectrum", 0x00FF00, TQSLineStyle::lsHistogram, true, 1, true,
                      TQSPointStyle::psBar, TQSPointShape::ptSquare, 2);
    neutrons.ShowInLegend = false;
    neutrons.PointFillColor = 0xB0FFB0;
    for (int i = 0; i < bins; ++i) {
        // Bin edges grow by 12% per bin. Each point sits at the geometric mean of its edges, which
        // are passed as custom error bounds that are not shown. The heights peak at bin 30.
        const double low = 0.01 * std::pow(1.12, i), high = 0.01 * std::pow(1.12, i + 1);
        neutrons.AddPoint(std::sqrt(low * high), 1e-3 * std::exp(-std::pow(i - 30, 2) / 80.0),
                          TQSViewError::veNone, TQSStyleError::seCustom, low, high);
    }
}

} // namespace kam::gallery
