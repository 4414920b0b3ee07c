#include "nuclides/RNXFilter.h"
#include "DecayFixtures.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;
using E = TRNXElement;
using Names = std::vector<std::string>;

std::vector<TRNXnode> FilterNodes() {
    return {
        MakeNode("H-3", 12.32f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"He-3", 1.0f}}),
        MakeNode("Co-60", 5.27f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"Ni-60", 1.0f}}),
        MakeNode("Sr-90", 28.8f, TU::tuYear, {R::rtx_BetaMinus}, {{"Y-90", 1.0f}}),
        MakeNode("Y-90", 64.1f, TU::tuHour, {R::rtx_BetaMinus}, {}, {{"Zr-90", 1.0f}}),
        MakeNode("Tc-99", 2.111e5f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"Ru-99", 1.0f}}),
        MakeNode("Tc-99m", 6.0067f, TU::tuHour, {R::rtx_IT, R::rtx_BetaMinus},
                 {{"Tc-99", 0.99996f}}),
        MakeNode("I-131", 8.02f, TU::tuDay, {R::rtx_BetaMinus}, {{"Xe-131m", 0.0116f}}),
        MakeNode("Xe-131m", 11.9f, TU::tuDay, {R::rtx_IT}, {}, {{"Xe-131", 1.0f}}),
        MakeNode("Xe-133", 5.25f, TU::tuDay, {R::rtx_BetaMinus}, {}, {{"Cs-133", 1.0f}}),
        MakeNode("Xe-133m", 2.19f, TU::tuDay, {R::rtx_IT}, {{"Xe-133", 1.0f}}),
        MakeNode("Cs-137", 30.17f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"Ba-137", 1.0f}}),
        MakeNode("U-238", 4.468e9f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF}, {}, {}, 5.4e-7f),
    };
}

Names AllNames() {
    return {"Co-60",  "Cs-137", "H-3",     "I-131",  "Sr-90",   "Tc-99",
            "Tc-99m", "U-238",  "Xe-131m", "Xe-133", "Xe-133m", "Y-90"};
}

TRNXElementSet SetOf(std::initializer_list<E> elements) {
    TRNXElementSet set;
    for (E element : elements)
        set.Include(element);
    return set;
}

TRNXElementSet IndexSet() {
    return SetOf({E::_H, E::_Co, E::_Sr, E::_Y, E::_Tc, E::_I, E::_Xe, E::_Cs, E::_U});
}

class RNXFilterTest : public ::testing::Test {
protected:
    RNXFilterTest() { index.ReadRecords(IndexBytes(FilterNodes())); }

    // A filter with counters on both of its events.
    std::unique_ptr<TQSRNXFilter> MakeFilter() {
        auto filter = std::make_unique<TQSRNXFilter>(index);
        filter->OnChange = [this] { ++changes; };
        filter->OnFilterListsChanged = [this] { ++listChanges; };
        return filter;
    }

    TRNXindex index;
    int changes = 0;
    int listChanges = 0;
};

TEST_F(RNXFilterTest, DefaultsOfferEveryElementAndNameOfTheIndex) {
    TQSRNXFilter filter(index);
    EXPECT_FALSE(filter.UseElementFilter());
    EXPECT_FALSE(filter.UseRNXFilter());
    EXPECT_EQ(filter.SaveElementSet(), TQSRNXSaveFilterType::svOnlyIfUse);
    EXPECT_EQ(filter.SaveRNXList(), TQSRNXSaveFilterType::svOnlyIfUse);
    EXPECT_FALSE(filter.Advanced().Enabled());
    EXPECT_TRUE(filter.Advanced().Ignored());
    EXPECT_EQ(filter.ElementSet(), IndexSet());
    EXPECT_EQ(filter.MixSet(), IndexSet());
    EXPECT_EQ(filter.FullElementSet(), IndexSet());
    EXPECT_EQ(filter.RNXList().Names(), AllNames());
    EXPECT_EQ(filter.FullRNXList().Names(), AllNames());
    EXPECT_EQ(filter.ElementByRNXFilterSet(), IndexSet());
    for (const auto& entry : filter.FullRNXList().Entries())
        EXPECT_EQ(entry.Record, index.FindRNX(entry.Name)) << entry.Name;
}

