/*
 * Checks the comparers GetRNXComparer returns for the four sort orders, plus CompareRNXInElement.
 * Sorted parses the names and stable-sorts them with the chosen comparer, treating a negative
 * result as "before". It then returns the names in their new order.
 */
#include "nuclides/RNXSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kam {
namespace {

// Builds each choice from the element and mass text parsed out of its name.
std::vector<TBasicRNX> Parse(const std::vector<std::string>& names) {
    std::vector<TBasicRNX> list;
    for (const std::string& name : names) {
        const TRNXRec rec = GetRNXRecByString(name);
        list.emplace_back(rec.El, rec.AMass().str());
    }
    return list;
}

std::vector<std::string> Sorted(const std::vector<std::string>& names, TQSRNXSortType type,
                                TQSLanguage language = TQSLanguage::l_English) {
    auto list = Parse(names);
    const RNXComparer compare = GetRNXComparer(type, language);
    // A stable sort keeps input order among names the comparer ties, so ties cannot reorder
    // expectations.
    std::stable_sort(list.begin(), list.end(),
                     [&](const TBasicRNX& a, const TBasicRNX& b) { return compare(a, b) < 0; });
    std::vector<std::string> result;
    for (const auto& rnx : list)
        result.push_back(rnx.RNXname.str());
    return result;
}

using Names = std::vector<std::string>;

TEST(RNXSortTest, ByNameOrdersMassNumbersWithinAnElement) {
    EXPECT_EQ(Sorted({"Ag-117", "Ag-99", "Ag-99m"}, TQSRNXSortType::stxABC),
              (Names{"Ag-99", "Ag-99m", "Ag-117"}));
    // Symbols decide first, Ac, Ag, Al, whatever the mass numbers.
    EXPECT_EQ(Sorted({"Ag-110m", "Ac-227", "Al-26"}, TQSRNXSortType::stxABC),
              (Names{"Ac-227", "Ag-110m", "Al-26"}));
}

TEST(RNXSortTest, ByElementNameUsesTheLanguage) {
    const Names names = {"Cs-137", "Co-60", "Co-58"};
    EXPECT_EQ(Sorted(names, TQSRNXSortType::stxABCElement, TQSLanguage::l_English),
              (Names{"Cs-137", "Co-58", "Co-60"})); // Caesium before Cobalt
    EXPECT_EQ(Sorted(names, TQSRNXSortType::stxABCElement, TQSLanguage::l_Russian),
              (Names{"Co-58", "Co-60", "Cs-137"})); // Кобальт before Цезий
}

TEST(RNXSortTest, ByPeriodicTableUsesAtomicNumberThenMass) {
    // Co-58m falls between Co-58 and Co-60: number first, then mass text.
    EXPECT_EQ(
        Sorted({"Cs-137", "Co-60", "H-3", "Co-58m", "Co-58"}, TQSRNXSortType::stxPeriodicTable),
        (Names{"H-3", "Co-58", "Co-58m", "Co-60", "Cs-137"}));
}

TEST(RNXSortTest, ByMassPutsIsomersAfterTheirGroundState) {
    EXPECT_EQ(Sorted({"Tc-99m", "Tc-99", "Mo-99", "H-3"}, TQSRNXSortType::stxAMass),
              (Names{"H-3", "Mo-99", "Tc-99", "Tc-99m"}));
}

TEST(RNXSortTest, InElementComparesMassNumberThenMassText) {
    const auto list = Parse({"Sb-124", "Sb-124m", "Sb-124n", "Sb-99"});
    // With equal numbers 124, the texts 124, 124m and 124n order by their suffix.
    EXPECT_LT(CompareRNXInElement(list[0], list[1]), 0);
    EXPECT_LT(CompareRNXInElement(list[1], list[2]), 0);
    // 124 is greater than 99 as a number though smaller as text.
    EXPECT_GT(CompareRNXInElement(list[0], list[3]), 0);
    EXPECT_EQ(CompareRNXInElement(list[2], list[2]), 0);
}

TEST(RNXSortTest, EqualRadionuclidesCompareEqualInEveryOrder) {
    // The two names differ only in case and compare equal in all four orders.
    const auto list = Parse({"Tc-99m", "tc-99m"});
    for (auto type : {TQSRNXSortType::stxABC, TQSRNXSortType::stxABCElement,
                      TQSRNXSortType::stxPeriodicTable, TQSRNXSortType::stxAMass})
        EXPECT_EQ(GetRNXComparer(type, TQSLanguage::l_English)(list[0], list[1]), 0);
}

TEST(RNXSortTest, DefaultSortIsThePeriodicTable) {
    EXPECT_EQ(DefaultRNXSortType, TQSRNXSortType::stxPeriodicTable);
}

} // namespace
} // namespace kam
