#include "nuclides/ExtendedFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kam {
namespace {

using Bytes = std::array<std::uint8_t, 10>;

struct ExtendedCase {
    double Value;
    Bytes Stored;
};

class ExtendedFloatTest : public ::testing::TestWithParam<ExtendedCase> {};

TEST_P(ExtendedFloatTest, ConvertsBothWaysInTheX87Layout) {
    EXPECT_EQ(TQSFloat(GetParam().Value).Bytes(), GetParam().Stored);
    EXPECT_EQ(TQSFloat::FromBytes(GetParam().Stored).ToDouble(), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedFloatTest,
    ::testing::Values(ExtendedCase{1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
                      ExtendedCase{-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
                      ExtendedCase{0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      ExtendedCase{3.0, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
                      ExtendedCase{0.75, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFE, 0x3F}}));

TEST(ExtendedFloatTest, DoublesSurviveTheRoundTrip) {
    for (double value : {0.6617, 137.9070, 1.0e-300, 4.9e-324, 1.7e308, -8.8e-17, 2.1e12})
        EXPECT_EQ(TQSFloat(value).ToDouble(), value) << value;
}

TEST(ExtendedFloatTest, StoredBytesBeyondDoublePrecisionAreKept) {
    const Bytes precise = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x03, 0x40};
    const TQSFloat value = TQSFloat::FromBytes(precise);
    EXPECT_EQ(value.Bytes(), precise);
    EXPECT_NEAR(value.ToDouble(), 0xEFCDAB8967452301p-63 * 16, 1e-9);
}

TEST(ExtendedFloatTest, SpecialValues) {
    EXPECT_TRUE(std::isinf(TQSFloat(std::numeric_limits<double>::infinity()).ToDouble()));
    EXPECT_TRUE(std::isnan(TQSFloat(std::numeric_limits<double>::quiet_NaN()).ToDouble()));
    EXPECT_TRUE(std::signbit(TQSFloat(-0.0).ToDouble()));
    // An extended value beyond the double range becomes infinite, not garbage.
    const Bytes huge = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F - 1};
    EXPECT_TRUE(std::isinf(TQSFloat::FromBytes(huge).ToDouble()));
}

} // namespace
} // namespace kam
