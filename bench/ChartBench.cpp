// The chart at the spectrum view's worst case: 14 bar series with 3,000 points in all, a
// 138-point line and a 52-bin histogram on logarithmic axes, repainted at 1280 x 800.
#include "WidgetBenchMain.h"
#include "chart/ChartPainter.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void FillSpectrum(kam::TQSChart& chart) {
    using namespace kam;
    chart.AxisX.ViewStyle = TQSViewStyle::vsLogarithmic;
    chart.AxisY.ViewStyle = TQSViewStyle::vsLogarithmic;
    chart.AxisX.MajorTick.GridLines = true;
    chart.AxisY.MajorTick.GridLines = true;
    chart.AxisX.Title.Text = "Energy, MeV";
    chart.AxisY.Title.Text = "MeV * Transformations-1";
    unsigned seed = 12345;
    auto random = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xFFFF) / 65536.0;
    };
    for (int s = 0; s < 14; ++s) {
        TQSLineData& series =
            chart.AddLine("Type " + std::to_string(s + 1), 0x101010u * static_cast<unsigned>(s),
                          TQSLineStyle::lsLinear, false, 1, true, TQSPointStyle::psBar,
                          TQSPointShape::ptSquare, 3);
        series.LineType = TQSLineType::ltPointsOnly;
        const int count = 3000 / 14 + (s < 3000 % 14 ? 1 : 0);
        for (int i = 0; i < count; ++i)
            series.AddPoint(std::pow(10.0, -2.5 + 4 * random()), std::pow(10.0, -7 + 7 * random()));
    }
    TQSLineData& beta = chart.AddLine("Beta spectrum", 0x008000, TQSLineStyle::lsLinear, true, 1,
                                      false, TQSPointStyle::psPoint, TQSPointShape::ptCircle, 2);
    beta.ShowInLegend = false;
    for (int i = 0; i < 138; ++i) {
        const double e = 0.001 * std::pow(1.05, i);
        beta.AddPoint(e, 2 * e * std::exp(-e / 0.2) + 1e-6);
    }
    TQSLineData& neutrons =
        chart.AddLine("Neutron spectrum", 0x00FF00, TQSLineStyle::lsHistogram, true, 1, true,
                      TQSPointStyle::psBar, TQSPointShape::ptSquare, 2);
    neutrons.ShowInLegend = false;
    for (int i = 0; i < 52; ++i) {
        const double low = 0.01 * std::pow(1.12, i), high = 0.01 * std::pow(1.12, i + 1);
        neutrons.AddPoint(std::sqrt(low * high), 1e-3 * std::exp(-std::pow(i - 30, 2) / 80.0),
                          TQSViewError::veNone, TQSStyleError::seCustom, low, high);
    }
}

void BM_ChartRepaintSpectrum(benchmark::State& state) {
    kam::TQSChart chart;
    FillSpectrum(chart);
    QImage image(1280, 800, QImage::Format_RGB32);
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        QPainter painter(&image);
        kam::TChartPainter(chart, palette).Paint(painter, {0, 0, 1280, 800});
    }
}
BENCHMARK(BM_ChartRepaintSpectrum)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv);
}
