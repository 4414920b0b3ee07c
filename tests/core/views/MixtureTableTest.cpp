/*
 * Tests TMixtureTable, the editable grid of a radionuclide mixture kept in step with a
 * TVELTRNList: row 0 is the header and each row from 1 on matches one list entry. Edits go through
 * SetText, and each choice resets what depends on it (element, radionuclide, route, material,
 * particle size) before the dose coefficient is looked up again. Add, MoveRow, RemoveRow and
 * ClearList change rows and list together. SetUnits rescales shown values while intakes stay
 * stored in Bq, and ShowIntakes adds intake, share and committed dose columns whose sums come from
 * Doses().
 */
#include "views/MixtureTable.h"
#include "common/ShortestDecimal.h"

#include "DoseFixtures.h"
#include "common/FloatFormat.h"
#include "dose/VELTRNList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using namespace testing_fixtures;
using T = TMixtureTable;
using Names = std::vector<std::string>;

// Material names as stored in the fixture data files, matched exactly: the ingested Type F name
// has a space before its comma, and the gas name ends in a comma and space.
constexpr const char* IngestedF = "Type F , fA=1";
constexpr const char* IngestedS = "Type S, fA=1E-2";
constexpr const char* AerosolF = "Aerosols Type F, fA=1";
constexpr const char* AerosolM = "Aerosols Type M, fA=0.2";
constexpr const char* Gas = "Gas or vapour Type V, ";

// Ingested Type F e(50) of the fixture, and the inhaled Type F one at a particle size.
constexpr float IngestedE50 = 1.3e-8f;
// At index 6, shown as 1 µm, this is 4.6e-9 × (1 + 6/4) = 1.15e-8 Sv per Bq.
float InhaledE50(int amadIndex) {
    return 4.6e-9f * (1.0f + amadIndex / 4.0f);
}

class MixtureTableTest : public ::testing::Test {
protected:
    // Each data file is the Cs-137 fixture with its coefficients multiplied by the given factor,
    // so Co-60 doses are 10 times and Cs-137 doses 1000 times those of H-3. CreateExample gives a
    // single Co-60 row. FillingGrid is cleared here, and the tests check that Add and RemoveRow
    // leave it cleared.
    void SetUp() override {
        WriteScaledCs137(FTemp.Path(), TRNXElement::_H, "3", 1);
        WriteScaledCs137(FTemp.Path(), TRNXElement::_Co, "60", 10);
        WriteScaledCs137(FTemp.Path(), TRNXElement::_Cs, "134", 100);
        WriteScaledCs137(FTemp.Path(), TRNXElement::_Cs, "137", 1000);
        FList.CreateExample();
        FTable.FillFromList();
        FTable.FillingGrid = false;
    }

    // The page after the user added these radionuclides and removed the start row.
    void Rows(const Names& names) {
        FTable.Add(names);
        // RemoveRow returns the row to make current; passing it to SetCurrentRow sends later edits
        // to that row.
        FTable.SetCurrentRow(FTable.RemoveRow(1));
    }

    // Texts of one column for the data rows only, skipping header row 0. Compared with ListNames,
    // it shows that rows and list stay in the same order.
    Names Column(int col) const {
        Names texts;
        for (int row = 1; row < FTable.RowCount(); ++row)
            texts.push_back(FTable.Cell(col, row));
        return texts;
    }
    Names ListNames() const {
        Names names;
        for (int i = 0; i < FList.Count(); ++i)
            names.push_back(FList.GetRNDosesData(i)->FRNuclide.Name().str());
        return names;
    }
    // 10 * InhaledE50(...) is a float product, so those calls take the float overload below;
    // double arguments are shown as they are.
    static std::string Shown(double value) { return FormatExp(2, value); }
    // A stored coefficient shows as the decimal number it was stored from.
    static std::string Shown(float stored) { return FormatExp(2, StoredValue(stored)); }

