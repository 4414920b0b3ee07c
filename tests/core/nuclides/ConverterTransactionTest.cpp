#include "ConversionSetsFixture.h"

#include "common/FolderLock.h"
#include "nuclides/ConverterTransaction.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace kam {
namespace {

using namespace testing_fixtures;
using namespace decaysource;

// A folder whose decay data files were converted twice, so that each has its backup.
class ConverterTransactionTest : public ConversionSetsTest {};

TEST_F(ConverterTransactionTest, TheFolderHoldsEveryTargetAndItsBackupAndNothingStaged) {
    EXPECT_EQ(Names(TakeSnapshot(FTemp.Path())),
              (std::vector<std::string>{".kamdata.commit.lock", ".kamdata.lock", "AugerCK.bak",
                                        "AugerCK.rnx", "Beta.bak", "Beta.rnx", "Index.bak",
                                        "Index.rnx", "Neutrons.bak", "Neutrons.rnx", "Spectra.bak",
                                        "Spectra.rnx", "velt-07.ack", "velt-07.bet", "velt-07.ndx",
                                        "velt-07.nsf", "velt-07.rad"}));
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

// Journals this program never writes: each is set aside by the next conversion, which then
// converts from the sources and touches nothing outside the folder.
enum class PlantedJournal { NotAJournal, NamesFilesOutside, RenamesALink };

class DamagedJournalTest : public ConverterTransactionTest,
                           public ::testing::WithParamInterface<PlantedJournal> {
protected:
    std::vector<std::string> Plant(PlantedJournal journal) {
        switch (journal) {
        case PlantedJournal::NotAJournal:
            return {"conversion journal 1", "rename\tIndex.rnx.new"};
        case PlantedJournal::NamesFilesOutside:
            WriteBytes(FOutside / "Index.rnx.new", {9});
            return {"conversion journal 1",
                    "rename\t../outside/Index.rnx.new\t../outside/Index.rnx"};
        case PlantedJournal::RenamesALink:
            WriteBytes(FOutside / "Index.rnx", {9});
            std::filesystem::create_symlink(FOutside / "Index.rnx", Path("Index.rnx.new"));
            return {"conversion journal 1", "rename\tIndex.rnx.new\tIndex.rnx"};
        }
        return {};
    }

    void SetUp() override {
        ConverterTransactionTest::SetUp();
        FOutside = FTemp.Path() / ".." / (FTemp.Path().filename().string() + "-outside");
        std::filesystem::create_directories(FOutside);
    }
    void TearDown() override {
        std::filesystem::remove_all(FOutside);
        ConverterTransactionTest::TearDown();
    }

    std::filesystem::path FOutside;
};

TEST_P(DamagedJournalTest, IsSetAsideAndTheConversionConvertsFromTheSources) {
    ChangeSources();
    const Snapshot expected = ConvertReference();
    WriteLines(Path(ConverterTransaction::JournalName), Plant(GetParam()));
    const Snapshot outside = TakeSnapshot(FOutside);
    const auto planted = TakeSnapshot(FTemp.Path()).at(ConverterTransaction::JournalName);
    FSink.Messages.clear();
    const TConverterResult result = Convert();
    EXPECT_TRUE(result.Committed);
    const Snapshot after = TakeSnapshot(FTemp.Path());
    EXPECT_TRUE(after.at("Convert.journal.damaged") == planted);
    EXPECT_FALSE(after.contains(ConverterTransaction::JournalName));
    for (const char* target : ConverterTargets) {
        EXPECT_FALSE(std::filesystem::is_symlink(Path(target))) << target;
        EXPECT_TRUE(after.at(target) == expected.at(target)) << target;
    }
    EXPECT_TRUE(TakeSnapshot(FOutside) == outside);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Kind, MessageKind::Warning);
    EXPECT_EQ(FSink.Messages[0].Text, "The conversion journal '" +
                                          Path(ConverterTransaction::JournalName).string() +
                                          "' was damaged; it is kept as "
                                          "'Convert.journal.damaged' and the files are converted "
                                          "from the sources.");
}

INSTANTIATE_TEST_SUITE_P(Journals, DamagedJournalTest,
                         ::testing::Values(PlantedJournal::NotAJournal,
                                           PlantedJournal::NamesFilesOutside,
                                           PlantedJournal::RenamesALink));

// Readers meet a damaged journal too: they say once what it is and what to do, and read the
// files as they are.
TEST_F(ConverterTransactionTest, ReadersSayOnceThatTheFolderHoldsADamagedJournal) {
    WriteLines(Path(ConverterTransaction::JournalName), {"not a journal"});
    FSink.Messages.clear();
    for (int reader = 0; reader < 3; ++reader)
        EXPECT_EQ(ReaderView(FTemp.Path()), FOld);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text,
              "The conversion journal '" + Path(ConverterTransaction::JournalName).string() +
                  "' is damaged; the decay data files of that folder may not belong together. "
                  "Convert them again: the next conversion keeps the journal as "
                  "'Convert.journal.damaged' and converts from the sources.");
}

