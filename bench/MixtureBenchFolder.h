#pragma once

// A folder of dose data files of about 100 KiB each, for the benchmarks of the radionuclides
// page; written once, removed when the program ends.
#include "LargeDoseFile.h"

#include <fstream>
#include <string>
#include <vector>

namespace kam::bench {

// One aerosol (11 particle sizes) and one ingested material, full bioassay series each.
inline std::vector<std::uint8_t> MixtureFileOf(const TRNXRec& rec) {
    TFixedDoseDataFolder unused(std::filesystem::temp_directory_path());
    TVELTRNDosesData data(unused);
    data.FRNuclide = rec;
    data.FIngestData.push_back(
        FullCompound(TVELTIntakePath::ipIngestion, TVELTMaterial::imAerosol, 1e-8f));
    TVELTAerosolCompoundData aerosol(&data);
    aerosol.FAerosolName = "(M)";
    aerosol.FF1 = 0.1f;
    for (auto& compound : aerosol.FAerosolDataArr)
        compound = FullCompound(TVELTIntakePath::ipInhalation, TVELTMaterial::imAerosol, 5e-9f);
    data.FAerosolData.push_back(aerosol);
    return WriteIrdBytes(data);
}

class MixtureFolder {
public:
    MixtureFolder(const std::string& name, std::vector<std::string> names)
        : FPath(std::filesystem::temp_directory_path() / name), FNames(std::move(names)) {
        std::filesystem::create_directories(FPath);
        for (const std::string& radionuclide : FNames) {
            const auto bytes = MixtureFileOf(GetRNXRecByString(radionuclide));
            std::ofstream(FPath / (radionuclide + ".ird"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            FBytes += bytes.size();
        }
    }
    ~MixtureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    MixtureFolder(const MixtureFolder&) = delete;
    MixtureFolder& operator=(const MixtureFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    const std::vector<std::string>& Names() const { return FNames; }
    double KiBPerFile() const { return static_cast<double>(FBytes) / FNames.size() / 1024; }

private:
    std::filesystem::path FPath;
    std::vector<std::string> FNames;
    std::uintmax_t FBytes = 0;
};

} // namespace kam::bench