TEST_F(RNXFilterTest, WithoutAnIndexEveryElementIsInTheElementFilter) {
    TRNXindex empty;
    TQSRNXFilter filter(empty);
    EXPECT_EQ(filter.ElementSet(), AllElements());
    EXPECT_EQ(filter.ElementSet().Count(), 105);
    EXPECT_TRUE(filter.FullRNXList().Entries().empty());
}

struct FilterCase {
    const char* Label;
    bool UseElements;
    std::vector<E> Elements;
    bool UseNames;
    Names NameList;
    std::vector<E> ExpectedElements;
    Names ExpectedNames;
};

class RNXFilterResultsTest : public RNXFilterTest,
                             public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RNXFilterResultsTest, ResultsFollowTheThreeSteps) {
    const FilterCase& c = GetParam();
    TQSRNXFilter filter(index);
    TRNXElementSet set;
    for (E element : c.Elements)
        set.Include(element);
    filter.SetElementSet(set);
    filter.SetUseElementFilter(c.UseElements);
    filter.SetRNXList(c.NameList);
    filter.SetUseRNXFilter(c.UseNames);
    TRNXElementSet expected;
    for (E element : c.ExpectedElements)
        expected.Include(element);
    EXPECT_EQ(filter.FullElementSet(), expected);
    EXPECT_EQ(filter.MixSet(), expected);
    EXPECT_EQ(filter.FullRNXList().Names(), c.ExpectedNames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RNXFilterResultsTest,
    ::testing::Values(
        FilterCase{"EmptyElementFilterOffersNothing", true, {}, false, AllNames(), {}, {}},
        FilterCase{"ElementFilterOffTheSetDoesNotMatter",
                   false,
                   {},
                   false,
                   AllNames(),
                   {E::_H, E::_Co, E::_Sr, E::_Y, E::_Tc, E::_I, E::_Xe, E::_Cs, E::_U},
                   AllNames()},
        FilterCase{"ElementFilterNarrowsNames",
                   true,
                   {E::_Xe, E::_Tc, E::_He},
                   false,
                   AllNames(),
                   {E::_Tc, E::_Xe},
                   {"Tc-99", "Tc-99m", "Xe-131m", "Xe-133", "Xe-133m"}},
        FilterCase{"ThreeNamesOfTwoElements",
                   false,
                   {},
                   true,
                   {"Xe-133", "Cs-137", "xe-133M"},
                   {E::_Xe, E::_Cs},
                   {"Cs-137", "Xe-133", "Xe-133m"}},
        FilterCase{"UnknownAndRepeatedNamesAreDropped",
                   false,
                   {},
                   true,
                   {"Pu-239", "Co-60", "CO-60", "Nonsense", "Co60"},
                   {E::_Co},
                   {"Co-60"}},
        FilterCase{"BothFiltersIntersect",
                   true,
                   {E::_Xe, E::_I},
                   true,
                   {"Xe-133", "Cs-137", "I-131"},
                   {E::_Xe, E::_I},
                   {"I-131", "Xe-133"}},
        // The name list narrows to the resulting elements even with the name filter off.
        FilterCase{"NameListFollowsElementsWithNameFilterOff",
                   false,
                   {},
                   false,
                   {"Xe-133", "Cs-137"},
                   {E::_H, E::_Co, E::_Sr, E::_Y, E::_Tc, E::_I, E::_Xe, E::_Cs, E::_U},
                   {"Cs-137", "Xe-133"}}),
    [](const auto& info) { return info.param.Label; });

TEST(RNXFilterStoredForm, MainWindowIntegersMeanAllOfTheFirstHundredButHeLiAndB) {
    const std::array<std::int32_t, 4> stored{-23, -1, -1, 15};
    const TRNXElementSet set = TQSRNXFilter::ElementSetFromStored(stored);
    for (int ordinal = 0; ordinal < ElementCount; ++ordinal) {
        const E element = static_cast<E>(ordinal);
        const bool excluded = element == E::_He || element == E::_Li || element == E::_B;
        EXPECT_EQ(set.Contains(element), ordinal < 100 && !excluded) << ElementSymbol(element);
    }
    EXPECT_EQ(set.Count(), 97);
    EXPECT_EQ(TQSRNXFilter::ElementSetToStored(set), stored);
}

TEST(RNXFilterStoredForm, ElementsBeyondTheFirstHundredAreNeverStoredOrRead) {
    const TRNXElementSet all = AllElements();
    const auto stored = TQSRNXFilter::ElementSetToStored(all);
    EXPECT_EQ(stored, (std::array<std::int32_t, 4>{-1, -1, -1, 15}));
    const std::array<std::int32_t, 4> highBits{0, 0, 0, -1};
    const TRNXElementSet read = TQSRNXFilter::ElementSetFromStored(highBits);
    EXPECT_EQ(read.Count(), 4);
    EXPECT_TRUE(read.Contains(E::_Fm));
    EXPECT_FALSE(read.Contains(E::_Md));
    EXPECT_FALSE(read.Contains(E::_NoRNXElement));
}

struct SaveCase {
    TQSRNXSaveFilterType Rule;
    bool Use;
    bool Written;
};

class RNXFilterSaveRuleTest : public RNXFilterTest,
                              public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RNXFilterSaveRuleTest, ElementSetAndNameListAreWrittenByTheirRule) {
    const SaveCase& c = GetParam();
    TQSRNXFilter filter(index);
    filter.SetSaveElementSet(c.Rule);
    filter.SetSaveRNXList(c.Rule);
    filter.SetUseElementFilter(c.Use);
    filter.SetUseRNXFilter(c.Use);
    filter.SetRNXList({"Co-60", "I-131"});
    const TQSRNXFilterStore store = filter.Store();
    EXPECT_EQ(store.ElementSet.has_value(), c.Written);
    // The name list is only ever written while the name filter is in use.
    EXPECT_EQ(store.RNXList.has_value(), c.Written && c.Use);
    if (store.RNXList) {
        EXPECT_EQ(*store.RNXList, (Names{"Co-60", "I-131"}));
    }
    if (store.ElementSet) {
        EXPECT_EQ(TQSRNXFilter::ElementSetFromStored(*store.ElementSet), IndexSet());
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RNXFilterSaveRuleTest,
                         ::testing::Values(SaveCase{TQSRNXSaveFilterType::svNever, false, false},
                                           SaveCase{TQSRNXSaveFilterType::svNever, true, false},
                                           SaveCase{TQSRNXSaveFilterType::svOnlyIfUse, false,
                                                    false},
                                           SaveCase{TQSRNXSaveFilterType::svOnlyIfUse, true, true},
                                           SaveCase{TQSRNXSaveFilterType::svAlways, false, true},
                                           SaveCase{TQSRNXSaveFilterType::svAlways, true, true}));

TEST_F(RNXFilterTest, LoadingTheMainWindowFormRestrictsTheElements) {
    auto filter = MakeFilter();
    TQSRNXFilterStore store;
    store.UseElementFilter = true;
    store.ElementSet = std::array<std::int32_t, 4>{-23, -1, -1, 15};
    filter->Load(store);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(filter->UseElementFilter());
    EXPECT_EQ(filter->ElementSet().Count(), 97);
    EXPECT_EQ(filter->FullElementSet(), IndexSet()); // no He, Li or B in this index
    TQSRNXFilterStore withoutHydrogen = store;
    (*withoutHydrogen.ElementSet)[0] = -24; // bit 0 cleared
    filter->Load(withoutHydrogen);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(filter->FullElementSet().Contains(E::_H));
    EXPECT_EQ(filter->FullRNXList().IndexOf("H-3"), -1);
    filter->Load(withoutHydrogen);
    EXPECT_EQ(changes, 2) << "reading the same form again is no change";
}

TEST_F(RNXFilterTest, StoredNameListIsReadOnlyWithTheNameFilterInUse) {
    TQSRNXFilter filter(index);
    TQSRNXFilterStore store;
    store.RNXList = Names{"Cs-137"};
    filter.Load(store);
    EXPECT_EQ(filter.RNXList().Names(), AllNames());
    store.UseRNXFilter = true;
    store.RNXList = Names{"cs-137", "Xx-1", "Tc-99M"};
    filter.Load(store);
    EXPECT_EQ(filter.RNXList().Names(), (Names{"Cs-137", "Tc-99m"}));
    EXPECT_EQ(filter.FullElementSet(), SetOf({E::_Cs, E::_Tc}));
    // A stored form written from this filter reads back to the same results.
    TQSRNXFilter copy(index);
    copy.Load(filter.Store());
    EXPECT_EQ(copy.FullRNXList().Names(), filter.FullRNXList().Names());
    EXPECT_EQ(copy.FullElementSet(), filter.FullElementSet());
}

TEST_F(RNXFilterTest, OnChangeIsRaisedOnlyOnARealChange) {
    auto filter = MakeFilter();
    filter->SetUseElementFilter(false);
    filter->SetUseRNXFilter(false);
    filter->SetElementSet(IndexSet());
    EXPECT_EQ(changes, 0);
    filter->SetUseElementFilter(true);
    EXPECT_EQ(changes, 1);
    filter->SetElementSet(SetOf({E::_Co}));
    EXPECT_EQ(changes, 2);
    filter->SetElementSet(SetOf({E::_Co}));
    EXPECT_EQ(changes, 2);
    filter->SetRNXList({"Co-60", "Cs-137"});
    EXPECT_EQ(changes, 3);
    filter->SetRNXList({"CO-60", "Cs-137", "Pu-239"});
    EXPECT_EQ(changes, 3) << "the same list after normalising";
    filter->SetUseRNXFilter(true);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"Co-60"}));
}

