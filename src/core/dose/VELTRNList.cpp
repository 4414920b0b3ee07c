#include "VELTRNList.h"

#include <utility>

namespace kam {

bool StartupFailed = false;

TVELTRNList::TVELTRNList(const TDoseDataFolder& folder) : FFolder(folder) {
    Clear();
}

TVELTRNDosesData& TVELTRNList::Add(const TBasicRNX& ARN) {
    FRNList.push_back(std::make_unique<TVELTRNDosesData>(FFolder));
    TVELTRNDosesData& added = *FRNList.back();
    added.AssignRNuclide(ARN);
    return added;
}

void TVELTRNList::CreateExample() {
    if (Count() != 1)
        Clear();
    try {
        FRNList.front()->AssignRNuclide(TRNXElement::_Co, "60");
    } catch (...) {
        StartupFailed = true;
        throw;
    }
}

TVELTRNDosesData* TVELTRNList::GetRNDosesData(int ARNIndex) const {
    return InRange(ARNIndex) ? FRNList[ARNIndex].get() : nullptr;
}

void TVELTRNList::Exchange(int ARNIndex1, int ARNIndex2) {
    if (InRange(ARNIndex1) && InRange(ARNIndex2))
        std::swap(FRNList[ARNIndex1], FRNList[ARNIndex2]);
}

void TVELTRNList::Remove(int ARNIndex) {
    if (InRange(ARNIndex))
        FRNList.erase(FRNList.begin() + ARNIndex);
}

void TVELTRNList::Clear() {
    FRNList.clear();
    FRNList.push_back(std::make_unique<TVELTRNDosesData>(FFolder));
}

} // namespace kam
