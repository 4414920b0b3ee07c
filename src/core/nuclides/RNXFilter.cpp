#include "RNXFilter.h"

#include "RNXnode.h"

#include <algorithm>

namespace kam {
namespace {

bool SameList(const TRNXNameList& a, const TRNXNameList& b) {
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const auto& x = a.Entries()[i];
        const auto& y = b.Entries()[i];
        if (x.Name != y.Name || x.Record != y.Record)
            return false;
    }
    return true;
}

TRNXElement ElementOfEntry(const TRNXNameList::Entry& entry) {
    if (entry.Record)
        return entry.Record->Element;
    const auto rec = ParseRNXNameStrict(entry.Name);
    return rec ? rec->El : TRNXElement::_NoRNXElement;
}

} // namespace

TRNXElementSet Intersect(const TRNXElementSet& a, const TRNXElementSet& b) {
    TRNXElementSet result;
    for (int ordinal = 0; ordinal < ElementCount; ++ordinal) {
        const TRNXElement element = static_cast<TRNXElement>(ordinal);
        if (a.Contains(element) && b.Contains(element))
            result.Include(element);
    }
    return result;
}

TRNXElementSet AllElements() {
    TRNXElementSet set;
    for (int ordinal = 0; ordinal < RealElementCount; ++ordinal)
        set.Include(static_cast<TRNXElement>(ordinal));
    return set;
}

// ---- the name list ----

TQSRNXSimpleFilter::TQSRNXSimpleFilter(const TRNXindex& index) : FIndex(&index) {
    FillRNXListFromIndex();
    ComputeElementByRNXFilterSet();
}

void TQSRNXSimpleFilter::FillRNXListFromIndex() {
    std::vector<const TRNXnode*> records;
    records.reserve(FIndex->RecordCount());
    for (int i = 0; i < FIndex->RecordCount(); ++i)
        records.push_back(&FIndex->Record(i));
    FRNXList.Assign(records);
}

void TQSRNXSimpleFilter::ReplaceRNXList(const std::vector<std::string>& names) {
    FRNXList.Clear();
    for (const std::string& name : names)
        FRNXList.Add(name, nullptr, TRNXElement::_NoRNXElement);
    NormaliseRNXList();
}

void TQSRNXSimpleFilter::NormaliseRNXList() {
    const std::vector<TRNXNameList::Entry> old = FRNXList.Entries();
    FRNXList.Clear();
    const bool loaded = FIndex->RecordCount() > 0;
    for (const auto& entry : old) {
        if (!loaded) {
            // Records of an index that was emptied must not be reached any more.
            const TRNXNameList::Entry kept{entry.Name, nullptr};
            FRNXList.Add(kept.Name, nullptr, ElementOfEntry(kept));
            continue;
        }
        if (const TRNXnode* record = FIndex->FindRNX(entry.Name))
            FRNXList.Add(*record);
    }
}

void TQSRNXSimpleFilter::ComputeElementByRNXFilterSet() {
    FElementByRNXFilterSet.Clear();
    for (const auto& entry : FRNXList.Entries()) {
        if (entry.Record)
            FElementByRNXFilterSet.Include(entry.Record->Element);
    }
}

void TQSRNXSimpleFilter::Changed() {
    if (OnChange)
        OnChange();
}

// ---- the filter ----

TQSRNXFilter::TQSRNXFilter(const TRNXindex& index) : TQSRNXSimpleFilter(index) {
    FElementSet = IndexElements();
    FAdvanced.HalfLifeTime.ResetLimits(index);
    FAdvanced.OnChange = [this] {
        Recompute();
        Changed();
    };
    Recompute();
}

TRNXElementSet TQSRNXFilter::IndexElements() const {
    return FIndex->RecordCount() > 0 ? FIndex->ElementSet : AllElements();
}

void TQSRNXFilter::ComputeMixSet() {
    FMixSet = IndexElements();
    if (FUseElementFilter)
        FMixSet = Intersect(FMixSet, FElementSet);
    if (FUseRNXFilter)
        FMixSet = Intersect(FMixSet, FElementByRNXFilterSet);
}

