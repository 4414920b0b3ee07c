/*
 * Tests the kamdata table bioassay command against the viewer's own table code. SetUp writes Sr-90
 * and Cs-137 data files into a temporary folder, and Kamdata runs the command with the viewer
 * executable placed in that folder. PageCopy builds the clipboard text that TDPUMTable produces
 * for the same choice, so the default tsv output must equal the viewer's copy exactly. Further
 * tests check that unit settings in the viewer's ini become the defaults, that each option sets
 * its part of the choice, that csv and json keep full precision and nulls, and which message and
 * exit code each mistake gets.
 */
#include "BioassayFixtures.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "common/ShortestDecimal.h"
#include "dose/ProgramPreference.h"
#include "views/DPUMTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kam {
namespace {

using namespace testing_fixtures;

// Sr-90 with all compartments and Cs-137 with Ba-137m, and a viewer beside them.
class BioassayTableCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVELTRNDosesData sr(FFolder);
        FillAllCompartments(sr);
        WriteIrd(FTemp.Path(), sr);
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
    }

    KamdataResult Kamdata(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"table", "bioassay"});
        // The viewer executable is placed in the temporary folder, so the viewer's ini written
        // there by the first test is the one whose units become the defaults.
        return RunKamdata(arguments, FTemp.Path(), {}, [this](CommandContext& context) {
            context.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
    }

    // The copy of a page that holds `choice`.
    std::string PageCopy(const std::string& name, const TDPUMChoice& choice,
                         const std::string& amad = "-") {
        TVELTRNData data(FFolder);
        data.AssignRNuclide(name);
        TDPUMTable table;
        // EXPECT rather than ASSERT, because the function must still return text for the
        // comparison.
        EXPECT_TRUE(table.Recalc(data, choice));
        // The material text is picked by the choice's route and material index. The default AMAD
        // "-" is what the copy shows for ingestion.
        return table.ClipboardText(
            name, TDPUMTable::MaterialTexts(data, choice.Route)[choice.MaterialIndex], amad);
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        // getline removes "\n" but keeps the "\r" of CRLF lines, so expected lines end in "\r".
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(BioassayTableCommandTest, DefaultsAreThePageInTheViewersUnits) {
    // Units are stored as their enum values in CRLF lines. DPUMIntDaysOnly=1 is expected to turn
    // on WholeDays.
    std::ofstream(FTemp.Path() / "kamdataviewer.ini")
        << "[Units]\r\nDPUMContentActivityUnit=" << static_cast<int>(TQSActivityUnit::au_kBq)
        << "\r\nDPUMDoseUnit=" << static_cast<int>(TQSDoseUnit::du_mSv)
        << "\r\nDPUMTimeUnit=" << static_cast<int>(TQSTimeUnit::tuHour)
        << "\r\nDPUMIntDaysOnly=1\r\n";
    const KamdataResult result = Kamdata({"Sr-90", "--route", "inhalation"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    TDPUMChoice choice;
    choice.ContentUnit = TQSActivityUnit::au_kBq;
    choice.DoseUnit = TQSDoseUnit::du_mSv;
    choice.TimeUnit = TQSTimeUnit::tuHour;
    choice.WholeDays = true;
    // Inhalation without --amad shows 5 as the AMAD, like the viewer's page.
    EXPECT_EQ(result.Out, PageCopy("Sr-90", choice, "5"));
    EXPECT_EQ(Lines(result.Out)[3], "AMTD/AMAD, µm\t5\r");
    // The line count is fixed, so a change in the header or time grid shows here.
    EXPECT_EQ(Lines(result.Out).size(), 6u + 245u);
}

TEST_F(BioassayTableCommandTest, OptionsChooseWhatThePageWouldShow) {
    struct Case {
        std::vector<std::string> Arguments;
        TDPUMChoice Choice;
        std::string Amad;
    };
    // Each choice copies the one before it and changes only what its options set. In the last,
    // --amad 0.001 becomes AMAD index 0 and uSv becomes du_mkSv.
    TDPUMChoice ingested;
    ingested.Route = TVELTIntakePath::ipIngestion;
    TDPUMChoice dose = ingested;
    dose.Display = TDPUMDisplay::ContentForDose;
    dose.DoseMSv = 20;
    dose.ContentUnit = TQSActivityUnit::au_nCi;
    TDPUMChoice perIntake = ingested;
    perIntake.Display = TDPUMDisplay::ContentPerIntake;
    perIntake.IntakeUnit = TQSActivityUnit::au_kBq;
    perIntake.TimeUnit = TQSTimeUnit::tuYear;
    perIntake.WholeDays = true;
    TDPUMChoice small = perIntake;
    small.Route = TVELTIntakePath::ipInhalation;
    small.AmadIndex = 0;
    small.DoseUnit = TQSDoseUnit::du_mkSv;
    const std::vector<Case> cases{
        {{"Sr-90", "--route", "ingestion"}, ingested, "-"},
        {{"Sr-90", "--route", "ingestion", "--display", "content-for-dose", "--dose", "20",
          "--content-unit", "nCi"},
         dose,
         "-"},
        {{"Sr-90", "--route", "ingestion", "--display", "content-per-intake", "--intake-unit",
          "kBq", "--time-unit", "years", "--whole-days"},
         perIntake,
         "-"},
        {{"Sr-90", "--route", "inhalation", "--amad", "0.001", "--display", "content-per-intake",
          "--intake-unit", "kBq", "--time-unit", "years", "--whole-days", "--dose-unit", "uSv"},
         small,
         "0.001"},
    };
    for (const Case& c : cases) {
        const KamdataResult result = Kamdata(c.Arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        // The argument count tells the cases apart in a failure message.
        EXPECT_EQ(result.Out, PageCopy("Sr-90", c.Choice, c.Amad)) << c.Arguments.size();
    }
}

TEST_F(BioassayTableCommandTest, CsvAndJsonCarryFullPrecisionAndNulls) {
    const KamdataResult csv = Kamdata(
        {"Cs-137", "--route", "ingestion", "--display", "content-per-intake", "--format", "csv"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    const auto lines = Lines(csv.Out);
    // The line count equals BioassayTimeCount, with the header line counted.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(BioassayTimeCount));
    EXPECT_EQ(lines[0], "\"Time, days\",\"Whole Body (Ba-137m), Bq/Bq\","
                        "\"Urine (24-hour sample) (Ba-137m), Bq/Bq\"");
    // Ba-137m's functions: 0.5 x 6 / (q + 1) in the body, 0.5 x 7 / (q + 1) in urine.
    EXPECT_EQ(lines[1], "0.041666668,1.5,1.75");
    // Row 100 has a whole-body value of 3 / 101 ≈ 0.02970297, printed as the shortest decimal of
    // the stored float. The urine field is empty because urine has only 100 points.
    EXPECT_EQ(lines[100], "70," + ShortestText(StoredValue(0.5f * 6.0f / 101.0f)) + ",");
    EXPECT_EQ(lines[100], "70,0.02970297,"); // past the 100 urine points

    const KamdataResult json = Kamdata(
        {"Cs-137", "--route", "ingestion", "--display", "content-per-intake", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Each fragment must appear: the header with a null AMAD for ingestion, the urine series, and
    // nulls where the urine points end after 0.035.
    for (const char* part :
         {"{\"radionuclide\":\"Cs-137\",\"route\":\"Ingestion\",\"material\":\"Type F , fA=1\","
          "\"amad_um\":null,\"display\":\"content-per-intake\",\"caption\":\"Content in an Organ "
          "or Excreta Sample per Intake (Reference Bioassay Functions m(t)), Bq per Bq\","
          "\"unit\":\"Bq/Bq\",\"time_unit\":\"days\",\"times\":[0.041666668,",
          "{\"compartment\":\"Urine (24-hour sample)\",\"title\":\"Urine (24-hour sample) "
          "(Ba-137m)\",\"values\":[1.75,",
          "0.035,null,null,"})
        EXPECT_NE(json.Out.find(part), std::string::npos) << part << "\n"
                                                          << json.Out.substr(0, 600);
    // Only the shown compartments.
    EXPECT_EQ(json.Out.find("Skeleton"), std::string::npos);
    // The file the numbers came from, and the note that they are made up.
    EXPECT_TRUE(json.Out.ends_with("]," +
                                   JsonDoseSource(FTemp.Path() / "Cs-137.ird",
                                                  "Demonstration model; Demonstration lung model") +
                                   "}\n"))
        << json.Out;
    // Even on success, stderr carries exactly the note that the data is made up.
    EXPECT_EQ(json.Err, DemonstrationNote);
}

TEST_F(BioassayTableCommandTest, MistakesAreReported) {
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        std::string Message;
    };
    // Usage and option errors give 2, including a dose outside 0.01 to 100 mSv on either side.
    // Material 2 exists but has no bioassay data, which gives 1.
    const std::vector<Case> cases{
        {{"Sr-90"}, 2, "usage: kamdata table bioassay"},
        {{"Sr-90", "--route", "ingestion", "--display", "dose"}, 2, "unknown display 'dose'"},
        {{"Sr-90", "--route", "ingestion", "--dose", "0.001"}, 2, "from 0.01 to 100 mSv"},
        {{"Sr-90", "--route", "ingestion", "--dose", "101"}, 2, "from 0.01 to 100 mSv"},
        {{"Sr-90", "--route", "ingestion", "--dose", "1x"}, 2, "'1x' is not a dose"},
        {{"Sr-90", "--route", "ingestion", "--material", "3"},
         2,
         "Sr-90 has no Ingestion material 3"},
        {{"Sr-90", "--route", "ingestion", "--time-unit", "weeks"}, 2, "unknown time unit"},
        {{"Sr-90", "--route", "ingestion", "--content-unit", "Sv"}, 2, "unknown activity unit"},
        {{"Sr-90", "--route", "ingestion", "--dose-unit", "Bq"}, 2, "unknown dose unit"},
        {{"Sr-90", "--route", "ingestion", "--material", "2"}, 1, "has no bioassay data"},
    };
    for (const Case& c : cases) {
        const KamdataResult result = Kamdata(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        // A failed run prints nothing on stdout.
        EXPECT_TRUE(result.Out.empty()) << c.Message;
    }
}

} // namespace
} // namespace kam
