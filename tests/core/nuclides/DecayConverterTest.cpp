#include "DecayConverterFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;
using namespace decaysource;

TEST_F(DecayConverterTest, ConvertsEverythingInAdvancedMode) {
    const TConverterResult result = Convert();
    for (int s = 0; s < ConverterStepCount; ++s)
        EXPECT_EQ(result.Steps[s], TStepResult::Succeeded) << s;
    EXPECT_TRUE(result.IndexRewritten);
    EXPECT_TRUE(FSink.Messages.empty());
    EXPECT_GT(FProgressCalls, 0);

    TRNXindex loaded;
    loaded.LoadRNXIndex(FTemp.Path().string(), false);
    ASSERT_EQ(loaded.RecordCount(), 6);
    const TRNXnode& ba = *loaded.FindRNX("Ba-137m");
    const TRNXnode& cs = *loaded.FindRNX("Cs-137");
    const TRNXnode& tc = *loaded.FindRNX("Tc-99m");
    EXPECT_EQ(ba.SLinePos, 0);
    EXPECT_EQ(ba.NLines, 2);
    EXPECT_EQ(cs.SLinePos, 2);
    EXPECT_EQ(cs.NLines, 1);
    EXPECT_EQ(tc.SLinePos, 3); // Xx-1 was only counted
    EXPECT_EQ(cs.BetaLines, 3);
    EXPECT_EQ(ba.AugerLines, 2);
    EXPECT_EQ(loaded.FindRNX("Cf-252")->NeutronLines, 52);

    TRNXSpectrum lines;
    ASSERT_TRUE(loaded.ReadSpectrum(ba, lines));
    EXPECT_EQ(lines[1].RType, 6);
    EXPECT_FLOAT_EQ(lines[0].E, 0.661657f);
    EXPECT_FLOAT_EQ(lines[0].Yield, static_cast<float>(0.8510 * 0.661657));
    TRNXBetaSpectrum beta;
    ASSERT_TRUE(loaded.ReadBetaSpectrum(cs, beta));
    EXPECT_EQ(beta, (TRNXBetaSpectrum{2.5f, 2.4f, 0.514f}));
    TRNXAugerSpectrum auger;
    ASSERT_TRUE(loaded.ReadAugerSpectrum(ba, auger));
    EXPECT_FLOAT_EQ(auger[0].E, 0.0263f);
    EXPECT_FLOAT_EQ(auger[0].Yield, static_cast<float>(0.07 * 0.0263));
    TRNXNeutronSpectrum neutrons;
    ASSERT_TRUE(loaded.ReadNeutronSpectrum(*loaded.FindRNX("Cf-252"), neutrons));
    EXPECT_EQ(neutrons.size(), 52u);
}

TEST_F(DecayConverterTest, ASourceHeaderThatNamesNoRecordIsAWarningWithItsLine) {
    const TConverterResult result = Convert();
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(result.Warnings[1],
              std::vector<std::string>{"velt-07.rad, line 6: 'Xx-1' names no radionuclide of the "
                                       "index; its lines were skipped."});
    EXPECT_TRUE(result.Warnings[2].empty());
}

TEST_F(DecayConverterTest, AByteOrderMarkBeforeASourceIsSkipped) {
    auto rad = RadSource();
    rad[0] = "\xEF\xBB\xBF" + rad[0]; // as some editors save a text file
    WriteLines(Path("velt-07.rad"), rad);
    const TConverterResult result = Convert();
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(result.Warnings[1].size(), 1u); // Xx-1 only
    EXPECT_EQ(FIndex.FindRNX("Ba-137m")->NLines, 2);
}

TEST_F(DecayConverterTest, IndexLinesBecomeRecords) {
    FSettings.Enabled = {true, false, false, false, false};
    ASSERT_EQ(Convert().Steps[0], TStepResult::Succeeded);
    ASSERT_EQ(FIndex.RecordCount(), 6); // reloaded after the conversion
    const TRNXnode& cs = *FIndex.FindRNX("Cs-137");
    EXPECT_EQ(cs.TimeUnit, TQSTimeUnit::tuYear);
    EXPECT_EQ(cs.DaughtersCount, 1);
    EXPECT_EQ(cs.DaughterArray[0].RNXname, "Ba-137m");
    EXPECT_EQ(cs.DaughterArray[0].DaughterPos, 0);
    EXPECT_EQ(cs.StableCount, 1);
    EXPECT_FLOAT_EQ(cs.DaughterArray[1].Yield, 0.056005f);
    EXPECT_DOUBLE_EQ(cs.E_electron, 0.1876);
    const TRNXnode& cf = *FIndex.FindRNX("Cf-252");
    EXPECT_EQ(cf.DaughtersCount, 1);
    EXPECT_EQ(cf.StableCount, 0);
    EXPECT_FLOAT_EQ(cf.FissionFraction(), 0.03092f);
    EXPECT_FLOAT_EQ(FIndex.FindRNX("Cm-248")->FissionFraction(), 0.0839f);
    EXPECT_EQ(FIndex.FindRNX("Ba-137m")->TimeUnit, TQSTimeUnit::tuMin);
    EXPECT_EQ(FIndex.FindRNX("Tc-99m")->AncestorsCount, 0);
    EXPECT_EQ(FIndex.FindRNX("Tc-99")->AncestorsIndex[0],
              FIndex.FindRNXindex(TRNXElement::_Tc, "99m"));
    EXPECT_EQ(FMaxima.front(), 0); // no index before the first conversion
}

