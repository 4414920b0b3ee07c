/*
 * Tests TMixtureListFile, which writes a TMixtureTable as CSV text with one line per row and reads
 * such text back into the table. Text and Save produce the text; Load parses it into the table and
 * returns a problem for each line it cannot take; Open reads a file and then loads it. Load throws
 * instead when the text as a whole is no list. The fixture writes three scaled data files, fills
 * the table from the example list and shows the intake column, so intakes are part of every
 * compared set of cells.
 */
#include "views/MixtureListFile.h"

#include "DoseFixtures.h"
#include "dose/VELTRNList.h"
#include "views/MixtureTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using namespace testing_fixtures;
using T = TMixtureTable;
using Names = std::vector<std::string>;

// The header row Load expects; the particle-size and intake headers are quoted because they
// contain commas.
constexpr const char* ListHeader =
    "Element,Radionuclide,Route of Intake,Material,\"AMTD/AMAD, µm\",\"Intake, Bq\"\r\n";

class MixtureListFileTest : public ::testing::Test {
protected:
    // Each test starts from the list's example, a single Co-60 row, with the intake column shown.
    void SetUp() override {
        WriteScaledCs137(FTemp.Path(), TRNXElement::_H, "3", 1);
        WriteScaledCs137(FTemp.Path(), TRNXElement::_Co, "60", 10);
        WriteScaledCs137(FTemp.Path(), TRNXElement::_Cs, "137", 1000);
        FList.CreateExample();
        FTable.FillFromList();
        FTable.FillingGrid = false;
        FTable.ShowIntakes(true);
    }

    // Every shown cell of every row, the header included.
    Names Cells() const {
        Names cells;
        for (int row = 0; row < FTable.RowCount(); ++row)
            for (int col = 1; col < T::ColCount; ++col)
                cells.push_back(FTable.Cell(col, row));
        return cells;
    }

    // FTemp precedes FFolder, FList and FTable because each of them is built from the one before.
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TVELTRNList FList{FFolder};
    T FTable{FList, {"H-3", "Co-60", "Cs-137"}};
};

// Rows 2 and 3 are made current before their texts are set, since a choice applies to the current
// row. In the text an empty material stays empty, a size that does not apply is "-", an intake
// never set is 0 and 1e-5 is written as 1e-05. Fields are quoted only when they hold a comma.
TEST_F(MixtureListFileTest, SavedThenOpenedGivesTheSameTable) {
    // Co-60 inhaled as the second aerosol at 1 µm, H-3 injected, Cs-137 as its gas.
    FTable.Add({"H-3", "Cs-137"});
    FTable.SetText(T::colMaterial, 1, "Aerosols Type M, fA=0.2");
    FTable.SetText(T::colAmad, 1, "1");
    FTable.SetCurrentRow(2);
    FTable.SetText(T::colRoute, 2, "Injection");
    FTable.SetCurrentRow(3);
    FTable.SetText(T::colRoute, 3, "Inhalation");
    FTable.SetText(T::colMaterial, 3, "Gas or vapour Type V, ");
    FTable.SetIntakeBq(1, 1234.5678);
    FTable.SetIntakeBq(3, 1e-5);
    const Names before = Cells();
    const std::string text = TMixtureListFile::Text(FTable);
    EXPECT_EQ(text, std::string(ListHeader) +
                        "Co,Co-60,Inhalation,\"Aerosols Type M, fA=0.2\",1,1234.5678\r\n"
                        "H,H-3,Injection,,-,0\r\n"
                        "Cs,Cs-137,Inhalation,\"Gas or vapour Type V, \",-,1e-05\r\n");

    // ClearList must change the cells, or the equality after Open would prove nothing. An empty
    // problem list means every line loaded, and the intakes come back as the exact same doubles.
    const auto path = FTemp.Path() / "mixture.csv";
    TMixtureListFile::Save(path, FTable);
    FTable.ClearList();
    ASSERT_NE(Cells(), before);
    EXPECT_TRUE(TMixtureListFile::Open(path, FTable).empty());
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(FTable.IntakeBq(1), 1234.5678);
    EXPECT_EQ(FTable.IntakeBq(3), 1e-5);
}

