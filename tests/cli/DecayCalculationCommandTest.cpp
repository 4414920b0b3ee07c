#include "../core/decay/DecayReferenceValues.h"
#include "BuiltInDecayData.h"
#include "KamdataRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace kam {
namespace {

using namespace testing_fixtures;

// The decay command over the built-in demonstration decay data.
KamdataResult Decay(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "decay");
    return RunKamdata(arguments, "nowhere", "nowhere", [](CommandContext& context) {
        context.BuiltInDecayData = &BuiltInDecayData();
    });
}

std::vector<std::vector<std::string>> Rows(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        if (line.ends_with('\r'))
            line.pop_back();
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, separator);)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

const decay_references::Reference& ReferenceOf(const char* root, const char* time,
                                               const char* member) {
    for (const auto& r : decay_references::DemoChains)
        if (std::string(r.Root) == root && std::string(r.Time) == time &&
            std::string(r.Member) == member)
            return r;
    throw std::logic_error("no reference");
}

TEST(DecayCalculationCommandTest, TsvHasOneRowPerMemberAndOneColumnPerTime) {
    const KamdataResult result = Decay({"Cs-137", "--time", "1h,1d,30d", "--cumulative"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Lines end in CR LF, as every tab-separated table of the tool and the viewer's copies.
    EXPECT_EQ(std::count(result.Out.begin(), result.Out.end(), '\n'), 4);
    EXPECT_EQ(std::count(result.Out.begin(), result.Out.end(), '\r'), 4);
    EXPECT_TRUE(result.Out.ends_with("\r\n"));
    const auto rows = Rows(result.Out, '\t');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"radionuclide", "half-life", "activity at 1 h, Bq",
                                        "activity at 1 d, Bq", "activity at 30 d, Bq",
                                        "decays by 1 h", "decays by 1 d", "decays by 30 d"}));
    EXPECT_EQ(rows[1][0], "Cs-137");
    EXPECT_EQ(rows[1][1], "30.167 y");
    EXPECT_EQ(rows[2][0], "Ba-137m");
    EXPECT_EQ(rows[3][0], "Ba-137");
    EXPECT_EQ(rows[3][1], "stable");
    const char* times[] = {"1 h", "1 d", "30 d"};
    for (int t = 0; t < 3; ++t) {
        const auto& r = ReferenceOf("Cs-137", times[t], "Ba-137m");
        // Six significant digits in the table.
        EXPECT_NEAR(std::stod(rows[2][2 + t]), r.ActivityBq, 5e-6 * r.ActivityBq);
        EXPECT_NEAR(std::stod(rows[2][5 + t]), r.Decays, 5e-6 * r.Decays);
    }
}

TEST(DecayCalculationCommandTest, CsvCarriesFullPrecisionInTheActivityUnit) {
    const KamdataResult result =
        Decay({"U-238=2", "--time", "1e6y", "--activity-unit", "kBq", "--format", "csv"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto rows = Rows(result.Out, ',');
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[0][2], "\"activity at 1e6 y");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& r = ReferenceOf("U-238", "1e6 y", rows[i][0].c_str());
        const double expected = 2 * r.ActivityBq; // 2 kBq at time 0, shown in kBq
        EXPECT_NEAR(std::stod(rows[i][2]), expected, 1e-9 * expected + 1e-300) << rows[i][0];
    }
}

// A time's number is written one way however it was typed: its shortest form, the exponent as
// people write it. The viewer's page writes its times so too.
TEST(DecayCalculationCommandTest, TimesAreWrittenInTheirShortestForm) {
    const struct {
        const char* Given;
        const char* Written;
    } cases[] = {{"1e12y", "1e12 y"},       {"1000000000000y", "1e12 y"},
                 {"30.0d", "30 d"},         {"0.5h", "0.5 h"},
                 {"0.000015s", "1.5e-5 s"}, {"250000y", "250000 y"},
                 {"1E6min", "1e6 min"},     {"0s", "0 s"}};
    for (const auto& c : cases) {
        const KamdataResult result = Decay({"Cs-137", "--time", c.Given});
        ASSERT_EQ(result.ExitCode, 0) << c.Given << ": " << result.Err;
        EXPECT_EQ(Rows(result.Out, '\t')[0][2], std::string("activity at ") + c.Written + ", Bq");
    }
}

// Each ratio is the activity over the inventory's initial activity, whatever the unit.
TEST(DecayCalculationCommandTest, RatiosAreToTheInitialActivity) {
    const KamdataResult result =
        Decay({"Ra-226=3", "--time", "0s,30d", "--activity-unit", "kBq", "--ratio"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto rows = Rows(result.Out, '\t');
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0][4], "ratio to initial activity at 0 s");
    EXPECT_EQ(rows[0][5], "ratio to initial activity at 30 d");
    EXPECT_EQ(rows[1][4], "1");
    EXPECT_EQ(rows[2][4], "0");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& r = ReferenceOf("Ra-226", "30 d", rows[i][0].c_str());
        EXPECT_NEAR(std::stod(rows[i][5]), r.ActivityBq, 5e-6 * r.ActivityBq) << rows[i][0];
    }
}

