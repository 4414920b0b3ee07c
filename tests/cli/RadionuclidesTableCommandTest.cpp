/*
 * Runs the "table radionuclides" command on Cs-137 and Co-60 dose files written in SetUp and
 * compares its output with a TMixtureTable built and edited the way the viewer page does. Other
 * tests check units taken from the viewer's ini file or from --unit, full-precision CSV and JSON,
 * the --intakes columns with doses, shares and a total, rows read from a saved list, and the error
 * for each bad row. The Kamdata helper prepends the command words and sets the viewer executable
 * inside the temporary folder, where the ini file is written.
 */
#include "DoseCommandSupport.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "common/FloatFormat.h"
#include "dose/VELTRNList.h"
#include "views/MixtureTable.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;
using T = TMixtureTable;

// Cs-137 and Co-60 with the materials of the Cs-137 fixture, and the viewer beside them.
class RadionuclidesTableCommandTest : public ::testing::Test {
protected:
    // The same data is written twice, the second time named Co-60, so both files carry the Cs-137
    // fixture's materials and coefficients; that is why Co-60 ingested also shows 1.3e-8 below.
    void SetUp() override {
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        WriteIrd(FTemp.Path(), source);
        source.FRNuclide = TRNXRec(TRNXElement::_Co, "60");
        WriteIrd(FTemp.Path(), source);
    }

