#include "VELTRNList.h"

#include <utility>

namespace kam {

bool StartupFailed = false;

TVELTRNList::TVELTRNList(const TDoseDataFolder& folder) : FFolder(folder) {
    Clear();
}

std::shared_ptr<TVELTRNDosesData> TVELTRNList::Loaded(const TRNXRec& rec, int except) const {
    for (int i = 0; i < Count(); ++i) {
        const Element& element = FRNList[i];
        if (i != except && element.Complete && element.Data->FRNuclide == rec)
            return element.Data;
    }
    return nullptr;
}

template <typename Load> void TVELTRNList::Assign(int index, const TRNXRec& rec, Load load) {
    Element& element = FRNList[index];
    if (element.Data->FRNuclide == rec)
        return; // as loading the same radionuclide again does
    if (auto shared = Loaded(rec, index)) {
        element.Data = std::move(shared);
        element.Complete = true;
        return;
    }
    // An object others share is left to them: this element loads into one of its own.
    if (element.Data.use_count() > 1)
        element.Data = std::make_shared<TVELTRNDosesData>(FFolder);
    element.Complete = false;
    load(*element.Data);
    element.Complete = element.Data->IsLoaded();
}

const TVELTRNDosesData& TVELTRNList::Add(const TBasicRNX& ARN) {
    FRNList.push_back({std::make_shared<TVELTRNDosesData>(FFolder), false});
    const int index = Count() - 1;
    Assign(index, ARN.Rec(), [&ARN](TVELTRNDosesData& data) { data.AssignRNuclide(ARN); });
    return *FRNList[index].Data;
}

void TVELTRNList::AssignRNuclide(int index, std::string_view name) {
    const TRNXRec rec = GetRNXRecByString(name);
    if (!InRange(index) || rec.El == TRNXElement::_NoRNXElement)
        return; // a name the loose parser does not accept changes nothing
    Assign(index, rec, [name](TVELTRNDosesData& data) { data.AssignRNuclide(name); });
}

void TVELTRNList::CreateExample() {
    if (Count() != 1)
        Clear();
    try {
        FRNList.front().Data->AssignRNuclide(TRNXElement::_Co, "60");
        FRNList.front().Complete = true;
    } catch (...) {
        StartupFailed = true;
        throw;
    }
}

const TVELTRNDosesData* TVELTRNList::GetRNDosesData(int ARNIndex) const {
    return InRange(ARNIndex) ? FRNList[ARNIndex].Data.get() : nullptr;
}

void TVELTRNList::Exchange(int ARNIndex1, int ARNIndex2) {
    if (InRange(ARNIndex1) && InRange(ARNIndex2))
        std::swap(FRNList[ARNIndex1], FRNList[ARNIndex2]);
}

void TVELTRNList::SetIntakeBq(int index, double becquerels) {
    if (InRange(index))
        FRNList[index].IntakeBq = becquerels;
}

void TVELTRNList::Remove(int ARNIndex) {
    if (InRange(ARNIndex))
        FRNList.erase(FRNList.begin() + ARNIndex);
}

void TVELTRNList::Clear() {
    FRNList.clear();
    FRNList.push_back({std::make_shared<TVELTRNDosesData>(FFolder), false});
}

} // namespace kam
