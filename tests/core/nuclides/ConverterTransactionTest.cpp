#include "DecayConverterFixture.h"

#include "common/FolderLock.h"
#include "nuclides/ConverterTransaction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace kam {
namespace {

using namespace testing_fixtures;
using namespace decaysource;

// Every regular file of a folder (not of its sub-folders) with its bytes.
using Snapshot = std::map<std::string, std::vector<char>>;

Snapshot TakeSnapshot(const std::filesystem::path& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::vector<std::string> Names(const Snapshot& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    return names;
}

// A folder whose decay data files were converted twice, so that each has its backup.
class ConverterTransactionTest : public DecayConverterTest {
protected:
    void SetUp() override {
        DecayConverterTest::SetUp();
        ASSERT_TRUE(Convert().Committed);
        ASSERT_TRUE(Convert().Committed);
        FSink.Answer = MessageAnswer::Yes; // a failure lets the other steps show their results
    }
    void TearDown() override { ConverterTransaction::ContinueCommit = nullptr; }

    // Sources that give other files than the folder holds.
    void ChangeSources() {
        auto rad = RadSource();
        rad[2] = FormatRadLine(6, 0.0880, 0.624216, "IE");
        WriteLines(Path("velt-07.rad"), rad);
        FSettings.Ticked.erase("Tc-99m");
    }
};

TEST_F(ConverterTransactionTest, TheFolderHoldsEveryTargetAndItsBackupAndNothingStaged) {
    EXPECT_EQ(
        Names(TakeSnapshot(FTemp.Path())),
        (std::vector<std::string>{".kamdata.lock", "AugerCK.bak", "AugerCK.rnx", "Beta.bak",
                                  "Beta.rnx", "Index.bak", "Index.rnx", "Neutrons.bak",
                                  "Neutrons.rnx", "Spectra.bak", "Spectra.rnx", "velt-07.ack",
                                  "velt-07.bet", "velt-07.ndx", "velt-07.nsf", "velt-07.rad"}));
}

enum class Fault {
    TruncatedSource,
    MissingSource,
    SimpleModeOnAdvancedSources,
    StagedFileRefused,
    ConversionRunning
};

class ConverterFailureTest : public ConverterTransactionTest,
                             public ::testing::WithParamInterface<Fault> {
protected:
    void Break(Fault fault) {
        switch (fault) {
        case Fault::TruncatedSource: {
            auto rad = RadSource();
            rad.pop_back();
            WriteLines(Path("velt-07.rad"), rad);
            break;
        }
        case Fault::MissingSource:
            std::filesystem::remove(Path("velt-07.bet"));
            break;
        case Fault::SimpleModeOnAdvancedSources:
            FSettings.Advanced = false;
            break;
        case Fault::StagedFileRefused:
            // The beta step cannot write its file, after the index and spectra were written.
            std::filesystem::create_directory(Path("Beta.rnx.new"));
            WriteBytes(Path("Beta.rnx.new") / "keep", {1});
            break;
        case Fault::ConversionRunning:
            ASSERT_TRUE(FRunning.TryLock(FTemp.Path()));
            break;
        }
    }

    FolderLock FRunning;
};

TEST_P(ConverterFailureTest, LeavesEveryFileOfTheFolderAsItWas) {
    ChangeSources();
    Break(GetParam());
    const Snapshot before = TakeSnapshot(FTemp.Path());
    for (int run = 0; run < 2; ++run) { // a second run must not touch the backups either
        const TConverterResult result = Convert();
        EXPECT_FALSE(result.Committed) << run;
        EXPECT_FALSE(FSink.Messages.empty()) << run;
    }
    EXPECT_TRUE(TakeSnapshot(FTemp.Path()) == before);
    EXPECT_EQ(Names(TakeSnapshot(FTemp.Path())), Names(before));
    EXPECT_EQ(FIndex.FindRNX("Tc-99m")->NLines, 1); // the program's index is not reloaded
}

INSTANTIATE_TEST_SUITE_P(Faults, ConverterFailureTest,
                         ::testing::Values(Fault::TruncatedSource, Fault::MissingSource,
                                           Fault::SimpleModeOnAdvancedSources,
                                           Fault::StagedFileRefused, Fault::ConversionRunning));

TEST_F(ConverterTransactionTest, ARunningConversionRefusesASecondOneAtOnce) {
    FolderLock running;
    ASSERT_TRUE(running.TryLock(FTemp.Path()));
    FSink.Messages.clear();
    const TConverterResult result = Convert();
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Steps[0], TStepResult::NotRun);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Another conversion is running in " + FTemp.Path().string());
    running.Unlock();
    EXPECT_TRUE(Convert().Committed);
}

TEST_F(ConverterTransactionTest, AFolderThatTakesNoLockSaysWhyNotThatAnotherRuns) {
    // A lock file that cannot be opened for writing: a folder in its place.
    std::filesystem::remove(Path(FolderLock::FileName));
    std::filesystem::create_directory(Path(FolderLock::FileName));
    FSink.Messages.clear();
    EXPECT_TRUE(Convert().Stopped);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text,
              "Can not write to folder '" + FTemp.Path().string() + "': Is a directory");
}

