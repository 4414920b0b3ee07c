// The "<<" case of the add dialog on the radionuclides page, as far as its table goes: every
// radionuclide of a folder of 800 dose data files of about 100 KiB each is added (each file
// read and its checksum verified), the rows are filled as the page fills them and e(50) of
// every row is computed, then the text of the copy is made. Target: under 1 s.
#include "LargeDoseFile.h"
#include "dose/VELTRNList.h"
#include "views/MixtureTable.h"

#include <fstream>

#include <benchmark/benchmark.h>

namespace {

using namespace kam;

constexpr int FileCount = 800;

// The files are written once and removed when the program ends.
struct Folder {
    std::filesystem::path Path;
    std::vector<std::string> Names;
    std::uintmax_t Bytes = 0;
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

// One aerosol (11 particle sizes) and one ingested material, full bioassay series each.
std::vector<std::uint8_t> FileOf(const TRNXRec& rec) {
    TFixedDoseDataFolder unused(std::filesystem::temp_directory_path());
    TVELTRNDosesData data(unused);
    data.FRNuclide = rec;
    data.FIngestData.push_back(
        bench::FullCompound(TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol, 1e-8f));
    TVELTAerosolCompoundData aerosol(&data);
    aerosol.FAerosolName = "(M)";
    aerosol.FF1 = 0.1f;
    for (auto& compound : aerosol.FAerosolDataArr)
        compound =
            bench::FullCompound(TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol, 5e-9f);
    data.FAerosolData.push_back(aerosol);
    return WriteIrdBytes(data);
}

// 800 radionuclides: eight mass numbers of each of the first 100 elements.
const Folder& BenchFolder() {
    static Folder folder;
    if (!folder.Names.empty())
        return folder;
    folder.Path = std::filesystem::temp_directory_path() / "kam_mixture_bench";
    std::filesystem::create_directories(folder.Path);
    for (int i = 0; i < FileCount; ++i) {
        const TRNXRec rec(ElementFromOrdinal(1 + i / 8), std::to_string(200 + i % 8));
        const auto bytes = FileOf(rec);
        const std::string name = rec.Name().str();
        std::ofstream(folder.Path / (name + ".ird"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        folder.Names.push_back(name);
        folder.Bytes += bytes.size();
    }
    return folder;
}

void BM_MixtureAddAll(benchmark::State& state) {
    const Folder& folder = BenchFolder();
    const TFixedDoseDataFolder dataFolder(folder.Path);
    std::size_t copied = 0;
    for (auto _ : state) {
        TVELTRNList list(dataFolder);
        TMixtureTable table(list, folder.Names);
        table.FillFromList();
        table.FillingGrid = false;
        table.Add(folder.Names);
        copied = table.ClipboardText().size();
        benchmark::DoNotOptimize(copied);
    }
    state.counters["files"] = FileCount;
    state.counters["KiB_per_file"] = static_cast<double>(folder.Bytes) / FileCount / 1024;
    // Seconds per file.
    state.counters["per_file"] = benchmark::Counter(
        FileCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixtureAddAll)->Unit(benchmark::kMillisecond);

// The reading alone, to tell it from the table's own work.
void BM_MixtureReadFilesOnly(benchmark::State& state) {
    const Folder& folder = BenchFolder();
    const TFixedDoseDataFolder dataFolder(folder.Path);
    for (auto _ : state) {
        TVELTRNList list(dataFolder);
        for (const std::string& name : folder.Names) {
            const TRNXRec rec = GetRNXRecByString(name);
            list.Add(TBasicRNX(rec.El, rec.AMass().str()));
        }
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_MixtureReadFilesOnly)->Unit(benchmark::kMillisecond);

} // namespace
