// The "<<" case of the add dialog on the radionuclides page, as far as its table goes: every
// radionuclide of a folder of 800 dose data files of about 100 KiB each is added (each file
// read and its checksum verified), the rows are filled as the page fills them and e(50) of
// every row is computed, then the text of the copy is made. Target: under 1 s.
#include "MixtureBenchFolder.h"
#include "dose/VELTRNList.h"
#include "views/MixtureTable.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

constexpr int FileCount = 800;

// 800 radionuclides: eight mass numbers of each of the first 100 elements.
const bench::MixtureFolder& BenchFolder() {
    static const bench::MixtureFolder folder("kam_mixture_bench", [] {
        std::vector<std::string> names;
        for (int i = 0; i < FileCount; ++i)
            names.push_back(
                TRNXRec(ElementFromOrdinal(1 + i / 8), std::to_string(200 + i % 8)).Name().str());
        return names;
    }());
    return folder;
}

void BM_MixtureAddAll(benchmark::State& state) {
    const bench::MixtureFolder& folder = BenchFolder();
    const TFixedDoseDataFolder dataFolder(folder.Path());
    std::size_t copied = 0;
    for (auto _ : state) {
        TVELTRNList list(dataFolder);
        TMixtureTable table(list, folder.Names());
        table.FillFromList();
        table.FillingGrid = false;
        table.Add(folder.Names());
        copied = table.ClipboardText().size();
        benchmark::DoNotOptimize(copied);
    }
    state.counters["files"] = FileCount;
    state.counters["KiB_per_file"] = folder.KiBPerFile();
    // Seconds per file.
    state.counters["per_file"] = benchmark::Counter(
        FileCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixtureAddAll)->Unit(benchmark::kMillisecond);

// The reading alone, to tell it from the table's own work.
void BM_MixtureReadFilesOnly(benchmark::State& state) {
    const bench::MixtureFolder& folder = BenchFolder();
    const TFixedDoseDataFolder dataFolder(folder.Path());
    for (auto _ : state) {
        TVELTRNList list(dataFolder);
        for (const std::string& name : folder.Names()) {
            const TRNXRec rec = GetRNXRecByString(name);
            list.Add(TBasicRNX(rec.El, rec.AMass().str()));
        }
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_MixtureReadFilesOnly)->Unit(benchmark::kMillisecond);

} // namespace
