/*
 * Tests how the decay commands behave around the commit of a conversion, using ConversionJournal's
 * static test hooks and the folder locks. SetUp converts the fixture sources once, so each test
 * starts from a committed folder. TearDown clears both hooks, so a fault set by one test can't
 * reach later tests. ChangeSources rewrites one Ba-137m line of the line source, so a later
 * conversion writes files that differ from those of the first.
 */
#include "DecaySourceFixtures.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "common/FolderLock.h"
#include "nuclides/ConverterTransaction.h"
#include "nuclides/DecayFolderReading.h"
#include "nuclides/RNXindex.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;

// A decay data folder converted once, and the commands that read it while a later conversion
// is unfinished.
class DecayFolderCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDecaySources(FTemp.Path());
        ASSERT_EQ(Kamdata({"convert", Dir(), "--advanced"}).ExitCode, 0);
    }
    void TearDown() override {
        ConversionJournal::ContinueCommit = nullptr;
        ConversionJournal::OperationFault = nullptr;
    }

    KamdataResult Kamdata(const std::vector<std::string>& arguments) {
        return RunKamdata(arguments, FTemp.Path() / "IRData", FTemp.Path() / "nowhere");
    }

    std::string Dir() const { return FTemp.Path().string(); }

    // Sources whose Ba-137m lines differ from those converted.
    static void ChangeSources(const std::filesystem::path& folder) {
        auto rad = RadSource();
        // Index 2 of the line source holds the Ba-137m line in the fixture.
        rad[2] = FormatRadLine(6, 0.0880, 0.624216, "IE");
        WriteLines(folder / "velt-07.rad", rad);
    }

    TempFolder FTemp;
};

TEST_F(DecayFolderCommandsTest, ConvertWhoseRenameFailsTwiceSaysTheConversionIsCommitted) {
    ChangeSources(FTemp.Path());
    // Returns an I/O error only for the operation numbered 9, after which the conversion reports
    // that it was committed; the second argument is ignored.
    ConversionJournal::OperationFault = [](int number, int) {
        return number == 9 ? std::make_error_code(std::errc::io_error) : std::error_code();
    };
    const KamdataResult result = Kamdata({"convert", Dir(), "--advanced"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("Input/output error The conversion was committed; the remaining "
                              "files will be completed by the next program that opens the "
                              "folder."),
              std::string::npos)
        << result.Err;
    // Once committed, the message must not claim that the old files were kept.
    EXPECT_EQ(result.Err.find("Nothing was replaced"), std::string::npos) << result.Err;
}

// A conversion holds the folder, so its killed commit stays unfinished: the command reads the
// new files where the journal puts them, its numbers and its checksums alike.
TEST_F(DecayFolderCommandsTest, SpectrumReadsTheNewSetAroundAnUnfinishedCommit) {
    const auto reference = FTemp.Path() / "reference";
    std::filesystem::create_directory(reference);
    // Copies only regular files, so the reference starts from the same converted set without
    // subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(FTemp.Path()))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), reference / entry.path().filename());
    for (const auto& folder : {FTemp.Path(), reference})
        ChangeSources(folder);
    // Converting the reference in full gives the output that the interrupted folder should match.
    ASSERT_EQ(Kamdata({"convert", reference.string(), "--advanced"}).ExitCode, 0);
    // Returning false once six operations are done stops the commit part way, leaving the journal
    // in the folder.
    ConversionJournal::ContinueCommit = [](int done) { return done < 6; }; // the index renamed
    Kamdata({"convert", Dir(), "--advanced"});
    ConversionJournal::ContinueCommit = nullptr;
    ASSERT_TRUE(std::filesystem::exists(FTemp.Path() / ConverterTransaction::JournalName));
    FolderLock running;
    // Holding the folder lock as a running conversion would keeps the command from finishing the
    // commit, so it has to read through the journal.
    ASSERT_TRUE(running.TryLock(FTemp.Path()));

    const auto spectrum = [this](const std::filesystem::path& folder) {
        std::string json =
            Kamdata({"spectrum", "Ba-137m", "--decay", folder.string(), "--format", "json"}).Out;
        // Every copy of the folder path is replaced by DIR, so outputs from the two folders can be
        // compared.
        for (auto at = json.find(folder.string()); at != std::string::npos;
             at = json.find(folder.string()))
            json.replace(at, folder.string().size(), "DIR");
        return json;
    };
    const std::string expected = spectrum(reference);
    EXPECT_NE(expected.find("\"particles_per_decay\":0.0879"), std::string::npos) << expected;
    EXPECT_EQ(spectrum(FTemp.Path()), expected);
}

TEST_F(DecayFolderCommandsTest, ACommandThatACommitKeepsOutTooLongReadsNothingAndSaysWhy) {
    // Taking the commit lock exclusively with no wait makes the folder look as if a commit is in
    // progress.
    FolderLock commit(FolderLock::CommitFileName);
    ASSERT_EQ(commit.Lock(FTemp.Path(), FolderLock::Mode::Exclusive, FolderLock::Opening::Writer,
                          std::chrono::milliseconds(0)),
              FolderLock::Outcome::Locked);
    const auto patience = DecayFolderReading::Patience;
    // A short patience makes the command give up after 100 ms; it is restored right after the
    // call, so later tests get the default wait.
    DecayFolderReading::Patience = std::chrono::milliseconds(100);
    const KamdataResult result = Kamdata({"nuclide", "Cs-137", "--decay", Dir()});
    DecayFolderReading::Patience = patience;
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "");
    // The messages name the folder as ResolveIndexDir gives it, not as it was typed.
    const std::string folder = ResolveIndexDir(Dir());
    EXPECT_EQ(result.Err, "Error: A conversion is committing its files in " + folder +
                              "; they were not read. Try again when it has finished.\n"
                              "kamdata: nothing was read from " +
                              folder + "\n");
}

} // namespace
} // namespace kam
