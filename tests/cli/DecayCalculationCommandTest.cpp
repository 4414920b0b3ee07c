#include "../core/decay/DecayReferenceValues.h"
#include "BuiltInDecayData.h"
#include "KamdataRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    const auto inventory = out.find("\"inventory\":[{\"name\":\"Mo-99\",\"activity_bq\":3000,");
    EXPECT_NE(inventory, std::string::npos) << out;
    EXPECT_NE(out.find("{\"name\":\"Cs-137\",\"activity_bq\":1000,", inventory), std::string::npos)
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
        {{"Cs-137=-1", "--time", "1d"}, 2, "negative amount '-1' of Cs-137"},
        {{"Cs-137=abc", "--time", "1d"}, 2, "bad amount 'abc' of Cs-137"},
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

// The JSON value of `key` in the object of member `name`: its list of numbers (null as NaN).
std::vector<double> MemberValues(const std::string& json, const std::string& name,
                                 const std::string& key) {
    const auto member = json.find("{\"name\":\"" + name + "\",\"half_life_s\"");
    const auto at = json.find("\"" + key + "\":[", member);
    if (member == std::string::npos || at == std::string::npos)
        return {};
    std::vector<double> values;
    std::istringstream list(
        json.substr(at + key.size() + 4, json.find(']', at) - at - key.size() - 4));
    for (std::string value; std::getline(list, value, ',');)
        values.push_back(value == "null" ? NAN : std::stod(value));
    return values;
}

