/*
 * Checks FormatFloat's patterns: 0 is a digit always shown, # a digit shown when needed, a blank
 * groups digits, E or e adds an exponent with + or -, and quoted text is copied. It also checks a
 * chosen decimal separator, texts for non-finite values and extreme magnitudes. FormatExp writes a
 * given number of significant digits in exponent form. FormatSignificant uses SignificantPattern,
 * which picks a pattern from the value's magnitude, with the digit count clamped to 1..8.
 */
#include "common/FloatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kam {
namespace {

struct PatternCase {
    const char* Pattern;
    double Value;
    const char* Expected;
};

class FloatPatternTest : public testing::TestWithParam<PatternCase> {};

// A failure prints both the pattern and the value.
TEST_P(FloatPatternTest, FormatsAsShown) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.Pattern, c.Value), c.Expected) << c.Pattern << " " << c.Value;
}

// Some cases check rounding carries. 1.005 with "0.##" gives 1.01 even though that double lies
// just below 1.005. 9.999 carries to "10", 999.6 carries into a new group "1 000", and 9.96 in
// "0.0E+0" moves the exponent to "1.0E+1".
INSTANTIATE_TEST_SUITE_P(
    Patterns, FloatPatternTest,
    testing::Values(
        // optional fraction digits, rounding half away from zero on the shown digits
        PatternCase{"0.###", 1.23456, "1.235"}, PatternCase{"0.###", 2.0, "2"},
        PatternCase{"0.###", 0.0005, "0.001"}, PatternCase{"0.###", 0.0004, "0"},
        PatternCase{"0.###", -0.0004, "0"}, PatternCase{"0.###", -1.5, "-1.5"},
        PatternCase{"0.##", 0.125, "0.13"}, PatternCase{"0.##", 1.005, "1.01"},
        PatternCase{"0.##", 9.999, "10"}, PatternCase{"0.###", 0.0, "0"},
        PatternCase{"#0.######", 0.5, "0.5"}, PatternCase{"#0.######", 1.0 / 3.0, "0.333333"},
        PatternCase{"#0", 23.5, "24"}, PatternCase{"#0", 0.2, "0"},
        PatternCase{"00.#", 5.25, "05.3"}, PatternCase{"00.#", 25.55, "25.6"},
        PatternCase{"000", 7.0, "007"}, PatternCase{"0.0", 3.0, "3.0"},
        PatternCase{"0.000", 1234.5, "1234.500"},
        // digits grouped by a blank
        PatternCase{"# ##0", 4467.0, "4 467"}, PatternCase{"# ##0", 1234567.0, "1 234 567"},
        PatternCase{"# ##0", 999.6, "1 000"}, PatternCase{"# ##0", 12.0, "12"},
        PatternCase{"# ##0.###", 12345.6789, "12 345.679"}, PatternCase{"# ##0.##", -0.5, "-0.5"},
        // exponents: E+0 always signed, E-0 signed only when negative, letter case kept
        PatternCase{"0.0E+0", 1.234e-8, "1.2E-8"}, PatternCase{"0.0E+0", 5.0, "5.0E+0"},
        PatternCase{"0.0E+0", 9.96, "1.0E+1"}, PatternCase{"0.0E+0", 0.0, "0.0E+0"},
        PatternCase{"0.0E+0", -2.5e10, "-2.5E+10"}, PatternCase{"0E+0", 1.234e-8, "1E-8"},
        PatternCase{"0.#E-0", 0.0123, "1.2E-2"}, PatternCase{"0.#E-0", 300.0, "3E2"},
        PatternCase{"0.###e-0", 0.05, "5e-2"}, PatternCase{"0.###e-0", 12345.0, "1.235e4"},
        PatternCase{"0.000e-00", 7.72e-4, "7.720e-04"},
        PatternCase{"0.000e-00", 1.5e12, "1.500e12"},
        // an optional exponent digit writes the exponent with as many digits as it needs
        PatternCase{"0.######E-#", 1e-5, "1E-5"}, PatternCase{"0.######E-#", 12345.0, "1.2345E4"},
        PatternCase{"0.#######E-#", 1.5e-12, "1.5E-12"}, PatternCase{"0.######E-#", 0.0, "0E0"},
        // literal text is copied
        PatternCase{"0.# 'mSv'", 1.25, "1.3 mSv"}, PatternCase{"~0", 3.0, "~3"}));

TEST(FloatFormatTest, UsesTheGivenDecimalSeparator) {
    // The separator replaces the point in the exponent form's mantissa as well.
    EXPECT_EQ(FormatFloat("0.###", 1.5, ','), "1,5");
    EXPECT_EQ(FormatFloat("0.0E+0", 1.25e-3, ','), "1,3E-3");
}

