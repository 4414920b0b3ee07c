/*
 * Checks AssessUnknownDate, which takes a window of possible intake dates and a set of
 * measurements and returns a best intake date. With it come the amount at that date, the amount's
 * 95% interval and a dose range. Measurements made exactly from a known date must give that date
 * and amount back. Inputs with too few results above their limits, or dated before the window,
 * must raise an AssessmentError with a set message.
 */
#include "assessment/UnknownDateAssessment.h"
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

IntakeFunctions Functions() {
    const std::vector<double> times = {0, 1, 2, 5, 10, 30, 100, 365, 1000};
    // The table caps the infinite value at t=0 with m(1) = 0.3.
    std::vector<double> values = {0.3};
    for (std::size_t i = 1; i < times.size(); ++i)
        values.push_back(WholeBody(times[i]));
    IntakeFunctions functions;
    functions.E50 = 2e-8;
    functions.Functions[static_cast<std::size_t>(SO::soW_Body)] = BioassayFunction(times, values);
    return functions;
}

// Dates are doubles counted in days, so Jan1 + 30 is 30 days later.
const double Jan1 = ParseIsoDate("2026-01-01");

TEST(UnknownDateAssessmentTest, MeasurementsOfAKnownDateGiveItBack) {
    // The true date lies inside the window Jan1..2026-01-31, at a time of day, about 10.3 days
    // after Jan1.
    const double date = ParseIsoDate("2026-01-11T07:12"), amount = 3e4;
    std::vector<Measurement> measurements;
    for (double day : {30.0, 45.0, 70.0, 120.0})
        measurements.push_back(
            {SO::soW_Body, Jan1 + day, amount * WholeBody(Jan1 + day - date), 1.2, false});
    const UnknownDateResult result =
        AssessUnknownDate(Functions(), Jan1, ParseIsoDate("2026-01-31"), measurements);
    // The date must be within an hour; the text check below shows it matches to the minute.
    EXPECT_LE(std::abs(result.IntakeDate - date), 1.0 / 24);
    EXPECT_EQ(IsoDateText(result.IntakeDate), "2026-01-11T07:12");
    ASSERT_TRUE(result.AtDate.IntakeBq);
    EXPECT_NEAR(*result.AtDate.IntakeBq, amount, 1e-6 * amount);
    // The dose range holds the interval at the best date, and more: other dates fit too.
    EXPECT_LE(result.DoseRangeSv[0], (*result.AtDate.IntakeCi95Bq)[0] * 2e-8);
    EXPECT_GE(result.DoseRangeSv[1], (*result.AtDate.IntakeCi95Bq)[1] * 2e-8);
}

TEST(UnknownDateAssessmentTest, InputsThatCannotDateAnIntakeAreNamed) {
    struct Case {
        std::vector<Measurement> Inputs;
        const char* Message;
    };
    // early is one day before the window start. limit is a less-than result, so it does not count
    // toward the two times that are needed.
    const Measurement early{SO::soW_Body, Jan1 - 1, 10, 1.2, false};
    const Measurement one{SO::soW_Body, Jan1 + 40, 10, 1.2, false};
    const Measurement limit{SO::soW_Body, Jan1 + 50, 10, 1.2, true};
    // The first case has only one result above its limit. The second fails on the measurement
    // dated before the window.
    const Case cases[] = {
        {{one, limit},
         "an unknown intake date needs results above their limits at two times at least: with "
         "fewer, every time in the window fits alike"},
        {{early, one},
         "measurement 1 (Whole Body on 2025-12-31): it lies before the window of "
         "the intake"}};
    for (const Case& c : cases) {
        try {
            AssessUnknownDate(Functions(), Jan1, Jan1 + 30, c.Inputs);
            FAIL() << c.Message;
        } catch (const AssessmentError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}

} // namespace
} // namespace kam
