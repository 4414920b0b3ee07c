/*
 * Checks which folder ProgramDataFolder picks: the program's own bin folder, or
 * share/kamdataviewer beside it under the same root. Each test builds the layout inside a fresh
 * temporary folder. bin wins when it holds IRData. share is chosen when it holds Index.rnx or
 * IRData. bin stays the answer when neither holds data.
 */
#include "common/ExecutablePath.h"
#include "DoseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kam {
namespace {

class ProgramDataFolderTest : public testing::Test {
protected:
    std::filesystem::path Bin() const { return FTemp.Path() / "bin"; }
    // A sibling of bin under the same temporary root, that is bin/../share/kamdataviewer.
    std::filesystem::path Share() const { return FTemp.Path() / "share" / "kamdataviewer"; }

    // Each test gets its own temporary folder.
    testing_fixtures::TempFolder FTemp;
};

TEST_F(ProgramDataFolderTest, DataBesideTheProgramComeFirst) {
    std::filesystem::create_directories(Bin() / "IRData");
    std::filesystem::create_directories(Share() / "IRData");
    // Both folders hold IRData, and the program's own folder is preferred.
    EXPECT_EQ(ProgramDataFolder(Bin()), Bin());
}

TEST_F(ProgramDataFolderTest, AnInstalledCopyFindsItsDataUnderShare) {
    std::filesystem::create_directories(Bin());
    std::filesystem::create_directories(Share());
    // The temporary stream closes at the end of the statement, so the file exists on disk before
    // ProgramDataFolder looks.
    std::ofstream(Share() / "Index.rnx") << "x";
    EXPECT_EQ(ProgramDataFolder(Bin()), Share());
    // Either marker alone, Index.rnx or an IRData folder, is enough for share to be chosen.
    std::filesystem::remove(Share() / "Index.rnx");
    std::filesystem::create_directories(Share() / "IRData");
    EXPECT_EQ(ProgramDataFolder(Bin()), Share());
}

TEST_F(ProgramDataFolderTest, WithoutDataAnywhereTheProgramsFolderStays) {
    std::filesystem::create_directories(Bin());
    std::filesystem::create_directories(Share()); // empty: no data
    EXPECT_EQ(ProgramDataFolder(Bin()), Bin());
}

} // namespace
} // namespace kam