TEST_F(RNXFilterTest, ResultsRecomputedRaiseTheListsEvent) {
    auto filter = MakeFilter();
    filter->SetUseElementFilter(true);
    EXPECT_EQ(listChanges, 1);
    filter->SetUseElementFilter(true);
    EXPECT_EQ(listChanges, 1);
    filter->UpdateFilter();
    EXPECT_EQ(listChanges, 2);
    EXPECT_EQ(changes, 1) << "updating after a reload raises no OnChange";
}

TEST_F(RNXFilterTest, AdvancedFilterEnabledWithNoCriterionIsIgnored) {
    auto filter = MakeFilter();
    filter->SetRNXList({"Xe-133", "Co-60"});
    changes = 0;
    filter->Advanced().SetEnabled(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(filter->Advanced().Ignored());
    EXPECT_EQ(filter->FullElementSet(), IndexSet());
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"Co-60", "Xe-133"}));
}

TEST_F(RNXFilterTest, AdvancedCriteriaIntersectTheirLists) {
    auto filter = MakeFilter();
    filter->SetUseElementFilter(true);
    filter->SetElementSet(SetOf({E::_Xe, E::_Tc, E::_I, E::_Cs}));
    filter->Advanced().SetEnabled(true);
    filter->Advanced().Decay.Use = true;
    filter->Advanced().Decay.Groups = 1u << static_cast<int>(TQSRNXDecayFilter::dfxITOnly);
    filter->Advanced().HalfLifeTime.Use = true;
    filter->Advanced().HalfLifeTime.MinDays = 1.0;
    changes = 0;
    filter->Advanced().Changed();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(filter->Advanced().Ignored());
    // Isomeric transition only: Xe-131m, Xe-133m (Tc-99m also decays by beta minus);
    // both live longer than a day.
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"Xe-131m", "Xe-133m"}));
    EXPECT_EQ(filter->FullElementSet(), SetOf({E::_Xe}));
    filter->Advanced().HalfLifeTime.MinDays = 3.0;
    filter->Advanced().Changed();
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"Xe-131m"}));
    // The result name list still follows the base list, not the index.
    filter->SetRNXList({"Xe-133m", "Co-60"});
    EXPECT_TRUE(filter->FullRNXList().Names().empty());
    EXPECT_EQ(filter->FullElementSet(), SetOf({E::_Xe}));
}