    // Built in this order because each member takes the one above it. FTable offers only these
    // four names.
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TVELTRNList FList{FFolder};
    T FTable{FList, {"H-3", "Co-60", "Cs-134", "Cs-137"}};
};

// RowCount 2 is the header plus the example row. The dose is 10 times the fixture's inhaled
// coefficient at the default size, shown as 5 µm.
TEST_F(MixtureTableTest, StartsWithCobaltInhaledAtFiveMicrometres) {
    EXPECT_EQ(FTable.RowCount(), 2);
    EXPECT_EQ((Names{FTable.Cell(1, 1), FTable.Cell(2, 1), FTable.Cell(3, 1), FTable.Cell(4, 1),
                     FTable.Cell(5, 1)}),
              (Names{"Co", "Co-60", "Inhalation", AerosolF, "5"}));
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(10 * InhaledE50(DefaultAMADIndex)));
    EXPECT_EQ(FTable.HeaderText(T::colDose), "Dose Coefficient e(50), Sv/Bq");
    EXPECT_EQ(FTable.HeaderText(T::colAmad), "AMTD/AMAD, µm");
    EXPECT_TRUE(FTable.AmadHintShown(1));
}

// The route is set to Ingestion first, so the new radionuclide gets an ingested material. Cs-134
// precedes Cs-137 in the table's names, so it is the element's first. The list entry is replaced,
// not added to.
TEST_F(MixtureTableTest, ChoosingAnElementTakesItsFirstRadionuclideAndMaterial) {
    FTable.SetText(T::colRoute, 1, "Ingestion");
    FTable.SetText(T::colElement, 1, "Cs");
    EXPECT_EQ(FTable.Cell(T::colRadionuclide, 1), "Cs-134");
    EXPECT_EQ(FTable.Cell(T::colMaterial, 1), IngestedF);
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "-");
    EXPECT_EQ(ListNames(), (Names{"Cs-134"}));
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(100 * IngestedE50));
    // An element without a radionuclide in the list changes nothing more.
    FTable.SetText(T::colElement, 1, "U");
    EXPECT_EQ(FTable.Cell(T::colRadionuclide, 1), "Cs-134");
}

// Leaving inhalation shows "-" and locks the size; coming back restores 5 and the first aerosol.
TEST_F(MixtureTableTest, TheRouteSetsTheParticleSize) {
    FTable.SetText(T::colRoute, 1, "Ingestion");
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "-");
    EXPECT_EQ(FTable.Cell(T::colMaterial, 1), IngestedF);
    EXPECT_FALSE(FTable.CanEdit(T::colAmad, 1));
    EXPECT_FALSE(FTable.AmadHintShown(1));
    FTable.SetText(T::colRoute, 1, "Inhalation");
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "5");
    EXPECT_EQ(FTable.Cell(T::colMaterial, 1), AerosolF);
    EXPECT_TRUE(FTable.CanEdit(T::colAmad, 1));
    EXPECT_TRUE(FTable.AmadHintShown(1));
    // A chosen size stays with another aerosol.
    FTable.SetText(T::colAmad, 1, "1");
    // For Co-60 at 1 µm this is 10 × 1.15e-8 = 1.15e-7.
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(10 * InhaledE50(6)));
    FTable.SetText(T::colMaterial, 1, AerosolM);
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "1");
}

// A gas has no particle size: its cell shows "-", cannot be edited and gets no hand cursor, and
// its dose is 10 × 1e-10. Switching back to an aerosol restores the 5 µm default.
TEST_F(MixtureTableTest, AGasMakesTheParticleSizeReadOnly) {
    FTable.SetText(T::colMaterial, 1, Gas);
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "-");
    EXPECT_FALSE(FTable.CanEdit(T::colAmad, 1));
    EXPECT_FALSE(FTable.HandCursor(T::colAmad, 1));
    EXPECT_TRUE(FTable.HandCursor(T::colMaterial, 1));
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(10 * 1e-10f));
    FTable.SetText(T::colMaterial, 1, AerosolM);
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "5");
    EXPECT_TRUE(FTable.CanEdit(T::colAmad, 1));
}

