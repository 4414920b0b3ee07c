#include "DoseFixtures.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;
using SO = TVELTSourceOrgan;
using IP = TVELTIntakePath;

// Loaded Cs-137 data with three aerosols and three gases.
class DoseQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVELTRNDosesData source(FFolder);
        FillCs137(source);
        source.FAerosolData.push_back(Aerosol("(S)", 0.01f, 3.9e-8f));
        source.FGasData.push_back(
            Compound("Vapour", 0.5f, 2e-10f, IP::ipInhalation, TVELTMaterial::imGas));
        source.FGasData.push_back(Compound("", 0, 3e-10f, IP::ipInhalation, TVELTMaterial::imGas));
        WriteIrd(FTemp.Path(), source);
        FData.AssignRNuclide("Cs-137");
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TVELTRNData FData{FFolder};
};

TEST_F(DoseQueriesTest, CompoundsListUsesTheMaterialIndexNumbering) {
    std::vector<std::string> list{"stale"};
    ASSERT_TRUE(FData.GetCompoundsList(IP::ipInhalation, list));
    EXPECT_EQ(list, (std::vector<std::string>{"Aerosols Type F, fA=1", "Aerosols Type M, fA=0.2",
                                              "Aerosols Type S, fA=1E-2", "Gas or vapour Type V, ",
                                              "Gas or vapour Type F, Vapour, fA=0.5",
                                              "Gas or vapour Type V, "}));
    ASSERT_TRUE(FData.GetCompoundsList(IP::ipIngestion, list));
    EXPECT_EQ(list, (std::vector<std::string>{"Type F , fA=1", "Type S, fA=1E-2"}));
    ASSERT_TRUE(FData.GetCompoundsList(IP::ipInjection, list));
    EXPECT_EQ(list, (std::vector<std::string>{""}));
}

TEST_F(DoseQueriesTest, InhalationIndexesPastTheAerosolsAreGasesWithAmadIndexZero) {
    TVELTDoseArray dose;
    float e50 = -1;
    ASSERT_TRUE(FData.GetDoses(IP::ipInhalation, 3, 0, dose, e50));
    EXPECT_FLOAT_EQ(e50, 1e-10f); // the first gas
    EXPECT_FLOAT_EQ(dose[0], 1e-10f);

    EXPECT_FALSE(FData.GetDoses(IP::ipInhalation, 3, 2, dose, e50));
    EXPECT_EQ(e50, 0.0f);
    for (float value : dose)
        ASSERT_EQ(value, 0.0f);
}

struct SelectionCase {
    IP Path;
    int Compound;
    int Amad;
    bool Found;
    float EffDose;
};

class DoseSelectionTest : public DoseQueriesTest,
                          public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(DoseSelectionTest, AnswersByRouteMaterialAndParticleSize) {
    const SelectionCase& c = GetParam();
    float e50 = -1;
    EXPECT_EQ(FData.GetEffDose(c.Path, c.Compound, c.Amad, e50), c.Found);
    EXPECT_FLOAT_EQ(e50, c.EffDose);
    TVELTDoseArray dose;
    float e50Again = -1;
    EXPECT_EQ(FData.GetDoses(c.Path, c.Compound, c.Amad, dose, e50Again), c.Found);
    EXPECT_FLOAT_EQ(e50Again, c.EffDose);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, DoseSelectionTest,
    ::testing::Values(SelectionCase{IP::ipIngestion, 0, 0, true, 1.3e-8f},
                      SelectionCase{IP::ipIngestion, 1, 7, true, 2.0e-9f}, // AMAD ignored
                      SelectionCase{IP::ipIngestion, 2, 0, false, 0},
                      SelectionCase{IP::ipIngestion, -1, 0, false, 0},
                      SelectionCase{IP::ipInjection, 0, 0, true, 6.7e-9f},
                      SelectionCase{IP::ipInjection, 1, 0, false, 0},
                      SelectionCase{IP::ipInhalation, 1, 0, true, 9.7e-9f},
                      SelectionCase{IP::ipInhalation, 1, 8, true, 9.7e-9f * 3.0f},
                      SelectionCase{IP::ipInhalation, 0, 10, true, 4.6e-9f * 3.5f},
                      SelectionCase{IP::ipInhalation, 0, 11, false, 0},
                      SelectionCase{IP::ipInhalation, 0, -1, false, 0},
                      SelectionCase{IP::ipInhalation, 5, 0, true, 3e-10f},
                      SelectionCase{IP::ipInhalation, 6, 0, false, 0}));

TEST_F(DoseQueriesTest, UnloadedObjectAnswersNothing) {
    TVELTRNData empty(FFolder);
    std::vector<std::string> list{"stale"};
    EXPECT_FALSE(empty.GetCompoundsList(IP::ipIngestion, list));
    EXPECT_TRUE(list.empty());
    float e50 = -1;
    EXPECT_FALSE(empty.GetEffDose(IP::ipIngestion, 0, 0, e50));
    EXPECT_EQ(e50, 0.0f);
    TVELTActivityResultData result;
    EXPECT_FALSE(empty.GetActivitiesNew(IP::ipIngestion, 0, 0, result));
}

