/*
 * Checks the `table` command of kamdata for the materials and radon views against the same tables
 * filled in-process, along with its options, output formats and usage errors. SetUp writes the
 * Cs-137 dose fixture into a temporary folder. Kamdata runs the command on that folder with the
 * viewer executable set to a path inside it, so a viewer INI file placed beside that path supplies
 * default units. Lines splits the output at newlines so single rows can be checked.
 */
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "RadonFixtures.h"
#include "dose/ProgramPreference.h"
#include "views/MaterialsTable.h"
#include "views/RadonTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kam {
namespace {

using namespace testing_fixtures;

// Cs-137 with one injection, two ingested materials, two aerosols and one gas, and a viewer
// whose INI file keeps the materials view's units.
class TableCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        WriteIrd(FTemp.Path(), source);
    }

    KamdataResult Kamdata(const std::vector<std::string>& arguments) {
        // Pointing the viewer executable into the temporary folder makes the command use the
        // kamdataviewer.ini written there, just as TQSProgramPreference does below from the same
        // path.
        return RunKamdata(arguments, FTemp.Path(), {}, [this](CommandContext& context) {
            context.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        // getline splits only at '\n', so each line of CRLF output keeps its '\r', which the
        // expected strings include.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(TableCommandTest, DefaultsAreThePageAtStartInTheViewersUnits) {
    // The units are stored as the enums' integer values under the [Units] section.
    std::ofstream(FTemp.Path() / "kamdataviewer.ini")
        << "[Units]\r\nDPUIDosesUnit=" << static_cast<int>(TQSDoseUnit::du_mSv)
        << "\r\nDPUIActivityUnit=" << static_cast<int>(TQSActivityUnit::au_kBq) << "\r\n";
    const KamdataResult result = Kamdata({"table", "materials", "Cs-137"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    TVELTRNDosesData data(FFolder);
    data.AssignRNuclide("Cs-137");
    // The reference table is filled in-process with the page's start choice and the viewer's
    // units, and the command's text must equal its clipboard text exactly.
    TMaterialsChoice choice = TMaterialsChoice::AtStart(data);
    const TQSProgramPreference preference(FTemp.Path() / "kamdataviewer");
    choice.DoseUnit = preference.DPUIDoseUnit();
    choice.ActivityUnit = preference.DPUIActivityUnit();
    TMaterialsTable table;
    table.Fill(data, choice);
    EXPECT_EQ(result.Out, table.ClipboardText("Cs-137"));
    EXPECT_EQ(Lines(result.Out)[1], "Units\tmSv per kBq\r");
}

TEST_F(TableCommandTest, ChoicesSelectThePairs) {
    const KamdataResult result =
        Kamdata({"table", "materials", "Cs-137", "--ingestion", "none", "--inhalation", "1,2",
                 "--amad", "1,5", "--injection", "--unit", "mSv/kBq"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = Lines(result.Out);
    // Four heading lines, then one row per selected pair: injection, material 1 at 1 µm and at 5
    // µm, and the gas material 2 only once, since its row has no AMAD.
    ASSERT_EQ(lines.size(), 3u + 1 + 4);
    EXPECT_EQ(lines[1], "Units\tmSv per kBq\r");
    EXPECT_EQ(lines[4].substr(0, 10), "Injection\t");
    EXPECT_EQ(lines[5].substr(0, lines[5].find('\t')), "Inhalation, Aerosols Type M, fA=0.2, 1 µm");
    EXPECT_EQ(lines[6].substr(0, lines[6].find('\t')), "Inhalation, Aerosols Type M, fA=0.2, 5 µm");
    EXPECT_EQ(lines[7].substr(0, lines[7].find('\t')), "Inhalation, Gas or vapour Type V, ");
}

TEST_F(TableCommandTest, OrgansAddBothRowsOfEveryPair) {
    // With inhalation off, the two ingested materials remain, and --organs gives each of them a
    // second row, so the body again has four lines.
    const KamdataResult result =
        Kamdata({"table", "materials", "Cs-137", "--inhalation", "none", "--organs"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 3u + 1 + 4);
    EXPECT_NE(lines[3].find("\tRemainder\r"), std::string::npos);
    EXPECT_EQ(lines[5].substr(0, 3), "\t\tF"); // the female row: no label, no e(50)
}

TEST_F(TableCommandTest, CsvAndJsonCarryFullPrecision) {
    const KamdataResult csv =
        Kamdata({"table", "materials", "Cs-137", "--inhalation", "none", "--format", "csv"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    const auto lines = Lines(csv.Out);
    // The header and the two ingestion materials; values are in shortest full-precision form, and
    // fields that contain commas are quoted.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Material,\"Dose Coefficient e(50), Sv/Bq\"");
    EXPECT_EQ(lines[1], "\"Ingestion, Type F , fA=1\",1.3e-08");

    // --data names the dose folder explicitly, and only injection and ingestion material 0 are
    // selected.
    const KamdataResult json =
        Kamdata({"table", "materials", "Cs-137", "--ingestion", "0", "--inhalation", "none",
                 "--injection", "--format", "json", "--data", FTemp.Path().string()});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Injection has no AMAD, so amad_um is null.
    EXPECT_NE(json.Out.find("\"label\":\"Injection\",\"route\":\"Injection\",\"material_index\":0,"
                            "\"amad_um\":null,\"e50\":6.7e-09"),
              std::string::npos)
        << json.Out;
    EXPECT_NE(json.Out.find("\"unit\":\"Sv/Bq\""), std::string::npos);
}

TEST_F(TableCommandTest, MistakesAreUsageErrors) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    // Every mistake here is a usage error with exit code 2; for --amad 7 only the value itself is
    // matched in the message.
    const std::vector<Case> cases{
        {{"table"}, "table needs a view"},
        {{"table", "charts", "Cs-137"}, "unknown view 'charts'"},
        {{"table", "materials", "Cs-137", "--ingestion", "2"}, "no material 2; the materials are:"},
        {{"table", "materials", "Cs-137", "--amad", "7"}, "7"},
        {{"table", "materials", "Cs-137", "--format", "xml"}, "unknown format 'xml'"},
    };
    for (const Case& c : cases) {
        const KamdataResult result = Kamdata(c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    }
}

TEST_F(TableCommandTest, RadonTablesAreTheRadonPagesCopy) {
    {
        // The enclosing block closes the stream, so the radon file is complete on disk before both
        // the in-process load and the command read it.
        std::ofstream out(FTemp.Path() / RadonDataFileName, std::ios::binary);
        for (const auto& line : RadonLines())
            out << line << "\n";
    }
    // The command's display 3 is expected to give the same text as the table loaded as
    // rdtRadonCave, both with and without organs.
    for (const bool organs : {false, true}) {
        TRadonData data;
        data.LoadRadonData(FTemp.Path(), TRadonDataType::rdtRadonCave);
        TRadonTable table;
        table.Show(data, organs);
        std::vector<std::string> arguments{"table", "radon", "--display", "3"};
        if (organs)
            arguments.push_back("--organs");
        const KamdataResult result = Kamdata(arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Out, table.ClipboardText());
    }
    const KamdataResult json =
        Kamdata({"table", "radon", "--display", "3", "--organs", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // rfind from position 0 can only match at the start, so this checks that the JSON begins with
    // the display and the title.
    EXPECT_EQ(json.Out.rfind("{\"display\":3,\"title\":\"Committed equivalent doses", 0), 0u);
    EXPECT_NE(json.Out.find("\"Lung\""), std::string::npos);
    EXPECT_NE(json.Out.find("[\"\",\"\",\"\",\"Total\",300.3"), std::string::npos) << json.Out;
    const KamdataResult csv = Kamdata({"table", "radon", "--format", "csv"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_NE(csv.Out.find("\nIngestion Rn-222 (radon),1e-10\n"), std::string::npos) << csv.Out;
}

TEST_F(TableCommandTest, RadonWithoutItsFileFails) {
    // No radon file is written in this test, so loading fails: exit code 1, a message on the error
    // stream and nothing on the output.
    const KamdataResult result = Kamdata({"table", "radon", "--display", "2"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("Can not load radon data"), std::string::npos);
    EXPECT_EQ(result.Out, "");
}

} // namespace
} // namespace kam
