/*
 * Tests TMaterialsTable, which turns a TMaterialsChoice (ticked materials, particle sizes, units
 * and organ display) into labelled material pairs and grid cells for one radionuclide's dose data.
 * Before every test the fixture writes a Cs-137 data file to a temporary folder and loads it, so
 * each test only changes FChoice and calls Fill, which rebuilds Pairs, RowCount and the cells. The
 * grid has one header row plus two rows per pair. Column 0 holds the label, column 1 e(50), column
 * 2 the sex and columns 3 to 32 the organ doses.
 */
#include "views/MaterialsTable.h"

#include "DoseFixtures.h"
#include "common/FloatFormat.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;
using IP = TVELTIntakePath;

// Indices into Amad; the labels show index 6 as 1 µm and index 8 as 5 µm.
constexpr int AmadOf1um = 6;
constexpr int AmadOf5um = 8;

// Cs-137 with one injection, two ingested materials, two aerosols and one gas.
class MaterialsTableTest : public ::testing::Test {
protected:
    // The data file must be written before AssignRNuclide reads it, and AtStart needs the loaded
    // data to size its ingestion and inhalation tick lists.
    void SetUp() override {
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        WriteIrd(FTemp.Path(), source);
        FData.AssignRNuclide("Cs-137");
        FChoice = TMaterialsChoice::AtStart(FData);
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const TMaterialsPair& pair : FTable.Pairs())
            labels.push_back(pair.Label);
        return labels;
    }

    // Declaration order matters: FFolder and FData are built from FTemp.Path(), so FTemp must come
    // first.
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TVELTRNDosesData FData{FFolder};
    TMaterialsChoice FChoice;
    TMaterialsTable FTable;
};

// AtStart ticks both ingested and all three inhaled materials but only the 5 µm size, giving 2 + 2
// × 1 + 1 = 5 pairs and 1 + 5 × 2 = 11 rows. The gas label ends in a comma and space because the
// material name itself does.
TEST_F(MaterialsTableTest, AtStartEveryMaterialAndFiveMicrometres) {
    EXPECT_EQ(FChoice.Ingestion, (std::vector<bool>{true, true}));
    EXPECT_EQ(FChoice.Inhalation, (std::vector<bool>{true, true, true}));
    for (int a = 0; a < AMADCount; ++a)
        EXPECT_EQ(FChoice.Amad[a], a == AmadOf5um);
    FTable.Fill(FData, FChoice);
    EXPECT_EQ(Labels(), (std::vector<std::string>{
                            "Ingestion, Type F , fA=1",
                            "Ingestion, Type S, fA=1E-2",
                            "Inhalation, Aerosols Type F, fA=1, 5 µm",
                            "Inhalation, Aerosols Type M, fA=0.2, 5 µm",
                            "Inhalation, Gas or vapour Type V, ",
                        }));
    EXPECT_EQ(FTable.RowCount(), 11);
}

// With no pairs the table still reports three rows, the two below the header hidden. The copy
// holds only its three lead lines and the column header.
TEST_F(MaterialsTableTest, NothingTickedShowsTheHeaderAlone) {
    FChoice.Ingestion.assign(2, false);
    FChoice.Inhalation.assign(3, false);
    FTable.Fill(FData, FChoice);
    EXPECT_TRUE(FTable.Pairs().empty());
    EXPECT_EQ(FTable.RowCount(), 3);
    EXPECT_FALSE(FTable.RowHidden(0));
    EXPECT_TRUE(FTable.RowHidden(1));
    EXPECT_TRUE(FTable.RowHidden(2));
    EXPECT_EQ(FTable.ClipboardText("Cs-137"), "Radionuclide\tCs-137\r\nUnits\tSv per Bq\r\n\r\n"
                                              "Material\tDose Coefficient e(50)\r\n");
}

// Two aerosols at two sizes give four pairs after the injection, ordered by material, then by
// size. Pairs()[1] records the size index it was made from.
TEST_F(MaterialsTableTest, AerosolsByMaterialThenAscendingParticleSize) {
    FChoice.Ingestion.assign(2, false);
    FChoice.Inhalation = {true, true, false};
    FChoice.Amad[AmadOf5um] = true;
    FChoice.Amad[AmadOf1um] = true;
    FChoice.Injection = true;
    FTable.Fill(FData, FChoice);
    EXPECT_EQ(Labels(), (std::vector<std::string>{
                            "Injection",
                            "Inhalation, Aerosols Type F, fA=1, 1 µm",
                            "Inhalation, Aerosols Type F, fA=1, 5 µm",
                            "Inhalation, Aerosols Type M, fA=0.2, 1 µm",
                            "Inhalation, Aerosols Type M, fA=0.2, 5 µm",
                        }));
    EXPECT_EQ(FTable.Pairs()[1].AmadIndex, AmadOf1um);
    EXPECT_TRUE(FTable.Pairs()[1].AmadApplies);
}

