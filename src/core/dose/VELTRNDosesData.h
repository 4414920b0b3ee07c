#pragma once

#include "DoseDataFolder.h"
#include "VELTCompoundData.h"

#include <cstddef>
#include <filesystem>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

// The dose data of one radionuclide, read from its dose data file, and the queries on it.
// Owns every material it read; loading another radionuclide frees them. The bioassay series
// of a load live in one store of the object: copy a record to keep it beyond the next load.
class TVELTRNDosesData {
public:
    explicit TVELTRNDosesData(const TDoseDataFolder& folder);
    virtual ~TVELTRNDosesData();
    TVELTRNDosesData(const TVELTRNDosesData&) = delete;
    TVELTRNDosesData& operator=(const TVELTRNDosesData&) = delete;

    TRNXRec FRNuclide; // the none record while nothing is loaded
    std::vector<TVELTAerosolCompoundData> FAerosolData;
    std::vector<TVELTCompoundData> FGasData;
    std::vector<TVELTCompoundData> FIngestData;
    std::vector<TVELTCompoundData> FInjectData;

    // Each ends in SetRNuclide. A name the loose parser does not accept changes nothing.
    void AssignRNuclide(std::string_view name);
    void AssignRNuclide(TRNXElement element, std::string_view amass);
    void AssignRNuclide(const TBasicRNX& rnx);
    // Loads the dose data file of `rec` unless it is the current radionuclide already.
    // Raises EWrongDataFileException for a file it cannot use; FRNuclide then already names
    // the new radionuclide and the materials read before the failure stay.
    void SetRNuclide(const TRNXRec& rec);
    void ClearData();
    bool IsLoaded() const { return FRNuclide.El != TRNXElement::_NoRNXElement; }

    std::filesystem::path DataFilePath(const TRNXRec& rec) const;

    // Queries: all answer false (and zeros) on an unloaded object or an index out of range.
    bool GetCompoundsList(TVELTIntakePath aPath, std::vector<std::string>& AList) const;
    bool GetDoses(TVELTIntakePath aPath, int aCompoundIndex, int aAMADIndex, TVELTDoseArray& aDose,
                  float& aEffDose) const;
    bool GetEffDose(TVELTIntakePath aPath, int aCompoundIndex, int aAMADIndex, float& aDose) const;
    bool IsAerosol(int AIndex) const;
    int GetAerosolDataCount() const { return static_cast<int>(FAerosolData.size()); }
    // The material of a route, material index and AMAD index; nullptr when there is none.
    const TVELTCompoundData* SelectCompound(TVELTIntakePath aPath, int aCompoundIndex,
                                            int aAMADIndex) const;
    // Number of materials of a route (inhalation: aerosols and gases).
    int CompoundCount(TVELTIntakePath aPath) const;

protected:
    // Called after every load.
    virtual void DataChanged() {}

private:
    void LoadDataFile();
    std::pmr::memory_resource& PrepareSeriesStore(std::size_t fileSize);

    const TDoseDataFolder& FFolder;
    std::vector<std::uint8_t> FFileBytes; // the last file read; its capacity is reused
    std::vector<std::byte> FSeriesBuffer;
    std::optional<std::pmr::monotonic_buffer_resource> FSeriesStore;
};

} // namespace kam
