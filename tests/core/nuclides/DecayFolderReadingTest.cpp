#include "ConversionSetsFixture.h"
#include "Unprivileged.h"

#include "common/FolderLock.h"
#include "nuclides/ConverterTransaction.h"
#include "nuclides/DecayFolderReading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace kam {
namespace {

using namespace testing_fixtures;
using namespace std::chrono_literals;

class ReaderDuringCommitTest : public ConversionSetsTest,
                               public ::testing::WithParamInterface<int> {};

// A reader that opens the folder while the commit has done `stop` of its ten renames (five
// backups, then five targets) reads the new set once the commit is through.
TEST_P(ReaderDuringCommitTest, SeesTheNewSetNeverAMixture) {
    ChangeSources();
    ConvertReference();
    ASSERT_NE(FOld, FNew);
    std::future<std::string> reader;
    const int stop = GetParam();
    ConverterTransaction::ContinueCommit = [&](int done) {
        if (done == stop) {
            reader = std::async(std::launch::async, [this] { return ReaderView(FTemp.Path()); });
            std::this_thread::sleep_for(200ms); // the reader is in the folder by now
        }
        return true;
    };
    EXPECT_TRUE(Convert().Committed);
    ASSERT_TRUE(reader.valid());
    EXPECT_EQ(reader.get(), FNew);
}

INSTANTIATE_TEST_SUITE_P(StopPoints, ReaderDuringCommitTest, ::testing::Values(1, 5, 6, 8, 10));

class UnfinishedCommitTest : public ConversionSetsTest, public ::testing::WithParamInterface<int> {
protected:
    // A commit killed after `stop` of its renames: its journal stands.
    void KillCommitAfter(int stop) {
        ChangeSources();
        FExpected = ConvertReference();
        ConverterTransaction::ContinueCommit = [stop](int done) { return done < stop; };
        EXPECT_FALSE(Convert().Committed);
        ConverterTransaction::ContinueCommit = nullptr;
        ASSERT_TRUE(std::filesystem::exists(Path(ConverterTransaction::JournalName)));
    }

