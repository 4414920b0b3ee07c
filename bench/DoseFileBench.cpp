// Loading a dose data file against only reading its bytes: the reader should stay within a
// small factor of the plain read (checksum pass included).
#include "dose/IrdWriter.h"
#include "dose/VELTRNDosesData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace kam;

TVELTCompoundData FullCompound(TVELTIntakePath route, TVELTMaterial material, float e50) {
    TVELTCompoundData compound(nullptr, route, material);
    compound.FName = "Type M";
    compound.FModelName = "Benchmark model";
    compound.FF1 = 0.1f;
    compound.FEffDose = e50;
    compound.FDose.fill(e50);
    TVELTActivityData record;
    record.FRNuclide = TRNXRec(TRNXElement::_Cs, "137");
    for (int c = 0; c < SourceOrganCount; ++c) {
        record.FOrganPresentSet.Include(static_cast<TVELTSourceOrgan>(c));
        record.FActivityData[c].assign(BioassayTimeCount, 1e-3f * (c + 1));
    }
    compound.FActivity.push_back(record);
    return compound;
}

// About 1 MiB: 10 aerosols x 11 particle sizes and 9 ingestion materials, full series each.
const std::filesystem::path& BenchmarkFile() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "kam_dose_bench";
        std::filesystem::create_directories(path);
        TFixedDoseDataFolder unused(path);
        TVELTRNDosesData data(unused);
        data.FRNuclide = TRNXRec(TRNXElement::_Cs, "137");
        for (int i = 0; i < 9; ++i)
            data.FIngestData.push_back(
                FullCompound(TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol, 1e-8f));
        for (int i = 0; i < 10; ++i) {
            TVELTAerosolCompoundData aerosol(&data);
            aerosol.FAerosolName = "(M)";
            aerosol.FF1 = 0.1f;
            for (auto& compound : aerosol.FAerosolDataArr)
                compound = FullCompound(TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol,
                                        5e-9f);
            data.FAerosolData.push_back(aerosol);
        }
        const auto bytes = WriteIrdBytes(data);
        std::ofstream(path / "Cs-137.ird", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }();
    static const std::filesystem::path file = folder / "Cs-137.ird";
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
