/*
 * Tests the dose-data commands info, materials, dose, bioassay and table against a Cs-137 .ird
 * file that SetUp writes into a temporary folder from FillCs137. Kamdata runs the program with
 * that folder as the default data folder. Lines splits the output into lines, and Occurrences
 * counts matches, overlapping ones included. Results are checked by exact lines, prefixes or
 * substrings of stdout and stderr, and by exit code, where 2 marks a usage error and 1 a file or
 * data failure. A parameterised suite lists usage errors that must each give one line on stderr
 * and nothing on stdout.
 */
#include "CommandLine.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kam {
namespace {

using namespace testing_fixtures;

class DoseCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The source data take the folder object, so FFolder must already exist; see the order of
        // the members.
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        WriteIrd(FTemp.Path(), source);
    }

    using Result = KamdataResult;

    // Runs kamdata with the fixture folder as the default data folder.
    Result Kamdata(const std::vector<std::string>& arguments) {
        return RunKamdata(arguments, FTemp.Path(), {});
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static int Occurrences(const std::string& text, const std::string& part) {
        int count = 0;
        // Searching again from at + 1 counts overlapping matches too.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(DoseCommandsTest, InfoShowsHeaderAndSections) {
    const Result result = Kamdata({"info", (FTemp.Path() / "Cs-137.ird").string()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = Lines(result.Out);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[2].substr(0, 17), "checksum stored: ");
    // The offsets skip the labels of the stored and computed checksum lines.
    EXPECT_EQ(lines[2].substr(17), lines[3].substr(19)); // stored equals computed
    EXPECT_EQ(lines[4], "data version: \"DXA 05    \"");
    EXPECT_EQ(lines[5], "converter version: \"KVT3010418\"");
    EXPECT_EQ(lines[6], "name: Cs-137");
    EXPECT_EQ(lines[7], "record: element 54 (Cs), mass \"137\"");
    EXPECT_EQ(lines[8], "injection materials: 1");
    EXPECT_EQ(lines[9], "ingestion materials: 2");
    EXPECT_EQ(lines[10], "aerosol materials: 2");
    EXPECT_EQ(lines[11], "gas materials: 1");
}

TEST_F(DoseCommandsTest, InfoOnARejectedFileExitsWithTheReadersMessage) {
    const auto path = FTemp.Path() / "Cs-137.ird";
    auto bytes = WriteIrdBytes([&] {
        // Static, so the reference returned by std::cref stays valid after the lambda returns.
        static TVELTRNDosesData data(FFolder);
        FillCs137(data);
        return std::cref(data);
    }());
    // Flipping one bit of byte 10 breaks the structure, and the reader rejects the file.
    bytes[10] ^= 1;
    WriteBytes(path, bytes);
    const Result result = Kamdata({"info", path.string()});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "kamdata: DataFileException: The structure of the file " + path.string() +
                              " is corrupted\n");
}

TEST_F(DoseCommandsTest, MaterialsListsTextsWithIndexes) {
    // With a route, only that route's materials are listed, numbered from 0 within it.
    const Result one = Kamdata({"materials", "Cs-137", "--route", "inhalation"});
    ASSERT_EQ(one.ExitCode, 0) << one.Err;
    EXPECT_EQ(one.Out,
              "0\tAerosols Type F, fA=1\n1\tAerosols Type M, fA=0.2\n2\tGas or vapour Type V, \n");
    // Without a route, all six materials of the four routes are listed with the route name in
    // front.
    const Result all = Kamdata({"materials", "cs-137", "--data", FTemp.Path().string()});
    ASSERT_EQ(all.ExitCode, 0) << all.Err;
    EXPECT_EQ(Lines(all.Out).size(), 6u);
    EXPECT_EQ(Lines(all.Out)[1], "Ingestion\t0\tType F , fA=1");
}

TEST_F(DoseCommandsTest, DoseListsEveryCombinationInViewOrder) {
    const Result result = Kamdata({"dose", "Cs-137", "--format", "csv"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = Lines(result.Out);
    // header, 1 injection, 2 ingestion, 2 aerosols x 11 sizes, 1 gas
    ASSERT_EQ(lines.size(), 1u + 1 + 2 + 22 + 1);
    EXPECT_TRUE(lines[1].starts_with("Injection,0,,0,,6.7e-09,")) << lines[1];
    EXPECT_TRUE(lines[4].starts_with("Inhalation,0,\"Aerosols Type F, fA=1\",0,0.001,"))
        << lines[4];
    EXPECT_TRUE(lines[15].starts_with("Inhalation,1,\"Aerosols Type M, fA=0.2\",0,0.001,"));
    EXPECT_TRUE(lines[26].starts_with("Inhalation,2,\"Gas or vapour Type V, \",0,,")) << lines[26];
    // Every coefficient column names its unit.
    EXPECT_TRUE(lines[0].starts_with("route,material_index,material,amad_index,amad_um,"
                                     "\"e50, Sv/Bq\",\"Male Bone marrow, Sv/Bq\","))
        << lines[0];
    // One unit-bearing column for e50 plus 60 more, all ending in ", Sv/Bq".
    EXPECT_EQ(Occurrences(lines[0], ", Sv/Bq\""), 1 + 60);
}

TEST_F(DoseCommandsTest, DoseJsonKeepsTheKeysAndConvertsUnits) {
    // 1 µSv/kBq is 1e-9 Sv/Bq, so a stored e50 of 1.3e-8 Sv/Bq prints as 13. The unit is echoed
    // with the µ sign.
    const Result result = Kamdata({"dose", "Cs-137", "--route", "ingestion", "--material", "0",
                                   "--unit", "uSv/kBq", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The organs name the entries of "male" and "female", in their order.
    EXPECT_TRUE(result.Out.starts_with("{\"radionuclide\":\"Cs-137\",\"unit\":\"µSv/kBq\","
                                       "\"organs\":[\"Bone marrow\",\"Colon\","));
    EXPECT_NE(result.Out.find("\"Remainder\"],\"rows\":["), std::string::npos);
    EXPECT_NE(result.Out.find("\"route\":\"Ingestion\",\"material\":\"Type F , fA=1\","
                              "\"material_index\":0,\"amad_index\":0,\"amad_um\":null,"
                              "\"e50\":13"),
              std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("\"male\":[13,"), std::string::npos) << result.Out;
}

TEST_F(DoseCommandsTest, JsonNamesItsSourceAndDemonstrationDataAreNotedOnStderr) {
    const std::string note = DemonstrationNote;
    const Result json = Kamdata({"dose", "Cs-137", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // JsonDoseSource builds the expected source object: the file and the model names joined by ";
    // ".
    EXPECT_TRUE(json.Out.ends_with("]," +
                                   JsonDoseSource(FTemp.Path() / "Cs-137.ird",
                                                  "Demonstration model; Demonstration lung model") +
                                   "}\n"))
        << json.Out;
    // The demonstration note goes to stderr, once, in every format.
    EXPECT_EQ(json.Err, note);
    // Table and CSV keep stdout to the numbers; the note goes to stderr all the same.
    for (const char* format : {"table", "csv"}) {
        const Result result = Kamdata({"dose", "Cs-137", "--format", format});
        EXPECT_EQ(result.Out.find("demonstration"), std::string::npos) << format;
        EXPECT_EQ(result.Err, note) << format;
    }
    const Result bioassay = Kamdata(
        {"bioassay", "Cs-137", "--route", "ingestion", "--material", "0", "--format", "json"});
    EXPECT_NE(bioassay.Out.find(",\"source\":{\"file\":"), std::string::npos);
    EXPECT_EQ(bioassay.Err, note);
}

TEST_F(DoseCommandsTest, PublishedModelsGetNoNote) {
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    // Giving every compound and aerosol a published model name removes the note.
    for (auto* route : {&source.FInjectData, &source.FIngestData, &source.FGasData})
        for (auto& compound : *route)
            compound.FModelName = "Systemic model 2";
    for (auto& aerosol : source.FAerosolData)
        aerosol.FModelName = "Respiratory tract model";
    WriteIrd(FTemp.Path(), source);
    const Result result = Kamdata({"dose", "Cs-137", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // Each model once, in file order.
    EXPECT_NE(result.Out.find("\"model\":\"Systemic model 2; Respiratory tract model\"}"),
              std::string::npos)
        << result.Out;
}

TEST_F(DoseCommandsTest, FailedQueryGivesNullAndEmptyOrgans) {
    const Result result = Kamdata({"dose", "Cs-137", "--route", "inhalation", "--material", "2",
                                   "--amad", "5", "--format", "json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Out.find("\"amad_um\":null,\"e50\":1e-10"), std::string::npos)
        << result.Out; // a gas ignores the particle size
    // A material that is not there is no empty answer but a failure (see below).
    const Result missing =
        Kamdata({"dose", "Cs-137", "--route", "ingestion", "--material", "9", "--format", "json"});
    // A material index past the end is a usage error with nothing on stdout.
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_EQ(missing.Out, "");
}

TEST_F(DoseCommandsTest, DoseTableIsReadable) {
    const Result result =
        Kamdata({"dose", "Cs-137", "--route", "inhalation", "--amad", "5", "--unit", "mSv/MBq"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = Lines(result.Out);
    // Header plus one row for each of the three inhalation materials at 5 µm.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("e(50), mSv/MBq"), std::string::npos);
    EXPECT_NE(lines[1].find("Aerosols Type F, fA=1"), std::string::npos);
    // 1.38e-8 Sv/Bq is 13.8 mSv/MBq, since 1 mSv/MBq is 1e-9 Sv/Bq, and it prints as 1.4E+1.
    EXPECT_NE(lines[1].find("1.4E+1"), std::string::npos) << lines[1]; // 4.6e-9 x 3 Sv/Bq
}

TEST_F(DoseCommandsTest, BioassayGivesStoredValuesWithTheMeasuredRadionuclide) {
    const Result json = Kamdata(
        {"bioassay", "Cs-137", "--route", "ingestion", "--material", "0", "--format", "json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // The second time point is one hour, 1/24 d, stored as a float, hence 0.041666668.
    EXPECT_TRUE(json.Out.starts_with(
        "{\"radionuclide\":\"Cs-137\",\"route\":\"Ingestion\",\"material\":\"Type F , "
        "fA=1\",\"amad_um\":null,\"times_days\":[0,0.041666668,"))
        << json.Out;
    // Bioassay values are given for the radionuclide actually measured, here Ba-137m, not the one
    // taken in.
    EXPECT_NE(json.Out.find("{\"index\":6,\"name\":\"Urine (24-hour sample)\",\"measured\":"
                            "\"Ba-137m\",\"values\":[3.5,1.75,"),
              std::string::npos)
        << json.Out;

    const Result csv = Kamdata({"bioassay", "Cs-137", "--route", "ingestion", "--material", "0"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    const auto lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), 276u);
    EXPECT_EQ(
        lines[0],
        "time_days,\"Whole Body (Ba-137m), Bq/Bq\",\"Urine (24-hour sample) (Ba-137m), Bq/Bq\"");
    // At time 0 the whole-body value is 3 and the urine value 3.5.
    EXPECT_EQ(lines[1], "0,3,3.5");
    EXPECT_EQ(lines[101], "70,0.02970297,"); // the urine series of Ba-137m has 100 points
}

TEST_F(DoseCommandsTest, BioassayWithoutDataFails) {
    const Result result =
        Kamdata({"bioassay", "Cs-137", "--route", "ingestion", "--material", "1"});
    // Material 1 exists but carries no bioassay data, which is a data failure (1), not a usage
    // error.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "kamdata: Cs-137 has no bioassay data for Ingestion material 1\n");
}

struct ErrorCase {
    // The command line handed to the program, without the program name.
    std::vector<std::string> Arguments;
    int ExitCode;
    const char* Err;
};

class DoseCommandErrorsTest : public DoseCommandsTest,
                              public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DoseCommandErrorsTest, ReportsOneLineAndTheExitCode) {
    const Result result = Kamdata(GetParam().Arguments);
    EXPECT_EQ(result.ExitCode, GetParam().ExitCode);
    EXPECT_EQ(result.Err, GetParam().Err);
    // No usage error writes any part of the result to stdout.
    EXPECT_TRUE(result.Out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DoseCommandErrorsTest,
    ::testing::Values(
        ErrorCase{{"dose", "Cs137"},
                  2,
                  "kamdata: 'Cs137' is not a radionuclide name such as Cs-137 or Tc-99m\n"},
        ErrorCase{{"dose", "Cs-137", "--route", "mouth"},
                  2,
                  "kamdata: unknown route 'mouth': use ingestion, inhalation or injection\n"},
        ErrorCase{{"dose", "Cs-137", "--material", "1"}, 2, "kamdata: --material needs --route\n"},
        ErrorCase{{"dose", "Cs-137", "--amad", "7"},
                  2,
                  "kamdata: unknown particle size '7': use 0.001, 0.003, 0.01, 0.03, 0.1, 0.3, 1, "
                  "3, 5, 10 or 20\n"},
        ErrorCase{{"dose", "Cs-137", "--unit", "Gy/Bq"},
                  2,
                  "kamdata: unknown unit 'Gy/Bq': use a dose unit and an activity unit such as "
                  "Sv/Bq, mSv/kBq or rem/Ci\n"},
        ErrorCase{{"dose", "Cs-137", "--format", "xml"},
                  2,
                  "kamdata: unknown format 'xml': use text, tsv (or table), csv or json\n"},
        ErrorCase{{"bioassay", "Cs-137", "--route", "ingestion"},
                  2,
                  "kamdata: usage: kamdata bioassay RN --route R --material N [--amad TEXT] "
                  "[--format csv|tsv|json]\n"},
        ErrorCase{{"materials", "Cs-137", "--colour", "red"},
                  2,
                  "kamdata: unknown option '--colour' for materials\n"},
        ErrorCase{{"info"}, 2, "kamdata: usage: kamdata info FILE.ird\n"},
        ErrorCase{{"dose", "Cs-137", "--data", "/no/such/folder"},
                  1,
                  "kamdata: /no/such/folder is not a folder\n"}));

// The name ends in .ird, but a directory is rejected as "not a file" before any reading.
TEST_F(DoseCommandsTest, AFolderNamedLikeADataFileIsNotAFile) {
    const auto folder = FTemp.Path() / "Xe-133.ird";
    std::filesystem::create_directory(folder);
    const Result result = Kamdata({"info", folder.string()});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "kamdata: " + folder.string() + " is not a file\n");
    EXPECT_EQ(result.Out, "");
}

TEST_F(DoseCommandsTest, BlanksAroundANameAreNoPartOfIt) {
    // A leading blank and a trailing tab are dropped, so the output matches the plain name.
    const Result result = Kamdata({"dose", " Cs-137\t", "--route", "injection"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, Kamdata({"dose", "Cs-137", "--route", "injection"}).Out);
}

TEST_F(DoseCommandsTest, AMaterialThatIsNotThereIsTheSameUsageErrorInEveryCommand) {
    // The same missing material gives the same usage error and material list in the dose, bioassay
    // and table commands.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"dose", "Cs-137", "--route", "ingestion", "--material", "5"},
          {"bioassay", "Cs-137", "--route", "ingestion", "--material", "5"},
          {"table", "bioassay", "Cs-137", "--route", "ingestion", "--material", "5"}}) {
        const Result result = Kamdata(arguments);
        EXPECT_EQ(result.ExitCode, 2) << arguments[0];
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("kamdata: --material: Cs-137 has no Ingestion material 5; the "
                                  "materials are:\n  0  "),
                  std::string::npos)
            << result.Err;
        // The list shows each material on its own line, indented by two blanks with its index.
        EXPECT_NE(result.Err.find("\n  1  Type S"), std::string::npos) << result.Err;
    }
    // In a table row, the error names the row and the route instead of listing the materials.
    const Result row = Kamdata({"table", "radionuclides", "Cs-137,ingestion,5"});
    EXPECT_EQ(row.ExitCode, 2) << row.Err;
    EXPECT_NE(row.Err.find("row 'Cs-137,ingestion,5': no material 5 for Ingestion"),
              std::string::npos)
        << row.Err;
}

TEST_F(DoseCommandsTest, AFileThatIsNotThereNamesTheFolderSearched) {
    // No file exists for I-131, and the message names the folder that was searched.
    const Result result = Kamdata({"dose", "I-131"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "kamdata: DataFileException: Can not find file for I-131 (dose data "
                          "folder " +
                              FTemp.Path().string() + ")\n");
}

} // namespace
} // namespace kam
