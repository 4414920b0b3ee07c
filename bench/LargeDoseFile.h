#pragma once

// A dose data file of about 1 MiB, the size of a large published one, for the benchmarks.
#include "dose/IrdWriter.h"
#include "dose/VELTRNDosesData.h"

#include <filesystem>
#include <fstream>

namespace kam::bench {

inline TVELTCompoundData FullCompound(TVELTIntakePath route, TVELTMaterial material, float e50) {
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

// 10 aerosols x 11 particle sizes and 9 ingestion materials, full series each, written as the
// file of `rec` in a folder of the temporary folder; returns the file.
inline std::filesystem::path WriteLargeDoseFile(const TRNXRec& rec) {
    const auto folder = std::filesystem::temp_directory_path() / "kam_dose_bench";
    std::filesystem::create_directories(folder);
    TFixedDoseDataFolder unused(folder);
    TVELTRNDosesData data(unused);
    data.FRNuclide = rec;
    for (int i = 0; i < 9; ++i)
        data.FIngestData.push_back(
            FullCompound(TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol, 1e-8f));
    for (int i = 0; i < 10; ++i) {
        TVELTAerosolCompoundData aerosol(&data);
        aerosol.FAerosolName = "(M)";
        aerosol.FF1 = 0.1f;
        for (auto& compound : aerosol.FAerosolDataArr)
            compound = FullCompound(TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol, 5e-9f);
        data.FAerosolData.push_back(aerosol);
    }
    const auto bytes = WriteIrdBytes(data);
    const auto path = folder / (rec.Name().str() + ".ird");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace kam::bench
