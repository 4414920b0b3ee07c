/*
 * Runs the routine command of kamdata on small bioassay CSV files for Cs-137 ingested as material
 * 0, and checks its JSON and CSV reports. SetUp writes fixture dose data into a temporary folder.
 * Routine then writes the CSV beside it and runs the command, with the fixed route and material
 * options first and the test's own options after them. Expected intakes are worked out by hand
 * from the fixture's urine series. NumberAfter pulls single numbers out of the output text so they
 * can be compared within a relative tolerance.
 */
#include "DoseFixtures.h"
#include "KamdataRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;

// Cs-137 ingested as material 0: urine measured as Ba-137m, its fixture series 3.5 / (i + 1)
// at time index i; 15 days is index 45 and 45 days index 75 of the bioassay time grid.
const double UrineDay15 = 3.5 / 46, UrineDay45 = 3.5 / 76;
// Committed effective dose per becquerel of the ingested material, in Sv/Bq; a year's dose is
// expected to be the sum of that year's intakes times this.
const double E50 = 1.3e-8;

class RoutineCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes the Cs-137 fixture dose data into the temporary folder, which is the same folder
        // Routine passes to RunKamdata.
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
    }

    KamdataResult Routine(const std::string& csv, std::vector<std::string> arguments = {}) {
        // Every call overwrites the same routine.csv, so one test can run the command several
        // times with different options.
        const auto path = FTemp.Path() / "routine.csv";
        // Binary mode keeps the CSV's line ends exactly as written.
        std::ofstream(path, std::ios::binary) << csv;
        // The fixed options go in front, so the caller's extra options, such as --format or
        // --worker, follow them.
        arguments.insert(arguments.begin(), {"routine", "Cs-137", "--route", "ingestion",
                                             "--material", "0", "--measurements", path.string()});
        return RunKamdata(arguments, FTemp.Path(), {});
    }

    // The number written right after `prefix` in `text`, from `from` on; NaN when missing.
    static double NumberAfter(const std::string& text, const std::string& prefix,
                              std::size_t from = 0) {
        const auto at = text.find(prefix, from);
        if (at == std::string::npos)
            return std::nan("");
        // strtod stops at the first character that is not part of a number, such as the comma
        // after a JSON value, and gives 0 when no number follows the prefix.
        return std::strtod(text.c_str() + at + prefix.size(), nullptr);
    }

    // FTemp is declared before FFolder because members are built in declaration order and FFolder
    // is constructed from FTemp's path.
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

// A month's sample reveals an intake at the middle of its month; the next month's sample is
// 100 × m(45 d) / m(15 d) from it and reveals another with the rest.
const char* const TwoWorkers = "worker,date,compartment,value,interval_start,decision_threshold\n"
                               "A,2026-01-31,urine,100,2026-01-01,1\n"
                               "A,2026-03-02,urine,80,,1\n"
                               "B,2026-02-10,urine,5,,\n"
                               "C,2026-05-01,urine,0,2026-04-01,\n";

TEST_F(RoutineCommandTest, EachWorkerGetsTheRecordOfItsIntakesAndYears) {
    // For worker A, first = 100 / (3.5/46) ≈ 1314.3 Bq. It predicts 1314.3 × 3.5/76 ≈ 60.53 for
    // the sample 45 days later, which leaves 19.47 for a second intake of 19.47 × 46/3.5 ≈ 255.9
    // Bq. The 2026 dose is then about 1570.2 × 1.3e-8 ≈ 2.04e-5 Sv.
    const auto result = Routine(TwoWorkers);
    EXPECT_EQ(result.ExitCode, 1) << result.Err; // worker B has no interval for its first result
    const std::string& out = result.Out;
    const double first = 100 / UrineDay15;
    const double predicted = first * UrineDay45;
    const double second = (80 - predicted) / UrineDay15;
    EXPECT_TRUE(out.starts_with("[{\"worker\":\"A\",\"source\":")) << out;
    // The first interval runs from 2026-01-01 to the sample on 2026-01-31, so its middle is
    // 2026-01-16, 15 days before that sample. The second runs from that sample to 2026-03-02, and
    // its middle, 2026-02-15, is again 15 days before its sample.
    EXPECT_NE(out.find("\"intakes\":[{\"date\":\"2026-01-16\",\"intake_bq\":"), std::string::npos);
    EXPECT_NEAR(NumberAfter(out, "\"intake_bq\":"), first, 1e-6 * first);
    EXPECT_NE(out.find("{\"date\":\"2026-02-15\",\"intake_bq\":"), std::string::npos);
    EXPECT_NEAR(NumberAfter(out, "\"predicted_from_earlier_bq\":", out.find("{\"row\":3,")),
                predicted, 1e-6 * predicted);
    EXPECT_NEAR(NumberAfter(out, "\"year\":2026,\"committed_effective_dose_sv\":"),
                (first + second) * E50, 1e-6 * (first + second) * E50);
    EXPECT_NE(out.find("{\"worker\":\"B\",\"error\":\"line 4: the first Urine (24-hour sample) "
                       "result of a worker needs its interval_start\"}"),
              std::string::npos);
    // A result of 0 is a net result at the threshold: no intake, the year at level 0.
    EXPECT_NE(out.find("\"years\":[{\"year\":2026,\"committed_effective_dose_sv\":0,\"level\":0}"),
              std::string::npos);
    // In CSV each worker and year gets one row with its intake count; a worker with an error
    // leaves the other fields empty and puts the message in the last column.
    const auto csv = Routine(TwoWorkers, {"--format", "csv"});
    EXPECT_TRUE(csv.Out.starts_with("worker,year,intakes,dose_sv,level,error\nA,2026,2,"))
        << csv.Out;
    EXPECT_NE(csv.Out.find("\nB,,,,,line 4: "), std::string::npos);
    EXPECT_NE(csv.Out.find("\nC,2026,0,0,0,\n"), std::string::npos);
}

