/*
 * Exercises the panel list builders over an index read from twelve beta-minus records.
 * BuildElementList gives the elements the filter's index holds, in a chosen sort order.
 * BuildMassList gives the records of one element and follows the name filter only when it is in
 * use. ChooseMassItem picks the item to reselect after a refill. BuildFullList gives every record
 * passing the element filter, in each sort order.
 */
#include "nuclides/RNXPanelLists.h"
#include "DecayFixtures.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;
using E = TRNXElement;
using Names = std::vector<std::string>;

std::vector<TRNXnode> ListNodes() {
    const TRNXAllRadTypeSet b = {R::rtx_BetaMinus};
    return {
        MakeNode("H-3", 12.3f, TU::tuYear, b, {}),    MakeNode("Ag-117", 72.8f, TU::tuSec, b, {}),
        MakeNode("Ag-99", 124.0f, TU::tuSec, b, {}),  MakeNode("Ag-99m", 10.5f, TU::tuSec, b, {}),
        MakeNode("Tc-99", 2.1e5f, TU::tuYear, b, {}), MakeNode("Tc-99m", 6.0f, TU::tuHour, b, {}),
        MakeNode("Tc-101", 14.2f, TU::tuMin, b, {}),  MakeNode("I-131", 8.0f, TU::tuDay, b, {}),
        MakeNode("Xe-131m", 11.9f, TU::tuDay, b, {}), MakeNode("Xe-133", 5.2f, TU::tuDay, b, {}),
        MakeNode("Ba-133", 10.5f, TU::tuYear, b, {}), MakeNode("Md-258", 51.5f, TU::tuDay, b, {}),
    };
}

template <typename Items> Names NamesOf(const Items& items) {
    Names names;
    for (const TRNXnode* record : items)
        names.push_back(record->RNXname.str());
    return names;
}

class RNXPanelListsTest : public ::testing::Test {
protected:
    // The index is read in the constructor, so each test starts from the same twelve records.
    RNXPanelListsTest() { index.ReadRecords(IndexBytes(ListNodes())); }
    TRNXindex index;
};

TEST_F(RNXPanelListsTest, ElementListHoldsOnlyTheFirstHundredInTheChosenOrder) {
    TQSRNXFilter filter(index);
    const auto symbols = [&](TQSRNXSortType sort, TQSLanguage language) {
        Names names;
        for (E element : BuildElementList(filter, sort, language))
            names.emplace_back(ElementSymbol(element));
        return names;
    };
    // By atomic number: H 1, Tc 43, Ag 47, I 53, Xe 54, Ba 56; Md, number 101, is absent from each
    // element list result.
    EXPECT_EQ(symbols(TQSRNXSortType::stxPeriodicTable, TQSLanguage::l_English),
              (Names{"H", "Tc", "Ag", "I", "Xe", "Ba"}));
    EXPECT_EQ(symbols(TQSRNXSortType::stxABC, TQSLanguage::l_English),
              (Names{"Ag", "Ba", "H", "I", "Tc", "Xe"}));
    // Barium, Hydrogen, Iodine, Silver, Technetium, Xenon
    EXPECT_EQ(symbols(TQSRNXSortType::stxABCElement, TQSLanguage::l_English),
              (Names{"Ba", "H", "I", "Ag", "Tc", "Xe"}));
    // Барий, Водород, Йод, Ксенон, Серебро, Технеций
    EXPECT_EQ(symbols(TQSRNXSortType::stxABCElement, TQSLanguage::l_Russian),
              (Names{"Ba", "H", "I", "Xe", "Ag", "Tc"}));
    TRNXindex empty;
    TQSRNXFilter withoutIndex(empty);
    // An index with no records gives an empty list.
    EXPECT_TRUE(BuildElementList(withoutIndex, TQSRNXSortType::stxABC, {}).empty());
}