TEST_F(ConverterTransactionTest, AGoodConversionReplacesEveryFileAndKeepsTheOldOnesAsBackups) {
    const Snapshot old = TakeSnapshot(FTemp.Path());
    ChangeSources();
    const TConverterResult result = Convert();
    ASSERT_TRUE(result.Committed);
    const Snapshot now = TakeSnapshot(FTemp.Path());
    for (const char* target : ConverterTargets) {
        const std::string backup = std::filesystem::path(target).replace_extension(".bak").string();
        EXPECT_TRUE(now.at(backup) == old.at(target)) << backup;
    }
    EXPECT_FALSE(now.at("Spectra.rnx") == old.at("Spectra.rnx"));
    EXPECT_FALSE(now.at("Index.rnx") == old.at("Index.rnx"));
    EXPECT_EQ(FIndex.FindRNX("Tc-99m")->NLines, 0); // reloaded after the commit
    EXPECT_EQ(Names(now), Names(old));              // no journal or staged file is left
}

class KilledCommitTest : public ConverterTransactionTest,
                         public ::testing::WithParamInterface<int> {};

TEST_P(KilledCommitTest, IsCompletedByTheNextReaderOfTheFolder) {
    // What a complete commit gives, in a copy of the folder.
    const auto reference = FTemp.Path() / "reference";
    std::filesystem::create_directory(reference);
    for (const auto& [name, bytes] : TakeSnapshot(FTemp.Path()))
        std::filesystem::copy_file(FTemp.Path() / name, reference / name);
    ChangeSources();
    std::filesystem::copy_file(Path("velt-07.rad"), reference / "velt-07.rad",
                               std::filesystem::copy_options::overwrite_existing);
    TConverterSettings settings = FSettings;
    settings.RNXDir = reference;
    settings.ErrorLog = reference / "Error.txt";
    TRNXindex referenceIndex;
    ASSERT_TRUE(TDecayConverter(referenceIndex).Run(settings).Committed);
    const Snapshot expected = TakeSnapshot(reference);

    const int stopAfter = GetParam();
    ConverterTransaction::ContinueCommit = [stopAfter](int done) { return done < stopAfter; };
    EXPECT_FALSE(Convert().Committed);
    ConverterTransaction::ContinueCommit = nullptr;
    ASSERT_TRUE(std::filesystem::exists(Path(ConverterTransaction::JournalName)));
    EXPECT_FALSE(TakeSnapshot(FTemp.Path()) == expected);

    TRNXindex reader;
    reader.LoadRNXIndex(FTemp.Path().string(), false);
    EXPECT_TRUE(TakeSnapshot(FTemp.Path()) == expected);
    EXPECT_EQ(Names(TakeSnapshot(FTemp.Path())), Names(expected));
    EXPECT_EQ(reader.FindRNX("Tc-99m")->NLines, 0);
}

// Ten steps: five backups, then five renames.
INSTANTIATE_TEST_SUITE_P(StopPoints, KilledCommitTest, ::testing::Values(1, 5, 6, 9));

TEST_F(ConverterTransactionTest, AKilledCommitIsCompletedByTheNextConversion) {
    ChangeSources();
    ConverterTransaction::ContinueCommit = [](int done) { return done < 7; };
    EXPECT_FALSE(Convert().Committed);
    ConverterTransaction::ContinueCommit = nullptr;
    const Snapshot killed = TakeSnapshot(FTemp.Path());
    ASSERT_TRUE(killed.contains(ConverterTransaction::JournalName));
    ASSERT_TRUE(killed.contains("Neutrons.rnx.new")); // not yet renamed

    // The next conversion fails, but first completes the one before it.
    std::filesystem::remove(Path("velt-07.bet"));
    EXPECT_FALSE(Convert().Committed);
    const Snapshot after = TakeSnapshot(FTemp.Path());
    EXPECT_FALSE(after.contains(ConverterTransaction::JournalName));
    EXPECT_FALSE(after.contains("Neutrons.rnx.new"));
    EXPECT_TRUE(after.at("Beta.rnx") == killed.at("Beta.rnx.new"));
}

TEST_F(ConverterTransactionTest, AJournalNamingOtherFilesIsRefused) {
    WriteLines(Path(ConverterTransaction::JournalName),
               {"conversion journal 1", "rename\t../outside.new\t../outside"});
    const Snapshot before = TakeSnapshot(FTemp.Path());
    FSink.Messages.clear();
    const TConverterResult result = Convert();
    EXPECT_TRUE(result.Stopped);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_NE(FSink.Messages[0].Text.find("is damaged"), std::string::npos);
    EXPECT_TRUE(TakeSnapshot(FTemp.Path()) == before);
}

} // namespace
} // namespace kam
