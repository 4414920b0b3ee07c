#include "dose/ProgramPreference.h"

#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;
using Names = std::vector<std::string>;

class ProgramPreferenceTest : public ::testing::Test {
protected:
    std::filesystem::path Exe() const { return FTemp.Path() / "kamdataviewer"; }
    std::filesystem::path Ini() const { return FTemp.Path() / "kamdataviewer.ini"; }
    void WriteIni(const std::string& text) const { std::ofstream(Ini()) << text; }

    TempFolder FTemp;
};

TEST_F(ProgramPreferenceTest, WithoutIniOrDataFolderTheProgramFolderServes) {
    const TQSProgramPreference preference(Exe());
    EXPECT_FALSE(preference.CheckIniExists());
    EXPECT_EQ(preference.IRDDir(), FTemp.Path().string());
    EXPECT_EQ(preference.ExeName(), "kamdataviewer");
    EXPECT_EQ(preference.IniFileName(), Ini());
    EXPECT_EQ(preference.DPUMTimeUnit(), TQSTimeUnit::tuDay);
    EXPECT_EQ(preference.DPUIDoseUnit(), TQSDoseUnit::du_Sv);
    EXPECT_FALSE(preference.NotFirstRun());
}

TEST_F(ProgramPreferenceTest, AMissingDataFolderFallsBackToIRDataThenTheProgramFolder) {
    WriteIni("[Directories]\nIRD=/no/such/folder\n");
    EXPECT_EQ(TQSProgramPreference(Exe()).IRDDir(), FTemp.Path().string());
    std::filesystem::create_directory(FTemp.Path() / "IRData");
    EXPECT_EQ(TQSProgramPreference(Exe()).IRDDir(), (FTemp.Path() / "IRData").string());
    std::filesystem::create_directory(FTemp.Path() / "mine");
    WriteIni("[Directories]\nIRD=" + (FTemp.Path() / "mine").string() + "\n");
    EXPECT_EQ(TQSProgramPreference(Exe()).IRDDir(), (FTemp.Path() / "mine").string());
}

TEST_F(ProgramPreferenceTest, UnitValuesOutsideTheOfferedSetsAreIgnored) {
    WriteIni("[Units]\nMixtureActivityUnit=11\nDPUMTimeUnit=3\nMixtureDoseUnit=264\n"
             "DPUIActivityUnit=10\nDPUIDosesUnit=4\nDPUMIntDaysOnly=1\nDPUMDoseUnit=5\n");
    const TQSProgramPreference preference(Exe());
    EXPECT_EQ(preference.MixtureActivityUnit(), TQSActivityUnit::au_Bq);
    EXPECT_EQ(preference.DPUMTimeUnit(), TQSTimeUnit::tuDay);
    EXPECT_EQ(preference.MixtureDoseUnit(), TQSDoseUnit::du_Sv); // 264 & 0xFF = 8
    EXPECT_EQ(preference.DPUIActivityUnit(), TQSActivityUnit::au_MBq);
    EXPECT_EQ(preference.DPUIDoseUnit(), TQSDoseUnit::du_mkSv);
    EXPECT_EQ(preference.DPUMDoseUnit(), TQSDoseUnit::du_mSv);
    EXPECT_TRUE(preference.DPUMIntDays());
}

TEST_F(ProgramPreferenceTest, WriteAndReadBackKeepingForeignKeys) {
    WriteIni("[General]\nAutoSave=1\nTheme=dark\n");
    TQSProgramPreference preference(Exe());
    preference.SetDPUMTimeUnit(TQSTimeUnit::tuHour);
    preference.SetDPUIActivityUnit(TQSActivityUnit::au_kBq);
    preference.Write();
    const TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("General", "Theme", ""), "dark");
    EXPECT_EQ(ini.ReadInteger("Units", "DPUMTimeUnit", -1), 2);
    EXPECT_EQ(ini.ReadInteger("Units", "DPUIActivityUnit", -1), 9);
    EXPECT_EQ(ini.ReadInteger("Units", "DPUIDosesUnit", -1), 8);
    EXPECT_EQ(ini.ReadString("Directories", "IRD", ""), FTemp.Path().string());
    const TQSProgramPreference again(Exe());
    EXPECT_EQ(again.DPUMTimeUnit(), TQSTimeUnit::tuHour);
    EXPECT_TRUE(again.AutoSave());
}