TEST_F(MixtureListFileTest, RowsItCannotTakeAreNamedAndTheOthersLoaded) {
    const std::string text = std::string(ListHeader) +
                             "Xe,Xe-133,Inhalation,Gas,-,10\r\n"
                             "Cs,Cs-137,Ingestion,\"Type F , fA=1\",-,2000\r\n"
                             "Co,Co-60,Ingestion,\"Type Q, fA=1\",-,5\r\n"
                             "H,H-3,Ingestion,\"Type F , fA=1\",-,-3\r\n"
                             "H,H-3,Swallowed,\"Type F , fA=1\",-,1\r\n"
                             "H,H-3\r\n"
                             "Co,Co-60,Inhalation,\"Aerosols Type F, fA=1\",7,1\r\n"
                             "H,H-3,Ingestion,\"Type S, fA=1E-2\",-,300\r\n";
    const auto problems = TMixtureListFile::Load(FTable, text);
    std::vector<int> lines;
    for (const auto& problem : problems)
        lines.push_back(problem.Line);
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(problems.front().Radionuclide, "Xe-133");
    EXPECT_EQ(TMixtureListFile::ProblemsText({problems[0], problems[1]}),
              "line 2 (Xe-133): no dose data file for it in the data folder\n"
              "line 4 (Co-60): no material 'Type Q, fA=1' in its dose data file\n");
    ASSERT_EQ(FTable.RowCount(), 3);
    EXPECT_EQ((Names{FTable.Cell(T::colRadionuclide, 1), FTable.Cell(T::colRadionuclide, 2)}),
              (Names{"Cs-137", "H-3"}));
    EXPECT_EQ(FTable.Cell(T::colMaterial, 2), "Type S, fA=1E-2");
    EXPECT_EQ(FTable.IntakeBq(1), 2000);
    EXPECT_EQ(FTable.IntakeBq(2), 300);
    EXPECT_EQ(FList.Count(), 2);
}

// An empty text, a foreign header and a quote left open each throw EMixtureListError before the
// table is touched, so the cells stay as they were. A missing file makes Open throw
// std::runtime_error.
TEST_F(MixtureListFileTest, TextThatIsNoListLeavesTheTableAsItWas) {
    FTable.Add({"Cs-137"});
    FTable.SetIntakeBq(2, 7);
    const Names before = Cells();
    const std::vector<std::string> texts{"", "Name,Intake\r\nCs-137,1\r\n",
                                         std::string(ListHeader) + "Cs,\"Cs-137,Ingestion\r\n"};
    for (const std::string& text : texts)
        EXPECT_THROW(TMixtureListFile::Load(FTable, text), EMixtureListError) << text;
    EXPECT_EQ(Cells(), before);
    EXPECT_THROW(TMixtureListFile::Open(FTemp.Path() / "missing.csv", FTable), std::runtime_error);
}

class MixtureListIntakeTest : public MixtureListFileTest,
                              public ::testing::WithParamInterface<const char*> {};

// An intake that is no finite number is refused with its line, never read as 0 Bq.
TEST_P(MixtureListIntakeTest, ThatIsNotFiniteIsRefusedWithItsLine) {
    const std::string intake = GetParam();
    const auto problems = TMixtureListFile::Load(
        FTable, std::string(ListHeader) + "Cs,Cs-137,Ingestion,\"Type F , fA=1\",-," + intake +
                    "\r\nH,H-3,Ingestion,\"Type F , fA=1\",-,5\r\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(TMixtureListFile::ProblemsText(problems),
              "line 2 (Cs-137): the intake '" + intake + "' is not a number of Bq, 0 or more\n");
    ASSERT_EQ(FTable.RowCount(), 2);
    EXPECT_EQ(FTable.Cell(T::colRadionuclide, 1), "H-3");
}

INSTANTIATE_TEST_SUITE_P(Intakes, MixtureListIntakeTest,
                         ::testing::Values("nan", "NaN", "inf", "infinity", "-inf", "1e999",
                                           "-nan"));

// -0 parses as a negative zero, but the table keeps a positive 0, which the written text shows as
// 0.
TEST_F(MixtureListFileTest, ANegativeZeroIntakeIsZero) {
    const auto problems = TMixtureListFile::Load(
        FTable, std::string(ListHeader) + "Cs,Cs-137,Ingestion,\"Type F , fA=1\",-,-0\r\n");
    ASSERT_TRUE(problems.empty()) << TMixtureListFile::ProblemsText(problems);
    EXPECT_EQ(FTable.IntakeBq(1), 0);
    EXPECT_FALSE(std::signbit(FTable.IntakeBq(1)));
    EXPECT_NE(TMixtureListFile::Text(FTable).find(",0\r\n"), std::string::npos);
}

// A list saved by a program that starts its text with a byte order mark.
TEST_F(MixtureListFileTest, AByteOrderMarkIsSkipped) {
    // The three bytes are skipped before the header is matched, so the line after the header
    // loads.
    const auto problems =
        TMixtureListFile::Load(FTable, "\xEF\xBB\xBF" + std::string(ListHeader) +
                                           "Cs,Cs-137,Ingestion,\"Type F , fA=1\",-,2000\r\n");
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(FTable.RowCount(), 2);
    EXPECT_EQ(FTable.IntakeBq(1), 2000);
}

} // namespace
} // namespace kam