TEST_F(DoseQueriesTest, IsAerosolCountsOnlyAerosols) {
    EXPECT_EQ(FData.GetAerosolDataCount(), 3);
    EXPECT_TRUE(FData.IsAerosol(0));
    EXPECT_TRUE(FData.IsAerosol(2));
    EXPECT_FALSE(FData.IsAerosol(3));
    EXPECT_FALSE(FData.IsAerosol(-1));
}

TEST_F(DoseQueriesTest, UrineOfCs137IsMeasuredAsBa137m) {
    TVELTActivityResultData result;
    ASSERT_TRUE(FData.GetActivitiesNew(IP::ipIngestion, 0, 0, result));
    EXPECT_EQ(result.FOrganPresentSet, (TVELTSourceOrganSet{SO::soW_Body, SO::soDailyUrine}));
    EXPECT_EQ(result.FRNuclideSrc[6], TRNXRec(TRNXElement::_Ba, "137m"));
    const auto& ba = FData.FIngestData[0].FActivity[1];
    EXPECT_EQ(result.FActivityData[6], ba.FActivityData[6]);
    EXPECT_EQ(result.FActivityData[5], ba.FActivityData[5]);
    EXPECT_EQ(result.GetMaxSeriesLength(), 275);
}

TEST_F(DoseQueriesTest, MaterialWithoutBioassayRecordsAnswersFalse) {
    TVELTActivityResultData result;
    EXPECT_FALSE(FData.GetActivitiesNew(IP::ipIngestion, 1, 0, result));
}

TEST_F(DoseQueriesTest, ProgenyListComesFromTheFirstIngestionMaterial) {
    EXPECT_EQ(FData.FDRNList, (std::vector<std::string>{"Cs-137", "Ba-137m"}));
    std::vector<std::string> list{"stale"};
    FData.GetDRNList(list);
    EXPECT_EQ(list, FData.FDRNList);
}

TEST(DoseProgenyListTest, WithoutIngestionTheSmallestParticleSizeOfTheFirstAerosolCounts) {
    TempFolder temp;
    TFixedDoseDataFolder folder(temp.Path());
    TVELTRNDosesData source(folder);
    source.FRNuclide = TRNXRec(TRNXElement::_Th, "232");
    auto aerosol = Aerosol("(S)", 5e-4f, 2.5e-5f);
    aerosol.FAerosolDataArr[0].FActivity = {Series(TRNXElement::_Th, "232", {}),
                                            Series(TRNXElement::_Ac, "228", {})};
    aerosol.FAerosolDataArr[1].FActivity = {Series(TRNXElement::_Th, "232", {})};
    source.FAerosolData.push_back(aerosol);
    source.FGasData.push_back(Compound("", 0, 1e-9f, IP::ipInhalation, TVELTMaterial::imGas));
    source.FGasData[0].FActivity = {Series(TRNXElement::_Ra, "228", {})};
    WriteIrd(temp.Path(), source);
    TVELTRNData data(folder);
    data.AssignRNuclide("Th-232");
    EXPECT_EQ(data.FDRNList, (std::vector<std::string>{"Th-232", "Ac-228"}));
}

struct SubstitutionCase {
    const char* Intake;
    const char* Organs;
    const char* Excreta;
};

