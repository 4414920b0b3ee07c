#include "DoseFixtures.h"
#include "Unprivileged.h"

#include "dose/IrdFormat.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kam {
namespace {

using namespace testing_fixtures;

class DoseFileReaderTest : public ::testing::Test {
protected:
    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};

    std::filesystem::path PathOf(const char* name) const { return FTemp.Path() / name; }

    std::vector<std::uint8_t> Cs137Bytes(const IrdWriteOptions& options = {}) {
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        return WriteIrdBytes(source, options);
    }

    // The message of the EWrongDataFileException that loading Cs-137 raises.
    std::string LoadFailure() {
        TVELTRNDosesData data(FFolder);
        try {
            data.AssignRNuclide("Cs-137");
        } catch (const EWrongDataFileException& e) {
            return e.what();
        }
        return "(loaded)";
    }
};

TEST_F(DoseFileReaderTest, WrittenFileReadsBackEqual) {
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    WriteIrd(FTemp.Path(), source);

    TVELTRNDosesData loaded(FFolder);
    loaded.AssignRNuclide("Cs-137");
    EXPECT_EQ(loaded.FRNuclide, source.FRNuclide);
    EXPECT_EQ(loaded.FInjectData, source.FInjectData);
    EXPECT_EQ(loaded.FIngestData, source.FIngestData);
    EXPECT_EQ(loaded.FAerosolData, source.FAerosolData);
    EXPECT_EQ(loaded.FGasData, source.FGasData);
}

TEST_F(DoseFileReaderTest, ReaderSetsRouteMaterialAndOwnerBySection) {
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    WriteIrd(FTemp.Path(), source);
    TVELTRNDosesData loaded(FFolder);
    loaded.AssignRNuclide(TRNXElement::_Cs, "137");
    EXPECT_EQ(loaded.FInjectData[0].FIntakePath, TVELTIntakePath::ipInjection);
    EXPECT_EQ(loaded.FIngestData[1].FIntakePath, TVELTIntakePath::ipIngestion);
    EXPECT_EQ(loaded.FAerosolData[1].FAerosolDataArr[10].FIntakePath,
              TVELTIntakePath::ipInhalation);
    EXPECT_EQ(loaded.FGasData[0].FMaterial, TVELTMaterial::imGas);
    EXPECT_EQ(loaded.FGasData[0].FVELTRNData, &loaded);
    EXPECT_EQ(loaded.FAerosolData[0].FAerosolDataArr[3].FVELTRNData, &loaded);
}

TEST_F(DoseFileReaderTest, MissingFileNamesTheRadionuclide) {
    EXPECT_EQ(LoadFailure(), "DataFileException: Can not find file for Cs-137");
}

// What the system said, not a guess that may make a user delete a good file.
TEST_F(DoseFileReaderTest, AFileOrFolderThatMayNotBeReadSaysPermissionDenied) {
    WriteBytes(PathOf("Cs-137.ird"), Cs137Bytes());
    const std::string reason = "DataFileException: Can not read file " +
                               PathOf("Cs-137.ird").string() + ": Permission denied\n";
    std::filesystem::permissions(PathOf("Cs-137.ird"), std::filesystem::perms::none);
    EXPECT_EXIT((GiveUpRoot(), std::cerr << LoadFailure() << '\n', std::exit(0)),
                ::testing::ExitedWithCode(0), reason);
    std::filesystem::permissions(PathOf("Cs-137.ird"), std::filesystem::perms::owner_read);
    std::filesystem::permissions(FTemp.Path(), std::filesystem::perms::none);
    EXPECT_EXIT((GiveUpRoot(), std::cerr << LoadFailure() << '\n', std::exit(0)),
                ::testing::ExitedWithCode(0), reason);
    std::filesystem::permissions(FTemp.Path(), std::filesystem::perms::owner_all);
}

class FileNameCaseTest : public DoseFileReaderTest,
                         public ::testing::WithParamInterface<const char*> {};

// A file the list of available radionuclides finds is also the one that opens.
TEST_P(FileNameCaseTest, AFileNamedInOtherLetterCaseOpens) {
    WriteBytes(PathOf(GetParam()), Cs137Bytes());
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    TVELTRNDosesData loaded(FFolder);
    loaded.AssignRNuclide("Cs-137");
    EXPECT_EQ(loaded.FInjectData, source.FInjectData);
    EXPECT_EQ(loaded.FAerosolData, source.FAerosolData);
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameCaseTest, ::testing::Values("cs-137.ird", "CS-137.ird"));

