/*
 * Runs the "monitoring" command for Cs-137 ingested as material 0 against a dose file that SetUp
 * writes to a temporary folder, and checks one interval in JSON, TSV and CSV against numbers
 * recomputed from the fixture's stored retention values. Further tests cover the order of
 * compartments, the default intervals, the annual dose given in mSv and the factor criterion. A
 * parameterised suite checks each error's message and exit code and that it writes nothing to
 * stdout. The fixture writes the file before each test, and the Monitoring helper fixes
 * radionuclide, route and material so each test passes only its options.
 */
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "common/ShortestDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace kam {
namespace {

using namespace testing_fixtures;

// Cs-137 ingested as material 0 (e(50) 1.3e-8 Sv/Bq): the whole body, measured as Ba-137m,
// stores 3 / (i + 1) at time index i, so 3/35 at day 7 and 3/45 at day 14; urine stores
// 3.5 / (i + 1) and stops at day 69.
const double WholeBodyDay7 = StoredValue(3.0f / 35);
// The float fractions go through StoredValue, and the checks below use EXPECT_DOUBLE_EQ, so these
// constants must match the command's numbers to the last bits.
const double WholeBodyDay14 = StoredValue(3.0f / 45);
const double E50 = 1.3e-8;

class MonitoringCommandTest : public ::testing::Test {
protected:
    // Fills a dose data set on FFolder with the Cs-137 fixture and writes its .ird file into the
    // temporary folder that Monitoring passes to the command.
    void SetUp() override {
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
    }

    // Tests add only the options under test, which follow the fixed radionuclide, route and
    // material.
    KamdataResult Monitoring(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"monitoring", "Cs-137", "--route", "ingestion", "--material", "0"});
        return RunKamdata(arguments, FTemp.Path(), {});
    }

    // The number written right after the n-th `prefix` in `text`; NaN when there is none.
    static double NumberAfter(const std::string& text, const std::string& prefix, int n = 0) {
        std::size_t at = text.find(prefix);
        // Each pass searches one character past the previous match, so n = 2 gives the third
        // occurrence; a missing one ends the loop with npos.
        for (; n > 0 && at != std::string::npos; --n)
            at = text.find(prefix, at + 1);
        if (at == std::string::npos)
            return std::nan("");
        // strtod stops at the first character that cannot be part of a number, so a following
        // comma or brace ends it; with no number there it gives 0.
        return std::strtod(text.c_str() + at + prefix.size(), nullptr);
    }

    // FTemp must be declared before FFolder, because FFolder's initializer calls FTemp.Path() and
    // members are built in declaration order.
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

