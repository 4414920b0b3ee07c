/*
 * Runs the kamdata command line in process against a temporary folder of decay sources, to test
 * the convert, nuclide and spectrum commands. SetUp writes the fixture sources; most tests convert
 * them to .rnx files first and then query the result, checking exit code, stdout and stderr
 * exactly or by substring. Kamdata passes a folder named "nowhere" as the place to look for a
 * decay index when no --decay folder is given, as the last test's message shows, and it can attach
 * built-in decay data to the command context. Exit code 2 marks a usage error and 1 a failure to
 * read or convert.
 */
#include "CommandLine.h"
#include "DecayFixtures.h"
#include "DecaySourceFixtures.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "nuclides/DecayConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <sys/stat.h>

namespace kam {
namespace {

using namespace testing_fixtures;

// Reads in binary mode, so converted files from sources with different line ends are compared byte
// for byte.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DecayCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteDecaySources(FTemp.Path()); }

    using Result = KamdataResult;

    // A null builtIn leaves the context without built-in decay data, so a lookup without --decay
    // must fall back to the "nowhere" folder.
    Result Kamdata(const std::vector<std::string>& arguments,
                   const TBuiltInDecayData* builtIn = nullptr) {
        return RunKamdata(
            arguments, FTemp.Path() / "IRData", FTemp.Path() / "nowhere",
            [builtIn](CommandContext& context) { context.BuiltInDecayData = builtIn; });
    }

    std::string Dir() const { return FTemp.Path().string(); }