class FailingRenameTest : public ConverterTransactionTest {
protected:
    void TearDown() override {
        ConversionJournal::OperationFault = nullptr;
        ConverterTransactionTest::TearDown();
    }
    // The ninth operation, the rename of the fourth target, fails with an I/O error on the
    // given attempts.
    void FailNinthRename(bool onRetryToo) {
        ConversionJournal::OperationFault = [onRetryToo](int number, int attempt) {
            return number == 9 && (attempt == 1 || onRetryToo)
                       ? std::make_error_code(std::errc::io_error)
                       : std::error_code();
        };
    }
};

TEST_F(FailingRenameTest, IsTriedOnceMoreAndTheCommitCompletes) {
    ChangeSources();
    const Snapshot expected = ConvertReference();
    FailNinthRename(false);
    FSink.Messages.clear();
    const TConverterResult result = Convert();
    EXPECT_TRUE(result.Committed);
    EXPECT_FALSE(result.CompletionLeft);
    EXPECT_TRUE(FSink.Messages.empty());
    EXPECT_TRUE(TakeSnapshot(FTemp.Path()) == expected);
}

// Once the journal is written the conversion is decided: it does not say that nothing was
// replaced, and the next program that opens the folder completes it.
TEST_F(FailingRenameTest, ThatFailsTwiceLeavesTheCommitToTheNextReader) {
    ChangeSources();
    const Snapshot expected = ConvertReference();
    FailNinthRename(true);
    FSink.Messages.clear();
    const TConverterResult result = Convert();
    EXPECT_TRUE(result.Committed);
    EXPECT_TRUE(result.CompletionLeft);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text,
              "Can not replace file '" + Path("AugerCK.rnx").string() +
                  "': Input/output error\nThe conversion was committed; the remaining files will "
                  "be completed by the next program that opens the folder.");
    ASSERT_TRUE(std::filesystem::exists(Path(ConverterTransaction::JournalName)));
    ConversionJournal::OperationFault = nullptr;
    EXPECT_EQ(ReaderView(FTemp.Path()), FNew);
    EXPECT_TRUE(TakeSnapshot(FTemp.Path()) == expected);
}

// A reader that holds the folder (a command reading the index and then its spectra) keeps
// seeing the old set: the commit waits until it is done.
TEST_F(ConverterTransactionTest, ACommitWaitsForAReaderThatHoldsTheFolder) {
    ChangeSources();
    ConvertReference();
    auto reader = std::make_unique<TRNXindex>();
    reader->SetHoldFolder(true);
    reader->LoadRNXIndex(FTemp.Path().string(), false);
    auto conversion = std::async(std::launch::async, [this] { return Convert(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(Path("Neutrons.rnx.new")) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // at its commit by now
    EXPECT_FALSE(std::filesystem::exists(Path(ConverterTransaction::JournalName)));
    EXPECT_EQ(ReaderView(*reader), FOld);
    reader.reset();
    EXPECT_TRUE(conversion.get().Committed);
    EXPECT_EQ(ReaderView(FTemp.Path()), FNew);
}

TEST_F(ConverterTransactionTest, ACommitThatReadersKeepOutTooLongReplacesNothing) {
    ChangeSources();
    TRNXindex reader;
    reader.SetHoldFolder(true);
    reader.LoadRNXIndex(FTemp.Path().string(), false);
    const Snapshot before = TakeSnapshot(FTemp.Path());
    const auto patience = ConverterTransaction::CommitPatience;
    ConverterTransaction::CommitPatience = std::chrono::milliseconds(100);
    FSink.Messages.clear();
    const TConverterResult result = Convert();
    ConverterTransaction::CommitPatience = patience;
    EXPECT_FALSE(result.Committed);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text,
              "The decay data files in " + FTemp.Path().string() +
                  " are being read by another program; nothing was replaced. Convert again "
                  "when it has finished.");
    EXPECT_TRUE(TakeSnapshot(FTemp.Path()) == before);
}

} // namespace
} // namespace kam
