#pragma once

#include "RNXAdvancedFilter.h"
#include "RNXNameList.h"
#include "RNXindex.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kam {

// When a filter's element set or name list is stored with its host.
enum class TQSRNXSaveFilterType : std::uint8_t { svNever, svOnlyIfUse, svAlways };

// A list of radionuclide names and the elements that occur in it.
class TQSRNXSimpleFilter {
public:
    explicit TQSRNXSimpleFilter(const TRNXindex& index);
    TQSRNXSimpleFilter(const TQSRNXSimpleFilter&) = delete;
    TQSRNXSimpleFilter& operator=(const TQSRNXSimpleFilter&) = delete;
    virtual ~TQSRNXSimpleFilter() = default;

    const TRNXindex& Index() const { return *FIndex; }
    const TRNXNameList& RNXList() const { return FRNXList; }
    const TRNXElementSet& ElementByRNXFilterSet() const { return FElementByRNXFilterSet; }

    std::function<void()> OnChange;

protected:
    // Replaces the names by the index's spelling with their records and drops unknown ones;
    // without records in the index the names stay as they are.
    void NormaliseRNXList();
    void ReplaceRNXList(const std::vector<std::string>& names);
    void FillRNXListFromIndex();
    void ComputeElementByRNXFilterSet();
    void Changed();

    const TRNXindex* FIndex;
    TRNXNameList FRNXList;
    TRNXElementSet FElementByRNXFilterSet;
};

// The stored form of a filter: the flags, and the element set and name list when their save
// rule asks for them.
struct TQSRNXFilterStore {
    bool UseElementFilter = false;
    bool UseRNXFilter = false;
    TQSRNXSaveFilterType SaveElementSet = TQSRNXSaveFilterType::svOnlyIfUse;
    TQSRNXSaveFilterType SaveRNXList = TQSRNXSaveFilterType::svOnlyIfUse;
    // "ElementSet": element ordinal i (0..99) is bit i % 32 of integer i / 32.
    std::optional<std::array<std::int32_t, 4>> ElementSet;
    // "RNXList".
    std::optional<std::vector<std::string>> RNXList;
};

// What the filter dialog hands back on OK: the pages it showed.
struct TQSRNXFilterEdit {
    struct ElementPage {
        bool UseElementFilter;
        TRNXElementSet ElementSet;
    };
    struct RNXPage {
        bool UseRNXFilter;
        std::vector<std::string> RNXList;
    };
    std::optional<ElementPage> Elements;
    std::optional<RNXPage> Radionuclides;
};

// Decides which elements and radionuclides a selector offers: the index's elements narrowed by
// an element filter and by the elements of a name list, then by the advanced filter when it is
// enabled and not ignored.
class TQSRNXFilter : public TQSRNXSimpleFilter {
public:
    explicit TQSRNXFilter(const TRNXindex& index = RNXIndex());

    bool UseElementFilter() const { return FUseElementFilter; }
    void SetUseElementFilter(bool use);
    bool UseRNXFilter() const { return FUseRNXFilter; }
    void SetUseRNXFilter(bool use);
    const TRNXElementSet& ElementSet() const { return FElementSet; }
    void SetElementSet(const TRNXElementSet& set);
    TQSRNXSaveFilterType SaveElementSet() const { return FSaveElementSet; }
    void SetSaveElementSet(TQSRNXSaveFilterType type) { FSaveElementSet = type; }
    TQSRNXSaveFilterType SaveRNXList() const { return FSaveRNXList; }
    void SetSaveRNXList(TQSRNXSaveFilterType type) { FSaveRNXList = type; }

    // Changes made through it take effect with Advanced().Changed().
    TQSRNXAdvancedFilter& Advanced() { return FAdvanced; }
    const TQSRNXAdvancedFilter& Advanced() const { return FAdvanced; }

    const TRNXElementSet& MixSet() const { return FMixSet; }
    // The results: the elements and the names offered.
    const TRNXElementSet& FullElementSet() const { return FFullElementSet; }
    const TRNXNameList& FullRNXList() const { return FFullRNXList; }
    // Whether a record of the index is in the result name list.
    bool InFullRNXList(const TRNXnode& record) const;

    void SetRNXList(const std::vector<std::string>& names);
    // The names the filter may ever offer (a dose page: those with a dose file); unless set,
    // every name of the index. The filter dialog offers these, and an edit keeps no other.
    void SetCandidates(std::vector<std::string> names);
    std::vector<std::string> CandidateNames() const;
    bool IsCandidate(const std::string& name) const;
    void Assign(const TQSRNXFilter& source);
    // After the index was reloaded: the names are matched to the new records again.
    void UpdateFilter();
    // The filter dialog's OK: applies the pages shown, then raises OnChange.
    void ApplyEdit(const TQSRNXFilterEdit& edit);

    TQSRNXFilterStore Store() const;
    // Reads a stored form: flags first, then the element set and (with the name filter in
    // use) the name list.
    void Load(const TQSRNXFilterStore& store);
    static std::array<std::int32_t, 4> ElementSetToStored(const TRNXElementSet& set);
    static TRNXElementSet ElementSetFromStored(std::span<const std::int32_t> values);

    // Raised whenever the results were recomputed (the owning panel listens).
    std::function<void()> OnFilterListsChanged;

private:
    TRNXElementSet IndexElements() const;
    void ComputeMixSet();
    void ComputeResults();
    void Recompute();

    TQSRNXAdvancedFilter FAdvanced;
    TRNXElementSet FElementSet;
    TRNXElementSet FMixSet;
    TRNXElementSet FFullElementSet;
    TRNXNameList FFullRNXList;
    std::vector<bool> FInFullRNXList; // by record position
    TQSRNXSaveFilterType FSaveElementSet = TQSRNXSaveFilterType::svOnlyIfUse;
    TQSRNXSaveFilterType FSaveRNXList = TQSRNXSaveFilterType::svOnlyIfUse;
    bool FUseElementFilter = false;
    bool FUseRNXFilter = false;
    // The name list is still the index's whole list, as at creation: it follows the index
    // when records are loaded later.
    bool FRNXListIsWholeIndex = true;
    std::optional<std::vector<std::string>> FCandidates; // sorted
};

// Elements in both sets.
TRNXElementSet Intersect(const TRNXElementSet& a, const TRNXElementSet& b);
// Every real element (the sentinel excluded).
TRNXElementSet AllElements();
// Elements among the first 100 (H to Fm): the only ones a selector lists or stores.
inline constexpr int SelectableElementCount = 100;

} // namespace kam