    TempFolder FTemp;
};

TEST_F(DecayCommandsTest, ConvertReportsEveryStep) {
    // With --advanced all five targets are converted in this order, and each reports its own
    // status line.
    const Result result = Kamdata({"convert", Dir(), "--advanced"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "Index.rnx: success\nSpectra.rnx: success\nBeta.rnx: success\n"
                          "AugerCK.rnx: success\nNeutrons.rnx: success\n");
    // An unknown name in the line source only warns and skips its lines; the exit code stays 0.
    EXPECT_EQ(result.Err, "kamdata: warning: velt-07.rad, line 6: 'Xx-1' names no radionuclide "
                          "of the index; its lines were skipped.\n");
    EXPECT_TRUE(std::filesystem::exists(FTemp.Path() / "Neutrons.rnx"));
}

TEST_F(DecayCommandsTest, ConvertStopsAfterAFailureUnlessToldToKeepGoing) {
    // This line source makes the Spectra step fail on Ba-137m, while the index step still
    // succeeds.
    WriteLines(FTemp.Path() / "velt-07.rad", RadSource(3));
    const Result stopped = Kamdata({"convert", Dir(), "--advanced"});
    EXPECT_EQ(stopped.ExitCode, 1);
    EXPECT_EQ(stopped.Out, "Index.rnx: success\nSpectra.rnx: failure\nBeta.rnx: not converted\n"
                           "AugerCK.rnx: not converted\nNeutrons.rnx: not converted\n");
    EXPECT_EQ(stopped.Err, "Error: Error - Ba-137m\nWarning: Error during converting of file "
                           "'velt-07.rad'. Continue ? No\nkamdata: Nothing was replaced: the "
                           "decay data files in " +
                               Dir() + " are as they were.\n");
    // The index step succeeded, yet no Index.rnx exists: a stopped conversion replaces none of the
    // folder's files.
    EXPECT_FALSE(std::filesystem::exists(FTemp.Path() / "Index.rnx"));
    // --keep-going runs the later steps after the failure, but the exit code still reports it.
    const Result kept = Kamdata({"convert", Dir(), "--advanced", "--keep-going", "--no-backup"});
    EXPECT_EQ(kept.ExitCode, 1);
    EXPECT_NE(kept.Out.find("Beta.rnx: success"), std::string::npos);
}

TEST_F(DecayCommandsTest, ConvertNamesTheMissingSourcesBeforeAskingToGoOn) {
    std::filesystem::remove(FTemp.Path() / "velt-07.ndx");
    std::filesystem::remove(FTemp.Path() / "velt-07.bet");
    // Both missing sources are named, in step order, before the prompt asks whether to go on.
    const Result result = Kamdata({"convert", Dir(), "--kinds", "index,spectra,beta"});
    EXPECT_EQ(result.ExitCode, 1);
    const std::string ndx = "kamdata: can not read " + (FTemp.Path() / "velt-07.ndx").string() +
                            ": No such file or directory\n";
    const std::string bet = "kamdata: can not read " + (FTemp.Path() / "velt-07.bet").string() +
                            ": No such file or directory\n";
    EXPECT_TRUE(result.Err.starts_with(ndx + bet)) << result.Err;
    EXPECT_NE(result.Err.find("Continue ?"), std::string::npos) << result.Err;
}

TEST_F(DecayCommandsTest, ConvertNamesASourceThatIsNoRegularFileAsSuch) {
    std::filesystem::remove(FTemp.Path() / "velt-07.ndx");
    // A FIFO and a directory take the place of two sources, so the two different messages can be
    // told apart: "not a regular file" for the FIFO and the system's error text for the directory.
    ASSERT_EQ(::mkfifo((FTemp.Path() / "velt-07.ndx").c_str(), 0600), 0);
    std::filesystem::remove(FTemp.Path() / "velt-07.rad");
    std::filesystem::create_directory(FTemp.Path() / "velt-07.rad");
    const Result result = Kamdata({"convert", Dir(), "--kinds", "index,spectra"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(
        result.Err.starts_with("kamdata: can not read " + (FTemp.Path() / "velt-07.ndx").string() +
                               ": not a regular file\nkamdata: can not read " +
                               (FTemp.Path() / "velt-07.rad").string() + ": Is a directory\n"))
        << result.Err;
}

// Sources whose lines end in a carriage return alone convert to the same files as with CR LF.
TEST_F(DecayCommandsTest, ConvertReadsEveryUsualLineEnd) {
    std::map<std::string, std::vector<std::string>> targets;
    // The folder name comes from the length and first character of the line end: "\r\n" gives
    // ends2cr, "\r" gives ends1cr and "\n" gives ends1lf.
    for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
        const auto folder = FTemp.Path() / ("ends" + std::to_string(std::strlen(lineEnd)) +
                                            (lineEnd[0] == '\n' ? "lf" : "cr"));
        std::filesystem::create_directory(folder);
        WriteDecaySources(folder, lineEnd);
        const Result result = Kamdata({"convert", folder.string(), "--advanced"});
        ASSERT_EQ(result.ExitCode, 0) << lineEnd[0] << result.Err;
        for (const char* target : ConverterTargets)
            targets[target].push_back(ReadText(folder / target));
    }
    for (const auto& [target, contents] : targets) {
        // A non-empty first file keeps three empty outputs from passing as equal.
        EXPECT_GT(contents[0].size(), 0u) << target;
        EXPECT_EQ(contents[1], contents[0]) << target;
        EXPECT_EQ(contents[2], contents[0]) << target;
    }
}

TEST_F(DecayCommandsTest, AnIndexThatEndsInsideARecordIsReadAsFarAsItGoesAndSaysSo) {
    ASSERT_EQ(Kamdata({"convert", Dir(), "--kinds", "index"}).ExitCode, 0);
    const auto index = FTemp.Path() / "Index.rnx";
    const auto size = std::filesystem::file_size(index);
    // Cutting 10 bytes leaves the last record incomplete; Cs-137 is among the complete records, so
    // the lookup still succeeds and only warns on stderr.
    std::filesystem::resize_file(index, size - 10);
    const Result result = Kamdata({"nuclide", "Cs-137", "--decay", Dir()});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err,
              "kamdata: " + index.string() + " ends inside a record; 5 records read before it\n");
}

TEST_F(DecayCommandsTest, ConvertSaysWhichStepsHadNothingToConvert) {
    const Result result = Kamdata({"convert", Dir(), "--kinds", "index,auger,neutrons"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // Steps with nothing to convert print "skipped" rather than "success" and don't change the
    // exit code.
    EXPECT_EQ(result.Out, "Index.rnx: success\nAugerCK.rnx: skipped\nNeutrons.rnx: skipped\n");
}

TEST_F(DecayCommandsTest, SpectrumOfARadionuclideWithoutLinesPastTheEndOfTheFile) {
    // Tc-99 is not in the line source, so it keeps the position its index line gives.
    auto lines = IndexSource();
    auto tc = Entry("Tc-99", 2.111e5, "y", "B-", {{"Ru-99", 0, 1}});
    tc.RadLine = 500;
    lines.back() = FormatNdxLine(tc);
    WriteLines(FTemp.Path() / "velt-07.ndx", lines);
    ASSERT_EQ(Kamdata({"convert", Dir(), "--advanced"}).ExitCode, 0);
    TRNXindex index;
    index.LoadRNXIndex(Dir(), false);
    // The converter keeps the index position as given and records zero lines for the nuclide.
    ASSERT_EQ(index.FindRNX("Tc-99")->SLinePos, 500);
    ASSERT_EQ(index.FindRNX("Tc-99")->NLines, 0);
    const Result result = Kamdata({"spectrum", "Tc-99", "--decay", Dir()});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // A nuclide with no lines gives the CSV header alone.
    EXPECT_EQ(result.Out, "kind,type,code,energy_mev,energy_to_mev,value,particles_per_decay\n");
}

TEST_F(DecayCommandsTest, ConvertTicksOnlyTheListedNames) {
    WriteLines(FTemp.Path() / "only.txt", {"Cs-137"});
    // --only limits which names get their lines converted; the other names stay in the index.
    const Result result = Kamdata({"convert", Dir(), "--kinds", "index,spectra", "--only",
                                   (FTemp.Path() / "only.txt").string()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    TRNXindex index;
    index.LoadRNXIndex(Dir(), false);
    EXPECT_EQ(index.FindRNX("Cs-137")->NLines, 1);
    // Ba-137m has lines in the sources but gets none, because only Cs-137 is listed.
    EXPECT_EQ(index.FindRNX("Ba-137m")->NLines, 0);
}

TEST_F(DecayCommandsTest, NuclideJsonKeepsTheKeys) {
    ASSERT_EQ(Kamdata({"convert", Dir(), "--advanced"}).ExitCode, 0);
    // The name is matched without regard to case; the JSON gives it as Cs-137.
    // decay_constant_per_day is ln 2 / (30.1671 x 365.25 d) = 0.693147 / 11018.53 = 6.290739e-05.
    const Result result = Kamdata({"nuclide", "cs-137", "--decay", Dir(), "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out,
              "{\"name\":\"Cs-137\",\"half_life\":30.1671,\"time_unit\":\"y\","
              "\"half_life_text\":\"30.167\",\"decay_constant_per_day\":6.290739e-05,"
              "\"modes\":[\"B-\"],\"daughters\":[{\"name\":\"Ba-137m\",\"yield\":0.94399,"
              "\"index\":0}],\"stable\":[{\"name\":\"Ba-137\",\"yield\":0.056005}],"
              "\"sf_fraction\":null,\"ancestors\":{\"direct\":[],\"main\":[],\"other\":[]},"
              "\"e_alpha\":0,\"e_electron\":0.1876,\"e_photon\":0,\"atomic_mass\":100,"
              "\"air_kerma_rate_constant\":0,\"air_kerma_coefficient\":0,\"lines\":1,"
              "\"beta_values\":3,\"auger_lines\":0,\"neutron_values\":0,\"index\":1,"
              "\"source\":{\"file\":\"" +
                  (std::filesystem::path(Dir()) / "Index.rnx").lexically_normal().string() +
                  "\",\"records\":6}}\n");
    // Ba-137m lists Cs-137 both as a direct ancestor and as a main one.
    const Result ba = Kamdata({"nuclide", "Ba-137m", "--decay", Dir(), "--format", "json"});
    EXPECT_NE(
        ba.Out.find("\"ancestors\":{\"direct\":[\"Cs-137\"],\"main\":[\"Cs-137\"],\"other\":[]}"),
        std::string::npos)
        << ba.Out;
    const Result cf = Kamdata({"nuclide", "Cf-252", "--decay", Dir(), "--format", "json"});
    // Cf-252 has two decay modes, and the spontaneous-fission share is given as a fraction.
    EXPECT_NE(cf.Out.find("\"modes\":[\"A\",\"SF\"]"), std::string::npos) << cf.Out;
    EXPECT_NE(cf.Out.find("\"sf_fraction\":0.03092"), std::string::npos) << cf.Out;
}

TEST_F(DecayCommandsTest, NuclideTableIsReadable) {
    ASSERT_EQ(Kamdata({"convert", Dir(), "--advanced"}).ExitCode, 0);
    const Result result = Kamdata({"nuclide", "Tc-99m", "--decay", Dir()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The table format writes one "label: value" line per property.
    EXPECT_NE(result.Out.find("half-life: 6.007 h\n"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("decay modes: B-, IT\n"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("daughter: Tc-99 0.99996\n"), std::string::npos) << result.Out;
}

TEST_F(DecayCommandsTest, SpectrumListsEveryKind) {
    ASSERT_EQ(Kamdata({"convert", Dir(), "--advanced"}).ExitCode, 0);
    const Result cs = Kamdata({"spectrum", "Cs-137", "--decay", Dir()});
    ASSERT_EQ(cs.ExitCode, 0) << cs.Err;
    // The line row's value is energy x particles per decay: 0.1876 MeV x 0.944 = 0.1770944. The
    // beta rows leave type, code and particles empty.
    EXPECT_EQ(cs.Out, "kind,type,code,energy_mev,energy_to_mev,value,particles_per_decay\n"
                      "line,5,B-,0.1876,,0.1770944,0.9440000000000002\n"
                      "beta,,,0,,2.5,\n"
                      "beta,,,1e-04,,2.4,\n"
                      "beta_end_point,,,0.514,,0,\n");
    const Result cf = Kamdata({"spectrum", "Cf-252", "--decay", Dir(), "--format", "json"});
    ASSERT_EQ(cf.ExitCode, 0) << cf.Err;
    EXPECT_NE(cf.Out.find("\"neutrons\":[{\"from_mev\":4.14e-07,\"to_mev\":1e-06,"
                          "\"value\":0.001}"),
              std::string::npos)
        << cf.Out;
    // Lines name their energy per decay "value", as the CSV column does.
    const Result json = Kamdata({"spectrum", "Cs-137", "--decay", Dir(), "--format", "json"});
    EXPECT_NE(json.Out.find("\"energy_mev\":0.1876,\"value\":0.1770944,"), std::string::npos)
        << json.Out;
}

TEST_F(DecayCommandsTest, NuclideUsesTheBuiltInCopyWithoutAFolder) {
    const auto bytes = IndexBytes({MakeNode("H-3", 12.32f, TQSTimeUnit::tuYear,
                                            {TRNXAllRadType::rtx_BetaMinus}, {}, {{"He-3", 1}})});
    // The index bytes hold one node, and the other four parts of the built-in data are empty.
    const TBuiltInDecayData builtIn{bytes, {}, {}, {}, {}};
    const Result result = Kamdata({"nuclide", "H-3", "--format", "json"}, &builtIn);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(result.Out.starts_with("{\"name\":\"H-3\",\"half_life\":12.32,"));
    // Built-in data name no file; the source object says "built-in" and counts one record.
    EXPECT_TRUE(result.Out.ends_with(",\"source\":{\"built-in\":true,\"records\":1}}\n"))
        << result.Out;
}

TEST_F(DecayCommandsTest, ErrorsOfTheDecayCommands) {
    ASSERT_EQ(Kamdata({"convert", Dir(), "--advanced"}).ExitCode, 0);
    const Result missing = Kamdata({"nuclide", "U-238", "--decay", Dir()});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err, "kamdata: U-238 is not in the decay data index\n");
    const Result noIndex = Kamdata({"nuclide", "Cs-137"});
    EXPECT_EQ(noIndex.ExitCode, 1);
    EXPECT_EQ(noIndex.Err, "Error: Can't read radionuclide database\n"
                           "kamdata: no decay data index found in " +
                               (FTemp.Path() / "nowhere" / "Index.rnx").string() +
                               " or built into the program\n");
    // "gamma" is no conversion kind, so the command stops with a usage error.
    EXPECT_EQ(Kamdata({"convert", Dir(), "--kinds", "index,gamma"}).ExitCode, 2);
    EXPECT_EQ(Kamdata({"convert"}).ExitCode, 2);
    // A folder that does not exist is a failure (1), not a usage error (2).
    EXPECT_EQ(Kamdata({"convert", (FTemp.Path() / "none").string()}).ExitCode, 1);
    // "Cs137" lacks the hyphen, so it is rejected as a name before any data are read.
    EXPECT_EQ(Kamdata({"spectrum", "Cs137", "--decay", Dir()}).ExitCode, 2);
}

} // namespace
} // namespace kam
