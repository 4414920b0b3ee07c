/*
 * GoogleTest suite for the kamdata assess command, run through RunKamdata against a temporary data
 * folder. Before each test, SetUp writes a Cs-137 ird file filled by FillCs137 into that folder.
 * Assess prepends the nuclide, the ingestion route and material 0, so each test gives only
 * measurements, intake patterns and output options. Results are checked by substring or by reading
 * the number after a key in stdout. Errors are checked through stderr and the exit code: 2 for a
 * malformed command line, 1 for input that was read but cannot be assessed. Batch files assess
 * each case separately and report per-case errors in the output.
 */
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "common/ShortestDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;

// Cs-137 ingested as material 0: whole body and urine measured as Ba-137m, whose fixture
// series are 3 / (i + 1) and 3.5 / (i + 1) at time index i; urine stops after 100 points.
// Day 1 is index 10, so m(1 d) = 3 / 11 in the whole body, as the file stores it (a float),
// which the engine reads as the decimal number of that float.
const double WholeBodyDay1 = StoredValue(3.0f / 11);
// The intake whose whole-body content at day 1 is exactly 1000 Bq: 1000 / (3 / 11) ≈ 3667 Bq,
// which the tsv test prints as 3.667E+0 kBq.
const double IntakeOf1000Bq = 1000 / WholeBodyDay1;

class AssessCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data is filled in memory and written as an ird file into the folder that Assess
        // passes to kamdata.
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
    }

    KamdataResult Assess(std::vector<std::string> arguments) {
        // The command and its fixed arguments go first, so test options follow the positional
        // nuclide.
        arguments.insert(arguments.begin(),
                         {"assess", "Cs-137", "--route", "ingestion", "--material", "0"});
        return RunKamdata(arguments, FTemp.Path(), {});
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        const auto path = FTemp.Path() / name;
        // Binary mode keeps each "\n" as written. The temporary stream is closed at the end of the
        // statement, before the command reads the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The number written right after `prefix` in `text`; NaN when the prefix is missing.
    static double NumberAfter(const std::string& text, const std::string& prefix) {
        const auto at = text.find(prefix);
        if (at == std::string::npos)
            return std::nan("");
        // strtod stops at the first character that is not part of a number, such as a comma or
        // brace. A JSON null is not a number, so it reads as 0, not NaN.
        return std::strtod(text.c_str() + at + prefix.size(), nullptr);
    }

    // FTemp is declared before FFolder, so its path exists when the folder object is built from
    // it.
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(AssessCommandTest, OneMeasurementGivesItsValueOverTheContentPerIntake) {
    const auto result = Assess({"--measurement", "whole-body,1,1000", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const double intake = IntakeOf1000Bq;
    // Dose per becquerel intake, as the output prints it in e50_sv_per_bq; the expected dose is
    // the intake times this value.
    const double e50 = 1.3e-8;
    EXPECT_DOUBLE_EQ(NumberAfter(result.Out, "\"intake_bq\":"), intake) << result.Out;
    EXPECT_DOUBLE_EQ(NumberAfter(result.Out, "\"committed_effective_dose_sv\":"), intake * e50);
    // An exact comparison: the printed m is the shortest decimal of the stored float, so reading
    // it back gives WholeBodyDay1 itself.
    EXPECT_EQ(NumberAfter(result.Out, "\"m_per_bq\":"), WholeBodyDay1);
    EXPECT_NE(result.Out.find("\"measured_radionuclide\":\"Ba-137m\""), std::string::npos);
    // One measurement fits one unknown, the intake, which leaves no degrees of freedom and no
    // p-value.
    EXPECT_NE(result.Out.find("\"chi2\":0,\"dof\":0,\"p_value\":null"), std::string::npos);
    EXPECT_NE(result.Out.find(JsonDoseSource(FTemp.Path() / "Cs-137.ird",
                                             "Demonstration model; Demonstration lung model")),
              std::string::npos);
}

TEST_F(AssessCommandTest, ValuesAreGivenAndShownInTheChosenUnits) {
    // 24 hours and 1 kBq are the case above.
    const auto json = Assess({"--measurement", "whole-body,24,1", "--time-unit", "hours",
                              "--activity-unit", "kBq", "--format", "json"});
    // 24 hours is day 1 and 1 kBq is 1000 Bq, so the intake in Bq is the same as in the test
    // above.
    EXPECT_DOUBLE_EQ(NumberAfter(json.Out, "\"intake_bq\":"), IntakeOf1000Bq);
    const auto tsv = Assess({"--measurement", "whole-body,24,1", "--time-unit", "hours",
                             "--activity-unit", "kBq", "--dose-unit", "mSv"});
    // The intake is 3666.7 Bq, or 3.667 kBq. The dose is 3666.7 × 1.3e-8 = 4.767e-5 Sv, which is
    // 4.767e-2 mSv. Lines end in CRLF.
    EXPECT_NE(tsv.Out.find("Intake, kBq\t3.667E+0\r\n"), std::string::npos) << tsv.Out;
    EXPECT_NE(tsv.Out.find("Committed effective dose, mSv\t4.767E-2\r\n"), std::string::npos);
    EXPECT_NE(tsv.Out.find("Whole Body\tBa-137m\t24\t1.000E+0\t1.2\t\t"), std::string::npos);
}

TEST_F(AssessCommandTest, ALastFieldMarksADetectionLimitWithTheDefaultScattering) {
    // Three spellings of a limit: an empty scattering factor with lt, "<" in place of the
    // scattering factor, and an explicit 1.8 with lt. Each gives scattering factor 1.8 and a
    // less-than flag. With only a limit there is no intake, just an upper bound.
    for (const char* text : {"urine,7,12,,lt", "urine,7,12,<", "urine,7,12,1.8,lt"}) {
        const auto result = Assess({"--measurement", text, "--format", "json"});
        ASSERT_EQ(result.ExitCode, 0) << text << result.Err;
        EXPECT_NE(result.Out.find("\"sf\":1.8,\"less_than\":true"), std::string::npos) << text;
        EXPECT_NE(result.Out.find("\"intake_bq\":null"), std::string::npos) << text;
        EXPECT_NE(result.Out.find("\"upper_bound\":true"), std::string::npos) << text;
    }
}

// Name becomes the gtest parameter name through the lambda below, so each must be unique and a
// valid test name.
struct ErrorCase {
    const char* Name;
    std::vector<std::string> Arguments;
    int ExitCode;
    const char* Message;
};

class AssessCommandErrors : public AssessCommandTest,
                            public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(AssessCommandErrors, SayWhatIsWrongWithTheirExitCode) {
    const auto result = Assess(GetParam().Arguments);
    EXPECT_EQ(result.ExitCode, GetParam().ExitCode) << result.Err;
    EXPECT_NE(result.Err.find(GetParam().Message), std::string::npos) << result.Err;
    // A failed run prints nothing on stdout.
    EXPECT_EQ(result.Out, "");
}

// Exit 2 covers text that cannot be parsed, such as an unknown compartment, a value that is not a
// number, a bad last field, a chronic intake without an end, or AMAD with ingestion. Exit 1 covers
// readable input the model cannot take: day 400 beyond the 100 urine points, a compartment without
// a function, a scattering factor of 1, a negative or zero value, T0 after T1, or no measurement.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AssessCommandErrors,
    ::testing::Values(
        ErrorCase{"UnknownCompartment",
                  {"--measurement", "kidney,7,12"},
                  2,
                  "unknown compartment 'kidney'"},
        ErrorCase{
            "ValueNotANumber", {"--measurement", "urine,7,abc"}, 2, "value 'abc' is not a number"},
        ErrorCase{"BadLastField",
                  {"--measurement", "urine,7,12,2,x"},
                  2,
                  "the last field must be < or lt"},
        ErrorCase{
            "ChronicWithoutEnd", {"--chronic", "5", "--measurement", "urine,7,12"}, 2, "use T0,T1"},
        ErrorCase{"AfterTheSeries",
                  {"--measurement", "urine,400,12"},
                  1,
                  "measurement 1 (Urine (24-hour sample) at day 400): the time 400 d lies "
                  "outside the function"},
        ErrorCase{"NoFunction",
                  {"--measurement", "thyroid,7,12"},
                  1,
                  "the material has no function for this compartment"},
        ErrorCase{"ScatteringNotAboveOne",
                  {"--measurement", "urine,7,12,1"},
                  1,
                  "the scattering factor must be greater than 1"},
        ErrorCase{"NegativeValue",
                  {"--measurement", "urine,7,-3"},
                  1,
                  "a negative result cannot be fitted: enter it as '<' with the detection limit"},
        ErrorCase{"ZeroValue",
                  {"--measurement", "urine,7,0"},
                  1,
                  "a result of 0 cannot be fitted: enter it as '<' with the detection limit"},
        ErrorCase{"AmadWithIngestion",
                  {"--amad", "5", "--measurement", "whole-body,1,1000"},
                  2,
                  "a particle size (AMAD) applies to inhalation only, not to ingestion"},
        ErrorCase{"ChronicBackwards",
                  {"--chronic", "10,5", "--measurement", "urine,30,12"},
                  1,
                  "a chronic intake needs 0 <= T0 < T1"},
        ErrorCase{"NoMeasurement", {}, 1, "no measurement to assess"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file whose content cannot be read fails the command (1); 2 is for a malformed command line.
TEST_F(AssessCommandTest, ACsvLineThatCannotBeReadIsNamed) {
    const auto file = WriteFile("bad.csv", "days,compartment,value\n1,urine,5\n2,urine,five\n");
    const auto result = Assess({"--measurements", file.string()});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("line 3: value 'five' is not a number"), std::string::npos)
        << result.Err;
}

TEST_F(AssessCommandTest, CasesOfACsvAreAssessedOnTheirOwn) {
    const auto file =
        WriteFile("cases.csv", "case,compartment,days,value,sf,less_than,t0_days,t1_days\n"
                               "\"worker, A\",whole-body,1,1000,,,,\n"
                               "B,whole-body,1,1000,,,,\n"
                               "B,urine,2,50,,,0,1\n"
                               "C,thyroid,5,10,,false,,\n");
    const auto result = Assess({"--measurements", file.string(), "--format", "json"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Out.starts_with("[{\"case\":\"worker, A\",\"source\":")) << result.Out;
    EXPECT_DOUBLE_EQ(NumberAfter(result.Out, "\"intake_bq\":"), IntakeOf1000Bq);
    EXPECT_NE(result.Out.find("{\"case\":\"B\",\"error\":\"line 4: the rows of case 'B' "
                              "disagree"),
              std::string::npos);
    EXPECT_NE(result.Out.find("{\"case\":\"C\",\"error\":\"measurement 1 (Thyroid* at day 5)"),
              std::string::npos);
    const auto csv = Assess({"--measurements", file.string(), "--format", "csv"});
    // In csv the case name stays quoted at the start of its row, and the intake is the next field.
    EXPECT_DOUBLE_EQ(NumberAfter(csv.Out, "\n\"worker, A\","), IntakeOf1000Bq) << csv.Out;
}

TEST_F(AssessCommandTest, ASavedCaseIsAssessedAgain) {
    // This case holds a scattered result, a limit and a chronic intake. Its JSON output must be
    // accepted back as --case and give the same output.
    const auto first =
        Assess({"--measurement", "whole-body,1,1000", "--measurement", "urine,3,40,2.5",
                "--measurement", "urine,5,2,,<", "--chronic", "0,0.5", "--format", "json"});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    const auto file = WriteFile("case.json", first.Out);
    const auto again =
        RunKamdata({"assess", "--case", file.string(), "--format", "json"}, FTemp.Path(), {});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(again.Out, first.Out);
}

// 1,200 Bq at day 7 and "< 1" at day 8: the limit lies some 39 widths below the first fit,
// where the normal density underflows a double; the likelihood still has its maximum.
const char* const FarLimitRows = "whole-body,7,1200,,\n"
                                 "whole-body,8,1,,<\n";

// The limit's entry has a null residual and a tiny probability below the limit, while the result's
// entry has that probability as null. The tsv header carries both columns.
TEST_F(AssessCommandTest, ALimitFarBelowAResultIsFittedAndItsContradictionShown) {
    const auto result = Assess({"--measurement", "whole-body,7,1200", "--measurement",
                                "whole-body,8,1,<", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_GT(NumberAfter(result.Out, "\"intake_bq\":"), 0) << result.Out;
    EXPECT_NE(result.Out.find("\"residual\":null,\"p_below_limit\":"), std::string::npos);
    EXPECT_LT(NumberAfter(result.Out, "\"residual\":null,\"p_below_limit\":"), 1e-50);
    EXPECT_NE(result.Out.find("\"p_below_limit\":null"), std::string::npos); // the result
    const auto tsv =
        Assess({"--measurement", "whole-body,7,1200", "--measurement", "whole-body,8,1,<"});
    EXPECT_NE(tsv.Out.find("\tResidual\tP below limit\r\n"), std::string::npos) << tsv.Out;
}

TEST_F(AssessCommandTest, EveryCaseOfABatchGetsItsEntryWhateverAnotherDoes) {
    // Case B is made from the far-limit rows: each row is split at its newline and prefixed with
    // "B,". This puts the hard fit between two ordinary cases, and all three must still get an
    // entry with exit code 0.
    const std::string rows = FarLimitRows;
    const auto file =
        WriteFile("batch.csv", "case,compartment,days,value,sf,less_than\n"
                               "A,whole-body,1,1000,,\n"
                               "B," +
                                   rows.substr(0, rows.find('\n') + 1) + "B," +
                                   rows.substr(rows.find('\n') + 1) + "C,whole-body,2,500,,\n");
    const auto result = Assess({"--measurements", file.string(), "--format", "json"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    for (const char* name : {"A", "B", "C"})
        EXPECT_NE(result.Out.find(std::string("{\"case\":\"") + name + "\",\"source\":"),
                  std::string::npos)
            << name << result.Out;
    const auto csv = Assess({"--measurements", file.string(), "--format", "csv"});
    // Batch csv ends each row with the p-value, the smallest probability below a limit and an
    // error column.
    EXPECT_NE(csv.Out.find(",p_value,min_p_below_limit,error\n"), std::string::npos) << csv.Out;
}

TEST_F(AssessCommandTest, AParticleSizeForAnotherRouteIsRefusedWhereverItIsGiven) {
    // AMAD with ingestion is refused as a command-line error by the dose and bioassay commands
    // too.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"dose", "Cs-137", "--route", "ingestion", "--amad", "5"},
          {"bioassay", "Cs-137", "--route", "ingestion", "--material", "0", "--amad", "5"}}) {
        const auto result = RunKamdata(arguments, FTemp.Path(), {});
        EXPECT_EQ(result.ExitCode, 2) << arguments.front();
        EXPECT_NE(result.Err.find("applies to inhalation only, not to ingestion"),
                  std::string::npos)
            << result.Err;
    }
    // In a batch, AMAD is a per-row column. Case A fails with the same message in its entry while
    // B is assessed, and the exit code is 1.
    const auto file = WriteFile("amad.csv", "case,compartment,days,value,amad\n"
                                            "A,whole-body,1,1000,5\n"
                                            "B,whole-body,1,1000,\n");
    const auto batch = Assess({"--measurements", file.string(), "--format", "json"});
    EXPECT_EQ(batch.ExitCode, 1);
    EXPECT_NE(batch.Out.find("{\"case\":\"A\",\"error\":\"a particle size (AMAD) applies to "
                             "inhalation only, not to ingestion\"}"),
              std::string::npos)
        << batch.Out;
    EXPECT_NE(batch.Out.find("{\"case\":\"B\",\"source\":"), std::string::npos);
}

// Two intakes ten days apart, measured where both lags are points of the time grid: the
// whole body's fixture series gives m = 3 / (i + 1) at index i (5 d: 30, 15 d: 45, 20 d: 50,
// 30 d: 60, 40 d: 70), so unscattered values give the amounts back.
TEST_F(AssessCommandTest, IntakesOnDatesShareTheMeasurements) {
    // m(index) is the stored float of the fixture series, and value(a, b) adds the two intakes'
    // contributions. ShortestText gives text that reads back as the same double, so the fit can
    // return both amounts.
    const auto m = [](int index) { return static_cast<double>(StoredValue(3.0f / (index + 1))); };
    const double first = 1000, second = 500;
    const auto value = [&](int a, int b) { return ShortestText(first * m(a) + second * m(b)); };
    const auto result = Assess({"--intake", "2026-01-01", "--intake", "2026-01-11", "--measurement",
                                "whole-body,2026-01-16," + value(45, 30), "--measurement",
                                "whole-body,2026-01-31," + value(60, 50), "--measurement",
                                "whole-body,2026-02-10," + value(70, 60), "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    EXPECT_NE(out.find("\"intake_pattern\":{\"type\":\"dated\"},\"intakes\":[{\"type\":"
                       "\"acute\",\"date\":\"2026-01-01\",\"intake_bq\":"),
              std::string::npos)
        << out;
    // A relative tolerance of 1e-6 allows for the fit's rounding.
    EXPECT_NEAR(NumberAfter(out, "\"date\":\"2026-01-01\",\"intake_bq\":"), first, 1e-6 * first);
    EXPECT_NEAR(NumberAfter(out, "\"date\":\"2026-01-11\",\"intake_bq\":"), second, 1e-6 * second);
    EXPECT_NEAR(NumberAfter(out, "\"intake_ci95_bq\":null,\"e50_sv_per_bq\":1.3e-08,"
                                 "\"committed_effective_dose_sv\":"),
                (first + second) * 1.3e-8, 1e-6 * (first + second) * 1.3e-8);
    // The first measurement lists one m per intake, at index 45 for the earlier intake and index
    // 30 for the later one.
    EXPECT_NE(out.find("\"m_per_bq\":[" + ShortestText(m(45)) + "," + ShortestText(m(30)) + "]"),
              std::string::npos);
}

TEST_F(AssessCommandTest, DatedInputsThatCannotBeReadOrAssessedAreNamed) {
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        const char* Message;
    };
    // Impossible calendar days and an intake period with one date are command-line errors (2). A
    // measurement before every intake is an assessment error (1). Dated intakes refuse csv output.
    const Case cases[] = {
        {{"--intake", "2026-01-01", "--measurement", "whole-body,2026-02-30,5"},
         2,
         "'2026-02-30' is no day of the calendar"},
        {{"--intake", "2026-13-01", "--measurement", "whole-body,2026-02-01,5"},
         2,
         "'2026-13-01' is no day of the calendar"},
        {{"--intake", "2026-03-01", "--measurement", "whole-body,2026-02-01,5"},
         1,
         "measurement 1 (Whole Body on 2026-02-01): it lies before every intake"},
        {{"--intake", "2026-01-01", "--measurement", "whole-body,2026-02-01,5", "--format", "csv"},
         2,
         "intakes on dates are written as tsv or json; csv is for batches"},
        {{"--intake-period", "2026-03-01", "--measurement", "whole-body,2026-04-01,5"},
         2,
         "'2026-03-01': use DATE0,DATE1"}};
    for (const Case& c : cases) {
        const auto result = Assess(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message << result.Err;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    }
}

TEST_F(AssessCommandTest, AnIntakeOnAnUnknownDateIsDatedInItsWindow) {
    // With the date unknown inside a window, the output names the window and the fitted date and
    // gives a dose range.
    const auto result = Assess({"--intake-between", "2026-01-01,2026-02-01", "--measurement",
                                "whole-body,2026-02-10,900", "--measurement",
                                "whole-body,2026-03-01,700", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Out.find("\"intake_pattern\":{\"type\":\"unknown_date\",\"from\":"
                              "\"2026-01-01\",\"to\":\"2026-02-01\"},\"intake_date\":\"2026-"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("\"dose_range_sv\":["), std::string::npos);
    // Two measurements fit two unknowns, the amount and the date, which leaves no degrees of
    // freedom.
    EXPECT_NE(result.Out.find("\"dof\":0,\"p_value\":null"), std::string::npos); // date fitted
    // One measurement cannot fix a date as well as an amount, so the command fails with 1.
    const auto alone = Assess({"--intake-between", "2026-01-01,2026-02-01", "--measurement",
                               "whole-body,2026-02-10,900"});
    EXPECT_EQ(alone.ExitCode, 1);
    EXPECT_NE(alone.Err.find("needs results above their limits at two times"), std::string::npos)
        << alone.Err;
}

TEST_F(AssessCommandTest, ASavedCaseThatCannotBeReadFailsWithTheKeyNamed) {
    // Each saved case is malformed in one way: a flag of the wrong JSON type, a pattern type with
    // the wrong case, or nesting far past the 64-level limit. Each fails with 1, names the file
    // and the key, and prints nothing on stdout.
    const struct {
        std::string Text;
        std::string Message;
    } files[] = {
        {R"({"measurements":[{"compartment":"urine","days":3,"value_bq":40,"less_than":[]}]})",
         "case.json, measurement 1: 'less_than' must be true or false, not an array"},
        {R"({"intake_pattern":{"type":"Chronic","t0_days":0,"t1_days":1}})",
         "case.json, intake_pattern: 'type' must be \"acute\" or \"chronic\", not \"Chronic\""},
        {std::string(60000, '[') + std::string(60000, ']'),
         "case.json: values are nested more than 64 levels deep"}};
    for (const auto& [text, message] : files) {
        const auto file = WriteFile("case.json", text);
        const auto result = Assess({"--case", file.string()});
        EXPECT_EQ(result.ExitCode, 1) << result.Err;
        EXPECT_NE(result.Err.find(message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
}

} // namespace
} // namespace kam
