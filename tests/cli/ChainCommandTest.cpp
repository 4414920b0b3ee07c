#include "BuiltInDecayData.h"
#include "KamdataRunner.h"
#include "nuclides/RNXindex.h"

#include <gtest/gtest.h>

#include <string>

namespace kam {
namespace {

using namespace testing_fixtures;

// The chain command over the built-in demonstration decay data.
KamdataResult Chain(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "chain");
    return RunKamdata(arguments, "nowhere", "nowhere", [](CommandContext& context) {
        context.BuiltInDecayData = &BuiltInDecayData();
    });
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string Box(const char* name, const char* kind, int level, int column, int row,
                const char* halfLife) {
    return std::string("{\"name\":\"") + name + "\",\"kind\":\"" + kind +
           "\",\"level\":" + std::to_string(level) + ",\"column\":" + std::to_string(column) +
           ",\"row\":" + std::to_string(row) + ",\"half_life_text\":\"" + halfLife + "\"}";
}

std::string Arrow(const char* from, const char* to, const char* label, const char* fraction,
                  const char* text, bool duplicate = false) {
    return std::string("{\"from\":\"") + from + "\",\"to\":\"" + to + "\",\"label\":\"" + label +
           "\",\"fraction_text\":\"" + fraction + "\",\"text\":\"" + text +
           "\",\"duplicate\":" + (duplicate ? "true" : "false") + "}";
}

// The JSON's last member: where the decay data came from.
std::string BuiltInSource() {
    TRNXindex index;
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex("", true);
    return ",\"source\":{\"built-in\":true,\"records\":" + std::to_string(index.RecordCount()) +
           "}";
}

TEST(ChainCommandTest, CaesiumWithAndWithoutStableBoxes) {
    const KamdataResult plain = Chain({"Cs-137", "--format", "json"});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
    EXPECT_EQ(plain.Out, "{\"root\":\"Cs-137\",\"view\":\"daughters\",\"boxes\":[" +
                             Box("Cs-137", "root", 1, 0, 0, "30.167 y") + "," +
                             Box("Ba-137m", "daughter", 2, 0, 1, "2.552 m") + "],\"arrows\":[" +
                             Arrow("Cs-137", "Ba-137m", "b-", "0.944", "β-, 0.944") + "]" +
                             BuiltInSource() + "}\n");

    const KamdataResult stable = Chain({"Cs-137", "--stable", "--format", "json"});
    ASSERT_EQ(stable.ExitCode, 0) << stable.Err;
    EXPECT_EQ(stable.Out, "{\"root\":\"Cs-137\",\"view\":\"daughters\",\"boxes\":[" +
                              Box("Cs-137", "root", 1, 0, 0, "30.167 y") + "," +
                              Box("Ba-137", "stable", 2, 1, 1, "") + "," +
                              Box("Ba-137", "stable", 3, 0, 2, "") + "," +
                              Box("Ba-137m", "daughter", 2, 0, 1, "2.552 m") + "],\"arrows\":[" +
                              Arrow("Cs-137", "Ba-137m", "b-", "0.944", "β-, 0.944") + "," +
                              Arrow("Cs-137", "Ba-137", "b-", "", "β-") + "," +
                              Arrow("Ba-137m", "Ba-137", "IT", "", "IT") + "]" + BuiltInSource() +
                              "}\n");
}

TEST(ChainCommandTest, ProtactiniumBranchesSideBySide) {
    const KamdataResult result = Chain({"Pa-227", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    EXPECT_NE(out.find(Box("Ac-223", "daughter", 2, 0, 1, "2.1 m")), std::string::npos) << out;
    EXPECT_NE(out.find(Box("Th-227", "daughter", 2, 1, 1, "18.697 d")), std::string::npos) << out;
    EXPECT_NE(out.find(Arrow("Pa-227", "Ac-223", "a", "0.85", "α, 0.85")), std::string::npos)
        << out;
    EXPECT_NE(out.find(Arrow("Pa-227", "Th-227", "b+", "0.15", "β+, 0.15")), std::string::npos)
        << out;
}

TEST(ChainCommandTest, CaliforniumFissionEndsAtAnEmptyPlace) {
    const KamdataResult result = Chain({"Cf-252", "--sf", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    EXPECT_NE(out.find(Arrow("Cf-252", "Cm-248", "a", "0.9691", "α, 0.9691")), std::string::npos)
        << out;
    EXPECT_NE(out.find(Arrow("Cf-252", "", "SF", "0.03092", "SF, 0.03092")), std::string::npos)
        << out;
    EXPECT_NE(out.find(Box("", "fission", 2, 1, 1, "")), std::string::npos) << out;
    const KamdataResult without = Chain({"Cf-252", "--format", "json"});
    EXPECT_EQ(Count(without.Out, "\"SF\""), 0) << without.Out;
}

TEST(ChainCommandTest, UraniumSeriesDrawsEachNuclideOnce) {
    const KamdataResult result = Chain({"U-238", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string& out = result.Out;
    // Reached along two branches each: one box, two arrows, one of them marked.
    for (const char* name : {"U-234", "Bi-214", "Po-214", "Pb-210", "Tl-206"}) {
        EXPECT_EQ(Count(out, std::string("{\"name\":\"") + name + "\""), 1) << name;
        EXPECT_EQ(Count(out, std::string("\"to\":\"") + name + "\""), 2) << name;
    }
    EXPECT_NE(out.find(Arrow("Pa-234", "U-234", "b-", "", "β-", true)), std::string::npos) << out;
    EXPECT_NE(out.find(Arrow("Pa-234m", "Pa-234", "IT", "1.6e-3", "IT, 1.6e-3")), std::string::npos)
        << out;
}

TEST(ChainCommandTest, AllViewPutsBothRootsAtOnePlace) {
    const KamdataResult result = Chain({"Ra-226", "--view", "all", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Pu-242, U-238, Th-234, Pa-234m / Pa-234, U-234 and Th-230 stand above Ra-226.
    const std::string root = Box("Ra-226", "root", 1, 0, 6, "1 600 y");
    EXPECT_EQ(Count(result.Out, root), 2) << result.Out;
    EXPECT_NE(result.Out.find(Box("Rn-222", "daughter", 2, 0, 7, "3.823 d")), std::string::npos)
        << result.Out;
}

TEST(ChainCommandTest, AncestorsOfLeadStartAtTheTop) {
    const KamdataResult result = Chain({"Pb-210", "--view", "ancestors"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out.rfind("root: Pb-210, view: ancestors\n\nkind\tlevel\tcolumn\trow\tname\t"
                               "half-life\n",
                               0),
              0u)
        << result.Out;
    EXPECT_NE(result.Out.find("root\t1\t0\t12\tPb-210\t22.2 y\n"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("ancestor\t13\t0\t0\tPu-242\t3.75e5 y\n"), std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("Tl-210\tPb-210\tβ-\n"), std::string::npos) << result.Out;
    EXPECT_EQ(Count(result.Out, "root\t"), 1);
}

TEST(ChainCommandTest, MistakesAreReported) {
    const struct {
        std::vector<std::string> Arguments;
        int ExitCode;
        const char* Message;
    } cases[] = {
        {{"Cs-137", "--view", "up"}, 2, "unknown view 'up'"},
        {{"Cs-137", "--format", "csv"}, 2, "unknown format 'csv'"},
        {{}, 2, "chain RN"},
        {{"Xx-1"}, 2, ""},
        {{"Fe-60"}, 1, "Fe-60 is not in the decay data index"},
    };
    for (const auto& c : cases) {
        const KamdataResult result = Chain(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
}

} // namespace
} // namespace kam