TEST_F(DoseFileReaderTest, WrongChecksumIsCorrupted) {
    auto bytes = Cs137Bytes();
    bytes[0] ^= 1;
    WriteBytes(PathOf("Cs-137.ird"), bytes);
    EXPECT_EQ(LoadFailure(), "DataFileException: The structure of the file " +
                                 PathOf("Cs-137.ird").string() + " is corrupted");
}

TEST_F(DoseFileReaderTest, ChangedContentIsCorrupted) {
    auto bytes = Cs137Bytes();
    bytes[bytes.size() / 2] ^= 0x40;
    WriteBytes(PathOf("Cs-137.ird"), bytes);
    EXPECT_EQ(LoadFailure(), ird::CorruptedMessage(PathOf("Cs-137.ird").string()));
}

struct VersionCase {
    const char* DataVersion;
    const char* ConverterVersion;
    const char* Expected; // "" when the file loads
};

class DoseFileVersionTest : public DoseFileReaderTest,
                            public ::testing::WithParamInterface<VersionCase> {};

TEST_P(DoseFileVersionTest, ChecksVersionsWithTheirLetterCaseRules) {
    WriteBytes(PathOf("Cs-137.ird"),
               Cs137Bytes({GetParam().DataVersion, GetParam().ConverterVersion,
                           std::string(19, '\0'), std::nullopt}));
    const std::string path = PathOf("Cs-137.ird").string();
    std::string expected = GetParam().Expected;
    if (!expected.empty())
        expected += path;
    const std::string failure = LoadFailure();
    EXPECT_EQ(failure == "(loaded)" ? "" : failure, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DoseFileVersionTest,
    ::testing::Values(
        VersionCase{"DXA 05    ", "KVT3010418", ""}, VersionCase{"DXA 05    ", "KVT 1.2   ", ""},
        VersionCase{"DXA 05    ", "kvt3010418", ""}, VersionCase{"DXA 05    ", "kVt 1.2   ", ""},
        VersionCase{"dxa 05    ", "KVT3010418",
                    "DataFileException: Wrong data version dxa 05     of data file "},
        VersionCase{"DXA 06    ", "KVT3010418",
                    "DataFileException: Wrong data version DXA 06     of data file "},
        VersionCase{"DXA 05    ", "KVT 1.3   ",
                    "DataFileException: Wrong converter version KVT 1.3    of data file "}));

TEST_F(DoseFileReaderTest, NameFieldMustMatchExactly) {
    for (const char* stored : {"Cs-134", "CS-137", "cs-137"}) {
        WriteBytes(PathOf("Cs-137.ird"),
                   Cs137Bytes({"DXA 05    ", "KVT3010418", std::string(19, '\0'), stored}));
        EXPECT_EQ(LoadFailure(), std::string("DataFileException: Wrong radionuclide name ") +
                                     stored + " in data file " + PathOf("Cs-137.ird").string());
    }
}

TEST_F(DoseFileReaderTest, ShortNameMovesTheRecordForward) {
    TVELTRNDosesData source(FFolder);
    source.FRNuclide = TRNXRec(TRNXElement::_H, "3");
    const auto bytes = WriteIrdBytes(source);
    ASSERT_EQ(bytes.size(), 46u + 6u + 4u);
    EXPECT_EQ(std::string(bytes.begin() + 43, bytes.begin() + 46), "H-3");
    EXPECT_EQ(bytes[46], 0); // element ordinal of H
    EXPECT_EQ(bytes[47], 1); // mass text length
    EXPECT_EQ(bytes[48], '3');
    WriteBytes(PathOf("H-3.ird"), bytes);

    TVELTRNDosesData loaded(FFolder);
    loaded.AssignRNuclide("H-3");
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.FRNuclide, TRNXRec(TRNXElement::_H, "3"));
}

TEST_F(DoseFileReaderTest, AllSectionsEmptyLoadsWithoutMaterials) {
    TVELTRNDosesData source(FFolder);
    source.FRNuclide = TRNXRec(TRNXElement::_Co, "60");
    WriteIrd(FTemp.Path(), source);
    TVELTRNData loaded(FFolder);
    loaded.AssignRNuclide("Co-60");
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_TRUE(loaded.FInjectData.empty() && loaded.FIngestData.empty() &&
                loaded.FAerosolData.empty() && loaded.FGasData.empty());
    EXPECT_TRUE(loaded.FDRNList.empty());
}