// Expected values from tests/core/decay/inventory_references.py (exact decimal arithmetic).
TEST(DecayCalculationCommandTest, AmountsAsMassAtomsAndActivityUnits) {
    const KamdataResult result = Decay({"Cs-137=1g,U-238=1e20atoms,Am-241=2.5uCi,Co-60=0.5mol",
                                        "--time", "0s", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const struct {
        const char* Name;
        double ActivityBq;
        double Atoms;
    } cases[] = {{"Cs-137", 3.20267508232352811e+12, 4.39870627591310282e+21},
                 {"U-238", 4.91596015759085223e+2, 1e20},
                 {"Am-241", 2.5 * 3.7e4, 1.82182543049012416e+15},
                 {"Co-60", 1.25465603655160073e+15, 3.01107038e+23}};
    for (const auto& c : cases) {
        const auto activity = MemberValues(result.Out, c.Name, "activity_bq");
        const auto atoms = MemberValues(result.Out, c.Name, "atoms");
        ASSERT_EQ(activity.size(), 1u) << c.Name;
        EXPECT_NEAR(activity[0], c.ActivityBq, 1e-14 * c.ActivityBq) << c.Name;
        ASSERT_EQ(atoms.size(), 1u) << c.Name;
        EXPECT_NEAR(atoms[0], c.Atoms, 1e-14 * c.Atoms) << c.Name;
    }
    // Given as atoms or as an activity, exactly that at time 0.
    EXPECT_EQ(MemberValues(result.Out, "U-238", "atoms")[0], 1e20);
    EXPECT_EQ(MemberValues(result.Out, "Am-241", "activity_bq")[0], 2.5 * 3.7e4);
}

// The mass of 1 MBq of Co-60 now and after ten years; none for a stable product.
TEST(DecayCalculationCommandTest, MassOfEveryMemberOverTime) {
    const KamdataResult json = Decay({"Co-60=1MBq", "--time", "0s,10y", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    const auto mass = MemberValues(json.Out, "Co-60", "mass_g");
    ASSERT_EQ(mass.size(), 2u);
    EXPECT_NEAR(mass[0], 2.38845620847316102e-8, 1e-14 * 2.38845620847316102e-8);
    EXPECT_NEAR(mass[1], 6.41274136593209668e-9, 1e-13 * 6.41274136593209668e-9);
    const auto stable = MemberValues(json.Out, "Ni-60", "mass_g");
    ASSERT_EQ(stable.size(), 2u);
    EXPECT_TRUE(std::isnan(stable[0]) && std::isnan(stable[1]));

    const KamdataResult tsv = Decay({"Co-60=1MBq", "--time", "10y", "--mass"});
    ASSERT_EQ(tsv.ExitCode, 0) << tsv.Err;
    const auto rows = Rows(tsv.Out, '\t');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][3], "mass at 10 y, g");
    EXPECT_EQ(rows[1][3], "6.41274e-09");
    EXPECT_EQ(rows[2][3], "-");
}

// Two dates give the same as --time of the days between them (leap days, times of day); the
// header names the later date.
TEST(DecayCalculationCommandTest, DatesGiveTheTimeBetweenThem) {
    const struct {
        const char* From;
        const char* To;
        const char* Time;
    } cases[] = {{"2024-02-28", "2024-03-01", "2d"},
                 {"2023-02-28", "2023-03-01", "1d"},
                 {"2020-01-01", "2025-01-01", "1827d"},
                 {"1999-12-31T23:59", "2000-01-01T00:01", "2min"},
                 {"2024-02-20", "2024-03-01T12:00", "10.5d"}};
    for (const auto& c : cases) {
        const KamdataResult byDates =
            Decay({"Ra-226=3", "--from", c.From, "--to", c.To, "--format", "csv", "--cumulative"});
        const KamdataResult byTime =
            Decay({"Ra-226=3", "--time", c.Time, "--format", "csv", "--cumulative"});
        ASSERT_EQ(byDates.ExitCode, 0) << byDates.Err;
        auto dated = Rows(byDates.Out, ','), timed = Rows(byTime.Out, ',');
        EXPECT_EQ(dated[0][2], std::string("\"activity at ") + c.To);
        ASSERT_EQ(dated.size(), timed.size());
        for (std::size_t i = 1; i < dated.size(); ++i)
            EXPECT_EQ(dated[i], timed[i]) << c.From << " to " << c.To;
    }
}

// A measured activity back to an earlier date: exp(lambda dt) times it, each radionuclide alone.
TEST(DecayCalculationCommandTest, ToBeforeFromCorrectsBackEachRadionuclideAlone) {
    const KamdataResult result = Decay({"I-131=1000,Co-60=1MBq", "--from", "2024-03-01T12:00",
                                        "--to", "2024-02-20", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Err.find("note: decay corrected back to 2024-02-20: each radionuclide alone, "
                              "its progeny left out"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Out.find("\"times_s\":[-907200]"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("\"note\":\"decay corrected back"), std::string::npos);
    const double iodine = MemberValues(result.Out, "I-131", "activity_bq").at(0);
    EXPECT_NEAR(iodine, 2.47663047086578532e+3, 1e-13 * 2.47663047086578532e+3);
    EXPECT_TRUE(MemberValues(result.Out, "Xe-131m", "activity_bq").empty()) << "no progeny";
    EXPECT_TRUE(MemberValues(result.Out, "Ni-60", "atoms").empty()) << "no progeny";

    const KamdataResult years =
        Decay({"Co-60=1MBq", "--from", "2025-01-01", "--to", "2020-01-01", "--format", "csv"});
    ASSERT_EQ(years.ExitCode, 0) << years.Err;
    const auto rows = Rows(years.Out, ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(std::stod(rows[1][2]), 1.93042993172642716e+6, 1e-13 * 1.93042993172642716e+6);
}

// Gamma10 * A * 3600 / D^2 per member, in the unit chosen, and the total per time.
TEST(DecayCalculationCommandTest, AirKermaRateAtADistance) {
    const KamdataResult json = Decay({"Co-60=1GBq,I-131=1mCi", "--time", "0s,8d,10y",
                                      "--kerma-distance", "2.5", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    const auto cobalt = MemberValues(json.Out, "Co-60", "air_kerma_rate_gy_per_h");
    ASSERT_EQ(cobalt.size(), 3u);
    const double atZero = 3.06468e-4 / 6.25; // 1 m reference over 2.5 m squared
    EXPECT_NEAR(cobalt[0], atZero, 1e-14 * atZero);
    EXPECT_NEAR(cobalt[2], 1.31653242054008497e-5, 1e-13 * 1.31653242054008497e-5);
    const auto iodine = MemberValues(json.Out, "I-131", "air_kerma_rate_gy_per_h");
    const double iodine8d = 1.03603252226724480e-5 * 0.09 / 6.25; // 0.3 m reference
    EXPECT_NEAR(iodine[1], iodine8d, 1e-13 * iodine8d);
    EXPECT_EQ(MemberValues(json.Out, "Ni-60", "air_kerma_rate_gy_per_h"),
              (std::vector<double>{0, 0, 0}));
    const auto total = json.Out.find("\"total_air_kerma_rate_gy_per_h\":[");
    ASSERT_NE(total, std::string::npos);
    EXPECT_NE(json.Out.find("\"kerma_distance_m\":2.5"), std::string::npos);

    // The table in uGy/h by default, with a row of totals.
    const KamdataResult tsv = Decay({"Co-60=1GBq", "--time", "0s", "--kerma-distance", "1"});
    ASSERT_EQ(tsv.ExitCode, 0) << tsv.Err;
    const auto rows = Rows(tsv.Out, '\t');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][3], "air kerma rate at 0 s (1 m), µGy/h");
    EXPECT_EQ(rows[1][3], "306.468");
    EXPECT_EQ(rows[3], (std::vector<std::string>{"total", "", "", "306.468"}));
    const KamdataResult mGy =
        Decay({"Co-60=1GBq", "--time", "0s", "--kerma-distance", "1", "--dose-rate-unit", "mGy/h"});
    EXPECT_EQ(Rows(mGy.Out, '\t')[1][3], "0.306468");
}

TEST(DecayCalculationCommandTest, MistakesOfAmountsDatesAndDistances) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } cases[] = {
        {{"Cs-137=1MG", "--time", "1d"}, "unknown unit 'MG' in amount '1MG' of Cs-137"},
        {{"Cs-137=", "--time", "1d"}, "no amount after '=' in 'Cs-137='"},
        {{"Cs-137", "--from", "2024-01-01"}, "--from and --to go together"},
        {{"Cs-137", "--time", "1d", "--from", "2024-01-01", "--to", "2024-02-01"},
         "--time or --from and --to, not both"},
        {{"Cs-137", "--from", "2023-02-29", "--to", "2024-01-01"}, "no such date '2023-02-29'"},
        {{"Cs-137", "--from", "2024-01-01", "--to", "1.1.2025"}, "bad date '1.1.2025'"},
        {{"Cs-137", "--time", "1d", "--kerma-distance", "0"}, "bad distance '0'"},
        {{"Cs-137", "--time", "1d", "--kerma-distance", "2m"}, "bad distance '2m'"},
        {{"Cs-137", "--time", "1d", "--kerma-distance", "1", "--dose-rate-unit", "Sv/h"},
         "unknown dose-rate unit 'Sv/h'"},
        {{"Co-60=1e290", "--from", "2025-01-01", "--to", "1025-01-01"},
         "gives values too large for a double"},
    };
    for (const auto& c : cases) {
        const KamdataResult result = Decay(c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Message << ": " << result.Err;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty()) << result.Out;
    }
}

} // namespace
} // namespace kam