// The marker, intake, dose and share columns are never edited in place. The four choice columns
// are editable, but material only under one of the three routes, and nothing in header row 0 is
// editable.
TEST_F(MixtureTableTest, WhichCellsMayBeEdited) {
    for (int col : {T::colCurrent, T::colIntake, T::colDose, T::colPercent})
        EXPECT_FALSE(FTable.CanEdit(col, 1)) << col;
    for (int col : {T::colElement, T::colRadionuclide, T::colRoute, T::colMaterial})
        EXPECT_TRUE(FTable.CanEdit(col, 1)) << col;
    FTable.SetText(T::colRoute, 1, "Swallowed");
    EXPECT_FALSE(FTable.CanEdit(T::colMaterial, 1)); // not one of the three routes
    EXPECT_FALSE(FTable.CanEdit(T::colMaterial, 0));
}

// Element choices are the distinct elements of the names, in their order. Radionuclide choices are
// only those of the row's element, and material choices only those of the row's route.
TEST_F(MixtureTableTest, DropDownLists) {
    Rows({"Cs-137"});
    EXPECT_EQ(FTable.DropDown(T::colElement, 1), (Names{"H", "Co", "Cs"}));
    EXPECT_EQ(FTable.DropDown(T::colRadionuclide, 1), (Names{"Cs-134", "Cs-137"}));
    EXPECT_EQ(FTable.DropDown(T::colRoute, 1), (Names{"Ingestion", "Inhalation", "Injection"}));
    EXPECT_EQ(FTable.DropDown(T::colMaterial, 1), (Names{IngestedF, IngestedS}));
    FTable.SetText(T::colRoute, 1, "Inhalation");
    EXPECT_EQ(FTable.DropDown(T::colMaterial, 1), (Names{AerosolF, AerosolM, Gas}));
    EXPECT_EQ(FTable.DropDown(T::colAmad, 1).size(), std::size_t(AMADCount));
}

// Setting the same radionuclide or route again keeps the chosen material. A different radionuclide
// resets it to the route's first material and sets the dose to the new file's coefficient at the
// default size.
TEST_F(MixtureTableTest, AnUnchangedChoiceKeepsTheRow) {
    FTable.SetText(T::colMaterial, 1, AerosolM);
    FTable.SetText(T::colRadionuclide, 1, "Co-60"); // the same again
    EXPECT_EQ(FTable.Cell(T::colMaterial, 1), AerosolM);
    FTable.SetText(T::colRoute, 1, "Inhalation");
    EXPECT_EQ(FTable.Cell(T::colMaterial, 1), AerosolM);
    FTable.SetText(T::colRadionuclide, 1, "Cs-137");
    EXPECT_EQ(FTable.Cell(T::colMaterial, 1), AerosolF);
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(1000 * InhaledE50(DefaultAMADIndex)));
}

// Add appends after the existing Co-60 row, each new row as ingestion with its first material. A
// name already present gets a second row and a second list entry.
TEST_F(MixtureTableTest, AddedRowsAreIngestedWithTheirFirstMaterial) {
    FTable.Add({"Cs-137", "Co-60"});
    EXPECT_EQ(Column(T::colRadionuclide), (Names{"Co-60", "Cs-137", "Co-60"}));
    EXPECT_EQ(Column(T::colRoute), (Names{"Inhalation", "Ingestion", "Ingestion"}));
    EXPECT_EQ(Column(T::colMaterial), (Names{AerosolF, IngestedF, IngestedF}));
    EXPECT_EQ(Column(T::colAmad), (Names{"5", "-", "-"}));
    EXPECT_EQ(Column(T::colDose), (Names{Shown(10 * InhaledE50(DefaultAMADIndex)),
                                         Shown(1000 * IngestedE50), Shown(10 * IngestedE50)}));
    EXPECT_EQ(ListNames(), (Names{"Co-60", "Cs-137", "Co-60"}));
    EXPECT_FALSE(FTable.FillingGrid);
}

