// A filter change in a radionuclide panel over an index of 1,252 records: the filter's results
// are recomputed and the element, mass and full lists refilled.
#include "LargeIndexFixture.h"
#include "QSRNXPanel.h"
#include "WidgetBenchMain.h"
#include "nuclides/RNXPanelLists.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

TRNXindex& LargeIndex() {
    static TRNXindex index;
    if (index.RecordCount() == 0)
        index.ReadRecords(testing_fixtures::LargeIndexBytes());
    return index;
}

// Two element sets the filter alternates between, so that each step is a real change.
std::array<TRNXElementSet, 2> AlternateSets() {
    std::array<TRNXElementSet, 2> sets;
    for (int ordinal = 0; ordinal < 100; ++ordinal) {
        sets[0].Include(static_cast<TRNXElement>(ordinal));
        if (ordinal % 3 != 0)
            sets[1].Include(static_cast<TRNXElement>(ordinal));
    }
    return sets;
}

void BM_FilterAndListsWithoutWidgets(benchmark::State& state) {
    TQSRNXFilter filter(LargeIndex());
    filter.SetUseElementFilter(true);
    const auto sets = AlternateSets();
    int step = 0;
    for (auto _ : state) {
        filter.SetElementSet(sets[++step % 2]);
        auto elements = BuildElementList(filter, TQSRNXSortType::stxPeriodicTable, {});
        auto masses = BuildMassList(filter, elements.front());
        auto full = BuildFullList(filter, TQSRNXSortType::stxPeriodicTable, {});
        benchmark::DoNotOptimize(elements.data());
        benchmark::DoNotOptimize(masses.data());
        benchmark::DoNotOptimize(full.data());
    }
    state.counters["records"] = LargeIndex().RecordCount();
}
BENCHMARK(BM_FilterAndListsWithoutWidgets)->Unit(benchmark::kMicrosecond);

void BM_PanelFilterChange(benchmark::State& state) {
    TQSRNXPanel panel(LargeIndex());
    panel.Filter().SetUseElementFilter(true);
    panel.SetChoiceType(static_cast<TQSRNXChoiceType>(state.range(0)));
    panel.show();
    const auto sets = AlternateSets();
    int step = 0;
    for (auto _ : state) {
        panel.Filter().SetElementSet(sets[++step % 2]);
        benchmark::DoNotOptimize(panel.FullListBox()->count());
    }
    state.counters["full list"] = panel.FullListBox()->count();
}
BENCHMARK(BM_PanelFilterChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return kam::RunWidgetBenchmarks(argc, argv);
}
