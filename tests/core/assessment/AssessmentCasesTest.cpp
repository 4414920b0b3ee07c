/*
 * Tests of ReadCaseJson and ReadMeasurementsCsv on files written into a temporary folder. Each
 * parameterised case holds a file text and the exact message of the expected InputError, or "read"
 * when reading must succeed. ErrorOf writes the file, runs the reader and puts "FILE" in place of
 * the path at the start of a message, so the expectations do not depend on where the folder lies.
 * Two further tests read valid files and check the values taken, including that a negative zero
 * reads as plain zero.
 */
#include "assessment/AssessmentCases.h"

#include "DoseFixtures.h"
#include "common/InputError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;

// Google Test builds the fixture anew for each test, so every test gets its own TempFolder.
class AssessmentCasesTest : public ::testing::Test {
protected:
    // Writes in binary so the bytes arrive as given, byte order marks and non-UTF-8 bytes
    // included. Writing again under the same name replaces the file.
    std::filesystem::path Write(const std::string& text, const char* name = "case.json") {
        const auto path = FTemp.Path() / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The message of the reader's error, or "read" when it read the file.
    template <typename Reader>
    std::string ErrorOf(Reader read, const std::string& text, const char* name) {
        const auto path = Write(text, name);
        // Only InputError is caught; any other exception escapes to the test framework.
        try {
            read(path);
        } catch (const InputError& error) {
            std::string message = error.what();
            // Only a leading path is replaced; a message that does not start with it is compared
            // whole.
            if (message.starts_with(path.string()))
                message.replace(0, path.string().size(), "FILE");
            return message;
        }
        return "read";
    }

    TempFolder FTemp;
};

// One measurement of a saved case, with `member` in place of its last member.
std::string SavedMeasurement(const std::string& member) {
    // The given member is placed last in the first measurement, so errors about it name
    // "measurement 1".
    return R"({"radionuclide":"Cs-137","measurements":[{"compartment":"urine","days":5,)"
           R"("value_bq":10,)" +
           member + "}]}";
}

std::string SavedPattern(const std::string& pattern) {
    return R"({"intake_pattern":)" + pattern + R"(,"measurements":[]})";
}

// Arrays `levels` deep, as the value of an unknown member of a saved case.
std::string Nested(int levels) {
    // The object adds one level, so Nested(63) is 64 levels deep and reads, while Nested(64) makes
    // 65 and is refused.
    return R"({"extra":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

struct JsonCase {
    const char* Name;
    std::string Text;
    std::string Message; // "read" when the file is read
    // Printing just the name keeps failure output short, even for the 120000-character nesting
    // case.
    friend void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.Name; }
};

class CaseJsonTest : public AssessmentCasesTest, public ::testing::WithParamInterface<JsonCase> {};

TEST_P(CaseJsonTest, ReadsTypedValuesOrNamesTheKeyThatIsWrong) {
    EXPECT_EQ(ErrorOf(ReadCaseJson, GetParam().Text, "case.json"), GetParam().Message);
}

// The last argument names each instantiated test after its Name field.
INSTANTIATE_TEST_SUITE_P(
    Files, CaseJsonTest,
    ::testing::Values(
        JsonCase{"DeepNesting", std::string(60000, '[') + std::string(60000, ']'),
                 "FILE: values are nested more than 64 levels deep"},
        JsonCase{"SixtyFourLevels", Nested(63), "read"},
        JsonCase{"SixtyFiveLevels", Nested(64), "FILE: values are nested more than 64 levels deep"},
        JsonCase{"LessThanArray", SavedMeasurement(R"("less_than":[])"),
                 "FILE, measurement 1: 'less_than' must be true or false, not an array"},
        JsonCase{"LessThanObject", SavedMeasurement(R"("less_than":{})"),
                 "FILE, measurement 1: 'less_than' must be true or false, not an object"},
        JsonCase{"LessThanText", SavedMeasurement(R"("less_than":"true")"),
                 "FILE, measurement 1: 'less_than' must be true or false, not a string"},
        JsonCase{"LessThanNumber", SavedMeasurement(R"("less_than":1)"),
                 "FILE, measurement 1: 'less_than' must be true or false, not 1"},
        JsonCase{"ScatteringObject", SavedMeasurement(R"("sf":{})"),
                 "FILE, measurement 1: 'sf' must be a number, not an object"},
        JsonCase{"DaysText", R"({"measurements":[{"compartment":"urine","days":"5"}]})",
                 "FILE, measurement 1: 'days' must be a number, not a string"},
        JsonCase{"DaysOverflow", R"({"measurements":[{"compartment":"urine","days":1e999}]})",
                 "FILE: number overflow parsing '1e999'"},
        JsonCase{"MeasurementsObject", R"({"measurements":{"compartment":"urine"}})",
                 "FILE: 'measurements' must be an array, not an object"},
        JsonCase{"MeasurementNotObject", R"({"measurements":[5]})",
                 "FILE, measurement 1: expected an object, found a number"},
        JsonCase{"ChronicCapitalised",
                 SavedPattern(R"({"type":"Chronic","t0_days":0,"t1_days":1})"),
                 "FILE, intake_pattern: 'type' must be \"acute\" or \"chronic\", not "
                 "\"Chronic\""},
        JsonCase{"UnknownPattern", SavedPattern(R"({"type":"banana"})"),
                 "FILE, intake_pattern: 'type' must be \"acute\" or \"chronic\", not "
                 "\"banana\""},
        JsonCase{"PatternWithoutType", SavedPattern("{}"),
                 "FILE, intake_pattern: 'type' must be \"acute\" or \"chronic\", not missing"},
        JsonCase{"PatternText", SavedPattern(R"("chronic")"),
                 "FILE: 'intake_pattern' must be an object, not a string"},
        JsonCase{"ChronicWithoutEnd", SavedPattern(R"({"type":"chronic","t0_days":0})"),
                 "FILE, intake_pattern: 't1_days' is missing"},
        JsonCase{"MaterialText", R"({"material_index":"2"})",
                 "FILE: 'material_index' must be a whole number from 0, not a string"},
        JsonCase{"MaterialNegative", R"({"material_index":-1})",
                 "FILE: 'material_index' must be a whole number from 0, not -1"},
        JsonCase{"NameNotText", R"({"case":7})", "FILE: 'case' must be a text, not 7"},
        JsonCase{"NotAnObject", "5", "FILE: expected an object, found a number"},
        JsonCase{"ArrayOfNumbers", "[{}, 5]", "FILE, case 2: expected an object, found a number"},
        JsonCase{"UnknownRadionuclide", R"({"radionuclide":"Xx-1"})",
                 "FILE: 'Xx-1' is not a radionuclide name such as Cs-137 or Tc-99m"},
        JsonCase{"NameNotUtf8", "{\"case\":\"M\xFCller\"}",
                 "FILE: parse error at line 1, column 11: syntax error while parsing value - "
                 "invalid string: ill-formed UTF-8 byte; last read: '\"M\xEF\xBF\xBD'"},
        JsonCase{"ByteOrderMark", "\xEF\xBB\xBF" + SavedMeasurement(R"("less_than":true)"),
                 "read"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AssessmentCasesTest, ASavedCaseReadsItsValues) {
    // Here a null amad reads as an empty value, -0.0 as plain zero and an sf of null as the
    // compartment's default, 1.8 for urine. A missing less_than reads as false.
    const auto cases = ReadCaseJson(Write(
        R"([{"case":"A","radionuclide":"Cs-137","route":"ingestion","material_index":0,)"
        R"("amad":null,"intake_pattern":{"type":"chronic","t0_days":-0.0,"t1_days":2},)"
        R"("measurements":[{"compartment":"urine","days":5,"value_bq":10,"sf":null},)"
        R"({"compartment":"whole-body","days":7.5,"value_bq":3,"sf":1.5,"less_than":true}]}])"));
    ASSERT_EQ(cases.size(), 1u);
    const CaseInput& input = cases.front();
    EXPECT_EQ(input.Name, "A");
    EXPECT_EQ(input.Radionuclide->Name().str(), "Cs-137");
    EXPECT_EQ(input.Material, 0);
    EXPECT_FALSE(input.Amad);
    ASSERT_TRUE(input.Pattern);
    EXPECT_TRUE(input.Pattern->Chronic);
    EXPECT_EQ(input.Pattern->T0Days, 0);
    EXPECT_FALSE(std::signbit(input.Pattern->T0Days)); // -0 reads as 0
    EXPECT_EQ(input.Pattern->T1Days, 2);
    ASSERT_EQ(input.Measurements.size(), 2u);
    EXPECT_EQ(input.Measurements[0].SF, 1.8); // null: the compartment's default
    EXPECT_FALSE(input.Measurements[0].LessThan);
    EXPECT_EQ(input.Measurements[1].Days, 7.5);
    EXPECT_EQ(input.Measurements[1].SF, 1.5);
    EXPECT_TRUE(input.Measurements[1].LessThan);
}

struct CsvCase {
    const char* Name;
    std::string Text;
    std::string Message;
    friend void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.Name; }
};

class MeasurementsCsvTest : public AssessmentCasesTest,
                            public ::testing::WithParamInterface<CsvCase> {};

TEST_P(MeasurementsCsvTest, ReadsOrNamesTheLine) {
    EXPECT_EQ(ErrorOf(ReadMeasurementsCsv, GetParam().Text, "cases.csv"), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MeasurementsCsvTest,
    ::testing::Values(CsvCase{"ByteOrderMark",
                              "\xEF\xBB\xBF"
                              "compartment,days,value\nurine,5,10\n",
                              "read"},
                      CsvCase{"NameNotUtf8", "case,compartment,days,value\nM\xFCller,urine,5,10\n",
                              "FILE: line 2: the case name is not UTF-8 text"},
                      CsvCase{"NotANumber", "compartment,days,value\nurine,5,nan\n",
                              "FILE: line 2: value 'nan' is not a number"},
                      CsvCase{"Infinite", "compartment,days,value\nurine,inf,5\n",
                              "FILE: line 2: days 'inf' is not a number"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AssessmentCasesTest, ANegativeZeroInACsvReadsAsZero) {
    // The header and one data row make a single case with one measurement.
    const auto cases = ReadMeasurementsCsv(Write("compartment,days,value\nurine,-0,5\n", "m.csv"));
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_FALSE(std::signbit(cases.front().Measurements.front().Days));
}

} // namespace
} // namespace kam