// The Sr-89 file is cut to half its bytes so reading it fails, and Xe-133 has no file at all. The
// callback gets each index from 0 to 3, failed ones included. Failures keep input order and name
// the file or the nuclide in their reason. Only loaded names get rows, so H-3 ends up third with
// its ingested coefficient at factor 1.
TEST_F(MixtureTableTest, AFailedFileGetsNoRowAndTheOthersAreAdded) {
    TFixedDoseDataFolder unused(FTemp.Path());
    TVELTRNDosesData damaged(unused);
    FillCs137(damaged);
    damaged.FRNuclide = TRNXRec(TRNXElement::_Sr, "89");
    auto bytes = WriteIrdBytes(damaged);
    bytes.resize(bytes.size() / 2);
    WriteBytes(FTemp.Path() / "Sr-89.ird", bytes);

    std::vector<int> dealt;
    const auto failures =
        FTable.Add({"Sr-89", "Cs-137", "Xe-133", "H-3"}, [&dealt](int n) { dealt.push_back(n); });
    EXPECT_EQ(dealt, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].Name, "Sr-89");
    EXPECT_NE(failures[0].Reason.find("Sr-89.ird"), std::string::npos) << failures[0].Reason;
    EXPECT_EQ(failures[1].Name, "Xe-133");
    EXPECT_NE(failures[1].Reason.find("Xe-133"), std::string::npos) << failures[1].Reason;
    EXPECT_EQ(ListNames(), (Names{"Co-60", "Cs-137", "H-3"}));
    EXPECT_EQ(Column(T::colRadionuclide), ListNames());
    EXPECT_EQ(Column(T::colDose), (Names{Shown(10 * InhaledE50(DefaultAMADIndex)),
                                         Shown(1000 * IngestedE50), Shown(IngestedE50)}));
    EXPECT_FALSE(FTable.FillingGrid);
}

// Moving row From to row To must give Order in both the list and the grid.
struct MoveCase {
    int From;
    int To;
    Names Order;
};

class MixtureTableMoveTest : public MixtureTableTest,
                             public ::testing::WithParamInterface<MoveCase> {};

// Each dose is compared with the one its radionuclide showed before the move, so values travel
// with their rows.
TEST_P(MixtureTableMoveTest, RowsAndListMoveTogether) {
    Rows({"H-3", "Co-60", "Cs-137"});
    const Names doses = Column(T::colDose);
    FTable.SetCurrentRow(GetParam().From);
    FTable.MoveRow(GetParam().From, GetParam().To);
    EXPECT_EQ(ListNames(), GetParam().Order);
    EXPECT_EQ(Column(T::colRadionuclide), GetParam().Order);
    const Names before{"H-3", "Co-60", "Cs-137"};
    for (int row = 1; row <= 3; ++row) {
        const auto was = std::find(before.begin(), before.end(), GetParam().Order[row - 1]);
        EXPECT_EQ(FTable.Cell(T::colDose, row), doses[was - before.begin()]) << row;
    }
}

// A move to 4, one past the last of three rows, and a move onto the same row both leave the order
// as it was.
INSTANTIATE_TEST_SUITE_P(Moves, MixtureTableMoveTest,
                         ::testing::Values(MoveCase{3, 1, {"Cs-137", "H-3", "Co-60"}},
                                           MoveCase{3, 2, {"H-3", "Cs-137", "Co-60"}},
                                           MoveCase{1, 2, {"Co-60", "H-3", "Cs-137"}},
                                           MoveCase{1, 3, {"Co-60", "Cs-137", "H-3"}},
                                           MoveCase{2, 2, {"H-3", "Co-60", "Cs-137"}},
                                           MoveCase{2, 4, {"H-3", "Co-60", "Cs-137"}}));