// T = 14 d, L = 50 Bq: factor m(7)/m(14), intake L/m(14), its dose, 365.25/14 of it a year.
TEST_F(MonitoringCommandTest, JsonGivesEveryColumnOfAnIntervalInBaseUnits) {
    // Worked numbers: intake 50 / (3/45) = 750 Bq, dose 750 × 1.3e-8 = 9.75e-6 Sv, a year
    // 365.25/14 × 9.75e-6 ≈ 2.544e-4 Sv; factor 45/35 ≈ 1.286, under the default 3.
    const auto result =
        Monitoring({"--limit", "whole-body=50", "--interval", "14", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Stderr carries only the demonstration note, nothing else.
    EXPECT_EQ(result.Err, DemonstrationNote);
    const std::string& out = result.Out;
    // rfind with position 0 can match only at the start, so this checks that the output begins
    // with this text; annual dose 0.001 Sv and factor 3 are the defaults, since neither option is
    // given.
    EXPECT_EQ(out.rfind("{" +
                            JsonDoseSource(FTemp.Path() / "Cs-137.ird",
                                           "Demonstration model; Demonstration lung model") +
                            ",\"radionuclide\":\"Cs-137\",\"route\":\"Ingestion\","
                            "\"material_index\":0,\"material\":\"Type F , fA=1\","
                            "\"amad\":null,\"annual_dose_sv\":0.001,\"factor_limit\":3,"
                            "\"compartments\":[{\"compartment\":\"Whole Body\","
                            "\"measured_radionuclide\":\"Ba-137m\",\"limit_bq\":50,"
                            "\"intervals\":[{\"days\":14,",
                        0),
              0u)
        << out;
    const double intake = 50 / WholeBodyDay14;
    // With n left at 0 each number is read from its first occurrence, which belongs to the only
    // interval given, 14 d.
    EXPECT_DOUBLE_EQ(NumberAfter(out, "\"m_mid_per_bq\":"), WholeBodyDay7);
    EXPECT_DOUBLE_EQ(NumberAfter(out, "\"m_end_per_bq\":"), WholeBodyDay14);
    EXPECT_DOUBLE_EQ(NumberAfter(out, "\"factor\":"), WholeBodyDay7 / WholeBodyDay14);
    EXPECT_DOUBLE_EQ(NumberAfter(out, "\"detectable_intake_bq\":"), intake);
    EXPECT_DOUBLE_EQ(NumberAfter(out, "\"detectable_dose_sv\":"), intake * E50);
    EXPECT_DOUBLE_EQ(NumberAfter(out, "\"missed_dose_per_year_sv\":"), 365.25 / 14 * intake * E50);
    // The missed dose falls with T up to the end of the search: every interval meets.
    EXPECT_NE(out.find("\"meets\":true}],\"longest_interval_days\":365}]}\n"), std::string::npos);
}

// The same row by hand: 0.05 kBq / (3/45) = 0.75 kBq, 9.75e-3 mSv, 365.25/14 of it 0.2544 mSv.
TEST_F(MonitoringCommandTest, TsvShowsTheHeadAndTheRowsInTheChosenUnits) {
    // 0.05 kBq is the same 50 Bq as the JSON test, shown in kBq and mSv.
    const auto result = Monitoring({"--limit", "whole-body=0.05", "--interval", "14",
                                    "--activity-unit", "kBq", "--dose-unit", "mSv"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // TSV rows end in CRLF: name-value pairs for the head, an empty line, then the column header
    // and the rows.
    EXPECT_NE(result.Out.find("Radionuclide\tCs-137\r\nRoute of Intake\tIngestion\r\n"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("Annual dose criterion, mSv\t1\r\nFactor criterion\t3\r\n"),
              std::string::npos);
    EXPECT_NE(result.Out.find("\r\n\r\nCompartment\tMeasured\tDetection limit, kBq\t"
                              "Interval, days\tm(T/2), Bq/Bq\tm(T), Bq/Bq\tFactor: m(T/2)/m(T)\t"
                              "Detectable intake, kBq\tDetectable dose, mSv\t"
                              "Missed dose per year, mSv\tMeets\r\n"),
              std::string::npos);
    // The m columns stay in Bq/Bq: 8.571E-2 is 3/35 and 6.667E-2 is 3/45; the intake and doses
    // follow the chosen units.
    EXPECT_NE(result.Out.find("Whole Body\tBa-137m\t0.05\t14\t8.571E-2\t6.667E-2\t1.286\t"
                              "7.500E-1\t9.750E-3\t2.544E-1\tyes\r\n"),
              std::string::npos);
    // After the interval rows each compartment gets a row giving its longest interval.
    EXPECT_NE(result.Out.find("Whole Body\tBa-137m\t0.05\tLongest: 365\t"), std::string::npos);
}

TEST_F(MonitoringCommandTest, CompartmentsFollowTheOrderOfTheLimitsWithTheDefaultIntervals) {
    // The urine limit comes first, so its rows must precede the whole-body rows.
    const auto result = Monitoring({"--limit", "urine=5", "--limit", "whole-body=50", "--interval",
                                    "7,30,69", "--format", "csv"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto urine = result.Out.find("\r\nUrine (24-hour sample),Ba-137m,5,7,");
    const auto body = result.Out.find("\r\nWhole Body,Ba-137m,50,7,");
    EXPECT_NE(urine, std::string::npos) << result.Out;
    EXPECT_LT(urine, body);
    EXPECT_NE(result.Out.find(",Meets,\"Longest interval, days\"\r\n"), std::string::npos);
    // Urine stops at day 69, so the search does too.
    EXPECT_NE(result.Out.find("Urine (24-hour sample),Ba-137m,5,69,"), std::string::npos);
    EXPECT_NE(result.Out.find(",true,69\r\n"), std::string::npos);

    // Without --interval the command uses seven intervals from 7 to 365 days.
    const auto defaults = Monitoring({"--limit", "whole-body=50", "--format", "json"});
    std::string days;
    // The search text starts with a quote, so "longest_interval_days" does not match; 7 is the
    // length of "\"days\":" and the value runs to the next comma.
    for (std::size_t at = 0; (at = defaults.Out.find("\"days\":", at)) != std::string::npos;) {
        at += 7;
        days += defaults.Out.substr(at, defaults.Out.find(',', at) - at) + " ";
    }
    EXPECT_EQ(days, "7 14 30 60 90 180 365 ");
}

// 7 days meets 1 mSv a year but not 0.1 mSv, given in mSv.
TEST_F(MonitoringCommandTest, TheAnnualDoseIsGivenInTheDoseUnit) {
    // 365.25/7 × 50 / (3/35) × 1.3e-8 ≈ 3.96e-4 Sv, between 0.1 and 1 mSv.
    const double missed = 365.25 / 7 * 50 / WholeBodyDay7 * E50;
    ASSERT_GT(missed, 1e-4);
    ASSERT_LT(missed, 1e-3);
    const auto strict = Monitoring({"--limit", "whole-body=50", "--interval", "7", "--annual-dose",
                                    "0.1", "--dose-unit", "mSv", "--format", "json"});
    ASSERT_EQ(strict.ExitCode, 0) << strict.Err;
    // 0.1 given in mSv is reported as 1e-4 in Sv.
    EXPECT_DOUBLE_EQ(NumberAfter(strict.Out, "\"annual_dose_sv\":"), 1e-4);
    EXPECT_NE(strict.Out.find("\"meets\":false"), std::string::npos) << strict.Out;
    // The default 1 mSv a year is met here, so only the factor limit can fail this interval.
    const auto loose = Monitoring(
        {"--limit", "whole-body=50", "--interval", "7", "--format", "json", "--factor", "1.1"});
    EXPECT_NE(loose.Out.find("\"factor_limit\":1.1"), std::string::npos);
    // m(3.5)/m(7) = 35/24.5 is above 1.1.
    EXPECT_NE(loose.Out.find("\"meets\":false"), std::string::npos) << loose.Out;
}

// Name becomes the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct ErrorCase {
    const char* Name;
    std::vector<std::string> Arguments;
    int ExitCode;
    const char* Message;
};

class MonitoringCommandErrors : public MonitoringCommandTest,
                                public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MonitoringCommandErrors, SayWhatIsWrongWithTheirExitCode) {
    const auto result = Monitoring(GetParam().Arguments);
    EXPECT_EQ(result.ExitCode, GetParam().ExitCode) << result.Err;
    EXPECT_NE(result.Err.find(GetParam().Message), std::string::npos) << result.Err;
    // A rejected run writes nothing to stdout.
    EXPECT_EQ(result.Out, "");
}

// Exit 2 marks bad arguments; exit 1 marks data that cannot serve the request, an interval past
// the 69 d urine function or a compartment the material has no function for.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MonitoringCommandErrors,
    ::testing::Values(
        ErrorCase{"NoLimit", {}, 2, "--limit is needed"},
        ErrorCase{"ZeroLimit",
                  {"--limit", "urine=0"},
                  2,
                  "the detection limit of Urine (24-hour sample) must be greater than 0"},
        ErrorCase{"LimitNotANumber", {"--limit", "urine=abc"}, 2, "limit 'abc' is not a number"},
        ErrorCase{"LimitWithoutValue", {"--limit", "urine"}, 2, "use COMPARTMENT=LIMIT"},
        ErrorCase{"UnknownCompartment", {"--limit", "kidney=3"}, 2, "unknown compartment 'kidney'"},
        ErrorCase{"TwoLimitsForOne",
                  {"--limit", "urine=3,urine=4"},
                  2,
                  "Urine (24-hour sample) has two detection limits"},
        ErrorCase{"ZeroInterval",
                  {"--limit", "whole-body=3", "--interval", "7,0"},
                  2,
                  "the interval 0 d must be greater than 0 days"},
        ErrorCase{"NegativeInterval",
                  {"--limit", "whole-body=3", "--interval", "-7"},
                  2,
                  "the interval -7 d must be greater than 0 days"},
        ErrorCase{"NoAnnualDose",
                  {"--limit", "whole-body=3", "--annual-dose", "0"},
                  2,
                  "the annual dose must be greater than 0"},
        ErrorCase{"AmadWithIngestion",
                  {"--limit", "whole-body=3", "--amad", "5"},
                  2,
                  "applies to inhalation only"},
        ErrorCase{"PastTheFunction",
                  {"--limit", "urine=5", "--interval", "7,90"},
                  1,
                  "Urine (24-hour sample): the interval 90 d lies past the end of the function, "
                  "69 d"},
        ErrorCase{"NoFunction",
                  {"--limit", "thyroid=5"},
                  1,
                  "Thyroid: the material has no function for this compartment"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kam
