/*
 * Checks AssessRoutine on series of urine results built from a power-law excretion function.
 * UrineFunctions supplies the IntakeFunctions and Urine builds each RoutineResult. Each test
 * passes a list of results and an IntakeTimeInInterval choice, then reads the returned
 * RoutineRecord's Intakes, Rows and Years. The cases cover results taken net of earlier intakes,
 * where an intake falls in its interval, which year a dose is counted in, the bounds of DoseLevel,
 * and errors that name the input line.
 */
#include "assessment/RoutineMonitoring.h"
#include "common/IsoDate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using SO = TVELTSourceOrgan;

// Urine m(t) = 0.01 t^-1.2 from day 1 on, exact under log-log interpolation; e(50) 2e-8 Sv/Bq.
IntakeFunctions UrineFunctions() {
    // Times are in days. The power law is infinite at 0, so the value at t=0 is held at m(1)=0.01,
    // making the curve flat over the first day.
    const std::vector<double> times = {0, 1, 2, 5, 10, 30, 100, 365, 1000};
    std::vector<double> values = {0.01};
    for (std::size_t i = 1; i < times.size(); ++i)
        values.push_back(0.01 * std::pow(times[i], -1.2));
    IntakeFunctions functions;
    // Dose coefficient that turns intake Bq into Sv. For example, 2e-8 × (25781.6 + 5992.1) ≈
    // 6.355e-4 Sv, the 2026 dose checked below.
    functions.E50 = 2e-8;
    // Only the daily urine slot gets a function, so a result in any other compartment finds none,
    // as in the thyroid case below.
    functions.Functions[static_cast<std::size_t>(SO::soDailyUrine)] =
        BioassayFunction(times, values);
    return functions;
}

RoutineResult Urine(int line, const char* date, double value, bool lessThan = false,
                    const char* intervalStart = nullptr) {
    RoutineResult result;
    result.Line = line;
    result.Date = ParseIsoDate(date);
    result.ValueBq = value;
    result.LessThan = lessThan;
    result.DecisionThresholdBq = 0.5;
    if (intervalStart)
        result.IntervalStart = ParseIsoDate(intervalStart);
    return result;
}

// The series worked by hand in the README: 10 Bq after a month reveals an intake at its middle
// (15 days before); 5 Bq a month later is partly that intake (2.676 Bq) and reveals another;
// 1.5 Bq is less than the two predict; a limit the next year. Expected values from mpmath.
TEST(RoutineMonitoringTest, EachResultLessWhatEarlierIntakesPredict) {
    const RoutineRecord record = AssessRoutine(
        UrineFunctions(),
        {Urine(5, "2027-01-15", 0.4, true), Urine(2, "2026-01-31", 10, false, "2026-01-01"),
         Urine(3, "2026-03-02", 5), Urine(4, "2026-04-01", 1.5)},
        IntakeTimeInInterval::Middle);
    ASSERT_EQ(record.Intakes.size(), 2u);
    // The middle of the interval 2026-01-01..2026-01-31 is 15 days before the result, which gives
    // 2026-01-16.
    EXPECT_EQ(IsoDateText(record.Intakes[0].Date), "2026-01-16");
    // 10 Bq / m(15) = 10 / (0.01 × 15^-1.2) = 1000 × 15^1.2 ≈ 25782 Bq.
    EXPECT_NEAR(record.Intakes[0].IntakeBq, 25781.578913812182, 1e-9 * 25781.6);
    EXPECT_EQ(record.Intakes[0].Line, 2);
    EXPECT_EQ(IsoDateText(record.Intakes[1].Date), "2026-02-15");
    EXPECT_NEAR(record.Intakes[1].IntakeBq, 5992.1411496000167, 1e-9 * 5992.1);
    ASSERT_EQ(record.Rows.size(), 4u); // in date order
    EXPECT_EQ(record.Rows[1].Input.Line, 3);
    // The first intake seen 45 days later (2026-01-16 to 2026-03-02): 25781.6 × 0.01 × 45^-1.2 ≈
    // 257.8 / 96.35 ≈ 2.676 Bq.
    EXPECT_NEAR(record.Rows[1].PredictedFromEarlierBq, 2.6758052058674356, 1e-12);
    // The net of 5 − 2.676 is positive, so a second intake is fitted: 2.3242 / m(15) = 232.42 ×
    // 15^1.2 ≈ 5992 Bq.
    EXPECT_NEAR(record.Rows[1].NetBq, 2.3241947941325644, 1e-12);
    EXPECT_TRUE(record.Rows[1].NewIntake);
    // 1.5 Bq is below what both earlier intakes predict together, so the net is negative and no
    // intake is added.
    EXPECT_NEAR(record.Rows[2].NetBq, -0.57146858031438192, 1e-12);
    EXPECT_FALSE(record.Rows[2].NewIntake);
    // A prediction is still worked out for the 2027 limit row, even though a less-than result adds
    // no intake.
    EXPECT_NEAR(record.Rows[3].PredictedFromEarlierBq, 0.27388082932631426, 1e-12);
    EXPECT_FALSE(record.Rows[3].NewIntake); // a limit reveals nothing
    ASSERT_EQ(record.Years.size(), 2u);
    EXPECT_EQ(record.Years[0].Year, 2026);
    // E50 × (25781.58 + 5992.14) Bq. Both intakes are dated in 2026.
    EXPECT_NEAR(record.Years[0].DoseSv, 6.3547440126824397e-4, 1e-15);
    EXPECT_EQ(record.Years[0].Level, 1);
    EXPECT_EQ(record.Years[1].Year, 2027);
    // The 2027 limit alone gives that year an entry, with zero dose and level 0.
    EXPECT_EQ(record.Years[1].DoseSv, 0);
    EXPECT_EQ(record.Years[1].Level, 0);
}