// MoveRow leaves the current row unchanged, so the element edit lands on row 3 and replaces the
// list's third entry, now Co-60, with Cs-134.
TEST_F(MixtureTableTest, AChoiceAfterAMoveAppliesToTheRowNowCurrent) {
    Rows({"H-3", "Co-60", "Cs-137"});
    FTable.SetCurrentRow(3);
    FTable.MoveRow(3, 1); // row 3 now shows Co-60, the current row stays 3
    FTable.SetText(T::colElement, 3, "Cs");
    EXPECT_EQ(FTable.Cell(T::colRadionuclide, 3), "Cs-134");
    EXPECT_EQ(ListNames(), (Names{"Cs-137", "H-3", "Cs-134"}));
}

// RemoveRow returns the row to make current; here it is still 2, because Cs-137 moves up into that
// row.
TEST_F(MixtureTableTest, RemovingRows) {
    Rows({"H-3", "Co-60", "Cs-137"});
    EXPECT_EQ(FTable.RemoveRow(2), 2);
    EXPECT_EQ(ListNames(), (Names{"H-3", "Cs-137"}));
    EXPECT_EQ(Column(T::colRadionuclide), ListNames());
    EXPECT_EQ(FTable.RemoveRow(2), 1); // the last row: the one above becomes current
    EXPECT_EQ(ListNames(), (Names{"H-3"}));
}

// The grid never empties: removing the only row replaces it with the first name, H-3, ingested
// with its first material, and the list holds just that entry.
TEST_F(MixtureTableTest, RemovingTheOnlyRowResetsIt) {
    Rows({"Cs-137"});
    FTable.SetText(T::colRoute, 1, "Inhalation");
    EXPECT_EQ(FTable.RemoveRow(1), 1);
    EXPECT_EQ(ListNames(), (Names{"H-3"}));
    EXPECT_EQ((Names{FTable.Cell(1, 1), FTable.Cell(2, 1), FTable.Cell(3, 1), FTable.Cell(4, 1),
                     FTable.Cell(5, 1)}),
              (Names{"H", "H-3", "Ingestion", IngestedF, "1"}));
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(IngestedE50));
    EXPECT_FALSE(FTable.FillingGrid);
}

// ClearList returns the row to make current and leaves the same single reset row as removing the
// last row does.
TEST_F(MixtureTableTest, ClearingLeavesOneResetRow) {
    Rows({"Co-60", "Cs-137", "Cs-134"});
    EXPECT_EQ(FTable.ClearList(), 1);
    EXPECT_EQ(ListNames(), (Names{"H-3"}));
    EXPECT_EQ(FTable.RowCount(), 2);
    EXPECT_EQ(FTable.Cell(T::colAmad, 1), "1");
}

// Per kBq is 1000 times per Bq; µSv per mBq is sv × 1e6 µSv per Sv × 1e-3 Bq per mBq.
TEST_F(MixtureTableTest, UnitsScaleEveryValueAndTheHeader) {
    Rows({"H-3", "Cs-137"});
    const double sv = *FTable.Value(T::colDose, 2);
    FTable.SetUnits(TQSDoseUnit::du_Sv, TQSActivityUnit::au_kBq);
    EXPECT_EQ(FTable.HeaderText(T::colDose), "Dose Coefficient e(50), Sv/kBq");
    EXPECT_DOUBLE_EQ(*FTable.Value(T::colDose, 2), sv * 1000);
    EXPECT_EQ(FTable.Cell(T::colDose, 2), Shown(sv * 1000));
    FTable.SetUnits(TQSDoseUnit::du_mkSv, TQSActivityUnit::au__mBq);
    EXPECT_EQ(FTable.HeaderText(T::colDose), "Dose Coefficient e(50), µSv/mBq");
    EXPECT_DOUBLE_EQ(*FTable.Value(T::colDose, 2), sv * 1e-3 * 1e6);
}

