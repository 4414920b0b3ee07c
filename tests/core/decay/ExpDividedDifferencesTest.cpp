#include "decay/ExpDividedDifferences.h"

#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

// k equal rates x: the chance that k stages of rate x are all done by time 1 is the
// regularized incomplete gamma P(k, x), the chance that exactly k - 1 are is Poisson's.
struct ErlangCase {
    int Stages;
    double Rate;
};

class ExpDividedDifferencesErlang : public ::testing::TestWithParam<ErlangCase> {};

TEST_P(ExpDividedDifferencesErlang, EqualPointsGiveTheGammaDistribution) {
    const auto [stages, rate] = GetParam();
    TExpDividedDifferences differences;
    TExpDividedDifferences::Scaled scaled;
    for (int level = 0; level < stages; ++level)
        scaled = differences.Add(level, rate, std::exp(-rate));

    const double done = boost::math::gamma_p(stages, rate);
    const double poisson = std::exp(-rate + (stages - 1) * std::log(rate) - std::lgamma(stages));
    EXPECT_NEAR(scaled.Decayed, done, 1e-13 * done);
    EXPECT_NEAR(scaled.Remaining, poisson, 1e-12 * poisson);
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
    TExpDividedDifferences differences;
    differences.Add(0, a, std::exp(-a));
    const auto scaled = differences.Add(1, b, std::exp(-b));
    const double done = 1 - (b * std::exp(-a) - a * std::exp(-b)) / (b - a);
    const double second = a * (std::exp(-a) - std::exp(-b)) / (b - a);
    EXPECT_NEAR(scaled.Decayed, done, 1e-15 * done);
    EXPECT_NEAR(scaled.Remaining, second, 1e-15 * second);
}

} // namespace
} // namespace kam
