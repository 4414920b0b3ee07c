// Loading a dose data file against one plain read of its bytes, in both allocator states: the
// viewer's data object loading another radionuclide (warm), and a fresh object after the
// allocator has handed its memory back (cold). The floor reads into a kept buffer when warm
// and into a fresh one when cold.
#include "AllocationCounter.h"
#include "AllocatorState.h"
#include "LargeDoseFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace kam;
using bench::AllocatorState;

struct BenchmarkFiles {
    std::filesystem::path Cs137 = bench::WriteLargeDoseFile(TRNXRec(TRNXElement::_Cs, "137"));
    std::filesystem::path Co60 = bench::WriteLargeDoseFile(TRNXRec(TRNXElement::_Co, "60"));
};

const BenchmarkFiles& Files() {
    static const BenchmarkFiles files;
    return files;
}

void PlainRead(const std::filesystem::path& path, std::vector<char>& buffer) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    buffer.resize(std::filesystem::file_size(path));
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file.get()));
}

void BM_LoadDoseFile(benchmark::State& state) {
    const auto allocator = static_cast<AllocatorState>(state.range(0));
    const auto& files = Files();
    const TFixedDoseDataFolder folder(files.Cs137.parent_path());
    auto kept = std::make_unique<TVELTRNDosesData>(folder);
    std::vector<char> keptBuffer;
    bool cesium = false;
    std::size_t allocations = 0;
    bench::MeasureAgainstFloor(
        state, allocator,
        [&] {
            cesium = !cesium;
            const std::size_t before = bench::AllocationCount();
            if (allocator == AllocatorState::Cold)
                kept = std::make_unique<TVELTRNDosesData>(folder);
            kept->AssignRNuclide(cesium ? "Cs-137" : "Co-60");
            allocations += bench::AllocationCount() - before;
            if (allocator == AllocatorState::Cold)
                kept.reset(); // freed before the floor runs, as the floor frees its buffer
        },
        [&] {
            if (allocator == AllocatorState::Cold) {
                std::vector<char> fresh;
                PlainRead(cesium ? files.Cs137 : files.Co60, fresh);
            } else {
                PlainRead(cesium ? files.Cs137 : files.Co60, keptBuffer);
            }
        });
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(files.Cs137)));
}
BENCHMARK(BM_LoadDoseFile)
    ->Arg(static_cast<int>(AllocatorState::Warm))
    ->Arg(static_cast<int>(AllocatorState::Cold))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