void TQSRNXFilter::ComputeResults() {
    FFullRNXList.Clear();
    const bool advanced = FAdvanced.Enabled();
    if (advanced)
        FAdvanced.Evaluate(*FIndex);
    if (!advanced || FAdvanced.Ignored()) {
        FFullElementSet = FMixSet;
        for (const auto& entry : FRNXList.Entries()) {
            const TRNXElement element = ElementOfEntry(entry);
            if (FFullElementSet.Contains(element))
                FFullRNXList.Add(entry.Name, entry.Record, element);
        }
    } else {
        const TRNXNameList& names = FAdvanced.RNXList();
        for (const auto& entry : FRNXList.Entries()) {
            if (names.IndexOf(entry.Name) >= 0)
                FFullRNXList.Add(entry.Name, entry.Record, ElementOfEntry(entry));
        }
        FFullElementSet = Intersect(FMixSet, FAdvanced.ElementSet());
    }
    FInFullRNXList.assign(FIndex->RecordCount(), false);
    for (const auto& entry : FFullRNXList.Entries()) {
        if (entry.Record && entry.Record->Index >= 0 &&
            entry.Record->Index < static_cast<int>(FInFullRNXList.size()))
            FInFullRNXList[entry.Record->Index] = true;
    }
    if (OnFilterListsChanged)
        OnFilterListsChanged();
}

void TQSRNXFilter::Recompute() {
    ComputeMixSet();
    ComputeResults();
}

bool TQSRNXFilter::InFullRNXList(const TRNXnode& record) const {
    return record.Index >= 0 && record.Index < static_cast<int>(FInFullRNXList.size()) &&
           FInFullRNXList[record.Index] && &FIndex->Record(record.Index) == &record;
}

void TQSRNXFilter::SetUseElementFilter(bool use) {
    if (FUseElementFilter == use)
        return;
    FUseElementFilter = use;
    Recompute();
    Changed();
}

void TQSRNXFilter::SetUseRNXFilter(bool use) {
    if (FUseRNXFilter == use)
        return;
    FUseRNXFilter = use;
    Recompute();
    Changed();
}

void TQSRNXFilter::SetElementSet(const TRNXElementSet& set) {
    if (FElementSet == set)
        return;
    FElementSet = set;
    Recompute();
    Changed();
}

void TQSRNXFilter::SetRNXList(const std::vector<std::string>& names) {
    const TRNXNameList before = FRNXList;
    const bool wasWhole = FRNXListIsWholeIndex;
    ReplaceRNXList(names);
    FRNXListIsWholeIndex = false;
    ComputeElementByRNXFilterSet();
    Recompute();
    if (!SameList(before, FRNXList) || wasWhole)
        Changed();
}

void TQSRNXFilter::Assign(const TQSRNXFilter& source) {
    if (&source == this)
        return;
    FAdvanced.Assign(source.FAdvanced);
    FUseElementFilter = source.FUseElementFilter;
    FUseRNXFilter = source.FUseRNXFilter;
    FSaveElementSet = source.FSaveElementSet;
    FSaveRNXList = source.FSaveRNXList;
    FElementSet = source.FElementSet;
    FRNXList = source.FRNXList;
    FRNXListIsWholeIndex = source.FRNXListIsWholeIndex;
    if (FIndex != source.FIndex)
        UpdateFilter(); // the records belong to another index
    ComputeElementByRNXFilterSet();
    Recompute();
    Changed();
}

void TQSRNXFilter::UpdateFilter() {
    if (FRNXListIsWholeIndex && FIndex->RecordCount() > 0)
        FillRNXListFromIndex();
    else
        NormaliseRNXList();
    ComputeElementByRNXFilterSet();
    Recompute();
}

void TQSRNXFilter::SetCandidates(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    FCandidates = std::move(names);
}