TEST_F(RoutineCommandTest, OneWorkerAloneAndIntakesAtTheStart) {
    // With only worker A chosen, B's error is not reported and the exit code is 0; --intake-at
    // start puts the first intake on its interval_start date instead of the middle.
    const auto result = Routine(TwoWorkers, {"--worker", "A", "--intake-at", "start"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out.find("\"worker\":\"B\""), std::string::npos);
    EXPECT_NE(result.Out.find("\"intakes\":[{\"date\":\"2026-01-01\""), std::string::npos);
}

// One bad input for the parameterised test: the CSV, the extra options, the expected exit code (1
// for faulty data and 2 for faulty options in the cases below) and a fragment of the message.
struct RoutineError {
    const char* Name;
    std::string Csv;
    std::vector<std::string> Arguments;
    int ExitCode;
    const char* Message; // in the error output, or in the worker's entry
};

class RoutineCommandErrors : public RoutineCommandTest,
                             public ::testing::WithParamInterface<RoutineError> {};

TEST_P(RoutineCommandErrors, SayWhatIsWrongWithTheirExitCode) {
    // Each case runs on a fresh fixture folder written by SetUp.
    const auto result = Routine(GetParam().Csv, GetParam().Arguments);
    EXPECT_EQ(result.ExitCode, GetParam().ExitCode) << result.Err << result.Out;
    EXPECT_NE((result.Err + result.Out).find(GetParam().Message), std::string::npos)
        << result.Err << result.Out;
}

// This header has no decision_threshold column, since that column is optional, and a header alone
// is enough input for the cases that test options.
const std::string Header = "worker,date,compartment,value,interval_start\n";

// Each case's Name becomes its test name, so the names must stay unique and be made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RoutineCommandErrors,
    ::testing::Values(
        RoutineError{"NoDayOfTheCalendar",
                     Header + "A,2026-02-30,urine,5,2026-02-01\n",
                     {},
                     1,
                     "line 2: date '2026-02-30' is no day of the calendar"},
        RoutineError{"ValueNotANumber",
                     Header + "A,2026-02-20,urine,five,2026-02-01\n",
                     {},
                     1,
                     "line 2: value 'five' is not a number"},
        RoutineError{"SplitWorker",
                     Header + "A,2026-02-20,urine,5,2026-02-01\nB,2026-02-20,urine,5,2026-02-01\n"
                              "A,2026-03-20,urine,5,\n",
                     {},
                     1,
                     "line 4: the rows of worker 'A' are split by another worker's"},
        RoutineError{"MissingColumn",
                     "worker,date,value\nA,2026-02-20,5\n",
                     {},
                     1,
                     "line 1: the column 'compartment' is missing"},
        RoutineError{"UnknownColumn",
                     "worker,date,compartment,value,colour\n",
                     {},
                     1,
                     "line 1: unknown column 'colour'"},
        RoutineError{"NoSuchWorker", Header, {"--worker", "Z"}, 1, "there is no worker 'Z' in "},
        RoutineError{"IntakeAtNeither",
                     Header,
                     {"--intake-at", "end"},
                     2,
                     "--intake-at 'end': use middle or start"},
        RoutineError{"AmadWithIngestion",
                     Header,
                     {"--amad", "5"},
                     2,
                     "applies to inhalation only, not to ingestion"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kam
