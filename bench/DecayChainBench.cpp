// The decay chain diagram of U-238 in the view of both ancestors and daughters, with stable
// and fission boxes, from an index of 1,252 records: the demonstration records plus made-up
// ones. Laying out alone, and laying out and painting as a change of radionuclide does.
#include "FullSizeDemoIndex.h"
#include "QSRNXDecayChainControl.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

TRNXindex& BenchIndex() {
    static TRNXindex index;
    if (index.RecordCount() == 0)
        index.ReadRecords(testing_fixtures::IndexBytes(testing_fixtures::FullSizeDemoNodes()));
    return index;
}

void BM_ChainLayoutOnly(benchmark::State& state) {
    TQSDecayChainLayout layout;
    layout.Settings.ChainView = TQSChainView::cvAll;
    layout.Settings.ShowStable = true;
    layout.Settings.ShowSF = true;
    layout.SetRoot(&BenchIndex(), BenchIndex().FindRNX("U-238"));
    const TNominalChainTextMeasure measure;
    layout.ComputeBoxSize(measure);
    for (auto _ : state) {
        layout.Rebuild();
        auto arrows = layout.Arrows(measure);
        benchmark::DoNotOptimize(arrows.data());
    }
    state.counters["records"] = BenchIndex().RecordCount();
    state.counters["boxes"] = static_cast<double>(layout.AChain().size() + layout.DChain().size());
}
BENCHMARK(BM_ChainLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_ChainBuildAndPaint(benchmark::State& state) {
    TQSRNXDecayChainControl control(BenchIndex());
    control.resize(400, 600);
    TQSDecayChainLook look;
    look.RNXFont.setPixelSize(15);
    look.HalfLifeTimeFont.setPixelSize(13);
    look.YieldFont.setPixelSize(13);
    control.SetLook(look);
    control.SetChainView(TQSChainView::cvAll);
    control.SetShowSF(true);
    control.SetRNXnode(BenchIndex().FindRNX("U-238"));
    for (auto _ : state) {
        control.SetShowStable(true); // lays out again at the next drawing
        benchmark::DoNotOptimize(control.DrawingImage().constBits());
    }
    state.counters["records"] = BenchIndex().RecordCount();
}
BENCHMARK(BM_ChainBuildAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv);
}
