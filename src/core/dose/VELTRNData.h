#pragma once

#include "VELTRNDosesData.h"

#include <string>
#include <vector>

namespace kam {

// Dose data with the bioassay queries: knows the radionuclides that have bioassay functions.
class TVELTRNData : public TVELTRNDosesData {
public:
    using TVELTRNDosesData::TVELTRNDosesData;

    // Names of the radionuclides with bioassay data, the intake radionuclide first.
    std::vector<std::string> FDRNList;

    // Bioassay functions of the loaded radionuclide for one material and particle size.
    bool GetActivitiesNew(TVELTIntakePath aPath, int aCompoundIndex, int aAMADIndex,
                          TVELTActivityResultData& aResult) const;
    void GetDRNList(std::vector<std::string>& AList) const { AList = FDRNList; }

protected:
    void DataChanged() override;

private:
    void BuildDRNList();
};

} // namespace kam
