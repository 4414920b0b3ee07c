/*
 * Checks the `table spectrum` command of kamdata against decay data built in a temporary folder.
 * SetUp writes the decay source fixtures and converts them in place with the convert command.
 * Every test then runs the command with --decay pointing at that folder and compares the TSV, JSON
 * or CSV output text. Table runs any argument list, Spectrum builds the spectrum call for one
 * radionuclide and format, and EmptyRows builds the padding rows that end the TSV view.
 */
#include "DecayFixtures.h"
#include "DecaySourceFixtures.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kam {
namespace {

using namespace testing_fixtures;

class SpectrumTableCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDecaySources(FTemp.Path());
        // ASSERT stops the test if conversion fails, since every later check reads converted files
        // such as Index.rnx, Spectra.rnx and Beta.rnx.
        ASSERT_EQ(Table({"convert", Dir(), "--advanced"}).ExitCode, 0);
    }

    static KamdataResult Table(const std::vector<std::string>& arguments,
                               const std::filesystem::path& nowhere = "nowhere") {
        // Both folder arguments get `nowhere` by default, so the only directory named to the
        // command is the one given after --decay.
        return RunKamdata(arguments, nowhere, nowhere, {});
    }

    KamdataResult Spectrum(const std::string& name, const std::string& format = "tsv") const {
        return Table({"table", "spectrum", name, "--decay", Dir(), "--format", format});
    }

    std::string Dir() const { return FTemp.Path().string(); }

    TempFolder FTemp;
};

// Ten empty rows' worth of the shown columns from `first` on.
std::string EmptyRows(int first, int last, int emptyFields) {
    // Each row is its number, `emptyFields` tabs and CRLF, for rows first through last inclusive;
    // EmptyRows(4, 10, 4) gives seven rows, from "4" followed by four tabs up to "10" followed by
    // four tabs.
    std::string rows;
    for (int row = first; row <= last; ++row)
        rows +=
            std::to_string(row) + std::string(static_cast<std::size_t>(emptyFields), '\t') + "\r\n";
    return rows;
}

TEST_F(SpectrumTableCommandTest, TsvIsTheShownPairsWithTheirHeaders) {
    const KamdataResult cs = Spectrum("Cs-137");
    ASSERT_EQ(cs.ExitCode, 0) << cs.Err;
    // Each shown pair takes two columns, with its header written once. Rows always run to 10, and
    // a shorter column leaves its cells empty, as the lines' cells do from row 2 on.
    EXPECT_EQ(cs.Out, "№\tBeta- particles\t\tBeta spectrum\t\r\n"
                      "1\t0.1876\t0.177094\t0\t2.5\r\n"
                      "2\t\t\t1E-4\t2.4\r\n"
                      "3\t\t\t0.514\t0\r\n" +
                          EmptyRows(4, 10, 4));
    // A record without lines or distributions shows the row numbers only.
    const KamdataResult none = Spectrum("Cm-248");
    ASSERT_EQ(none.ExitCode, 0) << none.Err;
    EXPECT_EQ(none.Out, "№\r\n" + EmptyRows(1, 10, 0));
}

