#include "views/RadonTable.h"

#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "RadonFixtures.h"
#include "common/FloatFormat.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;

class RadonTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream out(FTemp.Path() / RadonDataFileName, std::ios::binary);
        for (const auto& line : RadonLines())
            out << line << "\r\n";
    }

    TRadonData Load(TRadonDataType display) {
        TRadonData data;
        data.LoadRadonData(FTemp.Path(), display);
        return data;
    }

    static std::size_t Lines(const std::string& text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    TempFolder FTemp;
    RecordingSink FSink;
    TRadonTable FTable;
};

TEST_F(RadonTableTest, GasWithoutOrgansShowsThreePairsOfMergedRows) {
    FTable.Show(Load(TRadonDataType::rdtGasAlone), false);
    EXPECT_EQ(FTable.FixedCols(), 2);
    EXPECT_EQ(FTable.ColCount(), 32);
    for (int col = 2; col < FTable.ColCount(); ++col)
        EXPECT_TRUE(FTable.ColHidden(col)) << col;
    EXPECT_EQ(FTable.MergedRows(0), 2);
    EXPECT_EQ(FTable.MergedRows(1), 2);
    EXPECT_EQ(FTable.Cell(0, 1), "Ingestion Rn-222 (radon)");
    EXPECT_EQ(FTable.Cell(0, 3), "Inhalation Rn-222 (radon)");
    EXPECT_EQ(FTable.Cell(0, 5), "Inhalation Rn-220 (thoron)");
    EXPECT_EQ(FTable.Cell(1, 3), "6.50E-9");
    EXPECT_EQ(FTable.Cell(1, 2), "");
    EXPECT_EQ(FTable.Caption(), RadonCaptions(TRadonDataType::rdtGasAlone).WithoutOrganDoses);
    const std::string copy = FTable.ClipboardText();
    EXPECT_EQ(copy.substr(0, copy.find("\r\n")),
              "Dose coefficients for radon gas Rn-222 (radon) and Rn-220 (thoron). Committed "
              "effective e(50) doses per intake (Sv per Bq)");
    EXPECT_NE(copy.find("\r\nInhalation Rn-222 (radon)\t6.50E-9\r\n"), std::string::npos);
    EXPECT_EQ(Lines(copy), 1u + 7); // the caption, then each row on one line
}

TEST_F(RadonTableTest, CaveWithOrgansPlacesComponentsAndSexes) {
    FTable.Show(Load(TRadonDataType::rdtRadonCave), true);
    EXPECT_EQ(FTable.ColCount(), 33);
    EXPECT_EQ(FTable.FixedCols(), 4);
    EXPECT_EQ(FTable.ColWidth(2), 60);
    EXPECT_EQ(FTable.ColWidth(3), 200);
    EXPECT_EQ(FTable.MergedRows(0), 6);
    EXPECT_EQ(FTable.MergedRows(2), 3);
    EXPECT_EQ(FTable.MergedRows(3), 1);
    EXPECT_EQ(FTable.Cell(6, 0), "Lung");
    EXPECT_EQ(FTable.Cell(6, 3), FormatExp(3, 302.3f)); // male total, Lung
    EXPECT_FLOAT_EQ(static_cast<float>(*FTable.Value(6, 3)), 302.3f);
    EXPECT_EQ(FTable.Cell(5, 5), FormatExp(3, 301.5f)); // female attached, Colon
    EXPECT_EQ(FTable.Cell(0, 1), "Doses per exposure to radon progeny for tourist cave");
    EXPECT_EQ(FTable.Cell(1, 1), FormatExp(3, 3.5f));
    EXPECT_EQ(FTable.Cell(2, 4), "Female");
    EXPECT_EQ(FTable.Cell(3, 6), "Total");
    EXPECT_FALSE(FTable.Value(3, 6));
    EXPECT_NE(FTable.Caption().find(TRadonTable::ContributionsCaption), std::string::npos);
    const std::string copy = FTable.ClipboardText();
    EXPECT_EQ(copy.substr(0, copy.find("\r\n")).find('<'), std::string::npos); // caption plain
}

TEST_F(RadonTableTest, AFailedLoadKeepsTheLayoutWithAnEmptyTable) {
    FTable.Show(Load(TRadonDataType::rdtRadonCave), true);
    TRadonData failed;
    failed.FRadonDataType = TRadonDataType::rdtThoronMine;
    FTable.Show(failed, true);
    EXPECT_FALSE(FTable.Loaded());
    EXPECT_EQ(FTable.Display(), TRadonDataType::rdtRadonCave);
    EXPECT_EQ(FTable.ColCount(), 33);
    EXPECT_EQ(FTable.Cell(6, 0), "Lung"); // the header stays
    for (int col = 0; col < FTable.ColCount(); ++col)
        for (int row = 1; row < TRadonTable::RowCount; ++row)
            EXPECT_EQ(FTable.Cell(col, row), "") << col << "," << row;
    EXPECT_EQ(FTable.Caption(), TRadonTable::NotLoadedCaption);
    EXPECT_EQ(FTable.ClipboardText().substr(0, 25), "Can not load radon data!\r");
}

} // namespace
} // namespace kam