// An aerosol yields one pair per ticked size, so with no size ticked the aerosols add nothing. The
// result is 2 ingested + 1 gas = 3 labels whether the aerosols are ticked or not.
TEST_F(MaterialsTableTest, AnAerosolWithoutParticleSizeAddsNothing) {
    FChoice.Amad.fill(false);
    FTable.Fill(FData, FChoice);
    const auto withoutAmad = Labels();
    FChoice.Inhalation = {false, false, true};
    FTable.Fill(FData, FChoice);
    EXPECT_EQ(Labels(), withoutAmad); // only ingestion and the gas either way
    EXPECT_EQ(withoutAmad.size(), 3u);
}

// E50 is kept in Sv per Bq; InUnits scales it to the chosen dose and activity units, and Cell
// shows the scaled value with the same formatting.
TEST_F(MaterialsTableTest, UnitsScaleEveryShownValue) {
    FTable.Fill(FData, FChoice);
    const float e50 = FTable.Pairs()[0].E50;
    EXPECT_EQ(FTable.Cell(1, 1), FormatExp(2, e50));
    FChoice.DoseUnit = TQSDoseUnit::du_mkSv;
    FChoice.ActivityUnit = TQSActivityUnit::au_kBq;
    FTable.Fill(FData, FChoice);
    // 1.3e-8 Sv/Bq is 13 µSv/kBq exactly, not the 13.000000187 of the widened float.
    EXPECT_EQ(FTable.InUnits(e50), 13.0);
    EXPECT_EQ(FTable.Cell(1, 1), FormatExp(2, 13.0));
    EXPECT_EQ(FTable.UnitText(), "µSv per kBq");
}

// Organ columns from 2 on stay hidden until Organs is ticked. The copy has 3 lead lines, 1 header
// and one line per pair without organs (3 + 1 + 5 newlines), or two per pair with them (3 + 1 +
// 10). Each of the 11 grid lines then holds 33 columns, so 32 tabs, besides the 2 tabs of the lead
// lines.
TEST_F(MaterialsTableTest, OrganColumnsAndTheirCopy) {
    FTable.Fill(FData, FChoice);
    for (int col = 2; col < TMaterialsTable::ColCount; ++col)
        EXPECT_TRUE(FTable.ColHidden(col)) << col;
    // Without organ doses a pair still takes two rows, but the copy takes its first only.
    EXPECT_EQ(FTable.RowCount(), 11);
    EXPECT_EQ(FTable.Cell(0, 2), "");
    const std::string hidden = FTable.ClipboardText("Cs-137");
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), '\n'), 3 + 1 + 5);
    EXPECT_EQ(hidden.find("Female"), std::string::npos);

    FChoice.Organs = true;
    FTable.Fill(FData, FChoice);
    EXPECT_FALSE(FTable.ColHidden(32));
    EXPECT_EQ(FTable.HeaderText(32), "Remainder");
    const TMaterialsPair& first = FTable.Pairs()[0];
    EXPECT_EQ(FTable.Cell(2, 1), "Male");
    EXPECT_EQ(FTable.Cell(2, 2), "Female");
    // Male doses Doses[0..29] fill columns 3 to 32 of the pair's first row and female doses
    // Doses[30..59] its second row. Column c therefore reads Doses[c - 3] or Doses[c + 27].
    EXPECT_EQ(FTable.Cell(32, 1), FormatExp(2, first.Doses[29]));
    EXPECT_EQ(FTable.Cell(32, 2), FormatExp(2, first.Doses[59]));
    EXPECT_EQ(FTable.Cell(3, 2), FormatExp(2, first.Doses[30]));
    const std::string shown = FTable.ClipboardText("Cs-137");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3 + 1 + 10);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\t'), 2 + 11 * 32);
}

// A second data file, for Cs-134, has no injection data. Its injection pair keeps the label but
// has Found false and blank value cells, while the sex column is still labelled.
TEST_F(MaterialsTableTest, ACombinationWithoutDataKeepsItsLabel) {
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    source.FInjectData.clear(); // no data for injection
    source.FRNuclide = TRNXRec(TRNXElement::_Cs, "134");
    WriteIrd(FTemp.Path(), source);
    FData.AssignRNuclide("Cs-134");
    FChoice.Injection = true;
    FChoice.Organs = true;
    FTable.Fill(FData, FChoice);
    ASSERT_EQ(Labels().front(), "Injection");
    EXPECT_FALSE(FTable.Pairs().front().Found);
    EXPECT_EQ(FTable.Cell(0, 1), "Injection");
    EXPECT_EQ(FTable.Cell(1, 1), "");
    EXPECT_EQ(FTable.Cell(10, 1), "");
    EXPECT_EQ(FTable.Cell(10, 2), "");
    EXPECT_EQ(FTable.Cell(2, 1), "Male");
    EXPECT_TRUE(FTable.Pairs()[1].Found);
}

} // namespace
} // namespace kam
