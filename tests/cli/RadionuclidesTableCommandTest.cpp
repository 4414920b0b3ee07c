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
    void SetUp() override {
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        WriteIrd(FTemp.Path(), source);
        source.FRNuclide = TRNXRec(TRNXElement::_Co, "60");
        WriteIrd(FTemp.Path(), source);
    }

    KamdataResult Kamdata(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"table", "radionuclides"});
        return RunKamdata(arguments, FTemp.Path(), {}, [this](CommandContext& context) {
            context.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(RadionuclidesTableCommandTest, RowsAreBuiltAsThePageBuildsThem) {
    const KamdataResult result =
        Kamdata({"Cs-137", "Co-60,inhalation,1,1", "Cs-137,inhalation,2", "Co-60,injection,0"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;

    // The same rows made on the table the page shows: added, then chosen in the lists.
    TVELTRNList list(FFolder);
    T table(list, {"Co-60", "Cs-137"});
    table.FillFromList();
    table.FillingGrid = false;
    table.Add({"Cs-137", "Co-60", "Cs-137", "Co-60"});
    table.RemoveRow(1);
    const std::pair<int, std::vector<std::pair<int, std::string>>> choices[] = {
        {2,
         {{T::colRoute, "Inhalation"},
          {T::colMaterial, "Aerosols Type M, fA=0.2"},
          {T::colAmad, "1"}}},
        {3, {{T::colRoute, "Inhalation"}, {T::colMaterial, "Gas or vapour Type V, "}}},
        {4, {{T::colRoute, "Injection"}}},
    };
    for (const auto& [row, edits] : choices) {
        table.SetCurrentRow(row);
        for (const auto& [col, text] : edits)
            table.SetText(col, row, text);
    }
    EXPECT_EQ(result.Out, table.ClipboardText());
    EXPECT_NE(result.Out.find("Co\tCo-60\tInhalation\tAerosols Type M, fA=0.2\t1\t" +
                              FormatExp(2, 9.7e-9f * 2.5f) + "\r\n"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("Cs\tCs-137\tIngestion\tType F , fA=1\t-\t"), std::string::npos);
}

TEST_F(RadionuclidesTableCommandTest, UnitsFromTheViewerOrTheOption) {
    std::ofstream(FTemp.Path() / "kamdataviewer.ini")
        << "[Units]\r\nMixtureDoseUnit=" << static_cast<int>(TQSDoseUnit::du_mSv)
        << "\r\nMixtureActivityUnit=" << static_cast<int>(TQSActivityUnit::au_kBq) << "\r\n";
    const KamdataResult viewer = Kamdata({"Cs-137"});
    ASSERT_EQ(viewer.ExitCode, 0) << viewer.Err;
    EXPECT_NE(viewer.Out.find("Dose Coefficient e(50), mSv/kBq\r\n"), std::string::npos);
    EXPECT_NE(viewer.Out.find("\t" + FormatExp(2, 1.3e-8f * 1e3 / 1e-3) + "\r\n"),
              std::string::npos)
        << viewer.Out;
    const KamdataResult option = Kamdata({"Cs-137", "--unit", "uSv/Bq"});
    EXPECT_NE(option.Out.find("Dose Coefficient e(50), µSv/Bq\r\n"), std::string::npos);
}

TEST_F(RadionuclidesTableCommandTest, CsvAndJsonCarryFullPrecision) {
    const KamdataResult csv = Kamdata({"Cs-137,inhalation,0,20", "--format", "csv"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    const std::string e50 = PreciseNumber(4.6e-9f * (1.0f + 10 / 4.0f)); // aerosol F at 20 µm
    EXPECT_EQ(csv.Out, "Element,Radionuclide,Route of Intake,Material,\"AMTD/AMAD, µm\","
                       "\"Dose Coefficient e(50), Sv/Bq\"\n"
                       "Cs,Cs-137,Inhalation,\"Aerosols Type F, fA=1\",20," +
                           e50 + "\n");
    const KamdataResult json = Kamdata({"Cs-137,inhalation,0,20", "Co-60", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Each row names the file its numbers came from.
    const std::string model = "Demonstration model; Demonstration lung model";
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
        EXPECT_TRUE(result.Out.empty()) << c.Message;
    }
}

} // namespace
} // namespace kam
