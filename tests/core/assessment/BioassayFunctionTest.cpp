#include "assessment/BioassayFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kam {
namespace {

// Tabulated points: a linear first stretch from time 0, a power-law run, a zero and a rise.
const std::vector<double> Times = {0, 0.5, 1, 2, 4, 10, 20, 30};
const std::vector<double> Values = {0.2, 0.6, 0.5, 0.25, 0.1, 0, 0.3, 0.2};

BioassayFunction Sample() {
    return BioassayFunction(Times, Values);
}

TEST(BioassayFunctionTest, ExactAtEveryPoint) {
    const BioassayFunction function = Sample();
    for (std::size_t i = 0; i < Times.size(); ++i)
        EXPECT_DOUBLE_EQ(function.Acute(Times[i]), Values[i]) << Times[i];
}

struct BetweenCase {
    double Days;
    double Expected;
};

class BioassayFunctionBetween : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(BioassayFunctionBetween, FollowsTheInterpolationOfItsStretch) {
    EXPECT_NEAR(Sample().Acute(GetParam().Days), GetParam().Expected, 1e-14);
}

// Expected values written from the formulas: linear in time up to the first point after 0;
// log-log between positive values; linear in value over log(time) next to a zero.
INSTANTIATE_TEST_SUITE_P(
    Stretches, BioassayFunctionBetween,
    ::testing::Values(BetweenCase{0.25, 0.4}, BetweenCase{0.125, 0.3},
                      BetweenCase{1.5, 0.5 * std::pow(0.5, std::log(1.5) / std::log(2.0))},
                      BetweenCase{3, 0.25 * std::pow(0.4, std::log(1.5) / std::log(2.0))},
                      BetweenCase{std::sqrt(40.0), 0.05}, BetweenCase{std::sqrt(200.0), 0.15},
                      BetweenCase{25, 0.3 * std::pow(2.0 / 3, std::log(1.25) / std::log(1.5))}));

TEST(BioassayFunctionTest, TimesOutsideTheSeriesAreErrors) {
    const BioassayFunction function = Sample();
    for (double days : {-0.001, 30.0001, 1e6})
        EXPECT_THROW(function.Acute(days), std::domain_error) << days;
    EXPECT_THROW(function.Chronic(40, 5, 20), std::domain_error);
}

// m(t) = 2 t^-0.7 from day 1, tabulated at the points; log-log interpolation is then exact, so
// the integrals have closed forms.
BioassayFunction PowerLaw() {
    std::vector<double> times = {0, 1, 3, 10, 40, 100, 500};
    std::vector<double> values = {0};
    for (std::size_t i = 1; i < times.size(); ++i)
        values.push_back(2 * std::pow(times[i], -0.7));
    return BioassayFunction(times, values);
}

double PowerLawIntegral(double from, double to) {
    return 2 / 0.3 * (std::pow(to, 0.3) - std::pow(from, 0.3));
}

TEST(BioassayFunctionTest, IntegralsOverSeveralStretchesMatchTheClosedForm) {
    const BioassayFunction function = PowerLaw();
    for (auto [from, to] : {std::pair{1.0, 500.0}, {2.0, 7.0}, {3.0, 40.0}, {12.5, 13.0}})
        EXPECT_NEAR(function.Integral(from, to), PowerLawIntegral(from, to),
                    1e-12 * PowerLawIntegral(from, to));
}

struct ChronicCase {
    double Days;
    double T0;
    double T1;
};

class ChronicPowerLaw : public ::testing::TestWithParam<ChronicCase> {};

TEST_P(ChronicPowerLaw, IsTheMeanOfTheAcuteFunctionOverThePeriod) {
    const auto [days, t0, t1] = GetParam();
    const double expected = PowerLawIntegral(days - std::min(days, t1), days - t0) / (t1 - t0);
    EXPECT_NEAR(PowerLaw().Chronic(days, t0, t1), expected, 1e-9 * expected);
}

// Every lag stays at 1 day or more, where the closed form holds.
INSTANTIATE_TEST_SUITE_P(Periods, ChronicPowerLaw,
                         ::testing::Values(ChronicCase{30, 0, 20}, ChronicCase{101, 10, 100},
                                           ChronicCase{450, 1, 300}, ChronicCase{5, 0, 4}));

// A function that falls by thirty decades: far in its tail the content over a short window
// is some 1e-17 of the integral from 0, which a difference of running totals loses.
// Expected values: the same interpolation integrated by mpmath at 50 digits.
TEST(BioassayFunctionTest, TheChronicMeanKeepsItsPrecisionInTheTail) {
    const BioassayFunction falling({0, 1, 10, 100, 1000, 10000, 20000},
                                   {1, 0.5, 0.05, 1e-4, 1e-9, 1e-20, 1e-30});
    struct Case {
        double Days, T0, T1, Expected;
    };
    for (const Case& c :
         {Case{5000, 0, 1, 2.0502546034121123e-17}, Case{12000, 0, 1, 2.3456176450439048e-23},
          Case{12000, 0, 3000, 7.2582424603170832e-21},
          Case{19999, 10, 20, 1.0269548023564739e-30}}) {
        EXPECT_NEAR(falling.Chronic(c.Days, c.T0, c.T1), c.Expected, 1e-9 * c.Expected)
            << c.Days << " " << c.T1;
    }
}

TEST(BioassayFunctionTest, AShortChronicPeriodTendsToTheAcuteFunction) {
    const BioassayFunction function = Sample();
    for (double days : {0.3, 1.7, 3.0, 12.0, 29.0}) {
        const double acute = function.Acute(days);
        EXPECT_NEAR(function.Chronic(days, 0, 1e-7), acute, 1e-6 * acute) << days;
    }
}

TEST(BioassayFunctionTest, AConstantFunctionGrowsWithTheTimeTakenIn) {
    const BioassayFunction constant({0, 1, 10, 100, 1000}, {0.5, 0.5, 0.5, 0.5, 0.5});
    struct Case {
        double Days, T0, T1, Expected;
    };
    // m_c(t) = 0.5 (min(t, T1) - T0) / (T1 - T0); nothing before T0.
    for (const Case& c : {Case{5, 10, 50, 0}, Case{30, 10, 50, 0.25}, Case{50, 10, 50, 0.5},
                          Case{400, 10, 50, 0.5}, Case{2.5, 0, 10, 0.125}}) {
        EXPECT_NEAR(constant.Chronic(c.Days, c.T0, c.T1), c.Expected, 1e-12) << c.Days;
    }
}

} // namespace
} // namespace kam
