#pragma once

#include "VELTRNDosesData.h"

#include <memory>
#include <vector>

namespace kam {

// Set when the example radionuclide could not be loaded at start-up.
extern bool StartupFailed;

// The ordered list of dose data objects behind the radionuclides view. Never empty: it starts,
// and is cleared back to, one element without a radionuclide.
class TVELTRNList {
public:
    explicit TVELTRNList(const TDoseDataFolder& folder);

    // Appends an element and loads `ARN` into it; the element stays even when loading raises.
    TVELTRNDosesData& Add(const TBasicRNX& ARN);
    // Back to one element, then Co-60 into it; a failure sets StartupFailed and passes on.
    void CreateExample();
    TVELTRNDosesData* GetRNDosesData(int ARNIndex) const;
    void Exchange(int ARNIndex1, int ARNIndex2);
    void Remove(int ARNIndex);
    void Clear();
    int Count() const { return static_cast<int>(FRNList.size()); }

private:
    bool InRange(int index) const { return index >= 0 && index < Count(); }

    const TDoseDataFolder& FFolder;
    std::vector<std::unique_ptr<TVELTRNDosesData>> FRNList;
};

} // namespace kam