TEST_F(RNXFilterTest, HalfLifeLimitsComeFromTheIndex) {
    TQSRNXFilter filter(index);
    EXPECT_NEAR(filter.Advanced().HalfLifeTime.MinDays, 6.0067 / 24, 1e-6);
    EXPECT_NEAR(filter.Advanced().HalfLifeTime.MaxDays, 4.468e9 * 365.25, 1e6);
    TRNXindex empty;
    TQSRNXFilter withoutIndex(empty);
    EXPECT_DOUBLE_EQ(withoutIndex.Advanced().HalfLifeTime.MinDays, 0.305e-6 / 86400.0);
    EXPECT_DOUBLE_EQ(withoutIndex.Advanced().HalfLifeTime.MaxDays, 9.3e15 * 365.25);
}

TEST_F(RNXFilterTest, UpdateFilterMatchesNamesToTheReloadedRecords) {
    TQSRNXFilter filter(index);
    filter.SetRNXList({"Cs-137", "Xe-133", "Co-60"});
    filter.SetUseRNXFilter(true);
    std::vector<TRNXnode> smaller = FilterNodes();
    std::erase_if(smaller, [](const TRNXnode& n) { return n.RNXname == "Co-60"; });
    index.ReadRecords(IndexBytes(smaller));
    filter.UpdateFilter();
    EXPECT_EQ(filter.RNXList().Names(), (Names{"Cs-137", "Xe-133"}));
    for (const auto& entry : filter.FullRNXList().Entries())
        EXPECT_EQ(entry.Record, index.FindRNX(entry.Name));
    EXPECT_TRUE(filter.InFullRNXList(*index.FindRNX("Xe-133")));
    EXPECT_FALSE(filter.InFullRNXList(*index.FindRNX("Xe-133m")));
    // An emptied index leaves no record reachable.
    index.Clear();
    filter.UpdateFilter();
    for (const auto& entry : filter.RNXList().Entries())
        EXPECT_EQ(entry.Record, nullptr);
    EXPECT_TRUE(filter.FullRNXList().Entries().empty());
}