    KamdataResult Kamdata(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"table", "radionuclides"});
        // Captures this so the lambda can reach FTemp when the command runs.
        return RunKamdata(arguments, FTemp.Path(), {}, [this](CommandContext& context) {
            context.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(RadionuclidesTableCommandTest, RowsAreBuiltAsThePageBuildsThem) {
    // A row is NAME or NAME,route,material index, optionally followed by a particle size; rows
    // without a route show the default ingestion.
    const KamdataResult result =
        Kamdata({"Cs-137", "Co-60,inhalation,1,1", "Cs-137,inhalation,2", "Co-60,injection,0"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;

    // The same rows made on the table the page shows: added, then chosen in the lists.
    TVELTRNList list(FFolder);
    // The expected text comes from the table's own ClipboardText, so the test follows the page's
    // steps rather than a fixed string.
    T table(list, {"Co-60", "Cs-137"});
    table.FillFromList();
    table.FillingGrid = false;
    table.Add({"Cs-137", "Co-60", "Cs-137", "Co-60"});
    table.RemoveRow(1);
    // Each entry gives a table row and its column edits; row 1 keeps its default ingestion.
    const std::pair<int, std::vector<std::pair<int, std::string>>> choices[] = {
        {2,
         {{T::colRoute, "Inhalation"},
          {T::colMaterial, "Aerosols Type M, fA=0.2"},
          {T::colAmad, "1"}}},
        {3, {{T::colRoute, "Inhalation"}, {T::colMaterial, "Gas or vapour Type V, "}}},
        {4, {{T::colRoute, "Injection"}}},
    };
    for (const auto& [row, edits] : choices) {
        // The row is made current before its cells change, as choosing in the page's lists does.
        table.SetCurrentRow(row);
        for (const auto& [col, text] : edits)
            table.SetText(col, row, text);
    }
    EXPECT_EQ(result.Out, table.ClipboardText());
    // The Co-60 inhalation row with material 1 and AMAD 1 has the coefficient 9.7e-9 × 2.5,
    // formatted like the table.
    EXPECT_NE(result.Out.find("Co\tCo-60\tInhalation\tAerosols Type M, fA=0.2\t1\t" +
                              FormatExp(2, 9.7e-9f * 2.5f) + "\r\n"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("Cs\tCs-137\tIngestion\tType F , fA=1\t-\t"), std::string::npos);
}

TEST_F(RadionuclidesTableCommandTest, UnitsFromTheViewerOrTheOption) {
    // The ini stores the unit enums as integers; mSv/kBq turns 1.3e-8 Sv/Bq into 1.3e-8 × 1e3 /
    // 1e-3 = 1.3e-2.
    std::ofstream(FTemp.Path() / "kamdataviewer.ini")
        << "[Units]\r\nMixtureDoseUnit=" << static_cast<int>(TQSDoseUnit::du_mSv)
        << "\r\nMixtureActivityUnit=" << static_cast<int>(TQSActivityUnit::au_kBq) << "\r\n";
    const KamdataResult viewer = Kamdata({"Cs-137"});
    ASSERT_EQ(viewer.ExitCode, 0) << viewer.Err;
    EXPECT_NE(viewer.Out.find("Dose Coefficient e(50), mSv/kBq\r\n"), std::string::npos);
    EXPECT_NE(viewer.Out.find("\t" + FormatExp(2, 1.3e-8f * 1e3 / 1e-3) + "\r\n"),
              std::string::npos)
        << viewer.Out;
    // --unit accepts "u" for micro and the header shows µ.
    const KamdataResult option = Kamdata({"Cs-137", "--unit", "uSv/Bq"});
    EXPECT_NE(option.Out.find("Dose Coefficient e(50), µSv/Bq\r\n"), std::string::npos);
}

TEST_F(RadionuclidesTableCommandTest, CsvAndJsonCarryFullPrecision) {
    const KamdataResult csv = Kamdata({"Cs-137,inhalation,0,20", "--format", "csv"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    // 4.6e-9 × (1 + 10/4) = 1.61e-8, computed in float and written with PreciseNumber.
    const std::string e50 = PreciseNumber(4.6e-9f * (1.0f + 10 / 4.0f)); // aerosol F at 20 µm
    // CSV ends rows with LF and quotes the fields that contain commas.
    EXPECT_EQ(csv.Out, "Element,Radionuclide,Route of Intake,Material,\"AMTD/AMAD, µm\","
                       "\"Dose Coefficient e(50), Sv/Bq\"\n"
                       "Cs,Cs-137,Inhalation,\"Aerosols Type F, fA=1\",20," +
                           e50 + "\n");
    const KamdataResult json = Kamdata({"Cs-137,inhalation,0,20", "Co-60", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Each row names the file its numbers came from.
    const std::string model = "Demonstration model; Demonstration lung model";
    // The unit comes first; amad_um is null for ingestion and each row carries its source file.
    EXPECT_EQ(json.Out,
              "{\"unit\":\"Sv/Bq\",\"rows\":["
              "{\"element\":\"Cs\",\"radionuclide\":\"Cs-137\",\"route\":\"Inhalation\","
              "\"material\":\"Aerosols Type F, fA=1\",\"amad_um\":20,\"e50\":" +
                  e50 + "," + JsonDoseSource(FTemp.Path() / "Cs-137.ird", model) +
                  "},"
                  "{\"element\":\"Co\",\"radionuclide\":\"Co-60\",\"route\":\"Ingestion\","
                  "\"material\":\"Type F , fA=1\",\"amad_um\":null,\"e50\":1.3e-08," +
                  JsonDoseSource(FTemp.Path() / "Co-60.ird", model) + "}]}\n");
    EXPECT_EQ(json.Err, DemonstrationNote); // once for the table
}

TEST_F(RadionuclidesTableCommandTest, ABadRowIsNamed) {
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        std::string Message;
    };
    // A row written wrongly is a usage error; a file that cannot be read fails the command.
    const std::vector<Case> cases{
        {{"Sr-90"}, 1, "row 'Sr-90': DataFileException"},
        {{"Co-60", "Cs-137,swallowed,0"}, 2, "row 'Cs-137,swallowed,0': unknown route"},
        {{"Cs-137,ingestion,2"}, 2, "row 'Cs-137,ingestion,2': no material 2 for Ingestion"},
        {{"Cs-137,inhalation,x"}, 2, "row 'Cs-137,inhalation,x': 'x' is not a material index"},
        {{"Cs-137,inhalation,2,5"}, 2, "row 'Cs-137,inhalation,2,5': a particle size applies"},
        {{"Cs-137,inhalation,0,7"}, 2, "unknown particle size '7'"},
        {{"Cs-137,inhalation"}, 2, "row 'Cs-137,inhalation': use NAME or"},
        {{}, 2, "table radionuclides needs a row"},
        {{"Cs-137", "--format", "xml"}, 2, "unknown format 'xml'"},
    };
    for (const Case& c : cases) {
        const KamdataResult result = Kamdata(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        // A rejected row leaves stdout empty, so no partial table is written.
        EXPECT_TRUE(result.Out.empty()) << c.Message;
    }
}

// Cs-137 ingested (1.3e-8 Sv/Bq) and Co-60 injected (6.7e-9 Sv/Bq), 1000 and 2000 Bq:
// 1.3e-5 + 1.34e-5 = 2.64e-5 Sv, shares 49.24 % and 50.76 %.
const std::vector<std::string> MixtureRows{"Cs-137,ingestion,0,,1000", "Co-60,injection,0,,2000",
                                           "--intakes"};

TEST_F(RadionuclidesTableCommandTest, IntakesGiveDosesSharesAndTheTotal) {
    const KamdataResult tsv = Kamdata(MixtureRows);
    ASSERT_EQ(tsv.ExitCode, 0) << tsv.Err;
    // The injected coefficient is formatted by the same function as the command, which keeps float
    // rounding in step.
    const std::string injected = "\t" + FormatExp(2, 6.7e-9f) + "\t";
    // The share has one decimal, the dose three significant digits, and the Total row leaves its
    // cells empty up to the share.
    EXPECT_EQ(tsv.Out,
              "Element\tRadionuclide\tRoute of Intake\tMaterial\tAMTD/AMAD, µm\tIntake, Bq\t"
              "Dose Coefficient e(50), Sv/Bq\t%\tCommitted dose, Sv\r\n"
              "Cs\tCs-137\tIngestion\tType F , fA=1\t-\t1000\t1.3E-8\t49.2\t1.30E-5\r\n"
              "Co\tCo-60\tInjection\t\t-\t2000" +
                  injected +
                  "50.8\t1.34E-5\r\n"
                  "Total\t\t\t\t\t\t\t100.0\t2.64E-5\r\n");

    std::vector<std::string> csvArguments = MixtureRows;
    // In mSv/kBq the 1000 Bq intake is 1 kBq and the 1.3e-5 Sv dose is 0.013 mSv; the share keeps
    // full double precision.
    csvArguments.insert(csvArguments.end(), {"--format", "csv", "--unit", "mSv/kBq"});
    const KamdataResult csv = Kamdata(csvArguments);
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_NE(csv.Out.find("\"Intake, kBq\",\"Dose Coefficient e(50), mSv/kBq\",\"Share, %\","
                           "\"Committed dose, mSv\"\n"),
              std::string::npos)
        << csv.Out;
    EXPECT_NE(csv.Out.find(",-,1,0.013,49.242424242424235,0.013\n"), std::string::npos) << csv.Out;
    EXPECT_NE(csv.Out.find("\nTotal,,,,,,,100,0.0264\n"), std::string::npos) << csv.Out;

    std::vector<std::string> jsonArguments = MixtureRows;
    jsonArguments.insert(jsonArguments.end(), {"--format", "json", "--unit", "mSv/kBq"});
    const KamdataResult json = Kamdata(jsonArguments);
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // The coefficients follow --unit; intakes, doses and the total stay in Bq and Sv.
    EXPECT_NE(json.Out.find("\"e50\":0.013,\"intake_bq\":1000,\"dose_sv\":1.3e-05,"
                            "\"share\":0.4924242424242424,"),
              std::string::npos)
        << json.Out;
    EXPECT_NE(
        json.Out.find("\"intake_bq\":2000,\"dose_sv\":1.34e-05,\"share\":0.5075757575757576,"),
        std::string::npos)
        << json.Out;
    EXPECT_TRUE(json.Out.ends_with("],\"total_dose_sv\":2.64e-05}\n")) << json.Out;

    // Without the switch the intakes are read and the output is as before.
    const KamdataResult plain = Kamdata({"Cs-137,ingestion,0,,1000", "Co-60,injection,0"});
    EXPECT_EQ(plain.Out, Kamdata({"Cs-137,ingestion,0", "Co-60,injection,0"}).Out);
    EXPECT_EQ(plain.Out.find("Intake,"), std::string::npos);
}

TEST_F(RadionuclidesTableCommandTest, AListSavedByThePageGivesItsRows) {
    // The list uses the CSV form the page saves, CRLF and an Intake column, and must give the same
    // table as the rows.
    std::ofstream(FTemp.Path() / "mixture.csv")
        << "Element,Radionuclide,Route of Intake,Material,\"AMTD/AMAD, µm\",\"Intake, Bq\"\r\n"
           "Cs,Cs-137,Ingestion,\"Type F , fA=1\",-,1000\r\n"
           "Co,Co-60,Injection,,-,2000\r\n";
    const KamdataResult list =
        Kamdata({"--list", (FTemp.Path() / "mixture.csv").string(), "--intakes"});
    ASSERT_EQ(list.ExitCode, 0) << list.Err;
    EXPECT_EQ(list.Out, Kamdata(MixtureRows).Out);

    std::ofstream(FTemp.Path() / "unknown.csv")
        << "Element,Radionuclide,Route of Intake,Material,\"AMTD/AMAD, µm\",\"Intake, Bq\"\r\n"
           "Cs,Cs-137,Ingestion,\"Type F , fA=1\",-,1000\r\n"
           "Xe,Xe-133,Inhalation,Gas,-,5\r\n";
    const KamdataResult unknown = Kamdata({"--list", (FTemp.Path() / "unknown.csv").string()});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_NE(unknown.Err.find("line 3 (Xe-133): no dose data file"), std::string::npos)
        << unknown.Err;
    EXPECT_TRUE(unknown.Out.empty());
}

TEST_F(RadionuclidesTableCommandTest, ABadIntakeOrListIsNamed) {
    // Every case here is a usage error with exit code 2, including a list given together with
    // rows.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Cs-137,ingestion,0,,x"}, "row 'Cs-137,ingestion,0,,x': 'x' is not an intake in Bq"},
        {{"Cs-137,ingestion,0,,-5"}, "row 'Cs-137,ingestion,0,,-5': '-5' is not an intake"},
        {{"Cs-137,ingestion,0,7,5"}, "row 'Cs-137,ingestion,0,7,5': unknown particle size '7'"},
        {{"Cs-137,ingestion,0,,1,2"}, "row 'Cs-137,ingestion,0,,1,2': use NAME or"},
        {{"Cs-137", "--list", "mixture.csv"}, "takes rows or --list, not both"},
    };
    for (const auto& [arguments, message] : cases) {
        const KamdataResult result = Kamdata(arguments);
        EXPECT_EQ(result.ExitCode, 2) << message;
        EXPECT_NE(result.Err.find(message), std::string::npos) << result.Err;
    }
}

} // namespace
} // namespace kam
