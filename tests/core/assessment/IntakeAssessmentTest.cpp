/*
 * Checks single-intake assessment against power-law functions for four compartments, tabulated so
 * that log-log interpolation reproduces them exactly from day 1 on. Unscattered results of a known
 * acute or chronic intake must give that intake back with zero chi-square. Results marked as
 * limits must only bound the intake, and bad inputs must raise AssessmentError naming the
 * measurement. Functions() builds the IntakeFunctions each test starts from, and LawOf maps a
 * compartment back to its closed form, so expected values never pass through the interpolation.
 */
#include "assessment/IntakeAssessment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using SO = TVELTSourceOrgan;

// Power laws a t^p from day 1 on (linear from 0 to day 1), exact under log-log interpolation:
// closed forms for the acute and the chronic content.
struct PowerLaw {
    SO Compartment;
    // Content m(t) = A t^P.
    double A;
    double P;
    double Acute(double t) const { return A * std::pow(t, P); }
    // Antiderivative A t^(P+1) / (P+1). It has no meaning at P = -1, a value none of the laws
    // uses.
    double Integral(double from, double to) const {
        return A / (P + 1) * (std::pow(to, P + 1) - std::pow(from, P + 1));
    }
};

const PowerLaw Laws[] = {{SO::soW_Body, 0.3, -0.4},
                         {SO::soDailyUrine, 0.01, -1.2},
                         {SO::soDailyFaeces, 0.02, -1.5},
                         {SO::soLung, 0.1, -0.2}};

IntakeFunctions Functions() {
    // The table ends at day 1000, which the out-of-series error case reaches with day 1001.
    const std::vector<double> times = {0, 1, 2, 5, 10, 30, 100, 365, 1000};
    IntakeFunctions functions;
    functions.E50 = 2e-8;
    for (std::size_t i = 0; i < functions.Doses.size(); ++i)
        functions.Doses[i] = 1e-9f * static_cast<float>(i + 1);
    for (const PowerLaw& law : Laws) {
        // At time 0 the value is A, which equals Acute(1) because 1^P = 1, so the first stretch is
        // flat.
        std::vector<double> values = {law.A};
        for (std::size_t i = 1; i < times.size(); ++i)
            values.push_back(law.Acute(times[i]));
        functions.Functions[static_cast<std::size_t>(law.Compartment)] =
            BioassayFunction(times, values);
    }
    return functions;
}

const PowerLaw& LawOf(SO compartment) {
    for (const PowerLaw& law : Laws)
        if (law.Compartment == compartment)
            return law;
    // Reached only if a compartment has no law.
    throw std::logic_error("no law");
}

constexpr double TrueIntake = 3.7e4;

// Unscattered results of the true intake; the chronic content from its closed form.
std::vector<Measurement> Unscattered(const IntakePattern& pattern) {
    std::vector<Measurement> measurements;
    // All samples lie at day 40 or later. With the chronic patterns ending by day 35, the shortest
    // lag stays at 5 days or more.
    const std::pair<SO, double> samples[] = {{SO::soW_Body, 40},        {SO::soDailyUrine, 45},
                                             {SO::soDailyFaeces, 52.5}, {SO::soLung, 120},
                                             {SO::soDailyUrine, 300},   {SO::soW_Body, 700}};
    for (const auto& [compartment, days] : samples) {
        const PowerLaw& law = LawOf(compartment);
        // Lags run from days - min(days, T1) to days - T0. For pattern {true, 0, 30} at day 40,
        // this is the integral from 10 to 40, divided by 30.
        const double content = pattern.Chronic ? law.Integral(days - std::min(days, pattern.T1Days),
                                                              days - pattern.T0Days) /
                                                     (pattern.T1Days - pattern.T0Days)
                                               : law.Acute(days);
        // No limit flag is given, so these are ordinary results with scattering factor 1.5.
        measurements.push_back({compartment, days, TrueIntake * content, 1.5});
    }
    return measurements;
}

class IntakeRecovery : public ::testing::TestWithParam<IntakePattern> {};

TEST_P(IntakeRecovery, UnscatteredResultsGiveBackTheIntake) {
    const IntakeFunctions functions = Functions();
    const AssessmentResult result = AssessIntake(functions, GetParam(), Unscattered(GetParam()));
    ASSERT_TRUE(result.IntakeBq);
    EXPECT_NEAR(*result.IntakeBq, TrueIntake, 1e-9 * TrueIntake);
    EXPECT_NEAR(*result.Chi2, 0, 1e-12);
    // Six results less one fitted intake.
    EXPECT_EQ(*result.Dof, 5);
    EXPECT_NEAR(*result.PValue, 1, 1e-12);
    EXPECT_NEAR(result.EffectiveDoseSv, TrueIntake * 2e-8, 1e-9 * TrueIntake * 2e-8);
    // The organ dose expected is the intake times the per-Bq dose of organ slot 59.
    const double organ = TrueIntake * functions.Doses[59];
    EXPECT_NEAR(result.OrganDosesSv[59], organ, 1e-9 * organ);
    for (const MeasurementResult& row : result.Measurements) {
        EXPECT_NEAR(row.Ratio, 1, 1e-9);
        EXPECT_NEAR(*row.Residual, 0, 1e-8);
    }
}

// Every chronic lag stays at a day or more, where the closed form holds.
INSTANTIATE_TEST_SUITE_P(Patterns, IntakeRecovery,
                         ::testing::Values(IntakePattern{}, IntakePattern{true, 0, 30},
                                           IntakePattern{true, 5, 35}));