TEST_F(RNXPanelListsTest, MassListIsSortedByNumberThenTextAndFollowsTheNameFilter) {
    TQSRNXFilter filter(index);
    // Mass numbers compare as numbers, so 117 follows 99, and 99m follows 99.
    EXPECT_EQ(NamesOf(BuildMassList(filter, E::_Ag)), (Names{"Ag-99", "Ag-99m", "Ag-117"}));
    filter.SetRNXList({"Ag-99m", "Tc-99"});
    EXPECT_EQ(NamesOf(BuildMassList(filter, E::_Ag)), (Names{"Ag-99", "Ag-99m", "Ag-117"}))
        << "the name list is consulted only with the name filter in use";
    filter.SetUseRNXFilter(true);
    // With the name filter on, only Ag-99m of the two names is silver.
    EXPECT_EQ(NamesOf(BuildMassList(filter, E::_Ag)), (Names{"Ag-99m"}));
    filter.SetUseRNXFilter(false);
    filter.Advanced().SetEnabled(true);
    EXPECT_EQ(NamesOf(BuildMassList(filter, E::_Ag)), (Names{"Ag-99m"}))
        << "an enabled advanced filter consults the name list too";
    // No element yields no items.
    EXPECT_TRUE(BuildMassList(filter, E::_NoRNXElement).empty());
}

// Element symbol, the mass text chosen before the refill, and the name expected to be reselected.
struct ChoiceCase {
    const char* Element;
    const char* AMass;
    const char* Chosen;
};

class MassChoiceTest : public RNXPanelListsTest,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MassChoiceTest, RefilledMassListKeepsTheMassWherePossible) {
    const ChoiceCase& c = GetParam();
    TQSRNXFilter filter(index);
    const auto items = BuildMassList(filter, GetElementBySymbol(c.Element));
    // Xe has no 131, so Xe-131m is chosen; I-131 serves 131m; Tc with 117 gives Tc-99, the first
    // item, not the nearer Tc-101; an empty mass picks Ba-133, the only Ba record.
    const int chosen = ChooseMassItem(items, c.AMass);
    // A negative result means no choice, so it is checked before indexing items.
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(items[chosen]->RNXname.str(), c.Chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MassChoiceTest,
    ::testing::Values(ChoiceCase{"Ag", "99m", "Ag-99m"}, ChoiceCase{"Tc", "99m", "Tc-99m"},
                      ChoiceCase{"Xe", "131", "Xe-131m"}, ChoiceCase{"I", "131m", "I-131"},
                      ChoiceCase{"Tc", "117", "Tc-99"}, ChoiceCase{"Ba", "", "Ba-133"}));

TEST_F(RNXPanelListsTest, NoMassItemForAnEmptyList) {
    EXPECT_EQ(ChooseMassItem({}, "99m"), -1);
}

TEST_F(RNXPanelListsTest, FullListInEachSortOrder) {
    TQSRNXFilter filter(index);
    filter.SetUseElementFilter(true);
    TRNXElementSet set;
    for (E element : {E::_Ag, E::_Tc, E::_Xe, E::_Ba, E::_Md})
        set.Include(element);
    filter.SetElementSet(set);
    const auto names = [&](TQSRNXSortType sort) {
        return NamesOf(BuildFullList(filter, sort, TQSLanguage::l_English));
    };
    EXPECT_EQ(names(TQSRNXSortType::stxPeriodicTable),
              (Names{"Tc-99", "Tc-99m", "Tc-101", "Ag-99", "Ag-99m", "Ag-117", "Xe-131m", "Xe-133",
                     "Ba-133", "Md-258"}));
    EXPECT_EQ(names(TQSRNXSortType::stxABC),
              (Names{"Ag-99", "Ag-99m", "Ag-117", "Ba-133", "Md-258", "Tc-99", "Tc-99m", "Tc-101",
                     "Xe-131m", "Xe-133"}));
    // Equal mass numbers 99 fall back to periodic order, Tc before Ag, and each ground state
    // precedes its isomer.
    EXPECT_EQ(names(TQSRNXSortType::stxAMass),
              (Names{"Tc-99", "Tc-99m", "Ag-99", "Ag-99m", "Tc-101", "Ag-117", "Xe-131m", "Xe-133",
                     "Ba-133", "Md-258"}));
    // Barium, Mendelevium, Silver, Technetium, Xenon
    EXPECT_EQ(names(TQSRNXSortType::stxABCElement),
              (Names{"Ba-133", "Md-258", "Ag-99", "Ag-99m", "Ag-117", "Tc-99", "Tc-99m", "Tc-101",
                     "Xe-131m", "Xe-133"}));
}

} // namespace
} // namespace kam