TEST_F(ProgramPreferenceTest, KeysAreWrittenInTheirOrder) {
    TQSProgramPreference(Exe()).Write();
    std::ifstream in(Ini());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "[General]\nAutoSave=0\nInitialized=0\n[Directories]\nIRD=" + FTemp.Path().string() +
                  "\n[Units]\nMixtureActivityUnit=8\nMixtureDoseUnit=8\n"
                  "DPUMContentActivityUnit=8\nDPUMIntakeActivityUnit=8\nDPUMDoseUnit=8\n"
                  "DPUMTimeUnit=1\nDPUMIntDaysOnly=0\nDPUIActivityUnit=8\nDPUIDosesUnit=8\n");
}

TEST_F(ProgramPreferenceTest, NotFirstRunIsWrittenOnce) {
    TQSProgramPreference preference(Exe());
    preference.SetNotFirstRun(false);
    EXPECT_FALSE(preference.CheckIniExists());
    preference.SetNotFirstRun(true);
    EXPECT_TRUE(TIniFile(Ini()).ReadBool("General", "Initialized", false));
    std::filesystem::remove(Ini());
    preference.SetNotFirstRun(true);
    EXPECT_FALSE(preference.CheckIniExists());
}

// The switch of the radionuclides page is kept as the user leaves it, without a full write.
TEST_F(ProgramPreferenceTest, TheMixtureIntakesSwitchIsWrittenAtOnce) {
    WriteIni("[General]\nAutoSave=0\n[Units]\nMixtureDoseUnit=5\n");
    TQSProgramPreference preference(Exe());
    EXPECT_FALSE(preference.MixtureIntakes());
    preference.WriteMixtureIntakes(true);
    EXPECT_TRUE(TQSProgramPreference(Exe()).MixtureIntakes());
    EXPECT_EQ(TIniFile(Ini()).ReadInteger("Units", "MixtureDoseUnit", 0), 5);
    preference.WriteMixtureIntakes(false);
    EXPECT_FALSE(TQSProgramPreference(Exe()).MixtureIntakes());
}

TEST_F(ProgramPreferenceTest, RestoreDefaultsAndAssign) {
    std::filesystem::create_directory(FTemp.Path() / "IRData");
    TQSProgramPreference source(Exe());
    source.SetMixtureDoseUnit(TQSDoseUnit::du_mSv);
    source.SetAutoSave(true);
    source.SetDPUMIntDays(true);
    TQSProgramPreference target(Exe());
    target.SetIRDDir(FTemp.Path().string());
    target.Assign(source);
    EXPECT_EQ(target.MixtureDoseUnit(), TQSDoseUnit::du_mSv);
    EXPECT_TRUE(target.AutoSave());
    EXPECT_TRUE(target.DPUMIntDays());
    EXPECT_EQ(target.IRDDir(), source.IRDDir());
    target.RestoreDefaultValues();
    EXPECT_EQ(target.MixtureDoseUnit(), TQSDoseUnit::du_Sv);
    EXPECT_FALSE(target.DPUMIntDays());
    EXPECT_TRUE(target.AutoSave());
    EXPECT_EQ(target.IRDDir(), source.IRDDir());
}

TEST_F(ProgramPreferenceTest, AFolderForOneRunIsReadButNeverStored) {
    const auto stored = FTemp.Path() / "IRData";
    const auto run = FTemp.Path() / "real";
    std::filesystem::create_directory(stored);
    std::filesystem::create_directory(run);
    std::ofstream(run / "Co-60.ird") << "x";
    TQSProgramPreference preference(Exe());
    EXPECT_FALSE(preference.CheckDataFiles());
    preference.SetRunIRDDir(run.string());
    EXPECT_EQ(preference.DoseDataFolder(), run);
    EXPECT_TRUE(preference.CheckDataFiles());
    preference.SetNotFirstRun(true); // writes the INI file at once
    EXPECT_EQ(TIniFile(Ini()).ReadString("Directories", "IRD", ""), stored.string());
    EXPECT_EQ(TQSProgramPreference(Exe()).DoseDataFolder(), stored);
    // A folder chosen for good replaces the one of the run.
    TQSProgramPreference chosen(Exe());
    chosen.SetIRDDir(FTemp.Path().string());
    preference.Assign(chosen);
    EXPECT_EQ(preference.DoseDataFolder(), FTemp.Path());
}

