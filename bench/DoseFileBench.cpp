// Loading a dose data file against only reading its bytes: the reader should stay within a
// small factor of the plain read (checksum pass included).
#include "LargeDoseFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace kam;

const std::filesystem::path& BenchmarkFile() {
    static const std::filesystem::path file =
        bench::WriteLargeDoseFile(TRNXRec(TRNXElement::_Cs, "137"));
    return file;
}

void BM_PlainRead(benchmark::State& state) {
    const auto& path = BenchmarkFile();
    std::vector<char> buffer(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_PlainRead);

void BM_LoadDoseFile(benchmark::State& state) {
    const auto& path = BenchmarkFile();
    const TFixedDoseDataFolder folder(path.parent_path());
    for (auto _ : state) {
        TVELTRNDosesData data(folder);
        data.AssignRNuclide("Cs-137");
        benchmark::DoNotOptimize(data.FAerosolData.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadDoseFile);

} // namespace