TEST_F(RNXFilterTest, AWholeIndexListFollowsAnIndexLoadedLater) {
    TRNXindex late;
    TQSRNXFilter filter(late);
    EXPECT_TRUE(filter.RNXList().Entries().empty());
    late.ReadRecords(IndexBytes(FilterNodes()));
    filter.UpdateFilter();
    EXPECT_EQ(filter.FullRNXList().Names(), AllNames());
    EXPECT_EQ(filter.FullElementSet(), IndexSet());
}

TEST_F(RNXFilterTest, AssignCopiesFlagsSetsListsAndAdvancedFilter) {
    TQSRNXFilter source(index);
    source.SetUseElementFilter(true);
    source.SetElementSet(SetOf({E::_Xe, E::_Cs}));
    source.SetRNXList({"Xe-133", "I-131"});
    source.SetUseRNXFilter(true);
    source.SetSaveRNXList(TQSRNXSaveFilterType::svAlways);
    source.Advanced().SetEnabled(true);
    auto target = MakeFilter();
    target->Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target->UseElementFilter());
    EXPECT_TRUE(target->UseRNXFilter());
    EXPECT_TRUE(target->Advanced().Enabled());
    EXPECT_EQ(target->SaveRNXList(), TQSRNXSaveFilterType::svAlways);
    EXPECT_EQ(target->ElementSet(), source.ElementSet());
    EXPECT_EQ(target->RNXList().Names(), source.RNXList().Names());
    EXPECT_EQ(target->FullRNXList().Names(), (Names{"Xe-133"}));
    EXPECT_EQ(target->FullElementSet(), SetOf({E::_Xe}));
    // The advanced filter's event still belongs to the target.
    changes = 0;
    target->Advanced().SetEnabled(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(RNXFilterTest, DialogTurningTheNameFilterOffKeepsItsList) {
    auto filter = MakeFilter();
    filter->Advanced().SetEnabled(true); // as in the decay data viewer
    filter->SetRNXList({"Xe-133", "Cs-137"});
    filter->SetUseRNXFilter(true);
    changes = 0;
    TQSRNXFilterEdit edit;
    edit.Radionuclides = TQSRNXFilterEdit::RNXPage{false, {"Xe-133", "I-131"}};
    filter->ApplyEdit(edit);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(filter->UseRNXFilter());
    EXPECT_EQ(filter->RNXList().Names(), (Names{"I-131", "Xe-133"}));
    EXPECT_EQ(filter->FullElementSet(), IndexSet());
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"I-131", "Xe-133"}));
}

TEST_F(RNXFilterTest, DialogElementPageSetsFlagAndSet) {
    auto filter = MakeFilter();
    TQSRNXFilterEdit edit;
    edit.Elements = TQSRNXFilterEdit::ElementPage{true, SetOf({E::_Sr, E::_Y})};
    filter->ApplyEdit(edit);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"Sr-90", "Y-90"}));
    // Without pages the results are only recomputed and OnChange still follows.
    filter->ApplyEdit({});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(filter->FullRNXList().Names(), (Names{"Sr-90", "Y-90"}));
}

} // namespace
} // namespace kam