TEST_F(DecayConverterTest, MillisecondsAndMicrosecondsAreTwoLetterUnits) {
    auto lines = IndexSource();
    lines.push_back(FormatNdxLine(Entry("Po-212", 0.299, "us", "A")));
    lines.push_back(FormatNdxLine(Entry("Po-216", 145, "ms", "A")));
    WriteLines(Path("velt-07.ndx"), lines);
    FSettings.Enabled = {true, false, false, false, false};
    Convert();
    EXPECT_EQ(FIndex.FindRNX("Po-212")->TimeUnit, TQSTimeUnit::tuMkSec);
    EXPECT_EQ(FIndex.FindRNX("Po-216")->TimeUnit, TQSTimeUnit::tuMSec);
}

TEST_F(DecayConverterTest, DaughterNumbersBeyondTheSourceAreLogged) {
    auto lines = IndexSource();
    lines.push_back(FormatNdxLine(
        Entry("Bi-212", 60.55, "m", "B- A", {{"Po-212", 99, 0.64}, {"Tl-208", 0, 0.36}})));
    WriteLines(Path("velt-07.ndx"), lines);
    WriteLines(Path("Error.txt"), {"old line"});
    FSettings.Enabled = {true, false, false, false, false};
    ASSERT_EQ(Convert().Steps[0], TStepResult::Succeeded);
    std::ifstream log(Path("Error.txt"));
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "Bi-212");
    const TRNXnode& bi = *FIndex.FindRNX("Bi-212");
    EXPECT_EQ(bi.DaughtersCount, 0);
    EXPECT_EQ(bi.StableCount, 2); // both names follow the (absent) daughters
}

struct IndexFailureCase {
    std::string Line;
    const char* Message;
};

class IndexFailureTest : public DecayConverterTest,
                         public ::testing::WithParamInterface<IndexFailureCase> {};

TEST_P(IndexFailureTest, StopsTheIndexStepWithAMessage) {
    auto lines = IndexSource();
    lines.push_back(GetParam().Line);
    WriteLines(Path("velt-07.ndx"), lines);
    FSettings.Enabled = {true, false, false, false, false};
    EXPECT_EQ(Convert().Steps[0], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Caption, "Error");
    EXPECT_EQ(FSink.Messages[0].Text, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IndexFailureTest,
    ::testing::Values(
        IndexFailureCase{FormatNdxLine(Entry("Xx-99", 1, "y", "A")), "Invalid element name"},
        IndexFailureCase{FormatNdxLine(Entry("Po-210", 138, "w", "A")), "Unrecognised HL units"},
        IndexFailureCase{"Po-210    x.y  d A", "Invalid integer or float value"},
        IndexFailureCase{"Po-210  138.4  d A", "Invalid integer or float value"}));

TEST_F(DecayConverterTest, AnIndexSourceWithoutDataLinesIsReported) {
    WriteLines(Path("velt-07.ndx"), {"header only"});
    FSettings.Enabled = {true, false, false, false, false};
    EXPECT_EQ(Convert().Steps[0], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "File not found or empty");
}

TEST_F(DecayConverterTest, AMissingSourceFailsQuietlyAndAsksBeforeTheNextStep) {
    std::filesystem::remove(Path("velt-07.ndx"));
    FSink.Answer = MessageAnswer::No;
    const TConverterResult result = Convert();
    EXPECT_EQ(result.Steps[0], TStepResult::Failed);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Steps[1], TStepResult::NotRun);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Caption, "Warning");
    EXPECT_EQ(FSink.Messages[0].Text, "Error during converting of file 'velt-07.ndx'.\nContinue ?");
    EXPECT_EQ(FSink.Messages[0].Buttons, MessageButtons::YesNo);
}

