#include "nuclides/DecaySourceText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace kam {
namespace {

using namespace decaysource;

TEST(DecaySourceTextTest, FieldsAreCutByColumn) {
    EXPECT_EQ(Field("Cs-137  30.17", 1, 7), "Cs-137 ");
    EXPECT_EQ(Field("Cs-137  30.17", 9, 20), "30.17");
    EXPECT_EQ(Field("short", 10, 12), "");
    EXPECT_EQ(RemoveBlanks(" 1 .\t5 "), "1.5");
    EXPECT_EQ(Trim(" \t1.5\r "), "1.5");
}

struct NumberCase {
    const char* Text;
    std::optional<double> Value;
};

class ParseFloatTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseFloatTest, ReadsNumbersWithADecimalPoint) {
    EXPECT_EQ(ParseFloat(GetParam().Text), GetParam().Value) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFloatTest,
    ::testing::Values(NumberCase{"0.661657", 0.661657}, NumberCase{"+2.5", 2.5},
                      NumberCase{"-1e-3", -1e-3}, NumberCase{"3.7E+10", 3.7e10},
                      NumberCase{".5", 0.5}, NumberCase{"5.", 5.0},
                      NumberCase{"0.00000000000000000000000001", 1e-26},
                      NumberCase{"12345678901234567890", 12345678901234567890.0},
                      NumberCase{"", std::nullopt}, NumberCase{"1,5", std::nullopt},
                      NumberCase{"1.5x", std::nullopt}, NumberCase{"e5", std::nullopt},
                      NumberCase{"1e", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{".", std::nullopt}));

TEST(ParseFloatTest, AgreesWithTheGeneralConversionBitForBit) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        char text[40];
        std::snprintf(text, sizeof text, "%.*g", static_cast<int>(1 + random() % 19), value);
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        const auto parsed = ParseFloat(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_EQ(*parsed, expected) << text;
    }
    // Mantissas at and beyond 2^53, and long runs of zeros, around the exact short path.
    for (const char* text :
         {"9007199254740992", "9007199254740993", "900719925474099.3", "18446744073709551615",
          "18446744073709551617", "0.0000000000000000000000001234", "1234567890123456789e-22",
          "0000000000000000000001", "-0.0"}) {
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        EXPECT_EQ(ParseFloat(text), expected) << text;
        EXPECT_EQ(std::signbit(*ParseFloat(text)), std::signbit(expected)) << text;
    }
}

TEST(ParseFloatTest, BlanksInsideAFieldAreRemovedFirst) {
    EXPECT_EQ(ParseFloatWithoutBlanks("  1 . 25  "), 1.25);
    EXPECT_EQ(ParseIntegerWithoutBlanks(" 1 2 "), 12);
    EXPECT_EQ(ParseIntegerWithoutBlanks("   "), std::nullopt);
    EXPECT_EQ(ParseInteger("12a"), std::nullopt);
}

TEST(DecaySourceTextTest, HeaderLinesAreEmptyOrStartWithALetter) {
    EXPECT_TRUE(IsHeaderLine(""));
    EXPECT_TRUE(IsHeaderLine("Cs-137   5"));
    EXPECT_TRUE(IsHeaderLine("   "));
    EXPECT_FALSE(IsHeaderLine(" 1  0.85"));
    EXPECT_FALSE(IsHeaderLine("0.5"));
    EXPECT_TRUE(IsHeaderLine("z"));
    // Only ASCII letters start a name, in any locale: not the neighbours of A-Z and a-z in
    // the code table, nor the bytes of a UTF-8 letter.
    for (const char* line : {"@x", "[x", "`x", "{x", "\xC3\x84-100 3"})
        EXPECT_FALSE(IsHeaderLine(line)) << line;
}

} // namespace
} // namespace kam
