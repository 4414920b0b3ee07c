#include "assessment/FittedCurve.h"

#include <gtest/gtest.h>

using namespace kam;

namespace {

struct DecadeCase {
    double Min, Max, Low, High;
};

class DecadeRangeTest : public testing::TestWithParam<DecadeCase> {};

TEST_P(DecadeRangeTest, ReachesTheWholeDecadesAroundTheTimes) {
    const auto [low, high] = DecadeRange(GetParam().Min, GetParam().Max);
    EXPECT_DOUBLE_EQ(low, GetParam().Low);
    EXPECT_DOUBLE_EQ(high, GetParam().High);
}

INSTANTIATE_TEST_SUITE_P(Times, DecadeRangeTest,
                         testing::Values(DecadeCase{2, 30, 1, 100}, DecadeCase{0.04, 0.5, 0.01, 1},
                                         DecadeCase{10, 10, 1, 100}, DecadeCase{3, 1000, 1, 10000},
                                         DecadeCase{0.1, 0.7, 0.01, 1}));

TEST(FittedCurveTest, AnAssessmentChartRunsFromTheIntakeToPastTheLastMeasurement) {
    struct Case {
        IntakePattern Pattern;
        double First, Last, Low, High;
    };
    // One hour after an intake at day 0 lies in the decade from 0.01 d.
    for (const Case& c : {Case{{}, 7, 7, 0.01, 10}, Case{{}, 0.02, 400, 0.01, 1000},
                          Case{{true, 100, 200}, 150, 300, 100, 1000}}) {
        const auto [low, high] = AssessmentTimeRange(c.Pattern, c.First, c.Last);
        EXPECT_DOUBLE_EQ(low, c.Low) << c.First;
        EXPECT_DOUBLE_EQ(high, c.High) << c.Last;
    }
    // In hours: 1 h to 720 h lie in the decades from 0.1 h to 1000 h.
    const auto [low, high] = AssessmentTimeRange({}, 5, 30, 1.0 / 24);
    EXPECT_DOUBLE_EQ(low * 24, 0.1);
    EXPECT_DOUBLE_EQ(high * 24, 1000);
}

// m(t) = 1 - t/100 on [0, 100] days, straight in the first segment (linear from time 0).
BioassayFunction Falling() {
    return BioassayFunction({0, 100}, {1, 0});
}

TEST(FittedCurveTest, AnAcuteCurveIsTheIntakeTimesTheFunction) {
    const auto points = FittedCurve(Falling(), {}, 200, 1, 10, 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].Days, 1);
    EXPECT_NEAR(points[0].Bq, 198, 1e-9);
    EXPECT_NEAR(points[1].Days, 10, 1e-12);
    EXPECT_NEAR(points[1].Bq, 180, 1e-9);
}

TEST(FittedCurveTest, PointsBeyondTheFunctionOrWithoutContentAreLeftOut) {
    // Chronic from day 5 to 15: nothing before day 5; the function ends at day 100.
    const auto points = FittedCurve(Falling(), {true, 5, 15}, 1, 1, 1000, 4);
    ASSERT_EQ(points.size(), 2u); // days 10 and 100; 1 is before the intake, 1000 beyond
    EXPECT_NEAR(points[0].Days, 10, 1e-9);
    // Per unit total intake: half of it taken in by day 10, each part decayed by 0 to 5 days,
    // (1/10) × integral of 1 - s/100 over s in [0, 5] = (5 - 0.125) / 10.
    EXPECT_NEAR(points[0].Bq, 0.4875, 1e-12);
    EXPECT_NEAR(points[1].Days, 100, 1e-9);
}

} // namespace
