/*
 * Runs the "table fractions" command with the built-in decay data and checks its TSV layout, the
 * unrounded JSON numbers of modes 1 and 2, the "?" markers shown when an index lists a nuclide
 * without spectrum lines, and its error messages and exit codes. Each test makes its own runs
 * through the Fractions helper. The Lines and Values helpers turn the captured output into rows
 * and numbers for the checks.
 */
#include "BuiltInDecayData.h"
#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace kam {
namespace {

using namespace testing_fixtures;

// Prepends the command words so each test passes only its own arguments. The setup lambda points
// the context at the built-in decay data, so every run reads it unless --decay names a folder.
KamdataResult Fractions(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"table", "fractions"});
    return RunKamdata(arguments, "nowhere", "nowhere", [](CommandContext& context) {
        context.BuiltInDecayData = &BuiltInDecayData();
    });
}

// Splits on '\n' only, so each CRLF row keeps its trailing '\r', which is why the expected rows
// below end in "\r"; empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The "value" numbers of the JSON output, in order.
std::vector<double> Values(const std::string& json) {
    std::vector<double> values;
    // Static, so the pattern is compiled once for all calls. It matches only numbers, so a
    // "value":null entry is skipped, and the counts of 14 below hold only when no cell is unknown.
    static const std::regex number("\"value\":(-?[0-9.eE+-]+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), number);
         it != std::sregex_iterator(); ++it)
        values.push_back(std::stod((*it)[1]));
    return values;
}

// Seven lines: the title, then a header row and a value row for each of the three grids; rows 3
// and 5 are the second and third headers, told apart by their first cell.
TEST(FractionsTableCommandTest, TsvIsTheModeAndThreeGridsAsTheViewerCopiesThem) {
    const KamdataResult result = Fractions({"Cs-137"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Contribution to total equilibrium dose constant\r");
    EXPECT_EQ(lines[1], "α\tβ, ic, Auger\tPhotons\tFission fragments & neutrons\r");
    EXPECT_EQ(lines[3].substr(0, lines[3].find('\t')), "β+");
    EXPECT_EQ(lines[5].substr(0, lines[5].find('\t')), "γ");
    // Cs-137 emits no alpha particles; its beta share is positive, shown with 2 digits.
    EXPECT_EQ(lines[2].substr(0, 2), "0\t");
    // The two middle cells have one to five characters of digits, point, E and minus, the rounded
    // form of a two-digit number.
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("0\t[0-9.E-]{1,5}\t[0-9.E-]{1,5}\t0\r")))
        << lines[2];
}

TEST(FractionsTableCommandTest, JsonCarriesTheUnroundedNumbersOfEveryMode) {
    // Mode 1: the group contributions add up to one.
    const std::vector<double> shares = Values(Fractions({"Co-60", "--format", "json"}).Out);
    // Fourteen values are 4 group shares, then 5 cells in each of the two other grids (the unknown
    // rows below show 4 and 5 cells).
    ASSERT_EQ(shares.size(), 14u);
    EXPECT_NEAR(shares[0] + shares[1] + shares[2] + shares[3], 1.0, 1e-6);
    // Mode 2: the beta- energy per decay is the sum over the nuclide's beta- lines.
    TRNXindex index;
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex("", true);
    TRNXSpectrum lines;
    ASSERT_TRUE(index.ReadSpectrum(*index.FindRNX("Co-60"), lines));
    double betaMinus = 0;
    // Records of RType 5 are summed as the beta- lines; their Yield values add up to the expected
    // energy.
    for (const TRNXSpectrumRec& line : lines)
        if (line.RType == 5)
            betaMinus += line.Yield;
    const KamdataResult result = Fractions({"Co-60", "--mode", "2", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Out.find("\"title\":\"Equilibrium dose constants, MeV\""), std::string::npos);
    const std::vector<double> energies = Values(result.Out);
    ASSERT_EQ(energies.size(), 14u);
    EXPECT_GT(betaMinus, 0);
    // Index 5 is the second cell of the second grid, next to the β+ column that heads it; the
    // tolerance is relative, 1e-6 of the sum.
    EXPECT_NEAR(energies[5], betaMinus, 1e-6 * betaMinus);
    // The JSON ends with a source object saying the data is built in and how many records the
    // index holds.
    EXPECT_TRUE(result.Out.ends_with(",\"source\":{\"built-in\":true,\"records\":" +
                                     std::to_string(index.RecordCount()) + "}}\n"))
        << result.Out;
}

TEST(FractionsTableCommandTest, WithoutSpectrumFilesEveryValueIsUnknown) {
    // Writes an index with one Cs-137 node (half-life 30.1671 years, beta- radiation, no spectrum
    // lines) into a temporary folder that --decay then names.
    TempFolder folder;
    const auto bytes = IndexBytes(
        {MakeNode("Cs-137", 30.1671f, TQSTimeUnit::tuYear, {TRNXAllRadType::rtx_BetaMinus}, {})});
    std::ofstream(folder.Path() / IndexFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const KamdataResult tsv = Fractions({"Cs-137", "--decay", folder.Path().string()});
    ASSERT_EQ(tsv.ExitCode, 0) << tsv.Err;
    // The first grid's value row has four unknown cells and the third grid's five.
    EXPECT_EQ(Lines(tsv.Out)[2], "?\t?\t?\t?\r");
    EXPECT_EQ(Lines(tsv.Out)[6], "?\t?\t?\t?\t?\r");
    const KamdataResult json =
        Fractions({"Cs-137", "--decay", folder.Path().string(), "--format", "json"});
    // In JSON an unknown cell keeps "?" as its text and null as its value.
    EXPECT_NE(json.Out.find("{\"header\":\"α\",\"text\":\"?\",\"value\":null}"), std::string::npos)
        << json.Out;
}

TEST(FractionsTableCommandTest, MistakesAreReported) {
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        const char* Message;
    };
    // Exit code 2 marks a usage error (bad mode, bad format, or no radionuclide, where the usage
    // line is printed); 1 marks a nuclide missing from the index.
    const Case cases[] = {
        {{"Cs-137", "--mode", "4"}, 2, "unknown mode '4'"},
        {{"Cs-137", "--format", "csv"}, 2, "unknown format 'csv'"},
        {{}, 2, "table fractions RN"},
        {{"Fe-60"}, 1, "Fe-60 is not in the decay data index"},
    };
    // Each message only has to appear somewhere in stderr.
    for (const Case& c : cases) {
        const KamdataResult result = Fractions(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    }
}

} // namespace
} // namespace kam
