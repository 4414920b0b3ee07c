#pragma once

#include "DoseTypes.h"

#include <string>
#include <vector>

namespace kam {

class TVELTRNDosesData;

// One material of one route of intake: dose coefficients and bioassay data.
class TVELTCompoundData {
public:
    TVELTCompoundData() = default;
    TVELTCompoundData(TVELTRNDosesData* owner, TVELTIntakePath path, TVELTMaterial material)
        : FVELTRNData(owner), FMaterial(material), FIntakePath(path) {}

    TVELTRNDosesData* FVELTRNData = nullptr;  // owner, not owned
    std::string FName;                        // material name as stored (UTF-8)
    std::string FModelName;                   // biokinetic model name as stored; not shown
    float FF1 = 0;                            // fA; 0 or less: none given
    TVELTDoseArray FDose{};                   // hT(50), Sv/Bq
    float FEffDose = 0;                       // e(50), Sv/Bq
    std::vector<TVELTActivityData> FActivity; // record 0: the intake radionuclide
    TVELTMaterial FMaterial = TVELTMaterial::imAerosol;
    TVELTIntakePath FIntakePath = TVELTIntakePath::ipIngestion;

    // Position of the first bioassay record of `aRN` (element and exact mass text), or -1.
    int FindRNIndex(const TRNXRec& aRN) const;
    // The bioassay functions of `aRN` with the measured progeny substituted per compartment.
    bool GetActivity(const TRNXRec& aRN, TVELTActivityResultData& aResult) const;
    // The material text shown in lists ("Type F, fA=0.1", "Gas or vapour Type V, ").
    std::string GetDescription() const;

    // The radionuclide measured in each compartment after an intake of `aRN`.
    static TRNSrcDescription GetSourceDescription(const TRNXRec& aRN);

    friend bool operator==(const TVELTCompoundData& a, const TVELTCompoundData& b);
};

// One inhaled aerosol material with a compound record per particle size.
class TVELTAerosolCompoundData {
public:
    TVELTAerosolCompoundData() = default;
    explicit TVELTAerosolCompoundData(TVELTRNDosesData* owner);

    std::string FAerosolName;
    std::string FModelName;
    std::array<TVELTCompoundData, AMADCount> FAerosolDataArr; // index = AMAD index
    TVELTRNDosesData* FVELTRNData = nullptr;
    float FF1 = 0;

    // "Aerosols Type M, fA=0.2" for a material stored as "(M)" with fA 0.2.
    std::string GetDescription() const;

    friend bool operator==(const TVELTAerosolCompoundData& a, const TVELTAerosolCompoundData& b);
};

} // namespace kam
