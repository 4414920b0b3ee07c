// Loading the decay data index and walking every record's ancestors, as the viewer does.
#include "BuiltInDecayData.h"
#include "common/ByteSpanReader.h"
#include "nuclides/RNXindex.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kam;

// U-200, U-201, ...: each record the parent of the next two, so the number of paths to the
// last one grows like the Fibonacci numbers.
std::vector<std::uint8_t> LadderIndex(int count) {
    ByteSink out;
    for (int i = 0; i < count; ++i) {
        TRNXnode node;
        node.SetIdentity(TRNXElement::_U, std::to_string(200 + i));
        node.HalfLife = 1;
        node.TimeUnit = TQSTimeUnit::tuDay;
        for (int d = i + 1; d < std::min(i + 3, count); ++d) {
            auto& daughter = node.DaughterArray[node.DaughtersCount++];
            daughter.RNXname = FormatRNXName(TRNXElement::_U, std::to_string(200 + d));
            daughter.DaughterPos = d;
            daughter.Yield = 0.5f;
        }
        node.SaveToStream(out);
    }
    return out.Take();
}

void LoadAndWalk(benchmark::State& state, std::span<const std::uint8_t> bytes) {
    std::vector<std::string> direct, main, other;
    for (auto _ : state) {
        TRNXindex index;
        index.ReadRecords(bytes);
        for (int i = 0; i < index.RecordCount(); ++i)
            index.GetAncLists(&index.Record(i), direct, main, other);
        benchmark::DoNotOptimize(other.data());
    }
}

void BM_LoadLadderIndex(benchmark::State& state) {
    const auto bytes = LadderIndex(static_cast<int>(state.range(0)));
    LoadAndWalk(state, bytes);
}
BENCHMARK(BM_LoadLadderIndex)->Arg(20)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_LoadBuiltInIndex(benchmark::State& state) {
    LoadAndWalk(state, BuiltInDecayData().Index);
}
BENCHMARK(BM_LoadBuiltInIndex)->Unit(benchmark::kMillisecond);

} // namespace
