#pragma once

#include "VELTRNDosesData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kam {

// Set when the example radionuclide could not be loaded at start-up.
extern bool StartupFailed;

// The ordered list of dose data objects behind the radionuclides view. Never empty: it starts,
// and is cleared back to, one element without a radionuclide. Elements of the same
// radionuclide share one loaded object, so a list of many rows costs what its distinct
// radionuclides cost; an element changes its radionuclide only through the list.
class TVELTRNList {
public:
    explicit TVELTRNList(const TDoseDataFolder& folder);

    // Appends an element and loads `ARN` into it; the element stays even when loading raises.
    const TVELTRNDosesData& Add(const TBasicRNX& ARN);
    // Gives element `index` the radionuclide `name` (as TVELTRNDosesData::AssignRNuclide),
    // leaving the other elements as they are. Raises as loading does.
    void AssignRNuclide(int index, std::string_view name);
    // Back to one element, then Co-60 into it; a failure sets StartupFailed and passes on.
    void CreateExample();
    const TVELTRNDosesData* GetRNDosesData(int ARNIndex) const;
    void Exchange(int ARNIndex1, int ARNIndex2);
    void Remove(int ARNIndex);
    void Clear();
    int Count() const { return static_cast<int>(FRNList.size()); }
    // The activity taken in with element `index`, in Bq: it stays with the element through
    // moves and changes of radionuclide; a new element's is 0.
    double IntakeBq(int index) const { return InRange(index) ? FRNList[index].IntakeBq : 0; }
    void SetIntakeBq(int index, double becquerels);

private:
    struct Element {
        std::shared_ptr<TVELTRNDosesData> Data;
        bool Complete = false; // loaded without an error, so others may share it
        double IntakeBq = 0;
    };

    bool InRange(int index) const { return index >= 0 && index < Count(); }
    // A completely loaded object of `rec` held by an element other than `except`.
    std::shared_ptr<TVELTRNDosesData> Loaded(const TRNXRec& rec, int except) const;
    // Element `index` gets the radionuclide through `load`, on an object of its own unless
    // another element holds that radionuclide loaded already.
    template <typename Load> void Assign(int index, const TRNXRec& rec, Load load);

    const TDoseDataFolder& FFolder;
    std::vector<Element> FRNList;
};

} // namespace kam
