#include "dose/RadonData.h"

#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "RadonFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace kam {
namespace {

using namespace testing_fixtures;

class RadonDataTest : public ::testing::Test {
protected:
    void Write(const std::vector<std::string>& lines, const char* end = "\n") {
        std::ofstream out(FTemp.Path() / RadonDataFileName, std::ios::binary);
        for (const auto& line : lines)
            out << line << end;
    }

    TempFolder FTemp;
    RecordingSink FSink;
    TRadonData FData;
};

TEST_F(RadonDataTest, GasDisplayReadsRoutesAsPairsOfSexes) {
    Write(RadonLines(), "\r\n");
    ASSERT_TRUE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtGasAlone));
    EXPECT_FLOAT_EQ(FData.Value(0, false, 0), 0.1f);  // male ingestion Rn-222
    EXPECT_FLOAT_EQ(FData.Value(0, true, 0), 0.2f);   // female ingestion Rn-222
    EXPECT_FLOAT_EQ(FData.Value(2, true, 28), 28.6f); // female inhalation Rn-220, Uterus
    EXPECT_EQ(FData.FEffDose, (std::vector<float>{1e-10f, 6.5e-9f, 3.3e-9f}));
}

TEST_F(RadonDataTest, ProgenyDisplaysReadMaleThenFemaleComponents) {
    Write(RadonLines());
    ASSERT_TRUE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtRadonCave));
    EXPECT_FLOAT_EQ(FData.Value(2, false, 2), 302.3f); // male total, Lung
    EXPECT_FLOAT_EQ(FData.Value(1, true, 1), 301.5f);  // female attached, Colon
    EXPECT_EQ(FData.FEffDose, (std::vector<float>{3.5f}));
    EXPECT_TRUE(FSink.Messages.empty());
}

TEST_F(RadonDataTest, TwoBlanksInARowGiveAnEmptyFieldThatReadsZero) {
    auto lines = RadonLines();
    lines[31 + 1] = "1  2 3 4 5 6";
    Write(lines);
    ASSERT_TRUE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtRadonIndoor));
    EXPECT_FLOAT_EQ(FData.Value(0, false, 0), 1);
    EXPECT_FLOAT_EQ(FData.Value(1, false, 0), 0);
    EXPECT_FLOAT_EQ(FData.Value(2, false, 0), 2);
    EXPECT_FLOAT_EQ(FData.Value(2, true, 0), 5);
}

TEST_F(RadonDataTest, AnOrganLineOfAMegabyteLoads) {
    auto lines = RadonLines();
    while (lines[1].size() < 1000000)
        lines[1] += " 7.5e-9"; // fields after the sixth are ignored
    Write(lines);
    ASSERT_TRUE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtGasAlone));
    EXPECT_FLOAT_EQ(FData.Value(0, false, 0), 0.1f);
    EXPECT_FLOAT_EQ(FData.Value(2, true, 0), 0.6f); // the sixth field
}

struct InvalidCase {
    int Line;
    const char* Text;
};

class RadonInvalidBlockTest : public RadonDataTest,
                              public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(RadonInvalidBlockTest, MakesTheBlockInvalidWithoutAMessage) {
    auto lines = RadonLines();
    lines[GetParam().Line] = GetParam().Text;
    Write(lines);
    EXPECT_FALSE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtRadonIndoor));
    EXPECT_FALSE(FData.FDataLoaded);
    EXPECT_TRUE(FSink.Messages.empty());
    // The other blocks are not touched by it.
    EXPECT_TRUE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtRadonMine));
}

INSTANTIATE_TEST_SUITE_P(Lines, RadonInvalidBlockTest,
                         ::testing::Values(InvalidCase{61, "1.5 "},  // trailing blank
                                           InvalidCase{61, "1.5 2"}, // more than the number
                                           InvalidCase{61, "abc"}, InvalidCase{61, "-1.5"},
                                           InvalidCase{33, "1 2 x 4 5 6"},
                                           InvalidCase{33, "1 2 -3 4 5 6"},
                                           InvalidCase{33, "1 2 3"}));

TEST_F(RadonDataTest, AShortFileLoadsTheBlocksItHolds) {
    auto lines = RadonLines();
    lines.resize(150);
    Write(lines);
    for (int b = 0; b <= 3; ++b)
        EXPECT_TRUE(FData.LoadRadonData(FTemp.Path(), static_cast<TRadonDataType>(b))) << b;
    EXPECT_TRUE(FSink.Messages.empty());
    EXPECT_FALSE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtThoronIndoor));
    EXPECT_FALSE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtThoronMine));
    ASSERT_EQ(FSink.Messages.size(), 2u);
    EXPECT_EQ(FSink.Messages[0].Text,
              "Can not load radon data\nthe file has 150 lines; the display needs 155");
    EXPECT_EQ(FSink.Messages[0].Buttons, MessageButtons::Cancel);
}

struct UnreadableCase {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Make;
    const char* Reason;
};

class RadonUnreadableFileTest : public RadonDataTest,
                                public ::testing::WithParamInterface<UnreadableCase> {};

// Whatever stands in the file's place, the load fails with the message and its reason; it
// neither raises nor waits.
TEST_P(RadonUnreadableFileTest, IsReportedWithTheReasonInASecondLine) {
    GetParam().Make(FTemp.Path() / RadonDataFileName);
    EXPECT_FALSE(FData.LoadRadonData(FTemp.Path(), TRadonDataType::rdtGasAlone));
    EXPECT_FALSE(FData.FDataLoaded);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, std::string("Can not load radon data\n") + GetParam().Reason);
    EXPECT_EQ(FSink.Messages[0].Buttons, MessageButtons::Cancel);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RadonUnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"Missing", [](const auto&) {}, "No such file or directory"},
        UnreadableCase{"Folder", [](const auto& path) { std::filesystem::create_directory(path); },
                       "Is a directory"},
        UnreadableCase{"NamedPipe", [](const auto& path) { ::mkfifo(path.c_str(), 0600); },
                       "not a regular file"},
        UnreadableCase{"TooShort",
                       [](const auto& path) { std::ofstream(path) << "title\n1 2 3 4 5 6\n"; },
                       "the file has 2 lines; the display needs 31"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RadonTextsTest, SelectorAndCaptionTexts) {
    EXPECT_EQ(RadonDataTypeText(TRadonDataType::rdtThoronMine),
              "Doses per exposure to thoron progeny for mine");
    EXPECT_EQ(RadonCaptions(TRadonDataType::rdtRadonCave).WithOrganDoses,
              "<p align=\"center\">Committed equivalent doses and effective doses per exposure to "
              "radon (Rn-222) progeny for tourist cave (mSv per mJ·h·m<sup>-3</sup>).</p>");
    EXPECT_EQ(RadonCaptions(TRadonDataType::rdtThoronIndoor).WithoutOrganDoses,
              "<p align=\"center\">Committed effective dose per exposure to thoron (Rn-220) "
              "progeny for indoor workplace (mSv per mJ·h·m<sup>-3</sup>).</p>");
    EXPECT_EQ(RadonCaptions(TRadonDataType::rdtRadonMine).RowLabel,
              "Doses per exposure to radon progeny for mine");
    EXPECT_TRUE(RadonCaptions(TRadonDataType::rdtGasAlone).RowLabel.empty());
}

} // namespace
} // namespace kam