    Snapshot FExpected;
};

// A conversion holds the folder, so the reader cannot complete the journal: it reads each
// file where the journal puts its new content, and leaves the folder to the conversion.
TEST_P(UnfinishedCommitTest, AReaderThatCannotCompleteItReadsTheNewSet) {
    KillCommitAfter(GetParam());
    FolderLock running;
    ASSERT_TRUE(running.TryLock(FTemp.Path()));
    const Snapshot before = TakeSnapshot(FTemp.Path());
    EXPECT_EQ(ReaderView(FTemp.Path()), FNew);
    EXPECT_EQ(Names(TakeSnapshot(FTemp.Path())), Names(before));
}

TEST_P(UnfinishedCommitTest, AReaderCompletesItWhenNoConversionRuns) {
    KillCommitAfter(GetParam());
    EXPECT_EQ(ReaderView(FTemp.Path()), FNew);
    const Snapshot after = TakeSnapshot(FTemp.Path());
    EXPECT_FALSE(after.contains(ConverterTransaction::JournalName));
    for (const char* target : ConverterTargets)
        EXPECT_TRUE(after.at(target) == FExpected.at(target)) << target;
}

// A read-only folder is read around the journal and left as it is: an installed one without
// lock files is read without locks, one whose lock files were left by the conversions that
// made it takes them opened read-only.
TEST_P(UnfinishedCommitTest, AReadOnlyFolderIsReadAsTheNewSet) {
    KillCommitAfter(GetParam());
    const Snapshot withLockFiles = TakeSnapshot(FTemp.Path());
    for (const bool lockFiles : {true, false}) {
        if (!lockFiles) {
            std::filesystem::remove(Path(FolderLock::FileName));
            std::filesystem::remove(Path(FolderLock::CommitFileName));
        }
        std::filesystem::permissions(FTemp.Path(),
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        const Snapshot before = TakeSnapshot(FTemp.Path());
        const std::string expected = FNew;
        const auto folder = FTemp.Path();
        EXPECT_EXIT(
            {
                GiveUpRoot();
                const bool same = ReaderView(folder) == expected && TakeSnapshot(folder) == before;
                std::_Exit(same ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << (lockFiles ? "with lock files" : "without lock files");
        std::filesystem::permissions(FTemp.Path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
    EXPECT_TRUE(withLockFiles.contains(FolderLock::CommitFileName));
}

INSTANTIATE_TEST_SUITE_P(StopPoints, UnfinishedCommitTest, ::testing::Values(1, 6, 7, 9));

class StaleFilesTest : public ConversionSetsTest, public ::testing::WithParamInterface<bool> {};

// A conversion killed before its journal leaves staged files; the next reader removes them
// when it can take the conversion lock, and leaves them to a conversion that runs.
TEST_P(StaleFilesTest, AreRemovedByAReaderOnlyWhenNoConversionRuns) {
    const bool conversionRuns = GetParam();
    const char* stale[] = {"Index.rnx.new", "Spectra.rnx.new", "Beta.bak.new",
                           "Convert.journal.tmp"};
    for (const char* name : stale)
        WriteBytes(Path(name), {1, 2, 3});
    FolderLock running;
    if (conversionRuns) {
        ASSERT_TRUE(running.TryLock(FTemp.Path()));
    }
    EXPECT_EQ(ReaderView(FTemp.Path()), FOld);
    for (const char* name : stale)
        EXPECT_EQ(std::filesystem::exists(Path(name)), conversionRuns) << name;
}

INSTANTIATE_TEST_SUITE_P(ConversionRuns, StaleFilesTest, ::testing::Bool());

// A journal that renames a link over a target would make the target point out of the folder:
// such a journal is damaged, and a reader says so once and reads the files as they are.
TEST_F(ConversionSetsTest, AJournalRenamingALinkIsDamagedAndNoTargetBecomesALink) {
    const auto outside = FTemp.Path() / "outside";
    std::filesystem::create_directory(outside);
    WriteBytes(outside / "Index.rnx", {9, 9, 9});
    std::filesystem::create_symlink(outside / "Index.rnx", Path("Index.rnx.new"));
    WriteLines(Path(ConverterTransaction::JournalName),
               {"conversion journal 1", "rename\tIndex.rnx.new\tIndex.rnx"});
    FSink.Messages.clear();
    EXPECT_EQ(ReaderView(FTemp.Path()), FOld);
    EXPECT_EQ(ReaderView(FTemp.Path()), FOld);
    EXPECT_FALSE(std::filesystem::is_symlink(Path("Index.rnx")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("Index.rnx")));
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_NE(FSink.Messages[0].Text.find(Path(ConverterTransaction::JournalName).string() +
                                          "' is damaged"),
              std::string::npos);
}

// A commit that keeps the folder longer than a reader waits: the reader reads nothing and
// says why, rather than what the folder holds halfway.
TEST_F(ConversionSetsTest, AReaderWaitsForACommitOnlySoLong) {
    FolderLock commit(FolderLock::CommitFileName);
    ASSERT_EQ(
        commit.Lock(FTemp.Path(), FolderLock::Mode::Exclusive, FolderLock::Opening::Writer, 0ms),
        FolderLock::Outcome::Locked);
    const auto patience = DecayFolderReading::Patience;
    DecayFolderReading::Patience = 100ms;
    FSink.Messages.clear();
    TRNXindex reader;
    reader.LoadRNXIndex(FTemp.Path().string(), false);
    DecayFolderReading::Patience = patience;
    EXPECT_EQ(reader.RecordCount(), 0);
    const std::string refusal = "A conversion is committing its files in " +
                                ResolveIndexDir(FTemp.Path().string()) +
                                "; they were not read. Try again when it has finished.";
    EXPECT_EQ(reader.FolderRefusal(), refusal);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, refusal);
}

} // namespace
} // namespace kam
