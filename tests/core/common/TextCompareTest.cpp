#include "common/TextCompare.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace kam {
namespace {

struct OrderCase {
    const char* Smaller;
    const char* Larger;
};

class TextOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(TextOrderTest, OrdersAlphabetically) {
    EXPECT_LT(CompareTextCI(GetParam().Smaller, GetParam().Larger), 0);
    EXPECT_GT(CompareTextCI(GetParam().Larger, GetParam().Smaller), 0);
}

TEST_P(TextOrderTest, CollationKeysOrderAsTheTexts) {
    EXPECT_LT(CollationKey(GetParam().Smaller), CollationKey(GetParam().Larger));
}

INSTANTIATE_TEST_SUITE_P(Alphabets, TextOrderTest,
                         testing::Values(OrderCase{"Ag", "Al"}, OrderCase{"b", "Ba"},
                                         OrderCase{"Ac-227", "ag-110m"},
                                         OrderCase{"Zn", "Азот"},           // Latin before Cyrillic
                                         OrderCase{"Кобальт", "Цезий"},     // Russian
                                         OrderCase{"ежевика", "ёж"},        // Ё after Е
                                         OrderCase{"Ербiй", "Європiй"},     // Є after Е
                                         OrderCase{"Иттрий", "Ітрiй"},      // І after И
                                         OrderCase{"Ітрiй", "Йод"},         // І before Й
                                         OrderCase{"Гадолiнiй", "Ґрунт"})); // Ґ after Г

TEST(TextCompareTest, IgnoresLetterCaseInBothAlphabets) {
    EXPECT_EQ(CompareTextCI("cs", "CS"), 0);
    EXPECT_EQ(CompareTextCI("Tc-99M", "tc-99m"), 0);
    EXPECT_EQ(CompareTextCI("КОБАЛЬТ", "кобальт"), 0);
    EXPECT_EQ(CompareTextCI("ІТРIЙ", "ітрiй"), 0);
}

TEST(TextCompareTest, CollationKeysAreEqualExactlyWhenTheTextsCompareEqual) {
    const char* texts[] = {"cs",      "CS", "Cs-137",   "Tc-99M", "tc-99m", "КОБАЛЬТ",
                           "кобальт", "",   "\xff\xfe", "\xc3",   "Ё",      "е"};
    for (const char* a : texts)
        for (const char* b : texts) {
            const int byText = CompareTextCI(a, b);
            const std::u32string keyA = CollationKey(a), keyB = CollationKey(b);
            EXPECT_EQ(byText < 0, keyA < keyB) << a << " / " << b;
            EXPECT_EQ(byText == 0, keyA == keyB) << a << " / " << b;
            std::array<std::uint32_t, 7> fixedA{}, fixedB{};
            ASSERT_TRUE(FixedCollationKey(a, fixedA) && FixedCollationKey(b, fixedB));
            EXPECT_EQ(byText < 0, fixedA < fixedB) << a << " / " << b;
            EXPECT_EQ(byText == 0, fixedA == fixedB) << a << " / " << b;
        }
}

TEST(TextCompareTest, AFixedKeyTakesNoMoreCharactersThanItHolds) {
    std::array<std::uint32_t, 3> key{};
    EXPECT_TRUE(FixedCollationKey("Ёж", key)); // two characters in four bytes
    EXPECT_EQ(key[2], 0u);
    EXPECT_TRUE(FixedCollationKey("abc", key));
    EXPECT_FALSE(FixedCollationKey("abcd", key));
    // A NUL character still sorts after the padding of a shorter text.
    std::array<std::uint32_t, 3> withNul{};
    ASSERT_TRUE(FixedCollationKey(std::string_view("a\0", 2), withNul));
    ASSERT_TRUE(FixedCollationKey("a", key));
    EXPECT_LT(key, withNul);
}

TEST(TextCompareTest, APrefixComesFirst) {
    EXPECT_LT(CompareTextCI("Cs", "Cs-137"), 0);
    EXPECT_LT(CompareTextCI("", "a"), 0);
    EXPECT_EQ(CompareTextCI("", ""), 0);
}

TEST(TextCompareTest, MalformedUtf8IsComparedBytewiseWithoutOverrun) {
    const std::string truncated = "\xD0"; // lead byte without its continuation
    const std::string stray = "a\x80"
                              "b"; // continuation byte out of place
    EXPECT_NE(CompareTextCI(truncated, "a"), 0);
    EXPECT_EQ(CompareTextCI(stray, stray), 0);
}

TEST(TextCompareTest, AsciiLowerLeavesOtherBytesAlone) {
    EXPECT_EQ(AsciiLower("TC-99M"), "tc-99m");
    EXPECT_EQ(AsciiLower("Цезий-137M"), "Цезий-137m");
}

} // namespace
} // namespace kam