TEST_F(ProgramPreferenceTest, AnUnwritableProgramFolderKeepsTheSettingsInTheUsersConfig) {
    const auto config = FTemp.Path() / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // A program folder that takes no file (here: it is a file itself).
    std::ofstream(FTemp.Path() / "installed") << "x";
    const auto exe = FTemp.Path() / "installed" / "kamdataviewer";
    {
        TQSProgramPreference first(exe);
        EXPECT_FALSE(first.NotFirstRun());
        first.SetNotFirstRun(true);
    }
    const auto user = config / "kamdataviewer" / "kamdataviewer.ini";
    EXPECT_TRUE(std::filesystem::exists(user));
    EXPECT_TRUE(TQSProgramPreference(exe).NotFirstRun()); // remembered
    // A save that fails everywhere says so, once.
    std::filesystem::remove_all(config);
    std::ofstream(config) << "x";
    RecordingSink sink;
    TQSProgramPreference nowhere(exe);
    nowhere.Write();
    nowhere.Write();
    EXPECT_EQ(sink.Messages.size(), 1u);
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProgramPreferenceTest, AnInstalledCopyKeepsItsSettingsInTheUsersConfig) {
    const auto config = FTemp.Path() / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The layout of an install to a prefix: bin/ beside share/kamdataviewer/IRData.
    const auto prefix = FTemp.Path() / "prefix";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "kamdataviewer" / "IRData");
    const auto exe = prefix / "bin" / "kamdataviewer";
    const auto legacy = prefix / "bin" / "kamdataviewer.ini";
    const auto user = config / "kamdataviewer" / "kamdataviewer.ini";
    // An INI an older copy left in bin/ is read while no user file exists.
    std::ofstream(legacy) << "[General]\nInitialized=1\n";
    {
        TQSProgramPreference preference(exe);
        EXPECT_TRUE(preference.Installed());
        EXPECT_TRUE(preference.NotFirstRun());
        EXPECT_EQ(preference.IniFileName(), legacy);
        preference.Write();
    }
    // The save went to the user's file, which is read from now on; bin/ gets nothing new.
    ASSERT_TRUE(std::filesystem::exists(user));
    EXPECT_EQ(TQSProgramPreference(exe).IniFileName(), user);
    EXPECT_TRUE(TQSProgramPreference(exe).NotFirstRun());
    std::filesystem::remove(legacy);
    TQSProgramPreference fresh(exe);
    fresh.Write();
    EXPECT_FALSE(std::filesystem::exists(legacy));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProgramPreferenceTest, RelativeFoldersCountFromTheProgramsFolder) {
    std::filesystem::create_directory(FTemp.Path() / "mine");
    WriteIni("[Directories]\r\nIRD=mine\r\n");
    const auto current = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const TQSProgramPreference preference(Exe());
    std::filesystem::current_path(current);
    EXPECT_EQ(preference.DoseDataFolder(), FTemp.Path() / "mine");
}

TEST_F(ProgramPreferenceTest, AvailableRadionuclidesInPeriodicTableOrder) {
    const auto data = FTemp.Path() / "IRData";
    std::filesystem::create_directory(data);
    TQSProgramPreference preference(Exe());
    EXPECT_FALSE(preference.CheckDataFiles());
    for (const char* name : {"Cs-137.ird", "Cs-134m.ird", "Co-60.ird", "H-3.ird", "Cs-136.IRD",
                             "Xx-999.ird", "notes.txt"})
        std::ofstream(data / name) << "x";
    EXPECT_TRUE(preference.CheckDataFiles());
    using R = TRNXAllRadType;
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Co-60", 5.27f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
        MakeNode("Cs-134m", 2.9f, TQSTimeUnit::tuHour, {R::rtx_IT}, {}),
        MakeNode("Cs-136", 13.2f, TQSTimeUnit::tuDay, {R::rtx_BetaMinus}, {}),
        MakeNode("Cs-137", 30.17f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
        MakeNode("H-3", 12.3f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
    }));
    std::vector<TRNXNameList::Entry> list;
    preference.GetRNList(index, list);
    Names names;
    for (const auto& entry : list)
        names.push_back(entry.Name);
    EXPECT_EQ(names, (Names{"H-3", "Co-60", "Cs-134m", "Cs-137"}));
    EXPECT_EQ(list[1].Record, index.FindRNX("Co-60"));
    EXPECT_EQ(BuildElementList(list), (Names{"H", "Co", "Cs"}));
}

} // namespace
} // namespace kam
