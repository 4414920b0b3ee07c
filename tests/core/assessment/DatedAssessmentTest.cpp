/*
 * Fits amounts for several intakes placed on calendar dates to synthetic whole-body counts, then
 * checks that bad inputs raise AssessmentError with a fixed message. The whole-body function is a
 * power law tabulated so that log-log interpolation reproduces it exactly, which gives closed
 * forms for the acute and chronic contents. Measurements are built from known amounts and must be
 * fitted back exactly. Dates come from ParseIsoDate as day numbers, so offsets in days are added
 * to them directly.
 */
#include "assessment/DatedAssessment.h"
#include "common/IsoDate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using SO = TVELTSourceOrgan;

// Whole body m(t) = 0.3 t^-0.4 from day 1 on, exact under log-log interpolation.
double WholeBody(double t) {
    return 0.3 * std::pow(t, -0.4);
}
// Its mean over a chronic intake of `span` days, `elapsed` days after the intake began
// (both lags from day 1 on): the closed form of the power law's integral.
double WholeBodyChronic(double elapsed, double span) {
    // The intake began `elapsed` days ago and ended `span` days later, so the shortest lag is
    // elapsed - span. The mean is the integral of 0.3 t^-0.4 from that lag to `elapsed`, divided
    // by span; 0.3 / 0.6 is A / (p + 1) with p = -0.4.
    const double late = elapsed, early = elapsed - span;
    return 0.3 / 0.6 * (std::pow(late, 0.6) - std::pow(early, 0.6)) / span;
}

IntakeFunctions Functions() {
    const std::vector<double> times = {0, 1, 2, 5, 10, 30, 100, 365, 1000, 3000};
    // The value at time 0 equals WholeBody(1) = 0.3, so the stretch from 0 to day 1 is flat. The
    // table ends at day 3000, so every measurement must lie within 3000 days of its intake.
    std::vector<double> values = {0.3};
    for (std::size_t i = 1; i < times.size(); ++i)
        values.push_back(WholeBody(times[i]));
    IntakeFunctions functions;
    // The effective dose per Bq. The dose check below expects the total intake times this value.
    functions.E50 = 2e-8;
    // Only the whole body has a function, stored at the slot of its enum value.
    functions.Functions[static_cast<std::size_t>(SO::soW_Body)] = BioassayFunction(times, values);
    return functions;
}

const double Jan1 = ParseIsoDate("2026-01-01");

Measurement Count(double date, double value) {
    // The measurement's day field holds the calendar date, with a scattering factor of 1.2 and no
    // less-than flag.
    return {SO::soW_Body, date, value, 1.2, false};
}

TEST(DatedAssessmentTest, TwoIntakesAndAPeriodComeBackAndOneAfterEveryMeasurementIsZero) {
    const std::vector<DatedIntake> intakes = {
        {false, Jan1}, {true, Jan1 + 100, Jan1 + 130}, {false, ParseIsoDate("2027-06-01")}};
    const double first = 4e4, second = 9e3;
    std::vector<Measurement> measurements;
    for (double day : {10.0, 40.0, 90.0, 150.0, 200.0, 300.0}) {
        double value = first * WholeBody(day);
        // Days 10, 40 and 90 fall before the period and get nothing from it. Past day 131, the lag
        // from the period's end stays at a day or more, where the closed form holds.
        if (day > 131)
            value += second * WholeBodyChronic(day - 100, 30);
        measurements.push_back(Count(Jan1 + day, value));
    }
    const DatedAssessmentResult result = AssessDatedIntakes(Functions(), intakes, measurements);
    ASSERT_EQ(result.Intakes.size(), 3u);
    EXPECT_NEAR(result.Intakes[0].IntakeBq, first, 1e-9 * first);
    EXPECT_NEAR(result.Intakes[1].IntakeBq, second, 1e-9 * second);
    EXPECT_EQ(result.Intakes[2].IntakeBq, 0);
    EXPECT_EQ(result.Intakes[2].Note, "it lies after every measurement: its amount is 0");
    EXPECT_NEAR(result.IntakeBq, first + second, 1e-9 * (first + second));
    EXPECT_NEAR(result.EffectiveDoseSv, (first + second) * 2e-8, 1e-9 * (first + second) * 2e-8);
    // The third intake is fixed at 0 and is not counted as a fitted amount.
    EXPECT_EQ(*result.Dof, 4); // six results, two amounts
    EXPECT_NEAR(*result.Chi2, 0, 1e-12);
    // Row 4 is day 200. It lies 100 days after the period began, and the intake on 2027-06-01
    // contributes nothing to it.
    ASSERT_EQ(result.Measurements[4].MPerBq.size(), 3u);
    EXPECT_NEAR(result.Measurements[4].MPerBq[1], WholeBodyChronic(100, 30), 1e-12);
    EXPECT_EQ(result.Measurements[4].MPerBq[2], 0);
}

TEST(DatedAssessmentTest, InputsThatCannotBeAssessedAreNamed) {
    struct Case {
        std::vector<DatedIntake> Intakes;
        Measurement Input;
        const char* Message;
    };
    // In order: an intake after the only measurement, a measurement at the intake's instant, two
    // identical intakes, and a period that ends when it begins. Intakes and measurements are
    // numbered from 1, with ISO dates.
    const Case cases[] = {
        {{{false, Jan1 + 5}},
         Count(Jan1, 10),
         "measurement 1 (Whole Body on 2026-01-01): it lies before every intake"},
        {{{false, Jan1}},
         Count(Jan1, 10),
         "measurement 1 (Whole Body on 2026-01-01): it lies at the very time of the intake"},
        {{{false, Jan1}, {false, Jan1}},
         Count(Jan1 + 20, 10),
         "the measurements cannot tell intake 2 (2026-01-01) apart from the other intakes"},
        {{{true, Jan1 + 3, Jan1 + 3}},
         Count(Jan1 + 20, 10),
         "intake 1 (2026-01-04 to 2026-01-04): a period must end after it begins"}};
    for (const Case& c : cases) {
        try {
            AssessDatedIntakes(Functions(), c.Intakes, {c.Input});
            FAIL() << c.Message;
        } catch (const AssessmentError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}

} // namespace
} // namespace kam