TEST(IntakeAssessmentTest, LimitsFarAboveThePredictionsChangeNothing) {
    std::vector<Measurement> measurements = Unscattered({});
    // The second result is moved off the fit, so its residual is non-zero and any pull from the
    // added limits would move the intake.
    measurements[1].ValueBq *= 1.3; // scattered, so that a pull would show
    const AssessmentResult plain = AssessIntake(Functions(), {}, measurements);
    // Each limit sits 1.8^6 above the plain fit's prediction, which is six widths in log. Its
    // probability of lying below is then nearly 1, and it leaves the fit as it was.
    for (const auto& [compartment, days] : {std::pair{SO::soDailyUrine, 60.0}, {SO::soLung, 90.0}})
        measurements.push_back({compartment, days,
                                *plain.IntakeBq * LawOf(compartment).Acute(days) * std::pow(1.8, 6),
                                1.8, true});
    const AssessmentResult result = AssessIntake(Functions(), {}, measurements);
    EXPECT_NEAR(*result.IntakeBq, *plain.IntakeBq, 1e-9 * *plain.IntakeBq);
    // A limit row carries no residual, and its ratio is the limit over the prediction.
    EXPECT_FALSE(result.Measurements.back().Residual);
    EXPECT_NEAR(result.Measurements.back().Ratio, std::pow(1.8, 6), 1e-6);
}

TEST(IntakeAssessmentTest, OnlyLimitsBoundTheIntakeAndItsDose) {
    // One limit: the bound lies where the limit is 1.645 widths below the prediction.
    const double limit = 20;
    const AssessmentResult result =
        AssessIntake(Functions(), {}, {{SO::soDailyUrine, 10, limit, 1.8, true}});
    EXPECT_TRUE(result.UpperBound);
    EXPECT_FALSE(result.IntakeBq);
    EXPECT_FALSE(result.IntakeCi95Bq);
    // m(10) = 0.01 × 10^-1.2 ≈ 6.31e-4, so 20 / m(10) ≈ 3.17e4. Multiplied by 1.8^1.645 ≈ 2.63,
    // the bound is about 8.3e4 Bq.
    const double bound =
        limit / LawOf(SO::soDailyUrine).Acute(10) * std::exp(1.6448536269514722 * std::log(1.8));
    EXPECT_NEAR(*result.IntakeUpperBq, bound, 1e-8 * bound);
    // With only limits, the effective dose follows the upper bound.
    EXPECT_NEAR(result.EffectiveDoseSv, bound * 2e-8, 1e-8 * bound * 2e-8);
}

struct ErrorCase {
    const char* Name;
    IntakePattern Pattern;
    Measurement Input;
    const char* Message;
};

class AssessmentErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AssessmentErrors, NameTheMeasurementAndTheReason) {
    try {
        // A valid result comes first, so the bad input is always measurement 2 in the message.
        AssessIntake(Functions(), GetParam().Pattern, {Unscattered({})[0], GetParam().Input});
        FAIL() << "no error";
    } catch (const AssessmentError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, AssessmentErrors,
    ::testing::Values(
        ErrorCase{"AfterTheSeries",
                  {},
                  {SO::soW_Body, 1001, 5, 1.2},
                  "measurement 2 (Whole Body at day 1001): the time 1001 d lies outside the "
                  "function, which runs from 0 to 1000 d"},
        ErrorCase{"NoFunction",
                  {},
                  {SO::soThyroid, 10, 5, 1.2},
                  "measurement 2 (Thyroid* at day 10): the material has no function for this "
                  "compartment"},
        ErrorCase{"ZeroValue",
                  {},
                  {SO::soW_Body, 10, 0, 1.2},
                  "measurement 2 (Whole Body at day 10): a result of 0 cannot be fitted: enter it "
                  "as '<' with the detection limit"},
        ErrorCase{"ScatteringOne",
                  {},
                  {SO::soW_Body, 10, 5, 1},
                  "measurement 2 (Whole Body at day 10): the scattering factor must be greater "
                  "than 1"},
        ErrorCase{"BeforeTheChronicIntake",
                  {true, 20, 40},
                  {SO::soW_Body, 15, 5, 1.2},
                  "measurement 2 (Whole Body at day 15): the predicted content is 0"},
        ErrorCase{"ChronicBackwards",
                  {true, 40, 40},
                  {SO::soW_Body, 50, 5, 1.2},
                  "a chronic intake needs 0 <= T0 < T1"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The thyroid gets a function of zeros, which is never offered. The whole body comes first when it
// has a function.
TEST(IntakeAssessmentTest, TheWholeBodyIsOfferedFirstAndAFunctionOfZerosNotAtAll) {
    IntakeFunctions functions = Functions();
    const std::vector<double> times = {0, 1, 10};
    functions.Functions[static_cast<std::size_t>(SO::soThyroid)] =
        BioassayFunction(times, {0, 0, 0});
    EXPECT_EQ(functions.AssessableCompartments(),
              (std::vector<SO>{SO::soW_Body, SO::soLung, SO::soDailyUrine, SO::soDailyFaeces}));
    // Without the whole body, the largest content at 1 day: the lung's 0.1.
    functions.Functions[static_cast<std::size_t>(SO::soW_Body)].reset();
    EXPECT_EQ(functions.AssessableCompartments(),
              (std::vector<SO>{SO::soLung, SO::soDailyUrine, SO::soDailyFaeces}));
}

TEST(IntakeAssessmentTest, NoMeasurementIsAnError) {
    // An empty list of measurements is rejected rather than fitted.
    EXPECT_THROW(AssessIntake(Functions(), {}, {}), AssessmentError);
}

} // namespace
} // namespace kam