TEST(DecayCalculationCommandTest, JsonHasTheInventoryTimesInSecondsAndEveryMember) {
    const KamdataResult result = Decay(
        {"Mo-99=3,Cs-137", "--time", "1.5h,1e4y", "--activity-unit", "kBq", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    EXPECT_EQ(out.find("{\"source\":{\"built-in\":true"), 0u) << out;
    EXPECT_NE(out.find("\"inventory\":[{\"name\":\"Mo-99\",\"activity_bq\":3000},"
                       "{\"name\":\"Cs-137\",\"activity_bq\":1000}]"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"times_s\":[5400,3.15576e+11]"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"name\":\"Ru-99\",\"half_life_s\":null,\"activity_bq\":[0,0],"),
              std::string::npos)
        << out;
    const auto mo = out.find("{\"name\":\"Mo-99\",\"half_life_s\":");
    const auto tc = out.find("{\"name\":\"Tc-99m\",");
    const auto ru = out.find("{\"name\":\"Ru-99\",");
    EXPECT_TRUE(mo < tc && tc < ru) << out;
    for (const char* key : {"\"atoms\":[", "\"cumulative_decays\":["})
        EXPECT_NE(out.find(key, tc), std::string::npos) << key;
}

TEST(DecayCalculationCommandTest, MistakesAreReported) {
    const struct {
        std::vector<std::string> Arguments;
        int ExitCode;
        const char* Message;
    } cases[] = {
        {{"Fe-60", "--time", "1d"}, 1, "Fe-60 is not in the decay data index"},
        {{"Cs-137", "--time", "5"}, 2, "time '5' has no unit"},
        {{"Cs-137", "--time", "1d,5w"}, 2, "unknown time unit 'w' in '5w'"},
        {{"Cs-137", "--time", "d"}, 2, "bad time 'd'"},
        {{"Cs-137", "--time", "-1d"}, 2, "negative time '-1d'"},
        {{"Cs-137=-1", "--time", "1d"}, 2, "negative activity '-1' of Cs-137"},
        {{"Cs-137=abc", "--time", "1d"}, 2, "bad activity 'abc' of Cs-137"},
        {{"Cs-137"}, 2, "decay needs --time"},
        {{"Cs-137", "--time", "1d", "--format", "xml"}, 2, "unknown format 'xml'"},
        {{"Cs-137", "--time", "1d", "--activity-unit", "kg"}, 2, "unknown activity unit 'kg'"},
    };
    for (const auto& c : cases) {
        const KamdataResult result = Decay(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
}

// Inputs whose result a double cannot hold, or that give nothing to compute, are usage
// errors naming them: never a crash, an inf or a table without times.
TEST(DecayCalculationCommandTest, InputsThatCannotBeComputedAreUsageErrors) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } cases[] = {
        {{"", "--time", "1d"}, "no radionuclide"},
        {{",", "--time", "1d"}, "is not a radionuclide name"},
        {{"Cs-137", "--time", ""}, "no time"},
        {{"U-238=1e300", "--time", "1e9y"}, "U-238=1e300 is too large"},
        {{"Cs-137", "--time", "1e302y"}, "time '1e302y' is too large"},
        {{"Cs-137=1e300", "--time", "1d", "--activity-unit", "ECi"}, "Cs-137=1e300 is too large"},
    };
    for (const auto& c : cases) {
        const KamdataResult result = Decay(c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Message << ": " << result.Err;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Err.find("negative or not a number"), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty()) << result.Out;
    }
}

// One radionuclide however it is spelled: its activities add up.
TEST(DecayCalculationCommandTest, ActivitiesOfOneRadionuclideAddUpWhateverItsSpelling) {
    const KamdataResult summed = Decay({"Cs-137=3", "--time", "1d", "--format", "csv"});
    for (const char* inventory : {"Cs-137=1,cs-137=2", "CS-137=1,Cs-137=2", "cs-137=1,cs-137=2"}) {
        const KamdataResult result = Decay({inventory, "--time", "1d", "--format", "csv"});
        EXPECT_EQ(result.ExitCode, 0) << inventory << ": " << result.Err;
        EXPECT_EQ(result.Out, summed.Out) << inventory;
    }
}

// At time 0 every member holds exactly what was given, to the last digit.
TEST(DecayCalculationCommandTest, AtTimeZeroEveryMemberHoldsExactlyWhatWasGiven) {
    const KamdataResult result = Decay({"Ra-226=1,Cs-137=0.7", "--time", "0s", "--format", "csv"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto rows = Rows(result.Out, ',');
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "Ra-226");
    EXPECT_EQ(rows[1][2], "1");
    EXPECT_EQ(rows[2][0], "Cs-137");
    EXPECT_EQ(rows[2][2], "0.69999999999999996"); // the double nearest 0.7, to 17 digits
    for (std::size_t i = 3; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][2], "0") << rows[i][0];
}

} // namespace
} // namespace kam