TEST_F(DecayConverterTest, AShortRunStopsAtTheNextHeader) {
    WriteLines(Path("velt-07.rad"), RadSource(3));
    FSettings.Enabled = {true, true, false, false, false};
    EXPECT_EQ(Convert().Steps[1], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Error - Ba-137m");
}

TEST_F(DecayConverterTest, AShortLastRunIsCaughtAtTheEnd) {
    auto rad = RadSource();
    rad.pop_back();
    WriteLines(Path("velt-07.rad"), rad);
    FSettings.Enabled = {true, true, false, false, false};
    EXPECT_EQ(Convert().Steps[1], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Error - Tc-99m");
}

TEST_F(DecayConverterTest, ACodeThatDoesNotMatchItsTypeNumberIsRefused) {
    WriteLines(Path("velt-07.rad"), RadSource(2, "G "));
    FSettings.Enabled = {true, true, false, false, false};
    EXPECT_EQ(Convert().Steps[1], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Get spectrum error: wrong RType - Ba-137m");
}

TEST_F(DecayConverterTest, ABadNumberInASpectrumNamesTheRadionuclide) {
    auto rad = RadSource();
    rad[4] = " 5        abc      0.1876 B-"; // the Cs-137 line
    WriteLines(Path("velt-07.rad"), rad);
    FSettings.Enabled = {true, true, false, false, false};
    EXPECT_EQ(Convert().Steps[1], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Invalid integer or float value - Cs-137");
}

TEST_F(DecayConverterTest, UntickedRadionuclidesGetNoLines) {
    FSettings.Ticked = {"Cs-137"};
    Convert();
    TRNXindex loaded;
    loaded.LoadRNXIndex(FTemp.Path().string(), false);
    EXPECT_EQ(loaded.FindRNX("Ba-137m")->NLines, 0);
    EXPECT_EQ(loaded.FindRNX("Ba-137m")->SLinePos, 0);
    EXPECT_EQ(loaded.FindRNX("Cs-137")->SLinePos, 0);
    EXPECT_EQ(loaded.FindRNX("Cs-137")->NLines, 1);
    EXPECT_EQ(std::filesystem::file_size(Path("Spectra.rnx")), TRNXSpectrumRec::ByteSize);
    EXPECT_FALSE(std::filesystem::exists(Path("AugerCK.rnx"))); // empty, so deleted
}

TEST_F(DecayConverterTest, NothingTickedLeavesNoSpectrumFiles) {
    FSettings.Ticked.clear();
    Convert();
    TRNXindex loaded;
    loaded.LoadRNXIndex(FTemp.Path().string(), false);
    for (int i = 0; i < loaded.RecordCount(); ++i) {
        EXPECT_EQ(loaded.Record(i).NLines, 0);
        EXPECT_EQ(loaded.Record(i).BetaLines, 0);
    }
    for (const char* target : {"Spectra.rnx", "Beta.rnx", "AugerCK.rnx", "Neutrons.rnx"})
        EXPECT_FALSE(std::filesystem::exists(Path(target))) << target;
}

TEST_F(DecayConverterTest, ExistingTargetsAreKeptAsBackups) {
    WriteBytes(Path("Index.rnx"), {1, 2, 3});
    WriteBytes(Path("Index.bak"), {9});
    FSettings.Enabled = {true, false, false, false, false};
    Convert();
    EXPECT_EQ(std::filesystem::file_size(Path("Index.bak")), 3u);
    FSettings.Backup = false;
    Convert();
    EXPECT_EQ(std::filesystem::file_size(Path("Index.bak")), 3u);
}

TEST_F(DecayConverterTest, SimpleModeConvertsEveryLine) {
    WriteLines(Path("velt-07.rad"),
               {"Cs-137 header", " 5   94.4000  0.187600", " 3   10.0000  0.511000"});
    WriteLines(Path("velt-07.bet"), {"Cs-137 header", "  2.5", " 1 . 5"});
    FSettings.Advanced = false;
    const TConverterResult result = Convert();
    EXPECT_EQ(result.Steps[1], TStepResult::Succeeded);
    EXPECT_EQ(result.Steps[2], TStepResult::Succeeded);
    EXPECT_EQ(result.Steps[3], TStepResult::Skipped);       // nothing to convert outside the list
    EXPECT_EQ(result.Images[3], std::optional<bool>(true)); // its image repeats the step before
    EXPECT_FALSE(result.IndexRewritten);
    EXPECT_EQ(std::filesystem::file_size(Path("Spectra.rnx")), 3 * TRNXSpectrumRec::ByteSize);
    EXPECT_EQ(std::filesystem::file_size(Path("Beta.rnx")), 12u);
    std::ifstream in(Path("Spectra.rnx"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ByteSpanReader reader(bytes);
    reader.Read(std::array<std::uint8_t, 9>{}.data(), 9); // the header's zero record
    EXPECT_EQ(reader.ReadByte(), 5);
    EXPECT_FLOAT_EQ(reader.ReadSingle(), 0.1876f);
    EXPECT_FLOAT_EQ(reader.ReadSingle(), static_cast<float>(94.4 * 0.1876 / 100));
}

TEST_F(DecayConverterTest, ATargetThatCannotBeWrittenFailsItsStepWithTheFileNamed) {
    // A folder in place of the target cannot be written, whoever runs the conversion.
    FSettings.Backup = false;
    FSettings.Enabled = {true, true, true, false, false};
    Convert();
    FSink.Messages.clear();
    const std::string expected =
        "Can not write file '" + Path("Spectra.rnx").string() + "': Is a directory";
    for (const bool advanced : {false, true}) {
        if (!advanced)
            WriteLines(Path("velt-07.rad"), {"Cs-137 header", " 5   94.4000  0.187600"});
        else
            WriteLines(Path("velt-07.rad"), RadSource());
        std::filesystem::remove(Path("Spectra.rnx"));
        std::filesystem::create_directory(Path("Spectra.rnx"));
        FSettings.Advanced = advanced;
        FSettings.Enabled = {false, true, false, false, false};
        FSink.Messages.clear();
        EXPECT_EQ(Convert().Steps[1], TStepResult::Failed) << advanced;
        ASSERT_EQ(FSink.Messages.size(), 1u) << advanced;
        EXPECT_EQ(FSink.Messages[0].Text, expected) << advanced;
        std::filesystem::remove(Path("Spectra.rnx"));
    }
    std::filesystem::remove(Path("Index.rnx"));
    std::filesystem::create_directory(Path("Index.rnx"));
    FSettings.Enabled = {true, false, false, false, false};
    FSink.Messages.clear();
    EXPECT_EQ(Convert().Steps[0], TStepResult::Failed);
    ASSERT_FALSE(FSink.Messages.empty());
    EXPECT_EQ(FSink.Messages[0].Text,
              "Can not write file '" + Path("Index.rnx").string() + "': Is a directory");
}

TEST_F(DecayConverterTest, ASourceThatFailsToReadFailsItsStepWithTheFileNamed) {
    // Reading this kernel file fails at once with an input/output error.
    const std::filesystem::path failing = "/proc/self/mem";
    std::error_code error;
    if (!std::filesystem::is_regular_file(failing, error))
        GTEST_SKIP() << "no " << failing;
    FSettings.Backup = false;
    FSettings.Enabled = {true, false, false, false, false};
    ASSERT_EQ(Convert().Steps[0], TStepResult::Succeeded);
    struct Case {
        TConverterStep Step;
        const char* Source;
        bool Advanced;
    };
    for (const Case c : {Case{TConverterStep::Index, "velt-07.ndx", true},
                         Case{TConverterStep::Spectra, "velt-07.rad", false},
                         Case{TConverterStep::Spectra, "velt-07.rad", true},
                         Case{TConverterStep::Beta, "velt-07.bet", true}}) {
        std::filesystem::remove(Path(c.Source));
        std::filesystem::create_symlink(failing, Path(c.Source));
        FSettings.Advanced = c.Advanced;
        FSettings.Enabled = {};
        FSettings.Enabled[static_cast<int>(c.Step)] = true;
        FSink.Messages.clear();
        EXPECT_EQ(Convert().Steps[static_cast<int>(c.Step)], TStepResult::Failed) << c.Source;
        ASSERT_FALSE(FSink.Messages.empty()) << c.Source;
        EXPECT_EQ(FSink.Messages[0].Text,
                  "Can not read file '" + Path(c.Source).string() + "': Input/output error")
            << c.Source;
        std::filesystem::remove(Path(c.Source));
    }
}

TEST_F(DecayConverterTest, SimpleModeRefusesTypeNumbersAboveNine) {
    WriteLines(Path("velt-07.rad"), {"Cs-137 header", "11   94.4000  0.187600"});
    FSettings.Advanced = false;
    FSettings.Enabled = {false, true, false, false, false};
    EXPECT_EQ(Convert().Steps[1], TStepResult::Failed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Get spectrum error: wrong RType");
}

TEST_F(DecayConverterTest, AFailedStepLeavesTheIndexAsItWasBeforeIt) {
    FSettings.Enabled = {true, false, false, false, false};
    Convert();
    std::vector<std::pair<std::int32_t, int>> before;
    for (int i = 0; i < FIndex.RecordCount(); ++i)
        before.emplace_back(FIndex.Record(i).SLinePos, FIndex.Record(i).NLines);

    auto rad = RadSource();
    rad.erase(rad.begin() + 4); // the only data line of Cs-137
    WriteLines(Path("velt-07.rad"), rad);
    FSink.Answer = MessageAnswer::Yes;
    FSettings.Enabled = {false, true, true, false, false};
    const TConverterResult result = Convert();
    ASSERT_EQ(result.Steps[1], TStepResult::Failed);
    ASSERT_EQ(result.Steps[2], TStepResult::Succeeded);

    TRNXindex loaded;
    loaded.LoadRNXIndex(FTemp.Path().string(), false);
    ASSERT_EQ(loaded.RecordCount(), static_cast<int>(before.size()));
    for (int i = 0; i < loaded.RecordCount(); ++i) {
        EXPECT_EQ(loaded.Record(i).SLinePos, before[i].first) << loaded.Record(i).RNXname.str();
        EXPECT_EQ(loaded.Record(i).NLines, before[i].second) << loaded.Record(i).RNXname.str();
        EXPECT_EQ(FIndex.Record(i).NLines, before[i].second) << FIndex.Record(i).RNXname.str();
    }
    // The beta step succeeded, but a conversion with a failed step replaces nothing.
    EXPECT_FALSE(result.Committed);
    EXPECT_EQ(loaded.FindRNX("Cs-137")->BetaLines, 0);
    EXPECT_FALSE(std::filesystem::exists(Path("Beta.rnx")));
}

struct BackupFailureCase {
    TConverterStep Step;
    const char* Target;
    const char* Backup;
};

class BackupFailureTest : public DecayConverterTest,
                          public ::testing::WithParamInterface<BackupFailureCase> {};

TEST_P(BackupFailureTest, ATargetThatCannotBeBackedUpIsNotOverwritten) {
    const BackupFailureCase& c = GetParam();
    if (c.Step != TConverterStep::Index) {
        FSettings.Enabled = {true, false, false, false, false};
        Convert();
    }
    WriteBytes(Path(c.Target), {1, 2, 3});
    std::filesystem::create_directory(Path(c.Backup));
    WriteBytes(Path(c.Backup) / "keep", {7}); // a folder that cannot simply be deleted
    FSink.Messages.clear();
    FSettings.Enabled = {};
    FSettings.Enabled[static_cast<int>(c.Step)] = true;
    const TConverterResult result = Convert();
    EXPECT_EQ(result.Steps[static_cast<int>(c.Step)], TStepResult::Succeeded);
    EXPECT_FALSE(result.Committed); // the backup is made at the commit, which it stops
    EXPECT_EQ(std::filesystem::file_size(Path(c.Target)), 3u);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Caption, "Error");
    EXPECT_NE(FSink.Messages[0].Text.find(c.Target), std::string::npos) << FSink.Messages[0].Text;

    // Without a backup asked for, the target is simply replaced.
    FSink.Messages.clear();
    FSettings.Backup = false;
    EXPECT_TRUE(Convert().Committed);
    EXPECT_NE(std::filesystem::file_size(Path(c.Target)), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BackupFailureTest,
    ::testing::Values(BackupFailureCase{TConverterStep::Index, "Index.rnx", "Index.bak"},
                      BackupFailureCase{TConverterStep::Beta, "Beta.rnx", "Beta.bak"}));

TEST_F(DecayConverterTest, StepsWithNothingToConvertAreSkipped) {
    WriteLines(Path("velt-07.bet"), {"Cs-137 header", "1.2.3"});
    FSettings.Advanced = false;
    FSettings.Enabled = {false, false, true, true, true};
    FSink.Answer = MessageAnswer::Yes;
    const TConverterResult result = Convert();
    EXPECT_EQ(result.Steps[2], TStepResult::Failed);
    EXPECT_EQ(result.Steps[3], TStepResult::Skipped);
    EXPECT_EQ(result.Steps[4], TStepResult::Skipped);
    EXPECT_EQ(result.Images[3], std::optional<bool>(false));
    EXPECT_EQ(result.Images[4], std::optional<bool>(false));
    std::vector<std::string> questions;
    for (const auto& message : FSink.Messages) {
        if (message.Caption == "Warning")
            questions.push_back(message.Text);
    }
    // One question about the failed step, naming its source, not the skipped one's.
    EXPECT_EQ(questions, std::vector<std::string>{
                             "Error during converting of file 'velt-07.bet'.\nContinue ?"});
}

} // namespace
} // namespace kam