TEST_F(SpectrumTableCommandTest, JsonListsTheShownPairsAtFullPrecisionAndItsSource) {
    const KamdataResult ba = Spectrum("Ba-137m", "json");
    ASSERT_EQ(ba.ExitCode, 0) << ba.Err;
    EXPECT_TRUE(ba.Out.starts_with(
        "{\"radionuclide\":\"Ba-137m\",\"columns\":[{\"type\":\"IE\",\"header\":\"IC "
        "electrons\",\"energies_mev\":[0.624216],\"yields\":["))
        << ba.Out;
    // Positions where the gamma and Auger columns start, compared below to check their order.
    const auto gamma = ba.Out.find("{\"type\":\"G\",\"header\":\"Gamma rays\",\"energies_mev\":[");
    const auto auger = ba.Out.find("{\"type\":\"auger_ck_spectrum\",\"header\":\"Auger-CK "
                                   "electrons spectrum\",\"energies_mev\":[");
    EXPECT_NE(gamma, std::string::npos) << ba.Out;
    EXPECT_NE(auger, std::string::npos) << ba.Out;
    EXPECT_LT(gamma, auger); // in the order of the view
    // The source names every file the numbers came from, with its size.
    const auto index = FTemp.Path() / "Index.rnx";
    // The file size is read from disk at test time, and only the checksum's 0x prefix is matched,
    // not its digits.
    EXPECT_NE(ba.Out.find("\"}],\"source\":{\"file\":\"" + index.string() +
                          "\",\"records\":6,\"checksum_kind\":\"adler32\",\"files\":[{\"name\":"
                          "\"Index.rnx\",\"file\":\"" +
                          index.string() + "\",\"bytes\":" +
                          std::to_string(std::filesystem::file_size(index)) + ",\"checksum\":\"0x"),
              std::string::npos)
        << ba.Out;
    const auto spectra = FTemp.Path() / "Spectra.rnx";
    EXPECT_NE(ba.Out.find("{\"name\":\"Spectra.rnx\",\"file\":\"" + spectra.string() +
                          "\",\"bytes\":" + std::to_string(std::filesystem::file_size(spectra))),
              std::string::npos)
        << ba.Out;
    // The output ends by closing the last checksum string, the files list, the source object and
    // the outer object, followed by a newline.
    EXPECT_TRUE(ba.Out.ends_with("\"}]}}\n")) << ba.Out;
}

TEST_F(SpectrumTableCommandTest, CsvCarriesTheNeutronBinsAtFullPrecision) {
    const KamdataResult cf = Spectrum("Cf-252", "csv");
    ASSERT_EQ(cf.ExitCode, 0) << cf.Err;
    // The headers are quoted because they contain commas, and numbers are written in shortest
    // form, as in 4.14e-07.
    EXPECT_TRUE(cf.Out.starts_with("№,\"Neutron spectrum: lower bin energy, MeV\","
                                   "\"Neutron spectrum: neutrons, 1/decay\"\n1,4.14e-07,0.001\n"))
        << cf.Out;
    // 53 newlines: one for the header and one for each of the 52 bin rows.
    EXPECT_EQ(std::count(cf.Out.begin(), cf.Out.end(), '\n'), 53);
    EXPECT_TRUE(cf.Out.ends_with("\n52,14,0.052\n")) << cf.Out;
}

TEST_F(SpectrumTableCommandTest, FailuresAreReported) {
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        std::string Err;
    };
    const std::string dir = Dir();
    // Usage mistakes exit with 2 and an unknown radionuclide with 1; each message is matched as a
    // fragment of the error stream.
    const Case cases[] = {
        {{"table", "spectrum", "Cs-137", "--decay", dir, "--format", "xml"},
         2,
         "unknown format 'xml': use tsv (or table), csv or json"},
        {{"table", "spectrum", "U-238", "--decay", dir},
         1,
         "kamdata: U-238 is not in the decay data index\n"},
        {{"table", "spectrum", "--decay", dir}, 2, "table spectrum RN"},
        {{"table", "spectra", "Cs-137"}, 2, "radionuclides, fractions or spectrum"},
    };
    for (const Case& c : cases) {
        const KamdataResult result = Table(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Err;
        EXPECT_NE(result.Err.find(c.Err), std::string::npos) << result.Err;
    }
    // Without the beta file the lines still show; the failure is named and counts.
    std::filesystem::remove(FTemp.Path() / "Beta.rnx");
    // With Beta.rnx removed after SetUp, only the beta spectrum is unavailable.
    const KamdataResult cs = Spectrum("Cs-137");
    EXPECT_EQ(cs.ExitCode, 1);
    EXPECT_EQ(cs.Err, "Error: Beta-spectra file not found!\n");
    // The output keeps the lines' columns but loses the beta spectrum's pair, and exit code 1
    // marks the failure.
    EXPECT_TRUE(cs.Out.starts_with("№\tBeta- particles\t\r\n1\t0.1876\t0.177094\r\n")) << cs.Out;
}

} // namespace
} // namespace kam