// No coefficient matches, so the row shows a dose of 0 rather than failing, and AmadMicrometres
// has no value.
TEST_F(MixtureTableTest, ARowWithoutDataShowsZero) {
    FTable.SetText(T::colAmad, 1, "7"); // no particle size of the data
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(0.0));
    EXPECT_EQ(*FTable.Value(T::colDose, 1), 0.0);
    EXPECT_FALSE(FTable.AmadMicrometres(1));
}

// Injection has one material, so any material text still gives its coefficient: 10 × 6.7e-9 for
// Co-60.
TEST_F(MixtureTableTest, InjectionTakesItsOnlyMaterial) {
    FTable.SetText(T::colRoute, 1, "Injection");
    FTable.SetText(T::colMaterial, 1, "not a material");
    EXPECT_EQ(FTable.Cell(T::colDose, 1), Shown(10 * 6.7e-9f));
}

// With intakes hidden, the copy starts at the column header and leaves out column 0 and the
// intake, share and committed dose columns.
TEST_F(MixtureTableTest, TheCopyHasNoHeadAndNeitherMarkerNorHiddenColumns) {
    Rows({"Cs-137"});
    EXPECT_EQ(FTable.ClipboardText(),
              "Element\tRadionuclide\tRoute of Intake\tMaterial\tAMTD/AMAD, µm\t"
              "Dose Coefficient e(50), Sv/Bq\r\n"
              "Cs\tCs-137\tIngestion\tType F , fA=1\t-\t" +
                  Shown(1000 * IngestedE50) + "\r\n");
}

// A mixture of three rows whose doses were worked out by hand: H-3 injected (6.7e-9 Sv/Bq),
// Co-60 and Cs-137 ingested (1.3e-7 and 1.3e-5 Sv/Bq), taken in as 1000, 2000 and 50 Bq:
// 6.7e-6 + 2.6e-4 + 6.5e-4 = 9.167e-4 Sv, shares 0.731 %, 28.363 %, 70.907 %.
struct MixtureUnitsCase {
    // The units to switch to and the texts expected after the switch: intakes, committed doses and
    // their total, and the two headers.
    TQSDoseUnit Dose;
    TQSActivityUnit Activity;
    Names Intakes;
    Names Doses;
    std::string Total;
    std::string IntakeHeader;
    std::string DoseHeader;
};

class MixtureIntakesTest : public MixtureTableTest,
                           public testing::WithParamInterface<MixtureUnitsCase> {
protected:
    // Row 1 becomes the H-3 injection. The intakes 1000, 2000 and 50 are set while the unit is
    // still Bq, and SetIntake reports whether each value was taken.
    void ThreeRows() {
        Rows({"H-3", "Co-60", "Cs-137"});
        FTable.SetText(T::colRoute, 1, "Injection");
        FTable.ShowIntakes(true);
        for (int row = 1; row <= 3; ++row)
            ASSERT_TRUE(FTable.SetIntake(row, std::vector{1000.0, 2000.0, 50.0}[row - 1]));
    }
};

