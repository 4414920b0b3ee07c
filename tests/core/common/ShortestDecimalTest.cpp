#include "common/ShortestDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kam {
namespace {

struct StoredCase {
    float Stored;
    double Expected; // the decimal number the file was written from
    const char* Text;
};

TEST(ShortestDecimalTest, StoredFloatsEnterAsTheirDecimalNumber) {
    const StoredCase cases[] = {
        {1.3e-8f, 1.3e-8, "1.3e-08"},   {0.052f, 0.052, "0.052"},
        {3.0e-2f, 0.03, "0.03"},        {4.81e-9f, 4.81e-9, "4.81e-09"},
        {250.0f, 250.0, "250"},         {0.0f, 0.0, "0"},
        {-7.5e-3f, -7.5e-3, "-0.0075"}, {1.0f / 3.0f, 0.33333334, "0.33333334"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StoredValue(c.Stored), c.Expected);
        EXPECT_EQ(ShortestText(StoredValue(c.Stored)), c.Text);
        // Still the same single-precision number.
        EXPECT_EQ(static_cast<float>(StoredValue(c.Stored)), c.Stored);
    }
}

struct ScaleCase {
    double Value, Multiplier, Divisor;
    const char* Text;
};

TEST(ShortestDecimalTest, AUnitConversionIsDecimalArithmetic) {
    // Plain double arithmetic prints 0.013000000000000001 for the first.
    const ScaleCase cases[] = {
        {1.3e-8, 1e3, 1e-3, "0.013"},
        {1.3e-8, 3.7e10, 1e-3, "481000"},
        {4.81e-9, 3.7e-2, 1e-6, "0.00017797"},
        {0.052, 1.0, 1e-2, "5.2"},
        {-2.5e-3, 1e3, 1.0, "-2.5"},
        {7.0, 1.0, 3.7e10, "1.891891891891892e-10"},
        {1.3e-8, 1e3, -1e-3, "-0.013"},
        {0.0, 1e3, 1e-3, "0"},
        {1.7976931348623157e308, 10.0, 1.0, "inf"},
        {1e-300, 1e-30, 1.0, "0"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ShortestText(DecimalScaled(c.Value, c.Multiplier, c.Divisor)), c.Text);
    }
    EXPECT_NE(ShortestText(1.3e-8 * 1e3 / 1e-3), "0.013");
}

TEST(ShortestDecimalTest, EveryDoubleReadsBackExactly) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> exponent(-300, 300);
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 10000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string text = ShortestText(value);
        EXPECT_EQ(std::stod(text), value) << text;
    }
}

TEST(ShortestDecimalTest, NotFiniteValuesPassThrough) {
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isinf(StoredValue(infinity)));
    EXPECT_TRUE(std::isnan(StoredValue(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
}

// As a user types a number and reads it back: no plus sign and no leading zeros in the exponent.
TEST(ShortestDecimalTest, TypedTextWritesTheExponentAsPeopleType) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{1e12, "1e12"},     {1e6, "1e6"},
                 {1.5e-5, "1.5e-5"}, {250000, "250000"},
                 {0, "0"},           {0.5, "0.5"},
                 {1e100, "1e100"},   {-2.5e-10, "-2.5e-10"},
                 {1e-300, "1e-300"}, {123456789012, "123456789012"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShortestTypedText(c.Value), c.Text) << c.Value;
}

} // namespace
} // namespace kam
