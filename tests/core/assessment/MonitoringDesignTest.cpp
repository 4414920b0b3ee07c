/*
 * Checks how routine monitoring intervals are designed. For each detection limit, DesignMonitoring
 * evaluates every requested interval T, with m(T/2), m(T), their ratio as the factor, the intake
 * detectable at the limit, its dose, the missed dose per year and whether the criteria are met. It
 * also finds the longest whole-day interval that meets them. Functions are power laws tabulated so
 * log-log interpolation is exact. Bad entries raise InputError; what the functions cannot give
 * raises AssessmentError.
 */
#include "assessment/MonitoringDesign.h"
#include "common/InputError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using SO = TVELTSourceOrgan;

// Tabulated at `times` from `atZero` (linear up to day 1) and `law` from day 1 on; a power law
// between two points is exact under log-log interpolation.
BioassayFunction Tabulated(const std::vector<double>& times, double atZero, double (*law)(double)) {
    // The stretch from time 0 to day 1 is linear, so m(0.5) is the mean of atZero and law(1).
    std::vector<double> values = {atZero};
    for (std::size_t i = 1; i < times.size(); ++i)
        values.push_back(law(times[i]));
    return BioassayFunction(times, values);
}

// m(t) = 0.05 t^-1.2: a constant factor 2^1.2, a missed dose rising as T^0.2.
double RisingLaw(double t) {
    return 0.05 * std::pow(t, -1.2);
}
// m(t) = 0.02 t^-0.5 up to day 30, 0.6 t^-1.5 after: the missed dose falls to day 30, then rises.
double DipLaw(double t) {
    // Both pieces give about 3.65e-3 at day 30, so the function is continuous there. The missed
    // dose goes as T^-0.5 before day 30 and as T^0.5 after.
    return t <= 30 ? 0.02 / std::sqrt(t) : 0.6 * std::pow(t, -1.5);
}

IntakeFunctions WithFunction(SO compartment, BioassayFunction function, double e50) {
    IntakeFunctions functions;
    functions.Functions[static_cast<std::size_t>(compartment)] = std::move(function);
    // The dose per Bq used for every detectable dose.
    functions.E50 = e50;
    return functions;
}

IntakeFunctions Rising() {
    return WithFunction(
        SO::soDailyUrine,
        Tabulated({0, 1, 2, 3, 5, 7, 10, 14, 20, 30, 45, 60, 90, 120, 180, 270, 365, 500}, 0.1,
                  RisingLaw),
        2e-8);
}

IntakeFunctions Dip() {
    return WithFunction(
        SO::soW_Body,
        Tabulated({0, 1, 2, 4, 7, 10, 15, 20, 30, 45, 60, 90, 120, 200, 365, 400}, 0.04, DipLaw),
        1e-8);
}

// Detection limits in Bq.
const std::vector<DetectionLimit> RisingLimit = {{SO::soDailyUrine, 2.7}};
const std::vector<DetectionLimit> DipLimit = {{SO::soW_Body, 17.5}};

void ExpectClose(const std::optional<double>& actual, double expected, const char* what) {
    ASSERT_TRUE(actual.has_value()) << what;
    // The tolerance is relative, so an expected 0 must match exactly. ASSERT_TRUE here ends only
    // this helper, not the calling test.
    EXPECT_NEAR(*actual, expected, 1e-12 * std::abs(expected)) << what;
}

// One row of monitoring_design_reference.py: T, m(T/2), m(T), factor, detectable intake,
// detectable dose, missed dose a year, meets.
struct ReferenceRow {
    double Days, MMid, MEnd, Factor, IntakeBq, DoseSv, MissedSv;
    bool Meets;
};

class MonitoringDesignRising : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(MonitoringDesignRising, EveryColumnFollowsTheClosedForm) {
    const ReferenceRow& row = GetParam();
    // One design is returned per detection limit, with one interval entry per requested day.
    const auto design = DesignMonitoring(Rising(), RisingLimit, {row.Days}, {});
    ASSERT_EQ(design.size(), 1u);
    ASSERT_EQ(design[0].Intervals.size(), 1u);
    const MonitoringInterval& interval = design[0].Intervals[0];
    EXPECT_EQ(interval.Days, row.Days);
    ExpectClose(interval.MMidPerBq, row.MMid, "m(T/2)");
    ExpectClose(interval.MEndPerBq, row.MEnd, "m(T)");
    ExpectClose(interval.Factor, row.Factor, "factor");
    ExpectClose(interval.DetectableIntakeBq, row.IntakeBq, "detectable intake");
    ExpectClose(interval.DetectableDoseSv, row.DoseSv, "detectable dose");
    ExpectClose(interval.MissedDosePerYearSv, row.MissedSv, "missed dose a year");
    EXPECT_EQ(interval.Meets, row.Meets);
}

