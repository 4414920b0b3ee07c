#include "common/IniFile.h"

#include "DoseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace kam {
namespace {

using testing_fixtures::TempFolder;

TEST(IniFileTest, ReadsCrlfAndBlanksAroundTheEqualsSign) {
    TIniFile ini;
    ini.Parse("; comment\r\n[General]\r\nAutoSave = 1\r\n  Initialized=0  \r\n[Units]\nDPUMTimeUnit\t=\t2\n");
    EXPECT_TRUE(ini.ReadBool("General", "AutoSave", false));
    EXPECT_FALSE(ini.ReadBool("general", "initialized", true));
    EXPECT_EQ(ini.ReadInteger("Units", "DPUMTimeUnit", 9), 2);
    EXPECT_EQ(ini.ReadInteger("Units", "Missing", 9), 9);
    EXPECT_EQ(ini.ReadString("Nowhere", "Key", "fallback"), "fallback");
}

// A file whose line ends went through a text conversion twice (CR CR LF): the section and the
// values are found, a value written lands in that section, and it reads back after a save.
TEST(IniFileTest, DoubledCarriageReturnsEndTheLineToo) {
    TIniFile ini;
    ini.Parse("[GeneraL]\r\r\nLanguage=Russian\r\r\nAutoSave=1\r\r\r\nWidth=640\r\t\r\n");
    EXPECT_EQ(ini.Value("General", "Language"), "Russian");
    EXPECT_TRUE(ini.ReadBool("General", "AutoSave", false));
    EXPECT_EQ(ini.ReadInteger("General", "Width", 0), 640);
    ini.WriteString("General", "Language", "English");
    EXPECT_EQ(ini.Text(), "[GeneraL]\nLanguage=English\nAutoSave=1\nWidth=640\n");
    TIniFile again;
    again.Parse(ini.Text());
    EXPECT_EQ(again.Value("General", "Language"), "English");
}

TEST(IniFileTest, NumbersThatAreNotNumbersFallBack) {
    TIniFile ini;
    ini.Parse("[Units]\nA=abc\nB=12x\nC=-3\n");
    EXPECT_EQ(ini.ReadInteger("Units", "A", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Units", "B", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Units", "C", 7), -3);
}

TEST(IniFileTest, WritingKeepsWhatItDoesNotOwn) {
    TIniFile ini;
    ini.Parse("; made by hand\n[General]\nAutoSave=0\nColour=blue\n\n[Other]\nX=1\n");
    ini.WriteBool("General", "AutoSave", true);
    ini.WriteBool("General", "Initialized", true);
    ini.WriteString("Directories", "IRD", "/data");
    EXPECT_EQ(ini.Text(), "; made by hand\n[General]\nAutoSave=1\nColour=blue\nInitialized=1\n\n"
                          "[Other]\nX=1\n[Directories]\nIRD=/data\n");
}

TEST(IniFileTest, AFailedSaveLeavesThePreviousFile) {
    TempFolder temp;
    const auto path = temp.Path() / "viewer.ini";
    std::ofstream(path) << "[General]\nAutoSave=1\n";
    std::filesystem::create_directory(temp.Path() / "viewer.ini.tmp"); // blocks the write
    TIniFile ini(path);
    ini.WriteBool("General", "AutoSave", false);
    EXPECT_FALSE(ini.Save(path));
    EXPECT_TRUE(TIniFile(path).ReadBool("General", "AutoSave", false));
    std::filesystem::remove(temp.Path() / "viewer.ini.tmp");
    EXPECT_TRUE(ini.Save(path));
    EXPECT_FALSE(TIniFile(path).ReadBool("General", "AutoSave", true));
}

// An earlier save was killed: its temporary is removed, not written through, and nothing is
// left behind.
TEST(IniFileTest, ASaveRemovesAStaleTemporaryFirst) {
    TempFolder temp;
    const auto path = temp.Path() / "viewer.ini";
    const auto temporary = temp.Path() / "viewer.ini.tmp";
    const auto elsewhere = temp.Path() / "elsewhere.txt";
    std::ofstream(elsewhere) << "not to be touched\n";
    std::filesystem::create_symlink(elsewhere, temporary);
    TIniFile ini;
    ini.WriteBool("General", "AutoSave", true);
    ASSERT_TRUE(ini.Save(path));
    std::string untouched;
    std::getline(std::ifstream(elsewhere), untouched);
    EXPECT_EQ(untouched, "not to be touched");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_TRUE(TIniFile(path).ReadBool("General", "AutoSave", false));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
}

} // namespace
} // namespace kam