TEST_F(DoseFileReaderTest, SeriesCountsAndCompartmentSetsSurviveTheRoundTrip) {
    using SO = TVELTSourceOrgan;
    TVELTRNDosesData source(FFolder);
    source.FRNuclide = TRNXRec(TRNXElement::_Co, "60");
    auto compound = Compound("Type M", 0.1f, 1e-9f);
    compound.FActivity = {Series(TRNXElement::_Co, "60", {}),
                          Series(TRNXElement::_Co, "60", {{SO::soDailyFaeces, 275}}),
                          Series(TRNXElement::_Co, "60", {{SO::soLiver, 0}})};
    source.FIngestData.push_back(compound);
    WriteIrd(FTemp.Path(), source);

    TVELTRNDosesData loaded(FFolder);
    loaded.AssignRNuclide("Co-60");
    const auto& records = loaded.FIngestData.at(0).FActivity;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].FOrganPresentSet.Empty());
    EXPECT_EQ(records[1].FOrganPresentSet.ToBits(), 0x80);
    EXPECT_EQ(records[1].FActivityData[7].size(), 275u);
    EXPECT_TRUE(records[2].FOrganPresentSet.Contains(SO::soLiver));
    EXPECT_TRUE(records[2].FActivityData[2].empty());
}

TEST_F(DoseFileReaderTest, MaterialNamesAreSingleByteTexts) {
    TVELTRNDosesData source(FFolder);
    source.FRNuclide = TRNXRec(TRNXElement::_Co, "60");
    source.FIngestData.push_back(Compound("Oxides – µm size", 0.05f, 1e-9f));
    const auto bytes = WriteIrdBytes(source);
    // 16 characters, one byte each on disk.
    const std::size_t nameStart = 43 + 5 + 6 + 1 + 1;
    ASSERT_EQ(bytes[nameStart], 16);
    EXPECT_EQ(bytes[nameStart + 1 + 7], 0x96); // en dash in Windows-1252
    WriteBytes(PathOf("Co-60.ird"), bytes);
    TVELTRNDosesData loaded(FFolder);
    loaded.AssignRNuclide("Co-60");
    EXPECT_EQ(loaded.FIngestData.at(0).FName, "Oxides – µm size");
}

TEST_F(DoseFileReaderTest, AerosolWithoutNameIsAGeneralError) {
    TVELTRNDosesData source(FFolder);
    source.FRNuclide = TRNXRec(TRNXElement::_Cs, "137");
    auto bytes = WriteIrdBytes(source);
    bytes[bytes.size() - 2] = 1; // one aerosol record ...
    bytes[bytes.size() - 1] = 0; // ... whose name length is 0
    StampIrdChecksum(bytes);
    WriteBytes(PathOf("Cs-137.ird"), bytes);
    TVELTRNDosesData loaded(FFolder);
    try {
        loaded.AssignRNuclide("Cs-137");
        FAIL() << "loaded";
    } catch (const EWrongDataFileException&) {
        FAIL() << "reported as a data file error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Aerosol ReadBinaryData: Can not find aerosol compound name!");
    }
}

TEST_F(DoseFileReaderTest, EveryTruncationWithAValidChecksumIsCorrupted) {
    const auto full = Cs137Bytes();
    const std::string expected = ird::CorruptedMessage(PathOf("Cs-137.ird").string());
    for (std::size_t length = 0; length < full.size(); ++length) {
        std::vector<std::uint8_t> bytes(full.begin(), full.begin() + length);
        StampIrdChecksum(bytes);
        WriteBytes(PathOf("Cs-137.ird"), bytes);
        const std::string failure = LoadFailure();
        ASSERT_EQ(failure, expected) << "length " << length;
    }
}