// Day 1 takes m(0.5) on the linear stretch from time 0; from day 104.696 on, the missed dose
// is above 1 mSv a year.
INSTANTIATE_TEST_SUITE_P(
    Reference, MonitoringDesignRising,
    ::testing::Values(
        ReferenceRow{1, 0.075, 0.05, 1.5, 54.0, 1.08e-6, 0.00039447, true},
        ReferenceRow{7, 0.011119579165016726, 0.0048400779528605782, 2.29739670999407,
                     557.84225508274068, 1.1156845101654814e-5, 0.00058214823905420295, true},
        ReferenceRow{14, 0.0048400779528605782, 0.0021067662941299639, 2.29739670999407,
                     1281.5849615227612, 2.5631699230455224e-5, 0.00066871272456598362, true},
        ReferenceRow{30, 0.0019393691971756268, 0.00084415947352019699, 2.29739670999407,
                     3198.4477870524081, 6.3968955741048163e-5, 0.00077882203614726138, true},
        ReferenceRow{104, 0.0004362806906544855, 0.00018990220050224222, 2.29739670999407,
                     14217.844726702472, 0.00028435689453404944, 0.00099866688200539958, true},
        ReferenceRow{105, 0.00043129938636378629, 0.00018773396187413342, 2.29739670999407,
                     14382.054120874623, 0.00028764108241749247, 0.0010005800509808488, false},
        ReferenceRow{365, 9.6706254209369974e-5, 4.2093842038112604e-5, 2.29739670999407,
                     64142.3987279509, 0.001282847974559018, 0.0012837266375552913, false}));

TEST(MonitoringDesignTest, TheLongestIntervalIsTheLastDayBeforeTheMissedDoseExceedsTheCriterion) {
    // Only day 7 is requested, yet the longest interval is found independently of the list: 104 is
    // the last whole day that meets the criterion, and day 105 fails.
    const auto design = DesignMonitoring(Rising(), RisingLimit, {7}, {});
    EXPECT_EQ(design[0].LongestIntervalDays, 104);
}

struct FactorCase {
    double FactorLimit;
    std::optional<int> Longest;
};

class MonitoringDesignFactor : public ::testing::TestWithParam<FactorCase> {};

// The factor is 1.5 at day 1 and 2^1.2 = 2.297 from day 2 on.
TEST_P(MonitoringDesignFactor, TheFactorCriterionBoundsTheInterval) {
    // Only the factor limit is set; the annual dose keeps its default.
    MonitoringCriteria criteria;
    criteria.FactorLimit = GetParam().FactorLimit;
    const auto design = DesignMonitoring(Rising(), RisingLimit, {1, 2}, criteria);
    EXPECT_EQ(design[0].LongestIntervalDays, GetParam().Longest);
    // An interval meets the factor criterion when its factor does not exceed the limit. At 1.4 no
    // day qualifies, at 2.2 only day 1 does, and at 2.3 the dose criterion takes over at day 104.
    EXPECT_EQ(design[0].Intervals[0].Meets, GetParam().FactorLimit >= 1.5);
    EXPECT_EQ(design[0].Intervals[1].Meets, GetParam().FactorLimit >= 2.2974);
}

INSTANTIATE_TEST_SUITE_P(Limits, MonitoringDesignFactor,
                         ::testing::Values(FactorCase{1.4, std::nullopt}, FactorCase{2.2, 1},
                                           FactorCase{2.3, 104}));

TEST(MonitoringDesignTest, ADoseCriterionIsAnAnnualDose) {
    MonitoringCriteria criteria;
    criteria.AnnualDoseSv = 0.0003945; // just above the missed dose at day 1, 0.00039447
    // The missed dose rises with T, so a criterion just above the day-1 value allows day 1 alone,
    // and one just below allows no day.
    EXPECT_EQ(DesignMonitoring(Rising(), RisingLimit, {1}, criteria)[0].LongestIntervalDays, 1);
    criteria.AnnualDoseSv = 0.0003944;
    EXPECT_EQ(DesignMonitoring(Rising(), RisingLimit, {1}, criteria)[0].LongestIntervalDays,
              std::nullopt);
}

// From the reference: the missed dose is at most 1 mSv a year from day 10.214 to day 88.114.
TEST(MonitoringDesignTest, AMissedDoseThatFallsAndRisesIsSearchedOverEveryDay) {
    // Days below 10.214 fail, so a search that stopped at the first failing day would never reach
    // days 11 to 88.
    const auto design = DesignMonitoring(Dip(), DipLimit, {7, 10, 11, 14, 30, 60, 88, 89, 90}, {});
    std::vector<bool> meets;
    for (const MonitoringInterval& interval : design[0].Intervals)
        meets.push_back(interval.Meets);
    EXPECT_EQ(meets, (std::vector<bool>{false, false, true, true, true, true, true, false, false}));
    EXPECT_EQ(design[0].LongestIntervalDays, 88);
    ExpectClose(design[0].Intervals[1].MissedDosePerYearSv, 0.001010644175954438, "day 10");
    ExpectClose(design[0].Intervals[4].MissedDosePerYearSv, 0.00058349568704222228, "day 30");
    // Both halves of 88 days lie past day 30, where the law is t^-1.5, so the factor is 2^1.5.
    ExpectClose(design[0].Intervals[6].Factor, 2.8284271247461901, "day 88");
    ExpectClose(design[0].Intervals[7].MissedDosePerYearSv, 0.0010050138024744051, "day 89");
}

