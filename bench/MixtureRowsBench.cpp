// The radionuclides page with 800 rows of the demonstration dose data files, as `kamdata
// table radionuclides` builds it: the rows cycle through the folder's radionuclides, each is
// filled and its e(50) computed, then the copy is made. Prints the process's peak resident
// memory. Target: under 2 s and 200 MB. A program of its own, so that the peak is this case's.
#include "dose/VELTRNList.h"
#include "views/MixtureTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>

namespace {

using namespace kam;

constexpr int RowCount = 800;

std::vector<std::string> DemonstrationRows() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(KAM_DEMO_DOSE_DATA)) {
        if (entry.path().extension() == ".ird")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> rows;
    for (int i = 0; !names.empty() && i < RowCount; ++i)
        rows.push_back(names[i % names.size()]);
    return rows;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

void BM_MixtureDemonstrationRows(benchmark::State& state) {
    const std::vector<std::string> rows = DemonstrationRows();
    const TFixedDoseDataFolder folder(KAM_DEMO_DOSE_DATA);
    for (auto _ : state) {
        TVELTRNList list(folder);
        TMixtureTable table(list, rows);
        table.FillFromList();
        table.FillingGrid = false;
        table.Add(rows);
        benchmark::DoNotOptimize(table.ClipboardText().size());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["peak_RSS_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_MixtureDemonstrationRows)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
