#include "decay/ExpDividedDifferences.h"

#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kam {
namespace {

// k equal rates x: the scaled difference over {0, x (k times)} is the chance that k stages of
// rate x are all done by time 1 (regularized incomplete gamma P(k, x)), and the one without
// the 0 is the chance that exactly k - 1 are (Poisson).
struct ErlangCase {
    int Stages;
    double Rate;
};

class ExpDividedDifferencesErlang : public ::testing::TestWithParam<ErlangCase> {};

TEST_P(ExpDividedDifferencesErlang, EqualPointsGiveTheGammaDistribution) {
    const auto [stages, rate] = GetParam();
    std::vector<double> points{0.0};
    std::vector<double> exps{1.0};
    points.insert(points.end(), stages, rate);
    exps.insert(exps.end(), stages, std::exp(-rate));
    TExpDividedDifferences differences;
    const auto scaled = differences.Compute(points, exps);

    const double done = boost::math::gamma_p(stages, rate);
    const double poisson = std::exp(-rate + (stages - 1) * std::log(rate) - std::lgamma(stages));
    EXPECT_NEAR(scaled.WithZero, done, 1e-13 * done);
    EXPECT_NEAR(scaled.WithoutZero, poisson, 1e-12 * poisson);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpDividedDifferencesErlang,
                         ::testing::Values(ErlangCase{1, 1e-12}, ErlangCase{1, 7.99},
                                           ErlangCase{1, 8.01}, ErlangCase{1, 600},
                                           ErlangCase{2, 1e-8}, ErlangCase{2, 3}, ErlangCase{3, 20},
                                           ErlangCase{5, 1e-3}, ErlangCase{8, 8.5},
                                           ErlangCase{12, 40}, ErlangCase{16, 0.7}));

// Two stages of rates a and b far apart: 1 - (b e^-a - a e^-b) / (b - a) loses nothing there.
TEST(ExpDividedDifferences, DistantPointsFollowTheClosedForm) {
    const double a = 0.5, b = 900;
    const std::vector<double> points{0.0, a, b};
    const std::vector<double> exps{1.0, std::exp(-a), std::exp(-b)};
    TExpDividedDifferences differences;
    const auto scaled = differences.Compute(points, exps);
    const double done = 1 - (b * std::exp(-a) - a * std::exp(-b)) / (b - a);
    // Without the 0: the atoms of the second stage times b / a.
    const double second = b * (std::exp(-a) - std::exp(-b)) / (b - a);
    EXPECT_NEAR(scaled.WithZero, done, 1e-15 * done);
    EXPECT_NEAR(scaled.WithoutZero, second, 1e-15 * second);
}

} // namespace
} // namespace kam
