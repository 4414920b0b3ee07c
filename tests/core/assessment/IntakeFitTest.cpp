#include "assessment/IntakeFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kam {
namespace {

const double SF12 = std::log(1.2);
const double SF18 = std::log(1.8);
const double SF30 = std::log(3.0);

TEST(IntakeFitTest, ResultsAboveTheirLimitsGiveTheWeightedMeanOfTheLogs) {
    // ln I = (ln 2 / s^2 + ln 8 / s^2) / (2 / s^2) = ln 4; the interval is 1.96 s / sqrt(2) wide.
    const IntakeFitResult fit = FitIntake({{std::log(2.0), SF18}, {std::log(8.0), SF18}});
    ASSERT_TRUE(fit.LogIntake);
    EXPECT_NEAR(std::exp(*fit.LogIntake), 4, 1e-12);
    EXPECT_NEAR(*fit.LogIntake - fit.LogLow, 1.959963984540054 * SF18 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(fit.LogHigh - *fit.LogIntake, 1.959963984540054 * SF18 / std::sqrt(2.0), 1e-12);
    // Residuals +-ln 2 / s; with one degree of freedom Q(1/2, x/2) = erfc(sqrt(x / 2)).
    const double chi2 = 2 * std::pow(std::log(2.0) / SF18, 2);
    EXPECT_NEAR(*fit.Chi2, chi2, 1e-12);
    EXPECT_EQ(*fit.Dof, 1);
    EXPECT_NEAR(*fit.PValue, std::erfc(std::sqrt(chi2 / 2)), 1e-12);
    EXPECT_FALSE(fit.LogUpper);
}

TEST(IntakeFitTest, OneResultHasNoDegreesOfFreedomAndNoPValue) {
    const IntakeFitResult fit = FitIntake({{0.7, SF12}, {0.2, SF18, true}});
    EXPECT_EQ(*fit.Dof, 0);
    EXPECT_NEAR(*fit.Chi2, std::pow((0.7 - *fit.LogIntake) / SF12, 2), 1e-12);
    EXPECT_FALSE(fit.PValue);
}

TEST(IntakeFitTest, LimitsFarAboveThePredictionsLeaveTheFitAsItWas) {
    const std::vector<FitPoint> results = {{0.3, SF12}, {0.1, SF18}, {-0.2, SF30}};
    const IntakeFitResult plain = FitIntake(results);
    std::vector<FitPoint> withLimits = results;
    // Six widths above the fitted intake's prediction.
    withLimits.push_back({*plain.LogIntake + 6 * SF18, SF18, true});
    const IntakeFitResult fit = FitIntake(withLimits);
    EXPECT_NEAR(std::exp(*fit.LogIntake), std::exp(*plain.LogIntake),
                1e-9 * std::exp(*plain.LogIntake));
    // The limit pulls harder at the upper end of the interval, where it lies nearer.
    EXPECT_NEAR(fit.LogLow, plain.LogLow, 1e-6);
    EXPECT_NEAR(fit.LogHigh, plain.LogHigh, 1e-5);
}

// Expected values from tests/core/assessment/intake_fit_reference.py.
TEST(IntakeFitTest, LimitsNearThePredictionsMatchTheReferenceFit) {
    const IntakeFitResult fit = FitIntake({{0.30, SF12},
                                           {0.10, SF18},
                                           {0.55, SF18},
                                           {-0.05, SF30},
                                           {0.20, SF18, true},
                                           {0.05, SF12, true},
                                           {0.40, SF30, true}});
    EXPECT_NEAR(*fit.LogIntake, 0.10106675084947364, 1e-9);
    EXPECT_NEAR(fit.LogLow, -0.15991412462439619, 1e-9);
    EXPECT_NEAR(fit.LogHigh, 0.35008237902088707, 1e-9);
    EXPECT_NEAR(*fit.Chi2, 1.7927800873877036, 1e-8);
    EXPECT_EQ(*fit.Dof, 3);
    EXPECT_NEAR(*fit.PValue, 0.61650732872211556, 1e-8);
}

// A limit 1/1200 of the result starts the search some 39 widths into the lower tail, where
// the normal density underflows: the likelihood still has its one maximum.
TEST(IntakeFitTest, ALimitFarBelowTheResultMatchesTheReferenceFit) {
    const std::vector<FitPoint> points = {{0.0, SF12}, {std::log(1 / 1200.0), SF12, true}};
    const IntakeFitResult fit = FitIntake(points);
    ASSERT_TRUE(fit.LogIntake);
    EXPECT_NEAR(*fit.LogIntake, -3.5497084304599746, 1e-9);
    EXPECT_NEAR(fit.LogLow, -3.8025618324828788, 1e-9);
    EXPECT_NEAR(fit.LogHigh, -3.2968705656085869, 1e-9);
    EXPECT_NEAR(*fit.Chi2, 379.06119114630304, 1e-7);
    EXPECT_NEAR(ProbabilityBelow(points[1], *fit.LogIntake) / 2.7042969469893227e-84, 1, 1e-7);
}

TEST(IntakeFitTest, ASingleResultFitsItselfExactly) {
    // 0.7 / s^2 over 1 / s^2 is not 0.7 in doubles: the fit must not leave that noise.
    const IntakeFitResult fit = FitIntake({{0.7, SF18}});
    EXPECT_EQ(*fit.LogIntake, 0.7);
    EXPECT_EQ(*fit.Chi2, 0);
    EXPECT_EQ(*fit.Dof, 0);
    EXPECT_FALSE(fit.PValue);
}

TEST(IntakeFitTest, OnlyLimitsGiveTheUpperBoundOfTheReference) {
    const IntakeFitResult fit =
        FitIntake({{0.5, SF18, true}, {1.0, SF30, true}, {0.2, SF12, true}});
    EXPECT_FALSE(fit.LogIntake);
    EXPECT_FALSE(fit.Chi2);
    EXPECT_FALSE(fit.Dof);
    EXPECT_FALSE(fit.PValue);
    ASSERT_TRUE(fit.LogUpper);
    EXPECT_NEAR(*fit.LogUpper, 0.4086062392701148, 1e-9);
}

TEST(IntakeFitTest, OneLimitBoundsTheIntakeAtItsFifthPercentile) {
    // Phi((x - ln I) / s) = 0.05 where (x - ln I) / s = -1.6448536269514722.
    const IntakeFitResult fit = FitIntake({{std::log(50.0), SF18, true}});
    EXPECT_NEAR(*fit.LogUpper, std::log(50.0) + 1.6448536269514722 * SF18, 1e-9);
}

TEST(IntakeFitTest, NoMeasurementIsAnError) {
    EXPECT_THROW(FitIntake({}), std::invalid_argument);
}

// Thousands of equal results fit exactly: chi-square 0 with thousands of degrees of freedom,
// where the incomplete gamma function's own normalisation overflows. The p-value is 1.
TEST(IntakeFitTest, ThousandsOfEqualResultsHaveAPValueOfOne) {
    for (const double tiny : {0.0, 1e-9}) {
        std::vector<FitPoint> points;
        for (int i = 0; i < 3600; ++i)
            points.push_back({0.4 + (i % 2 ? tiny : -tiny), SF18});
        const IntakeFitResult fit = FitIntake(points);
        EXPECT_EQ(*fit.Dof, 3599);
        EXPECT_LT(*fit.Chi2, 1e-6);
        ASSERT_TRUE(fit.PValue) << tiny;
        EXPECT_EQ(*fit.PValue, 1) << tiny;
    }
}

} // namespace
} // namespace kam