// With Start placement the intake sits at the interval start, 30 days before the result, instead
// of 15.
TEST(RoutineMonitoringTest, AnIntakeAtTheStartOfItsInterval) {
    const RoutineRecord record =
        AssessRoutine(UrineFunctions(), {Urine(2, "2026-01-31", 10, false, "2026-01-01")},
                      IntakeTimeInInterval::Start);
    ASSERT_EQ(record.Intakes.size(), 1u);
    EXPECT_EQ(IsoDateText(record.Intakes[0].Date), "2026-01-01");
    // 10 / m(30 d) = 1000 × 30^1.2
    EXPECT_NEAR(record.Intakes[0].IntakeBq, 1000 * std::pow(30.0, 1.2), 1e-9 * 59000);
}

TEST(RoutineMonitoringTest, AnIntakeIsCountedInTheYearOfItsDate) {
    // The interval spans the new year; its middle, 2026-12-31T12:00, is in 2026.
    const RoutineRecord record =
        AssessRoutine(UrineFunctions(), {Urine(2, "2027-01-10", 10, false, "2026-12-22")},
                      IntakeTimeInInterval::Middle);
    // The intake's dose goes to 2026, the year of its middle-of-interval date. 2027 holds only the
    // result's date and has no dose.
    ASSERT_EQ(record.Years.size(), 2u);
    EXPECT_EQ(record.Years[0].Year, 2026);
    EXPECT_GT(record.Years[0].DoseSv, 0);
    EXPECT_EQ(record.Years[1].Year, 2027);
    EXPECT_EQ(record.Years[1].DoseSv, 0);
}

// Each level starts at its bound: level 1 from 1e-4 Sv, level 2 from 1e-3 Sv and level 3 from 6e-3
// Sv. A value just below a bound stays in the lower level.
TEST(RoutineMonitoringTest, LevelsBeginAtTheirBounds) {
    struct Case {
        double DoseSv;
        int Level;
    };
    for (const Case& c : {Case{0, 0}, Case{0.99e-4, 0}, Case{1e-4, 1}, Case{0.99e-3, 1},
                          Case{1e-3, 2}, Case{5.99e-3, 2}, Case{6e-3, 3}, Case{1, 3}})
        EXPECT_EQ(DoseLevel(c.DoseSv), c.Level) << c.DoseSv;
}

TEST(RoutineMonitoringTest, ResultsThatCannotBeAssessedNameTheirLine) {
    struct Case {
        std::vector<RoutineResult> Results;
        const char* Message;
    };
    // The thyroid compartment has no function in UrineFunctions, so the only possible error is the
    // missing function.
    RoutineResult thyroid = Urine(7, "2026-02-01", 3, false, "2026-01-01");
    thyroid.Compartment = SO::soThyroid;
    const Case cases[] = {
        {{Urine(4, "2026-01-31", 10)},
         "line 4: the first Urine (24-hour sample) result of a worker needs its interval_start"},
        {{thyroid}, "line 7: the material has no function for Thyroid*"},
        {{Urine(9, "2026-01-31", 10, false, "2026-01-31")},
         "line 9: the monitoring interval from 2026-01-31 does not end before the result's date "
         "2026-01-31"}};
    // FAIL is reached only when AssessRoutine returns normally. An exception of any type other
    // than AssessmentError leaves the test.
    for (const Case& c : cases) {
        try {
            AssessRoutine(UrineFunctions(), c.Results, IntakeTimeInInterval::Middle);
            FAIL() << c.Message;
        } catch (const AssessmentError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}

} // namespace
} // namespace kam
