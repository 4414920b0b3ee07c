#include "CommandLine.h"
#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "RadonFixtures.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace kam {
namespace {

using namespace testing_fixtures;

class DataListCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(Data());
        using R = TRNXAllRadType;
        WriteBytes(
            FTemp.Path() / "Index.rnx",
            IndexBytes({MakeNode("Co-60", 5.27f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
                        MakeNode("Cs-137", 30.17f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
                        MakeNode("H-3", 12.3f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {})}));
        for (const char* name : {"Cs-137.ird", "H-3.ird", "Co-60.ird", "U-238.ird"})
            std::ofstream(Data() / name) << "x";
        std::ofstream radon(Data() / "RadonData.txt");
        for (const auto& line : RadonLines())
            radon << line << '\n';
    }

    std::filesystem::path Data() const { return FTemp.Path() / "IRData"; }

    using Result = KamdataResult;

    Result Kamdata(const std::vector<std::string>& arguments) {
        return RunKamdata(arguments, Data(), FTemp.Path(), [this](CommandContext& context) {
            context.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
    }

    TempFolder FTemp;
};

TEST_F(DataListCommandsTest, ListsTheAvailableRadionuclidesInTheViewersOrder) {
    const Result result = Kamdata({"list"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "H-3\nCo-60\nCs-137\n"); // U-238 is not in the index
    EXPECT_EQ(Kamdata({"list", "--data", (FTemp.Path() / "none").string()}).ExitCode, 1);
    EXPECT_TRUE(result.Err.empty());
    // A folder without dose data files is an empty answer, and says so.
    const auto empty = FTemp.Path() / "empty";
    std::filesystem::create_directory(empty);
    const Result none = Kamdata({"list", "--data", empty.string()});
    EXPECT_EQ(none.ExitCode, 0);
    EXPECT_EQ(none.Out, "");
    EXPECT_NE(none.Err.find("no dose data files (*.ird)"), std::string::npos) << none.Err;
    EXPECT_NE(none.Err.find(empty.string()), std::string::npos);
}

TEST_F(DataListCommandsTest, AFolderOnTheCommandLineCountsFromTheWorkingFolder) {
    // "one" lies in the working folder, not beside the program (whose folder is "program").
    const auto one = FTemp.Path() / "work" / "one";
    std::filesystem::create_directories(one);
    std::ofstream(one / "Co-60.ird") << "x";
    const auto program = FTemp.Path() / "program";
    std::filesystem::create_directories(program / "one");
    std::ofstream(program / "one" / "H-3.ird") << "x";
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(FTemp.Path() / "work");
    const Result result = RunKamdata(
        {"list", "--data", "one", "--decay", ".."}, Data(), FTemp.Path(),
        [&](CommandContext& context) { context.ViewerExecutable = program / "kamdataviewer"; });
    std::filesystem::current_path(previous);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "Co-60\n");
}

TEST_F(DataListCommandsTest, ListFailsWithTheReasonWhenTheFolderMayNotBeRead) {
    std::filesystem::permissions(Data(), std::filesystem::perms::owner_exec);
    EXPECT_EXIT(
        {
            GiveUpRoot();
            const Result result = Kamdata({"list"});
            std::cerr << result.Err;
            std::exit(result.ExitCode);
        },
        ::testing::ExitedWithCode(1),
        "kamdata: can not read " + Data().string() + ": Permission denied\n");
    std::filesystem::permissions(Data(), std::filesystem::perms::owner_all);
}

TEST_F(DataListCommandsTest, RadonJsonKeepsTheKeys) {
    const Result result = Kamdata({"radon", "--display", "1", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(result.Out.starts_with(
        "{\"display\":1,\"title\":\"Doses per exposure to radon progeny for indoor workplace\","
        "\"unit\":\"mSv/(mJ·h·m-3)\",\"columns\":[\"Unattached\",\"Attached\",\"Total\"],"
        "\"effective\":[1.5],\"organs\":[{\"organ\":\"Bone "
        "marrow\",\"male\":[100.1,100.2,"
        "100.3],\"female\":[100.4,100.5,100.6]},"))
        << result.Out;
    EXPECT_NE(result.Out.find("{\"organ\":\"Uterus\","), std::string::npos);
    EXPECT_EQ(result.Out.find("Remainder"), std::string::npos);
}

TEST_F(DataListCommandsTest, RadonTableShowsTheGasCoefficients) {
    const Result result = Kamdata({"radon"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(result.Out.starts_with(
        "Dose coefficients for radon gas [Rn-222 (radon) and Rn-220 (thoron)]\n"
        "e(50), Sv/Bq: 1.00E-10 6.50E-9 3.30E-9\n"))
        << result.Out;
}

TEST_F(DataListCommandsTest, RadonKeepsTheWholeBlockTitleAndNotesDemonstrationValues) {
    auto lines = RadonLines();
    const std::string title = "Demonstration values - not for dose assessment. " + lines[31];
    lines[31] = title;
    std::ofstream radon(Data() / "RadonData.txt");
    for (const auto& line : lines)
        radon << line << '\n';
    radon.close();
    const std::string note = "note: demonstration data - not for dose assessment\n";
    const Result table = Kamdata({"radon", "--display", "1"});
    ASSERT_EQ(table.ExitCode, 0) << table.Err;
    EXPECT_TRUE(table.Out.starts_with(title + "\n")) << table.Out;
    EXPECT_EQ(table.Err, note);
    const Result json = Kamdata({"radon", "--display", "1", "--format", "json"});
    EXPECT_TRUE(json.Out.starts_with("{\"display\":1,\"title\":\"" + title + "\",")) << json.Out;
    EXPECT_TRUE(json.Out.ends_with(",\"source\":{\"file\":\"" +
                                   (Data() / "RadonData.txt").string() + "\"}}\n"))
        << json.Out;
    EXPECT_EQ(json.Err, note);
    EXPECT_EQ(Kamdata({"table", "radon", "--display", "1"}).Err, note);
    // The other blocks carry the published titles: no note.
    EXPECT_EQ(Kamdata({"radon", "--display", "2"}).Err, "");
}

TEST_F(DataListCommandsTest, ABlockThatDoesNotLoadFails) {
    auto lines = RadonLines();
    lines[61] = "1.5 ";
    std::ofstream radon(Data() / "RadonData.txt");
    for (const auto& line : lines)
        radon << line << '\n';
    radon.close();
    const Result result = Kamdata({"radon", "--display", "1"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "kamdata: Can not load radon data from " +
                              (Data() / RadonDataFileName).string() + "\n");
    EXPECT_EQ(Kamdata({"radon", "--display", "6"}).ExitCode, 2);
}

TEST_F(DataListCommandsTest, ARadonFileThatCannotBeReadFailsWithTheReason) {
    std::filesystem::remove(Data() / RadonDataFileName);
    std::filesystem::create_directory(Data() / RadonDataFileName);
    const Result result = Kamdata({"radon"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "kamdata: Can not load radon data from " +
                              (Data() / RadonDataFileName).string() +
                              "\nkamdata: Is a directory\n");
}

} // namespace
} // namespace kam