// Intakes show in the activity unit (1000 Bq is 1 kBq) and committed doses with three significant
// digits, so 9.167e-4 Sv becomes 9.17E-4. perSv turns a dose in Sv into the chosen unit, e.g. 1000
// for mSv. Doses() stays in Sv and Bq whatever the units, giving 2000 + 50 = 2050 Bq ingested.
TEST_P(MixtureIntakesTest, DosesSharesAndTotalFollowTheUnits) {
    const MixtureUnitsCase& c = GetParam();
    ThreeRows();
    FTable.SetUnits(c.Dose, c.Activity);
    EXPECT_EQ(FTable.HeaderText(T::colIntake), c.IntakeHeader);
    EXPECT_EQ(FTable.HeaderText(T::colCommittedDose), c.DoseHeader);
    EXPECT_EQ(Column(T::colIntake), c.Intakes);
    EXPECT_EQ(Column(T::colCommittedDose), c.Doses);
    EXPECT_EQ(Column(T::colPercent), (Names{"0.7", "28.4", "70.9"}));
    EXPECT_EQ(FTable.TotalCell(T::colCommittedDose), c.Total);
    EXPECT_EQ(FTable.TotalCell(T::colPercent), "100.0");
    EXPECT_EQ(FTable.TotalCell(T::colElement), "Total");
    const double perSv = 1 / DoseUnitFactor(c.Dose);
    const std::vector<double> expected{6.7e-6, 2.6e-4, 6.5e-4};
    double shares = 0, sum = 0;
    for (int row = 1; row <= 3; ++row) {
        EXPECT_NEAR(*FTable.Value(T::colCommittedDose, row), expected[row - 1] * perSv,
                    1e-12 * perSv);
        sum += *FTable.Value(T::colCommittedDose, row);
        shares += *FTable.Value(T::colPercent, row);
    }
    EXPECT_NEAR(shares, 100, 1e-9);
    EXPECT_NEAR(*FTable.Value(T::colPercent, 3), 70.90651249045489, 1e-9);
    EXPECT_NEAR(*FTable.TotalValue(T::colCommittedDose), sum, 1e-12 * perSv);
    EXPECT_NEAR(FTable.Doses().TotalSv(), 9.167e-4, 1e-15);
    EXPECT_EQ(FTable.Doses().IntakeBq(TVELTIntakePath::ipIngestion), 2050);
    EXPECT_EQ(FTable.Doses().IntakeBq(TVELTIntakePath::ipInjection), 1000);
}

INSTANTIATE_TEST_SUITE_P(Units, MixtureIntakesTest,
                         testing::Values(MixtureUnitsCase{TQSDoseUnit::du_Sv,
                                                          TQSActivityUnit::au_Bq,
                                                          {"1000", "2000", "50"},
                                                          {"6.70E-6", "2.60E-4", "6.50E-4"},
                                                          "9.17E-4",
                                                          "Intake, Bq",
                                                          "Committed dose, Sv"},
                                         MixtureUnitsCase{TQSDoseUnit::du_mSv,
                                                          TQSActivityUnit::au_kBq,
                                                          {"1", "2", "0.05"},
                                                          {"6.70E-3", "2.60E-1", "6.50E-1"},
                                                          "9.17E-1",
                                                          "Intake, kBq",
                                                          "Committed dose, mSv"}));

// SetIntake reads its value in the current unit, so 1.2345678 kBq is stored as 1234.5678 Bq and
// survives four unit switches exactly. -1 and NaN are refused and leave the stored value alone.
// The cell shows four significant digits: 1.235 in kBq, then 1.235e6 in mBq.
TEST_F(MixtureIntakesTest, AnIntakeIsKeptInBecquerelsThroughUnitSwitches) {
    ThreeRows();
    FTable.SetUnits(TQSDoseUnit::du_Sv, TQSActivityUnit::au_kBq);
    ASSERT_TRUE(FTable.SetIntake(2, 1.2345678)); // kBq
    EXPECT_FALSE(FTable.SetIntake(2, -1));
    EXPECT_FALSE(FTable.SetIntake(2, std::nan("")));
    for (auto unit : {TQSActivityUnit::au_MBq, TQSActivityUnit::au__mBq, TQSActivityUnit::au_Bq,
                      TQSActivityUnit::au_kBq})
        FTable.SetUnits(TQSDoseUnit::du_mkSv, unit);
    EXPECT_EQ(FTable.IntakeBq(1), 1000);
    EXPECT_EQ(FTable.IntakeBq(2), 1234.5678);
    EXPECT_EQ(FTable.Cell(T::colIntake, 2), "1.235");
    FTable.SetUnits(TQSDoseUnit::du_Sv, TQSActivityUnit::au__mBq);
    EXPECT_EQ(FTable.Cell(T::colIntake, 2), "1.235e6");
}

// After the move, the shares follow their rows. Removing Cs-137 leaves 6.7e-6 + 2.6e-4 = 2.667e-4
// Sv, shown as 2.67E-4, and H-3's share is 6.7e-6 / 2.667e-4 = 2.5 %. Clearing sets the remaining
// intake to 0 in both table and list, so with no total every share shows "-".
TEST_F(MixtureIntakesTest, MovesAndRemovesKeepIntakesWithTheirRowsAndClearResetsThem) {
    ThreeRows();
    FTable.MoveRow(3, 1);
    EXPECT_EQ(Column(T::colRadionuclide), (Names{"Cs-137", "H-3", "Co-60"}));
    EXPECT_EQ(Column(T::colIntake), (Names{"50", "1000", "2000"}));
    EXPECT_EQ(Column(T::colPercent), (Names{"70.9", "0.7", "28.4"}));
    FTable.RemoveRow(1);
    EXPECT_EQ(Column(T::colIntake), (Names{"1000", "2000"}));
    // 6.7e-6 and 2.6e-4 Sv: the shares of the smaller total.
    EXPECT_EQ(Column(T::colPercent), (Names{"2.5", "97.5"}));
    EXPECT_EQ(FTable.TotalCell(T::colCommittedDose), "2.67E-4");
    FTable.ClearList();
    EXPECT_EQ(Column(T::colIntake), (Names{"0"}));
    EXPECT_EQ(FList.IntakeBq(0), 0);
    EXPECT_EQ(Column(T::colPercent), (Names{"-"}));
    EXPECT_EQ(FTable.TotalCell(T::colPercent), "-");
    // A new row starts without an intake.
    FTable.Add({"Cs-134"});
    EXPECT_EQ(FTable.IntakeBq(2), 0);
}

// ShowIntakes adds the intake, share and committed dose columns plus a Total line whose empty
// cells keep the columns aligned; 100 Bq × 1.3e-5 Sv per Bq = 1.30E-3 Sv. TotalText joins each
// number to its unit with a no-break space. Hiding the columns restores the plain copy and blanks
// their cells, but the stored intake stays.
TEST_F(MixtureIntakesTest, TheSwitchAddsColumnsAndTheTotalLineToTheCopy) {
    Rows({"Cs-137"});
    const std::string plain = FTable.ClipboardText();
    FTable.ShowIntakes(true);
    EXPECT_TRUE(FTable.CanEdit(T::colIntake, 1));
    ASSERT_TRUE(FTable.SetIntake(1, 100));
    EXPECT_EQ(FTable.ClipboardText(),
              "Element\tRadionuclide\tRoute of Intake\tMaterial\tAMTD/AMAD, µm\tIntake, Bq\t"
              "Dose Coefficient e(50), Sv/Bq\t%\tCommitted dose, Sv\r\n"
              "Cs\tCs-137\tIngestion\tType F , fA=1\t-\t100\t1.3E-5\t100.0\t1.30E-3\r\n"
              "Total\t\t\t\t\t\t\t100.0\t1.30E-3\r\n");
    EXPECT_EQ(FTable.TotalText(), "Total committed effective dose: 1.30E-3\u00a0Sv    Intakes: "
                                  "Ingestion\u00a0100\u00a0Bq, Inhalation\u00a00\u00a0Bq, "
                                  "Injection\u00a00\u00a0Bq");
    FTable.ShowIntakes(false);
    EXPECT_EQ(FTable.ClipboardText(), plain);
    EXPECT_EQ(FTable.Cell(T::colIntake, 1), "");
    EXPECT_FALSE(FTable.Value(T::colCommittedDose, 1));
    EXPECT_EQ(FTable.IntakeBq(1), 100); // hidden, not forgotten
}

} // namespace
} // namespace kam
