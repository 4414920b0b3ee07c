#pragma once

// Small dose data fixtures, written to a temporary folder by our own file writer.
#include "dose/IrdWriter.h"
#include "dose/VELTRNData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kam::testing_fixtures {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the suite (two checkouts) apart.
        FPath = std::filesystem::path(::testing::TempDir()) /
                ("kam_dose_tests_" + std::to_string(::getpid())) /
                (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

inline TVELTActivityData Series(TRNXElement element, const char* amass,
                                std::initializer_list<std::pair<TVELTSourceOrgan, int>> series,
                                float scale = 1.0f) {
    TVELTActivityData record;
    record.FRNuclide = TRNXRec(element, amass);
    for (const auto& [organ, length] : series) {
        record.FOrganPresentSet.Include(organ);
        auto& values = record.FActivityData[static_cast<int>(organ)];
        for (int i = 0; i < length; ++i)
            values.push_back(scale * (static_cast<int>(organ) + 1) / (i + 1.0f));
    }
    return record;
}

inline TVELTCompoundData Compound(const std::string& name, float fA, float e50,
                                  TVELTIntakePath path = TVELTIntakePath::ipIngestion,
                                  TVELTMaterial material = TVELTMaterial::imAerosol) {
    TVELTCompoundData compound(nullptr, path, material);
    compound.FName = name;
    compound.FModelName = "Demonstration model";
    compound.FF1 = fA;
    compound.FEffDose = e50;
    for (std::size_t i = 0; i < compound.FDose.size(); ++i)
        compound.FDose[i] = e50 * (1.0f + static_cast<float>(i) / 10.0f);
    return compound;
}

inline TVELTAerosolCompoundData Aerosol(const std::string& name, float fA, float e50) {
    TVELTAerosolCompoundData aerosol;
    aerosol.FAerosolName = name;
    aerosol.FModelName = "Demonstration lung model";
    aerosol.FF1 = fA;
    for (int a = 0; a < AMADCount; ++a)
        aerosol.FAerosolDataArr[a] =
            Compound(name, fA, e50 * (1.0f + a / 4.0f), TVELTIntakePath::ipInhalation);
    return aerosol;
}

// Writes `data` as the dose data file of its radionuclide in `folder`.
inline std::filesystem::path WriteIrd(const std::filesystem::path& folder,
                                      const TVELTRNDosesData& data,
                                      const IrdWriteOptions& options = {}) {
    const auto path = folder / (data.FRNuclide.Name().str() + ".ird");
    const auto bytes = WriteIrdBytes(data, options);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Cs-137 with every section: one injection, two ingestion materials, two aerosols, one gas;
// bioassay records of Cs-137 and its measured progeny Ba-137m.
inline void FillCs137(TVELTRNDosesData& data) {
    using SO = TVELTSourceOrgan;
    data.FRNuclide = TRNXRec(TRNXElement::_Cs, "137");
    data.FInjectData.push_back(Compound("", 0, 6.7e-9f, TVELTIntakePath::ipInjection));
    auto ingested = Compound("Type F (all compounds)", 1.0f, 1.3e-8f);
    ingested.FActivity = {
        Series(TRNXElement::_Cs, "137", {{SO::soW_Body, 275}, {SO::soDailyUrine, 275}}),
        Series(TRNXElement::_Ba, "137m", {{SO::soW_Body, 275}, {SO::soDailyUrine, 100}}, 0.5f)};
    data.FIngestData.push_back(ingested);
    data.FIngestData.push_back(Compound("Type S", 0.01f, 2.0e-9f));
    data.FAerosolData.push_back(Aerosol("(F)", 1.0f, 4.6e-9f));
    data.FAerosolData.push_back(Aerosol("(M)", 0.2f, 9.7e-9f));
    data.FGasData.push_back(
        Compound("", 0, 1e-10f, TVELTIntakePath::ipInhalation, TVELTMaterial::imGas));
}

// The materials of the Cs-137 fixture with every coefficient times `factor`, so that each
// radionuclide has values of its own.
inline void WriteScaledCs137(const std::filesystem::path& folder, TRNXElement element,
                             const char* amass, float factor) {
    TFixedDoseDataFolder unused(folder);
    TVELTRNDosesData data(unused);
    FillCs137(data);
    data.FRNuclide = TRNXRec(element, amass);
    auto scale = [factor](TVELTCompoundData& compound) { compound.FEffDose *= factor; };
    for (auto* section : {&data.FInjectData, &data.FIngestData, &data.FGasData})
        std::for_each(section->begin(), section->end(), scale);
    for (auto& aerosol : data.FAerosolData)
        std::for_each(aerosol.FAerosolDataArr.begin(), aerosol.FAerosolDataArr.end(), scale);
    WriteIrd(folder, data);
}

} // namespace kam::testing_fixtures
