#include "VELTRNData.h"

namespace kam {

bool TVELTRNData::GetActivitiesNew(TVELTIntakePath aPath, int aCompoundIndex, int aAMADIndex,
                                   TVELTActivityResultData& aResult) const {
    const TVELTCompoundData* compound = SelectCompound(aPath, aCompoundIndex, aAMADIndex);
    if (!compound || compound->FActivity.empty())
        return false;
    return compound->GetActivity(FRNuclide, aResult);
}

void TVELTRNData::DataChanged() {
    BuildDRNList();
    TVELTRNDosesData::DataChanged();
}

void TVELTRNData::BuildDRNList() {
    FDRNList.clear();
    if (!IsLoaded())
        return;
    const TVELTCompoundData* source = nullptr;
    if (!FIngestData.empty())
        source = &FIngestData.front();
    else if (!FAerosolData.empty())
        source = &FAerosolData.front().FAerosolDataArr[0];
    else if (!FGasData.empty())
        source = &FGasData.front();
    if (!source)
        return;
    for (const TVELTActivityData& record : source->FActivity)
        FDRNList.push_back(record.FRNuclide.Name().str());
}

} // namespace kam
