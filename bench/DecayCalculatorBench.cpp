// The decay calculator over the whole U-238 series: 1,000 times from 1 us to 1e10 years, as a
// chart of the series asks for.
#include "BuiltInDecayData.h"
#include "decay/DecayCalculator.h"
#include "nuclides/RNXindex.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace kam;

std::vector<double> LogTimes(double first, double last, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(first * std::pow(last / first, i / (count - 1.0)));
    return times;
}

void ThousandTimes(benchmark::State& state, double first, double last) {
    TRNXindex index;
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex("", true);
    const std::vector<double> times = LogTimes(first, last, 1000);
    for (auto _ : state) {
        const TDecayChain chain(index, {"U-238"});
        TDecayCalculator calculator(chain, {1.0});
        for (double seconds : times)
            benchmark::DoNotOptimize(calculator.At(seconds));
    }
}

constexpr double Year = 365.25 * 86400;

void BM_DecayUraniumSeries1usTo1e10y(benchmark::State& state) {
    ThousandTimes(state, 1e-6, 1e10 * Year);
}
BENCHMARK(BM_DecayUraniumSeries1usTo1e10y)->Unit(benchmark::kMillisecond);

// The stiffest part: every member but the longest-lived far from equilibrium or past it.
void BM_DecayUraniumSeries1yTo1e10y(benchmark::State& state) {
    ThousandTimes(state, Year, 1e10 * Year);
}
BENCHMARK(BM_DecayUraniumSeries1yTo1e10y)->Unit(benchmark::kMillisecond);

} // namespace
