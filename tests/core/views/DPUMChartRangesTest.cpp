#include "views/DPUMChartRanges.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace DPUMChartRanges;

TEST(DPUMChartRangesTest, DecadesRoundOutwardOrInward) {
    struct Case {
        double X, Floor, Ceil;
    };
    const Case cases[] = {
        {250, 100, 1000},     {100, 100, 100},        {100.0005, 100, 100},  {0.037, 0.01, 0.1},
        {9.999995, 10, 10},   {-250, -1000, -100},    {-0.01, -0.01, -0.01}, {0, 0, 0},
        {1.2e-9, 1e-9, 1e-8}, {18250, 10000, 100000},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FloorDecade(c.X), c.Floor) << c.X;
        EXPECT_DOUBLE_EQ(CeilDecade(c.X), c.Ceil) << c.X;
    }
}

TEST(DPUMChartRangesTest, LogAxesWidenToDecadesWhileTheyShowData) {
    const TAxisRange remembered{0.01, 10000};
    const TAxisRange data{1.0 / 24, 18250};
    struct Case {
        TAxisRange Current;
        bool Horizontal;
        TAxisRange Expected;
    };
    const Case cases[] = {
        {{0.3, 45}, true, {0.1, 100}},
        {{0, 45}, true, {0.01, 100}},   // a horizontal minimum of 0
        {{2e5, 3e5}, true, remembered}, // beyond the data
        {{10, 10}, false, {10, 100}},   // a maximum not above the minimum
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLog(c.Current, c.Horizontal, data, remembered), c.Expected);
    // Data from 0 count from one hour on; without data any range stands.
    EXPECT_EQ(CheckLog({0.001, 0.009}, true, TAxisRange{0, 5}, remembered), remembered);
    EXPECT_EQ(CheckLog({2e5, 3e5}, true, std::nullopt, remembered), (TAxisRange{1e5, 1e6}));
}

TEST(DPUMChartRangesTest, LinearAxesReturnWhenUnreadableOrAway) {
    const TAxisRange remembered{0, 100};
    const TAxisRange data{1, 50};
    EXPECT_EQ(CheckLinear({10, 20}, data, remembered), (TAxisRange{10, 20}));
    EXPECT_EQ(CheckLinear({10, 10.0005}, data, remembered), remembered);
    EXPECT_EQ(CheckLinear({0, 0}, data, remembered), remembered);
    EXPECT_EQ(CheckLinear({60, 70}, data, remembered), remembered);
    EXPECT_EQ(CheckLinear({60, 70}, std::nullopt, remembered), (TAxisRange{60, 70}));
}

TEST(DPUMChartRangesTest, TurningLogarithmicMovesAMinimumAboveZero) {
    EXPECT_EQ(ToLog({-5, 40}, true, 0.3), (TAxisRange{0.01, 40}));
    EXPECT_EQ(ToLog({-5, 0.2}, false, 0.3), (TAxisRange{0.3, 3}));
    EXPECT_EQ(ToLog({-5, 40}, false, std::nullopt), (TAxisRange{0.01, 40}));
    EXPECT_EQ(ToLog({2, 40}, false, 0.3), (TAxisRange{2, 40}));
}

TEST(DPUMChartRangesTest, ScrollingKeepsDataInView) {
    const TAxisRange data{0, 30};
    EXPECT_TRUE(ScrollAllowed({20, 40}, data, false));
    EXPECT_FALSE(ScrollAllowed({31, 40}, data, false));
    EXPECT_FALSE(ScrollAllowed({0.001, 0.03}, data, true)); // the data start at one hour
    EXPECT_TRUE(ScrollAllowed({0.001, 0.03}, data, false));
    EXPECT_TRUE(ScrollAllowed({100, 200}, std::nullopt, true));
}

} // namespace
} // namespace kam