bool TQSRNXFilter::IsCandidate(const std::string& name) const {
    return !FCandidates || std::binary_search(FCandidates->begin(), FCandidates->end(), name);
}

std::vector<std::string> TQSRNXFilter::CandidateNames() const {
    if (FCandidates)
        return *FCandidates;
    std::vector<std::string> names;
    for (int i = 0; i < FIndex->RecordCount(); ++i)
        names.push_back(FIndex->Record(i).RNXname.str());
    return names;
}

void TQSRNXFilter::ApplyEdit(const TQSRNXFilterEdit& edit) {
    if (edit.Elements) {
        FUseElementFilter = edit.Elements->UseElementFilter;
        FElementSet = edit.Elements->ElementSet;
    }
    if (edit.Radionuclides) {
        FUseRNXFilter = edit.Radionuclides->UseRNXFilter;
        std::vector<std::string> names = edit.Radionuclides->RNXList;
        if (FCandidates)
            std::erase_if(names, [this](const std::string& name) { return !IsCandidate(name); });
        ReplaceRNXList(names);
        FRNXListIsWholeIndex = false;
        ComputeElementByRNXFilterSet();
    }
    Recompute();
    Changed();
}

std::array<std::int32_t, 4> TQSRNXFilter::ElementSetToStored(const TRNXElementSet& set) {
    std::array<std::uint32_t, 4> bits{};
    for (int ordinal = 0; ordinal < SelectableElementCount; ++ordinal) {
        if (set.Contains(static_cast<TRNXElement>(ordinal)))
            bits[ordinal / 32] |= 1u << (ordinal % 32);
    }
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < bits.size(); ++i)
        values[i] = static_cast<std::int32_t>(bits[i]);
    return values;
}

TRNXElementSet TQSRNXFilter::ElementSetFromStored(std::span<const std::int32_t> values) {
    TRNXElementSet set;
    for (int ordinal = 0; ordinal < SelectableElementCount; ++ordinal) {
        const std::size_t word = ordinal / 32;
        if (word < values.size() &&
            (static_cast<std::uint32_t>(values[word]) & (1u << (ordinal % 32))) != 0)
            set.Include(static_cast<TRNXElement>(ordinal));
    }
    return set;
}

namespace {

bool Written(TQSRNXSaveFilterType rule, bool inUse) {
    return rule == TQSRNXSaveFilterType::svAlways ||
           (rule == TQSRNXSaveFilterType::svOnlyIfUse && inUse);
}

} // namespace

TQSRNXFilterStore TQSRNXFilter::Store() const {
    TQSRNXFilterStore store;
    store.UseElementFilter = FUseElementFilter;
    store.UseRNXFilter = FUseRNXFilter;
    store.SaveElementSet = FSaveElementSet;
    store.SaveRNXList = FSaveRNXList;
    if (Written(FSaveElementSet, FUseElementFilter))
        store.ElementSet = ElementSetToStored(FElementSet);
    if (FUseRNXFilter && Written(FSaveRNXList, FUseRNXFilter))
        store.RNXList = FRNXList.Names();
    return store;
}

void TQSRNXFilter::Load(const TQSRNXFilterStore& store) {
    const bool useElements = FUseElementFilter;
    const bool useNames = FUseRNXFilter;
    const TRNXElementSet elements = FElementSet;
    const TRNXNameList names = FRNXList;
    FUseElementFilter = store.UseElementFilter;
    FUseRNXFilter = store.UseRNXFilter;
    FSaveElementSet = store.SaveElementSet;
    FSaveRNXList = store.SaveRNXList;
    if (store.ElementSet)
        FElementSet = ElementSetFromStored(*store.ElementSet);
    if (FUseRNXFilter && store.RNXList) {
        ReplaceRNXList(*store.RNXList);
        FRNXListIsWholeIndex = false;
    }
    ComputeElementByRNXFilterSet();
    Recompute();
    if (useElements != FUseElementFilter || useNames != FUseRNXFilter ||
        !(elements == FElementSet) || !SameList(names, FRNXList))
        Changed();
}

} // namespace kam