TEST(FloatFormatTest, NonFiniteValuesHaveTexts) {
    // The texts are fixed and upper case whatever the pattern.
    EXPECT_EQ(FormatFloat("0.###", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.###", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.###", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FloatFormatTest, ExtremeMagnitudesKeepAllDigits) {
    // 4.9e-324 is the smallest subnormal double. 1e20 under "0" prints all 21 digits without an
    // exponent.
    EXPECT_EQ(FormatFloat("0.0E+0", 1.7e308), "1.7E+308");
    EXPECT_EQ(FormatFloat("0.0E+0", 4.9e-324), "4.9E-324");
    EXPECT_EQ(FormatFloat("0", 1e20), "100000000000000000000");
}

struct ExpCase {
    int Digits;
    double Value;
    const char* Expected;
};

class FormatExpTest : public testing::TestWithParam<ExpCase> {};

// Unlike FormatFloat's "E-0", the exponent here always has a sign. A digit count of 0 gives one
// digit, as 55 → 6E+1 shows.
TEST_P(FormatExpTest, ShowsSignificantDigitsInExponentForm) {
    EXPECT_EQ(FormatExp(GetParam().Digits, GetParam().Value), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Digits, FormatExpTest,
                         testing::Values(ExpCase{2, 1.234e-8, "1.2E-8"},
                                         ExpCase{1, 1.234e-8, "1E-8"}, ExpCase{0, 55.0, "6E+1"},
                                         ExpCase{3, 0.00123456, "1.23E-3"},
                                         ExpCase{2, 0.0, "0.0E+0"}));

struct SignificantCase {
    int Digits;
    double Value;
    const char* Expected;
};

class FormatSignificantTest : public testing::TestWithParam<SignificantCase> {};

TEST_P(FormatSignificantTest, PicksThePatternByMagnitude) {
    EXPECT_EQ(FormatSignificant(GetParam().Digits, GetParam().Value), GetParam().Expected)
        << GetParam().Digits << " " << GetParam().Value;
}

// With 3 digits, 0.05 is below 0.1 and goes to exponent form. 250 falls in the hundreds and prints
// as "000". 4567 is at least 1000 and prints as 4.57E3. ±1e-11 prints as plain "0".
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, FormatSignificantTest,
    testing::Values(SignificantCase{3, 0.05, "5E-2"}, SignificantCase{3, 250.0, "250"},
                    SignificantCase{3, 1e-11, "0"}, SignificantCase{3, -1e-11, "0"},
                    SignificantCase{3, 0.01, "1E-2"}, SignificantCase{3, 0.5, "0.5"},
                    SignificantCase{3, 1.0, "1"}, SignificantCase{3, 12.345, "12.3"},
                    SignificantCase{3, 4567.0, "4.57E3"}, SignificantCase{3, -0.25, "-0.25"},
                    SignificantCase{2, 15.4, "15"}, SignificantCase{2, 0.1234, "0.12"},
                    SignificantCase{2, 250.0, "2.5E2"}, SignificantCase{1, 0.25, "0.3"},
                    SignificantCase{1, 37.0, "4E1"}, SignificantCase{1, 5.5, "6"},
                    SignificantCase{0, 5.5, "6"}, // clamped to 1
                    SignificantCase{5, 1234.56, "1.2346E3"},
                    SignificantCase{5, 0.123456, "0.12346"}, SignificantCase{5, 54.3219, "54.322"},
                    SignificantCase{8, 123.456789, "123.45679"},
                    SignificantCase{12, 123.456789, "123.45679"})); // clamped to 8

TEST(FormatSignificantTest, ColumnBoundariesBelongToTheUpperColumn) {
    // 0.1 is the bottom of the "0.###" column. Just below it, 0.0999 goes to exponent form.
    EXPECT_EQ(SignificantPattern(3, 0.1), "0.###");
    EXPECT_EQ(SignificantPattern(3, 1.0), "0.##");
    EXPECT_EQ(SignificantPattern(3, 10.0), "00.#");
    EXPECT_EQ(SignificantPattern(3, 100.0), "000");
    // From 1000 up, three digits use exponent form with two optional decimals.
    EXPECT_EQ(SignificantPattern(3, 1000.0), "0.##E-0");
    EXPECT_EQ(SignificantPattern(3, 0.0999), "0.##E-0");
    // With 6 digits, a value below 1 gets six optional decimals.
    EXPECT_EQ(SignificantPattern(6, 0.5), "0.######");
}

} // namespace
} // namespace kam
