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
const double IntakeOf1000Bq = 1000 / WholeBodyDay1;

class AssessCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
    }

    KamdataResult Assess(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"assess", "Cs-137", "--route", "ingestion", "--material", "0"});
        return RunKamdata(arguments, FTemp.Path(), {});
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        const auto path = FTemp.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The number written right after `prefix` in `text`; NaN when the prefix is missing.
    static double NumberAfter(const std::string& text, const std::string& prefix) {
        const auto at = text.find(prefix);
        if (at == std::string::npos)
            return std::nan("");
        return std::strtod(text.c_str() + at + prefix.size(), nullptr);
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(AssessCommandTest, OneMeasurementGivesItsValueOverTheContentPerIntake) {
    const auto result = Assess({"--measurement", "whole-body,1,1000", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const double intake = IntakeOf1000Bq;
    const double e50 = 1.3e-8;
    EXPECT_DOUBLE_EQ(NumberAfter(result.Out, "\"intake_bq\":"), intake) << result.Out;
    EXPECT_DOUBLE_EQ(NumberAfter(result.Out, "\"committed_effective_dose_sv\":"), intake * e50);
    EXPECT_EQ(NumberAfter(result.Out, "\"m_per_bq\":"), WholeBodyDay1);
    EXPECT_NE(result.Out.find("\"measured_radionuclide\":\"Ba-137m\""), std::string::npos);
    EXPECT_NE(result.Out.find("\"chi2\":0,\"dof\":0,\"p_value\":null"), std::string::npos);
    EXPECT_NE(result.Out.find(JsonDoseSource(FTemp.Path() / "Cs-137.ird",
                                             "Demonstration model; Demonstration lung model")),
              std::string::npos);
}

TEST_F(AssessCommandTest, ValuesAreGivenAndShownInTheChosenUnits) {
    // 24 hours and 1 kBq are the case above.
    const auto json = Assess({"--measurement", "whole-body,24,1", "--time-unit", "hours",
                              "--activity-unit", "kBq", "--format", "json"});
    EXPECT_DOUBLE_EQ(NumberAfter(json.Out, "\"intake_bq\":"), IntakeOf1000Bq);
    const auto tsv = Assess({"--measurement", "whole-body,24,1", "--time-unit", "hours",
                             "--activity-unit", "kBq", "--dose-unit", "mSv"});
    EXPECT_NE(tsv.Out.find("Intake, kBq\t3.667E+0\r\n"), std::string::npos) << tsv.Out;
    EXPECT_NE(tsv.Out.find("Committed effective dose, mSv\t4.767E-2\r\n"), std::string::npos);
    EXPECT_NE(tsv.Out.find("Whole Body\tBa-137m\t24\t1.000E+0\t1.2\t\t"), std::string::npos);
}

TEST_F(AssessCommandTest, ALastFieldMarksADetectionLimitWithTheDefaultScattering) {
    for (const char* text : {"urine,7,12,,lt", "urine,7,12,<", "urine,7,12,1.8,lt"}) {
        const auto result = Assess({"--measurement", text, "--format", "json"});
        ASSERT_EQ(result.ExitCode, 0) << text << result.Err;
        EXPECT_NE(result.Out.find("\"sf\":1.8,\"less_than\":true"), std::string::npos) << text;
        EXPECT_NE(result.Out.find("\"intake_bq\":null"), std::string::npos) << text;
        EXPECT_NE(result.Out.find("\"upper_bound\":true"), std::string::npos) << text;
    }
}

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
    EXPECT_EQ(result.Out, "");
}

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
        ErrorCase{
            "NonPositiveValue", {"--measurement", "urine,7,-3"}, 1, "the value must be positive"},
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
    EXPECT_DOUBLE_EQ(NumberAfter(csv.Out, "\n\"worker, A\","), IntakeOf1000Bq) << csv.Out;
}

TEST_F(AssessCommandTest, ASavedCaseIsAssessedAgain) {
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

TEST_F(AssessCommandTest, ASavedCaseThatCannotBeReadFailsWithTheKeyNamed) {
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