class ProgenySubstitutionTest : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(ProgenySubstitutionTest, MeasuredRadionuclidePerCompartment) {
    const TRNSrcDescription source =
        TVELTCompoundData::GetSourceDescription(GetRNXRecByString(GetParam().Intake));
    for (int c = 0; c < SourceOrganCount; ++c) {
        const char* expected = c < 6 ? GetParam().Organs : GetParam().Excreta;
        EXPECT_EQ(source[c].Name(), expected) << GetParam().Intake << " compartment " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProgenySubstitutionTest,
                         ::testing::Values(SubstitutionCase{"Cs-137", "Ba-137m", "Ba-137m"},
                                           SubstitutionCase{"Ru-106", "Rh-106", "Rh-106"},
                                           SubstitutionCase{"Ra-228", "Ac-228", "Ra-228"},
                                           SubstitutionCase{"Th-228", "Pb-212", "Th-228"},
                                           SubstitutionCase{"Th-232", "Ac-228", "Th-232"},
                                           SubstitutionCase{"U-238", "Th-234", "U-238"},
                                           SubstitutionCase{"Cs-137m", "Cs-137m", "Cs-137m"},
                                           SubstitutionCase{"Cs-134", "Cs-134", "Cs-134"},
                                           SubstitutionCase{"U-238m", "U-238m", "U-238m"}));

TEST(GetActivityTest, PresenceComesFromTheIntakeRecordAndMissingSeriesStayEmpty) {
    TVELTCompoundData compound = Compound("Type M", 0.1f, 1e-8f);
    compound.FActivity = {
        Series(TRNXElement::_Th, "232", {{SO::soSkeleton, 10}, {SO::soDailyUrine, 12}}),
        Series(TRNXElement::_Ac, "228", {{SO::soLiver, 5}})};
    TVELTActivityResultData result;
    ASSERT_TRUE(compound.GetActivity(TRNXRec(TRNXElement::_Th, "232"), result));
    EXPECT_EQ(result.FOrganPresentSet, (TVELTSourceOrganSet{SO::soSkeleton, SO::soDailyUrine}));
    EXPECT_TRUE(result.FActivityData[0].empty()); // Ac-228 has no skeleton series
    EXPECT_EQ(result.FActivityData[6], compound.FActivity[0].FActivityData[6]);
    EXPECT_EQ(result.GetMaxSeriesLength(), 12);
}

TEST(GetActivityTest, FailsWhenTheFirstRecordIsNotTheIntakeOrAProgenyIsMissing) {
    TVELTCompoundData compound = Compound("Type M", 0.1f, 1e-8f);
    compound.FActivity = {Series(TRNXElement::_U, "238", {{SO::soSkeleton, 3}})};
    TVELTActivityResultData result;
    EXPECT_FALSE(compound.GetActivity(TRNXRec(TRNXElement::_U, "234"), result));
    EXPECT_FALSE(compound.GetActivity(TRNXRec(TRNXElement::_U, "238"), result)); // no Th-234
    compound.FActivity.push_back(Series(TRNXElement::_Th, "234", {{SO::soSkeleton, 3}}, 2.0f));
    EXPECT_TRUE(compound.GetActivity(TRNXRec(TRNXElement::_U, "238"), result));
    EXPECT_EQ(result.FActivityData[0], compound.FActivity[1].FActivityData[0]);
    EXPECT_EQ(compound.FindRNIndex(TRNXRec(TRNXElement::_Th, "234")), 1);
    EXPECT_EQ(compound.FindRNIndex(TRNXRec(TRNXElement::_Th, "234M")), -1);
}

TEST(ActivityResultTest, MaxSeriesLengthIsZeroWithoutCompartments) {
    TVELTActivityResultData result;
    result.FActivityData[3].resize(10); // not in the set
    EXPECT_EQ(result.GetMaxSeriesLength(), 0);
}

struct DescriptionCase {
    const char* Name;
    float FA;
    IP Path;
    TVELTMaterial Material;
    const char* Expected;
};

class CompoundDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(CompoundDescriptionTest, BuildsTheMaterialText) {
    const DescriptionCase& c = GetParam();
    TVELTCompoundData compound(nullptr, c.Path, c.Material);
    compound.FName = c.Name;
    compound.FF1 = c.FA;
    EXPECT_EQ(compound.GetDescription(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CompoundDescriptionTest,
    ::testing::Values(
        DescriptionCase{"Type F", 0.1f, IP::ipIngestion, TVELTMaterial::imAerosol,
                        "Type F, fA=0.1"},
        DescriptionCase{"Type F (nitrate) all", 0.05f, IP::ipIngestion, TVELTMaterial::imAerosol,
                        "Type F  all, fA=5E-2"},
        DescriptionCase{"a) b (c", 0.5f, IP::ipIngestion, TVELTMaterial::imAerosol,
                        "a) b (c, fA=0.5"},
        DescriptionCase{"Oxides", 0, IP::ipIngestion, TVELTMaterial::imAerosol, "Oxides"},
        DescriptionCase{"", 1.0f, IP::ipInjection, TVELTMaterial::imAerosol, "fA=1"},
        DescriptionCase{"", 0, IP::ipInhalation, TVELTMaterial::imGas, "Gas or vapour Type V, "},
        DescriptionCase{"Vapour", 1.0f, IP::ipInhalation, TVELTMaterial::imGas,
                        "Gas or vapour Type F, Vapour, fA=1"}));

struct AerosolDescriptionCase {
    const char* Name;
    float FA;
    const char* Expected;
};

class AerosolDescriptionTest : public ::testing::TestWithParam<AerosolDescriptionCase> {};

TEST_P(AerosolDescriptionTest, BuildsTheMaterialText) {
    TVELTAerosolCompoundData aerosol;
    aerosol.FAerosolName = GetParam().Name;
    aerosol.FF1 = GetParam().FA;
    EXPECT_EQ(aerosol.GetDescription(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AerosolDescriptionTest,
    ::testing::Values(AerosolDescriptionCase{"(M)", 0.2f, "Aerosols Type M, fA=0.2"},
                      AerosolDescriptionCase{" (S)\t", 0.01f, "Aerosols Type S, fA=1E-2"},
                      AerosolDescriptionCase{"(X)", 0.2f, "Aerosols (X), fA=0.2"},
                      AerosolDescriptionCase{"Oxide (insoluble)", 0.01f, "Aerosols Oxide, fA=1E-2"},
                      AerosolDescriptionCase{"Type\tM,", 0.1f, "Aerosols Type M, fA=0.1"},
                      AerosolDescriptionCase{"", 1.0f, "Aerosols fA=1"}));

} // namespace
} // namespace kam