// A measured daughter that is gone by day 10: nothing is detected at the end of longer
// intervals.
TEST(MonitoringDesignTest, AnIntervalWithNothingLeftAtItsEndIsMissingAndFails) {
    const IntakeFunctions functions = WithFunction(
        SO::soW_Body, BioassayFunction({0, 1, 2, 10, 400}, {0.5, 0.2, 0.1, 0, 0}), 1e-9);
    const auto design = DesignMonitoring(functions, {{SO::soW_Body, 1}}, {14, 20}, {});
    const MonitoringInterval& fourteen = design[0].Intervals[0];
    EXPECT_GT(fourteen.MMidPerBq, 0);
    EXPECT_EQ(fourteen.MEndPerBq, 0);
    EXPECT_FALSE(fourteen.Factor || fourteen.DetectableIntakeBq || fourteen.DetectableDoseSv ||
                 fourteen.MissedDosePerYearSv);
    EXPECT_FALSE(fourteen.Meets);
    EXPECT_FALSE(design[0].Intervals[1].Meets);
    // Up to day 9 the content is there and the factor small enough to count.
    ASSERT_TRUE(design[0].LongestIntervalDays);
    // From day 10 on, m(T) is 0, so only shorter intervals can count.
    EXPECT_LT(*design[0].LongestIntervalDays, 10);
}

TEST(MonitoringDesignTest, CompartmentsComeInTheOrderOfTheirLimits) {
    IntakeFunctions functions = Rising();
    // The whole-body function from Dip is added next to the urine function, so both limits can be
    // assessed.
    functions.Functions[static_cast<std::size_t>(SO::soW_Body)] =
        *Dip().Functions[static_cast<std::size_t>(SO::soW_Body)];
    const auto design =
        DesignMonitoring(functions, {{SO::soW_Body, 17.5}, {SO::soDailyUrine, 2.7}}, {30}, {});
    ASSERT_EQ(design.size(), 2u);
    EXPECT_EQ(design[0].Compartment, SO::soW_Body);
    EXPECT_EQ(design[0].LimitBq, 17.5);
    EXPECT_EQ(design[1].Compartment, SO::soDailyUrine);
    // Each with the e(50) of the material: the rising function's day 30 takes 2e-8 Sv/Bq.
    ExpectClose(design[1].Intervals[0].DetectableDoseSv, 3198.4477870524081 * 2e-8, "urine");
}

struct ErrorCase {
    const char* Name;
    std::vector<DetectionLimit> Limits;
    std::vector<double> Intervals;
    MonitoringCriteria Criteria;
    // Selects which exception type the case expects.
    bool InputMistake; // InputError, else AssessmentError
    const char* Message;
};

class MonitoringDesignErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MonitoringDesignErrors, SayWhatIsWrong) {
    const ErrorCase& error = GetParam();
    try {
        DesignMonitoring(Rising(), error.Limits, error.Intervals, error.Criteria);
        FAIL() << "no error";
    } catch (const InputError& raised) {
        EXPECT_TRUE(error.InputMistake);
        // Messages are matched as substrings, so the NaN case checks only the end of its message.
        EXPECT_NE(std::string(raised.what()).find(error.Message), std::string::npos)
            << raised.what();
    } catch (const AssessmentError& raised) {
        EXPECT_FALSE(error.InputMistake);
        EXPECT_NE(std::string(raised.what()).find(error.Message), std::string::npos)
            << raised.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MonitoringDesignErrors,
    ::testing::Values(
        ErrorCase{"ZeroLimit",
                  {{SO::soDailyUrine, 0}},
                  {7},
                  {},
                  true,
                  "the detection limit of Urine (24-hour sample) must be greater than 0"},
        ErrorCase{"NanLimit",
                  {{SO::soDailyUrine, std::nan("")}},
                  {7},
                  {},
                  true,
                  "must be greater than 0"},
        ErrorCase{"ZeroInterval",
                  {{SO::soDailyUrine, 1}},
                  {7, 0},
                  {},
                  true,
                  "the interval 0 d must be greater than 0 days"},
        ErrorCase{"TwoLimits",
                  {{SO::soDailyUrine, 1}, {SO::soDailyUrine, 2}},
                  {7},
                  {},
                  true,
                  "Urine (24-hour sample) has two detection limits"},
        ErrorCase{"NoAnnualDose",
                  {{SO::soDailyUrine, 1}},
                  {7},
                  {0, 3},
                  true,
                  "the annual dose must be greater than 0"},
        ErrorCase{"NoFactor",
                  {{SO::soDailyUrine, 1}},
                  {7},
                  {1e-3, -1},
                  true,
                  "the factor must be greater than 0"},
        ErrorCase{"NoFunction",
                  {{SO::soW_Body, 1}},
                  {7},
                  {},
                  false,
                  "Whole Body: the material has no function for this compartment"},
        ErrorCase{"PastTheEnd",
                  {{SO::soDailyUrine, 1}},
                  {7, 501},
                  {},
                  false,
                  "the interval 501 d lies past the end of the function, 500 d"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kam