TEST_F(DoseFileReaderTest, PartialLoadKeepsTheNewNameAndTheMaterialsReadSoFar) {
    auto bytes = Cs137Bytes();
    bytes.resize(bytes.size() - 10); // cut inside the gas section
    StampIrdChecksum(bytes);
    WriteBytes(PathOf("Cs-137.ird"), bytes);
    TVELTRNDosesData data(FFolder);
    EXPECT_THROW(data.AssignRNuclide("Cs-137"), EWrongDataFileException);
    EXPECT_EQ(data.FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    EXPECT_EQ(data.FIngestData.size(), 2u);
    EXPECT_EQ(data.FAerosolData.size(), 2u);
    EXPECT_TRUE(data.FGasData.empty());
}

TEST_F(DoseFileReaderTest, APresentCompartmentWithAnEmptySeriesReadsAsEmpty) {
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    auto& record = source.FIngestData.at(0).FActivity.at(0);
    record.FOrganPresentSet.Include(TVELTSourceOrgan::soSkeleton);
    record.FActivityData[static_cast<int>(TVELTSourceOrgan::soSkeleton)].clear();
    WriteIrd(FTemp.Path(), source);
    TVELTRNDosesData loaded(FFolder);
    ASSERT_NO_THROW(loaded.AssignRNuclide("Cs-137"));
    EXPECT_EQ(loaded.FIngestData.at(0), source.FIngestData.at(0));
}

TEST_F(DoseFileReaderTest, CopiedSeriesKeepTheirValuesThroughTheNextLoads) {
    // The loaded series share one store that the next load reuses: copies must not.
    TVELTRNDosesData source(FFolder);
    FillCs137(source);
    WriteIrd(FTemp.Path(), source);
    source.FRNuclide = TRNXRec(TRNXElement::_Cs, "134");
    for (auto& compound : source.FIngestData)
        for (auto& record : compound.FActivity)
            for (auto& series : record.FActivityData)
                for (float& value : series)
                    value *= 2;
    WriteIrd(FTemp.Path(), source);

    TVELTRNDosesData original(FFolder);
    FillCs137(original);
    const TVELTCompoundData& expected = original.FIngestData.at(0);

    TVELTRNDosesData data(FFolder);
    data.AssignRNuclide("Cs-137");
    const TVELTCompoundData copied = data.FIngestData.at(0);
    TVELTActivityData assigned;
    assigned = data.FIngestData.at(0).FActivity.at(1);
    data.AssignRNuclide("Cs-134");
    data.AssignRNuclide("Cs-137");
    data.AssignRNuclide("Cs-134");
    const int wholeBody = static_cast<int>(TVELTSourceOrgan::soW_Body);
    ASSERT_FALSE(copied.FActivity.at(1).FActivityData[wholeBody].empty());
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(assigned, expected.FActivity.at(1));
    EXPECT_NE(data.FIngestData.at(0), expected); // the doubled values are loaded now
}

TEST_F(DoseFileReaderTest, LoadingTheLoadedRadionuclideAgainDoesNotReread) {
    WriteBytes(PathOf("Cs-137.ird"), Cs137Bytes());
    TVELTRNDosesData data(FFolder);
    data.AssignRNuclide("Cs-137");
    std::filesystem::remove(PathOf("Cs-137.ird"));
    EXPECT_NO_THROW(data.AssignRNuclide("Cs-137"));
    EXPECT_EQ(data.FIngestData.size(), 2u);
    // A different mass text letter case is another radionuclide and is read.
    EXPECT_THROW(data.AssignRNuclide(TRNXElement::_Cs, "137M"), EWrongDataFileException);
}

TEST_F(DoseFileReaderTest, UnparsableNameChangesNothing) {
    TVELTRNDosesData data(FFolder);
    data.AssignRNuclide("Cs137");
    EXPECT_FALSE(data.IsLoaded());
}

TEST_F(DoseFileReaderTest, AFolderInPlaceOfTheFileIsReportedNotFollowed) {
    std::filesystem::create_directory(PathOf("Cs-137.ird"));
    EXPECT_EQ(LoadFailure(),
              ird::CanNotReadMessage(PathOf("Cs-137.ird").string(), "Is a directory"));
}

TEST_F(DoseFileReaderTest, DamagedContentWithValidChecksumNeverCrashes) {
    const auto original = Cs137Bytes();
    std::mt19937 random(20261212);
    for (int round = 0; round < 300; ++round) {
        auto bytes = original;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[49 + random() % (bytes.size() - 49)] = static_cast<std::uint8_t>(random());
        StampIrdChecksum(bytes);
        WriteBytes(PathOf("Cs-137.ird"), bytes);
        TVELTRNData data(FFolder);
        try {
            data.AssignRNuclide("Cs-137");
        } catch (const EWrongDataFileException& e) {
            EXPECT_EQ(std::string(e.what()), ird::CorruptedMessage(PathOf("Cs-137.ird").string()));
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Aerosol ReadBinaryData: Can not find aerosol compound name!");
        }
    }
}

} // namespace
} // namespace kam
