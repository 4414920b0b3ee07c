// Costs of the operations every table cell and every name lookup goes through.
#include "common/FloatFormat.h"
#include "common/RegexSplitter.h"
#include "nuclides/BasicRNX.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatExp(benchmark::State& state) {
    double value = 1.234e-8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kam::FormatExp(2, value));
        value *= 1.0001;
    }
}
BENCHMARK(BM_FormatExp);

void BM_FormatSignificant(benchmark::State& state) {
    double value = 0.05;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kam::FormatSignificant(3, value));
        value *= 1.001;
    }
}
BENCHMARK(BM_FormatSignificant);

void BM_GetRNXRecByString(benchmark::State& state) {
    const char* names[] = {"Cs-137", "Tc-99m", "co-60", "Xx-1", "U-238"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kam::GetRNXRecByString(names[i++ % 5]));
}
BENCHMARK(BM_GetRNXRecByString);

// A radon data line of `state.range(0)` bytes, split at every whitespace character as the
// radon data reader does; the time should grow with the length, not its square.
void BM_SplitLongLine(benchmark::State& state) {
    const kam::TRegexSplitter whitespace("\\s");
    std::string line;
    while (line.size() < static_cast<std::size_t>(state.range(0)))
        line += "1.23e-9 ";
    for (auto _ : state)
        benchmark::DoNotOptimize(whitespace.Split(line));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_SplitLongLine)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace
