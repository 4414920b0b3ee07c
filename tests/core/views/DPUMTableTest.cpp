#include "views/DPUMTable.h"

#include "BioassayFixtures.h"
#include "DoseFixtures.h"
#include "common/FloatFormat.h"
#include "dose/VELTRNData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using namespace testing_fixtures;
using IP = TVELTIntakePath;
using SO = TVELTSourceOrgan;
using D = TDPUMDisplay;

constexpr int UrineCol = 2;
constexpr int FaecesCol = 3;
constexpr int ThyroidCol = 6;
constexpr int SkeletonCol = 7;
constexpr double E50 = 2.8e-8f; // of the first ingested material

// Sr-90 with all compartments and Cs-137 with its Ba-137m progeny, in one folder.
class DPUMTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVELTRNDosesData sr(FFolder);
        FillAllCompartments(sr);
        WriteIrd(FTemp.Path(), sr);
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
        FData.AssignRNuclide("Sr-90");
        FChoice.Route = IP::ipIngestion;
    }

    bool Recalc() { return FTable.Recalc(FData, FChoice); }

    std::vector<std::string> Column(int col) const {
        std::vector<std::string> cells;
        for (int row = 1; row < FTable.RowCount(); ++row)
            cells.push_back(FTable.Cell(col, row));
        return cells;
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TVELTRNData FData{FFolder};
    TDPUMChoice FChoice;
    TDPUMTable FTable;
};

TEST_F(DPUMTableTest, CompartmentsGoToTheirColumns) {
    const char* headers[] = {"Time, days",
                             "Whole Body",
                             "Urine (24-hour sample)",
                             "Faeces (24-hour sample)",
                             "Alimentary Tract*",
                             "Lungs*",
                             "Thyroid*",
                             "Skeleton*",
                             "Liver*"};
    ASSERT_TRUE(Recalc());
    for (int col = 0; col < TDPUMTable::ColCount; ++col) {
        EXPECT_EQ(FTable.Cell(col, 0), headers[col]) << col;
        EXPECT_FALSE(FTable.ColHidden(col)) << col;
    }
    for (int c = 0; c < SourceOrganCount; ++c) {
        const int col = TDPUMTable::DPUMColumns[static_cast<std::size_t>(c)];
        EXPECT_EQ(FTable.CompartmentOfColumn(col), static_cast<SO>(c));
        // Row 1 is time index 1.
        EXPECT_EQ(FTable.Cell(col, 1), FormatExp(2, E50 / AllCompartmentsValue(c, 1))) << c;
    }
    EXPECT_EQ(FTable.RowCount(), BioassayTimeCount);
}

// Each display against its factor, in units other than the base ones.
TEST_F(DPUMTableTest, DisplaysApplyTheirFactors) {
    struct Case {
        D Display;
        double Expected; // the shown value of the skeleton at time index 1
    };
    const double m = AllCompartmentsValue(0, 1);
    const double e50 = E50;
    const Case cases[] = {
        {D::DosePerContent, e50 * 1e3 / 1e-3 / m}, // mSv per kBq of content
        {D::ContentForDose, 2.5 * 0.001 / e50 / 1e3 * m},
        {D::ContentPerIntake, 1e6 / 1e3 * m}, // kBq per MBq
    };
    FChoice.DoseUnit = TQSDoseUnit::du_mSv;
    FChoice.ContentUnit = TQSActivityUnit::au_kBq;
    FChoice.IntakeUnit = TQSActivityUnit::au_MBq;
    FChoice.DoseMSv = 2.5;
    for (const Case& c : cases) {
        FChoice.Display = c.Display;
        ASSERT_TRUE(Recalc());
        const double shown = *FTable.Value(SkeletonCol, 1);
        EXPECT_NEAR(shown / c.Expected, 1.0, 1e-6) << static_cast<int>(c.Display);
        EXPECT_EQ(FTable.Cell(SkeletonCol, 1), FormatExp(2, shown));
        EXPECT_EQ(FTable.Points(SkeletonCol - 1).front(), (TDPUMPoint{1.0f / 24.0f, shown}));
    }
}

TEST_F(DPUMTableTest, TwentyMillisievertsGiveTwentyTimesTheContent) {
    FChoice.Display = D::ContentForDose;
    ASSERT_TRUE(Recalc());
    const TDPUMTable one = FTable;
    FChoice.DoseMSv = 20;
    ASSERT_TRUE(Recalc());
    EXPECT_EQ(FTable.Caption(), "Content in an Organ or Excreta Sample Associated with the "
                                "Specified above Committed Effective Dose (20 mSv), Bq");
    EXPECT_EQ(one.Caption().find("(1 mSv), Bq"), one.Caption().size() - 11);
    int compared = 0;
    for (int col = 1; col < TDPUMTable::ColCount; ++col)
        for (int row = 1; row < FTable.RowCount(); ++row) {
            const auto twenty = FTable.Value(col, row);
            ASSERT_EQ(twenty.has_value(), one.Value(col, row).has_value());
            if (!twenty)
                continue;
            EXPECT_NEAR(*twenty / *one.Value(col, row), 20.0, 1e-9);
            ++compared;
        }
    EXPECT_GT(compared, 2000);
}

TEST_F(DPUMTableTest, WholeDaysLeaveNineDaysThenTheGrid) {
    FChoice.WholeDays = true;
    ASSERT_TRUE(Recalc());
    EXPECT_EQ(FTable.RowCount(), 245);
    const auto times = Column(0);
    EXPECT_EQ(
        std::vector<std::string>(times.begin(), times.begin() + 12),
        (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(times.back(), "18250");
    // The skeleton's row 1 is now time index 10, one day.
    EXPECT_EQ(FTable.Cell(SkeletonCol, 1), FormatExp(2, E50 / AllCompartmentsValue(0, 10)));
    EXPECT_EQ(FTable.Points(SkeletonCol - 1).size(), 244u);
    for (int q : {10, 18, 38, 39, 40, 41})
        EXPECT_EQ(TDPUMTable::WholeDayIndex(q), q != 39) << q;
}

TEST_F(DPUMTableTest, TimeColumnInEachUnit) {
    struct Case {
        TQSTimeUnit Unit;
        std::vector<std::string> First;
        std::string Title;
    };
    const Case cases[] = {
        {TQSTimeUnit::tuHour, {"1", "2", "3", "6", "9", "12"}, "Time, hours"},
        {TQSTimeUnit::tuDay,
         {"0.041667", "0.083333", "0.125", "0.25", "0.375", "0.5"},
         "Time, days"},
        {TQSTimeUnit::tuYear,
         {"1.14E-4", "2.28E-4", "3.42E-4", "6.85E-4", "1.03E-3", "1.37E-3"},
         "Time, years"},
    };
    for (const Case& c : cases) {
        FChoice.TimeUnit = c.Unit;
        ASSERT_TRUE(Recalc());
        const auto times = Column(0);
        EXPECT_EQ(std::vector<std::string>(times.begin(), times.begin() + 6), c.First);
        EXPECT_EQ(FTable.Cell(0, 0), c.Title);
        // The chart's time is in the same unit, with a year of 365 days.
        EXPECT_NEAR(FTable.Points(0).back().X, 18250 * TDPUMTable::TimeFactor(c.Unit), 1e-3);
    }
    EXPECT_EQ(FTable.Cell(0, FTable.RowCount() - 1), "50");
}

TEST_F(DPUMTableTest, SmallValuesShowDashesWithoutPoints) {
    ASSERT_TRUE(Recalc());
    const int row = ThyroidVanishesAt; // time index q sits in row q
    EXPECT_NE(FTable.Cell(ThyroidCol, row - 1), "-");
    EXPECT_EQ(FTable.Cell(ThyroidCol, row), "-");
    EXPECT_FALSE(FTable.Value(ThyroidCol, row));
    EXPECT_EQ(FTable.Cell(ThyroidCol, FTable.RowCount() - 1), "-");
    EXPECT_EQ(FTable.Points(ThyroidCol - 1).size(), static_cast<std::size_t>(row - 1));
    EXPECT_EQ(FTable.Points(SkeletonCol - 1).size(), 274u);
}

TEST_F(DPUMTableTest, AShorterSeriesIsPaddedAndAbsentCompartmentsHidden) {
    FChoice.Route = IP::ipInjection;
    ASSERT_TRUE(Recalc());
    for (int col = 1; col < TDPUMTable::ColCount; ++col) {
        const bool shown = col == UrineCol || col == FaecesCol;
        EXPECT_EQ(FTable.ColHidden(col), !shown) << col;
        EXPECT_EQ(FTable.SeriesActive(col - 1), shown) << col;
        EXPECT_EQ(FTable.Points(col - 1).empty(), !shown) << col;
    }
    EXPECT_EQ(FTable.RowCount(), BioassayTimeCount);
    const auto faeces = Column(FaecesCol);
    EXPECT_NE(faeces[38], "-"); // time index 39, its last value
    EXPECT_TRUE(std::all_of(faeces.begin() + 39, faeces.end(),
                            [](const std::string& cell) { return cell == "-"; }));
    EXPECT_EQ(FTable.Points(FaecesCol - 1).size(), 39u);
}

TEST_F(DPUMTableTest, MeasuredProgenyJoinsTheTitle) {
    FData.AssignRNuclide("Cs-137");
    FChoice.Display = D::ContentPerIntake;
    ASSERT_TRUE(Recalc());
    EXPECT_EQ(FTable.Cell(UrineCol, 0), "Urine (24-hour sample) (Ba-137m)");
    EXPECT_EQ(FTable.SeriesTitle(0), "Whole Body (Ba-137m)");
    EXPECT_EQ(FTable.Caption(), "Content in an Organ or Excreta Sample per Intake (Reference "
                                "Bioassay Functions m(t)), Bq per Bq");
    // The Ba-137m urine record is 100 points long.
    EXPECT_EQ(FTable.Cell(UrineCol, 99), FormatExp(2, 0.5f * 7.0f / 100.0f));
    EXPECT_EQ(FTable.Cell(UrineCol, 100), "-");
    FData.AssignRNuclide("Sr-90");
    ASSERT_TRUE(Recalc());
    EXPECT_EQ(FTable.Cell(UrineCol, 0), "Urine (24-hour sample)");
}

// Display 1 with an e(50) of 0: no content belongs to any dose.
TEST_F(DPUMTableTest, NoContentForADoseWithoutDosePerIntake) {
    FChoice.MaterialIndex = 1;
    FChoice.Display = D::ContentForDose;
    ASSERT_TRUE(Recalc());
    EXPECT_EQ(FTable.RowCount(), BioassayTimeCount);
    for (int col = 1; col < TDPUMTable::ColCount; ++col) {
        const auto cells = Column(col);
        EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
            return cell == "-";
        })) << col;
        EXPECT_TRUE(FTable.Points(col - 1).empty());
    }
    FChoice.Display = D::ContentPerIntake; // the same material shows its functions
    ASSERT_TRUE(Recalc());
    EXPECT_EQ(FTable.Points(0).size(), 274u);
}

TEST_F(DPUMTableTest, NoBioassayDataKeepsTheTimesAndHidesTheRest) {
    FChoice.WholeDays = true;
    ASSERT_TRUE(Recalc());
    const auto times = Column(0);
    FChoice.MaterialIndex = 2;
    FChoice.WholeDays = false;
    EXPECT_FALSE(Recalc());
    EXPECT_EQ(FTable.RowCount(), 245);
    EXPECT_EQ(Column(0), times);
    for (int col = 1; col < TDPUMTable::ColCount; ++col) {
        EXPECT_TRUE(FTable.ColHidden(col));
        EXPECT_TRUE(FTable.Points(col - 1).empty());
    }
    const std::string copy = FTable.ClipboardText("Sr-90", "Type X, fA=0.1", "-");
    EXPECT_NE(copy.find("\r\n\r\nTime, days\r\n1\r\n2\r\n"), std::string::npos);
}

TEST_F(DPUMTableTest, TheParticleSizeCountsForAerosolsOnly) {
    FChoice.Route = IP::ipInhalation;
    FChoice.AmadIndex = 2;
    ASSERT_TRUE(Recalc());
    EXPECT_TRUE(TDPUMTable::AmadApplies(FData, IP::ipInhalation, 0));
    EXPECT_FALSE(TDPUMTable::AmadApplies(FData, IP::ipIngestion, 0));
    FChoice.Display = D::ContentPerIntake;
    ASSERT_TRUE(Recalc());
    EXPECT_NEAR(*FTable.Value(SkeletonCol, 1) / AllCompartmentsValue(0, 1, 3.0f), 1.0, 1e-6);
    FChoice.Route = IP::ipIngestion; // the size is ignored
    ASSERT_TRUE(Recalc());
    EXPECT_NEAR(*FTable.Value(SkeletonCol, 1) / AllCompartmentsValue(0, 1), 1.0, 1e-6);
}

TEST_F(DPUMTableTest, CaptionsNameTheirUnits) {
    FChoice.DoseUnit = TQSDoseUnit::du_mkSv;
    FChoice.ContentUnit = TQSActivityUnit::au__mBq;
    FChoice.IntakeUnit = TQSActivityUnit::au_kBq;
    FChoice.DoseMSv = 0.25;
    const std::pair<D, const char*> cases[] = {
        {D::DosePerContent, "Committed Effective Dose per Predicted Content, µSv/mBq"},
        {D::ContentForDose,
         "Content Associated with the Specified Committed Effective Dose (0.25 mSv), mBq"},
        {D::ContentPerIntake, "Content per Intake, mBq per kBq"},
    };
    for (const auto& [display, axis] : cases) {
        FChoice.Display = display;
        ASSERT_TRUE(Recalc());
        EXPECT_EQ(FTable.VerticalTitle(), axis);
        EXPECT_EQ(FTable.Caption(), TDPUMTable::CaptionText(FChoice));
    }
    FChoice.Display = D::DosePerContent;
    EXPECT_EQ(TDPUMTable::CaptionText(FChoice),
              "Committed Effective Dose per Predicted Content in an Organ or Excreta Sample "
              "(Dose per Content Functions z(t)), µSv/mBq");
}

TEST_F(DPUMTableTest, TheCopyNamesTheIntakeThenGivesShownColumns) {
    FChoice.Route = IP::ipInjection;
    ASSERT_TRUE(Recalc());
    const std::string copy = FTable.ClipboardText("Sr-90", "", "-");
    const std::string head = "Radionuclide\tSr-90\r\nRoute of Intake\tInjection\r\nMaterial\t"
                             "\r\nAMTD/AMAD, µm\t-\r\n" +
                             FTable.Caption() + "\r\n\r\n";
    ASSERT_EQ(copy.substr(0, head.size()), head);
    const std::string rows = copy.substr(head.size());
    EXPECT_EQ(rows.substr(0, rows.find("\r\n", rows.find("\r\n") + 2) + 2),
              "Time, days\tUrine (24-hour sample)\tFaeces (24-hour sample)\r\n0.041667\t" +
                  FTable.Cell(UrineCol, 1) + "\t" + FTable.Cell(FaecesCol, 1) + "\r\n");
    EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), 6 + BioassayTimeCount);
}

} // namespace
} // namespace kam
