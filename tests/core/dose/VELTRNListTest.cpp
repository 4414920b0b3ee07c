#include "DoseFixtures.h"

#include "dose/VELTRNList.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;

class RNListTest : public ::testing::Test {
protected:
    void WriteEmptyFile(TRNXElement element, const char* amass) {
        TVELTRNDosesData source(FFolder);
        source.FRNuclide = TRNXRec(element, amass);
        source.FIngestData.push_back(Compound("Type F", 0.1f, 1e-9f));
        WriteIrd(FTemp.Path(), source);
    }

    TempFolder FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
};

TEST_F(RNListTest, StartsWithOneEmptyElement) {
    TVELTRNList list(FFolder);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.GetRNDosesData(0)->IsLoaded());
    EXPECT_EQ(list.GetRNDosesData(1), nullptr);
    EXPECT_EQ(list.GetRNDosesData(-1), nullptr);
}

TEST_F(RNListTest, AddLoadsAndKeepsTheElementEvenWhenLoadingFails) {
    WriteEmptyFile(TRNXElement::_Sr, "90");
    TVELTRNList list(FFolder);
    EXPECT_TRUE(list.Add(TBasicRNX(TRNXElement::_Sr, "90")).IsLoaded());
    EXPECT_THROW(list.Add(TBasicRNX(TRNXElement::_I, "131")), EWrongDataFileException);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetRNDosesData(2)->FRNuclide, TRNXRec(TRNXElement::_I, "131"));
}

// Many rows of a few radionuclides cost what the few cost; each row still changes alone.
TEST_F(RNListTest, ElementsOfOneRadionuclideShareItsDataAndChangeAlone) {
    WriteEmptyFile(TRNXElement::_Sr, "90");
    WriteEmptyFile(TRNXElement::_H, "3");
    TVELTRNList list(FFolder);
    for (int i = 0; i < 2; ++i)
        list.Add(TBasicRNX(TRNXElement::_Sr, "90"));
    list.Add(TBasicRNX(TRNXElement::_H, "3"));
    EXPECT_EQ(list.GetRNDosesData(1), list.GetRNDosesData(2));
    list.AssignRNuclide(2, "H-3");
    EXPECT_EQ(list.GetRNDosesData(1)->FRNuclide, TRNXRec(TRNXElement::_Sr, "90"));
    EXPECT_EQ(list.GetRNDosesData(2), list.GetRNDosesData(3));
    list.AssignRNuclide(3, "Sr-90");
    EXPECT_EQ(list.GetRNDosesData(2)->FRNuclide, TRNXRec(TRNXElement::_H, "3"));
    EXPECT_EQ(list.GetRNDosesData(3), list.GetRNDosesData(1));
    list.AssignRNuclide(3, "not a name"); // changes nothing
    EXPECT_EQ(list.GetRNDosesData(3), list.GetRNDosesData(1));
    // A file that failed to load is no one's to share.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(list.Add(TBasicRNX(TRNXElement::_I, "131")), EWrongDataFileException);
    EXPECT_NE(list.GetRNDosesData(4), list.GetRNDosesData(5));
}

TEST_F(RNListTest, ExchangeAndRemoveIgnoreIndexesOutOfRange) {
    WriteEmptyFile(TRNXElement::_Sr, "90");
    WriteEmptyFile(TRNXElement::_H, "3");
    TVELTRNList list(FFolder);
    list.Add(TBasicRNX(TRNXElement::_Sr, "90"));
    list.Add(TBasicRNX(TRNXElement::_H, "3"));
    const TVELTRNDosesData* second = list.GetRNDosesData(1);
    list.Exchange(0, 5);
    EXPECT_EQ(list.GetRNDosesData(1), second);
    list.Exchange(1, 2);
    EXPECT_EQ(list.GetRNDosesData(2), second);
    list.Remove(3);
    EXPECT_EQ(list.Count(), 3);
    list.Remove(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetRNDosesData(1), second);
}

// An intake belongs to its element: it moves with it and outlives a change of radionuclide.
TEST_F(RNListTest, IntakesStayWithTheirElements) {
    WriteEmptyFile(TRNXElement::_Sr, "90");
    WriteEmptyFile(TRNXElement::_H, "3");
    TVELTRNList list(FFolder);
    list.Add(TBasicRNX(TRNXElement::_Sr, "90"));
    list.Add(TBasicRNX(TRNXElement::_H, "3"));
    EXPECT_EQ(list.IntakeBq(1), 0);
    list.SetIntakeBq(1, 1000);
    list.SetIntakeBq(2, 2.5);
    list.SetIntakeBq(7, 9); // out of range: nothing
    list.Exchange(1, 2);
    EXPECT_EQ(list.IntakeBq(1), 2.5);
    EXPECT_EQ(list.IntakeBq(2), 1000);
    list.AssignRNuclide(2, "H-3"); // now shares the loaded H-3 of element 1
    EXPECT_EQ(list.IntakeBq(2), 1000);
    list.Remove(1);
    EXPECT_EQ(list.IntakeBq(1), 1000);
    list.Add(TBasicRNX(TRNXElement::_H, "3"));
    EXPECT_EQ(list.IntakeBq(2), 0);
    list.Clear();
    EXPECT_EQ(list.IntakeBq(0), 0);
}

TEST_F(RNListTest, RemovingTheOnlyElementLeavesItEmptyAndClearingRestoresOne) {
    TVELTRNList list(FFolder);
    list.Remove(0);
    EXPECT_EQ(list.Count(), 0);
    list.Clear();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.GetRNDosesData(0)->IsLoaded());
}

TEST_F(RNListTest, CreateExampleLoadsCo60IntoASingleElement) {
    WriteEmptyFile(TRNXElement::_Co, "60");
    WriteEmptyFile(TRNXElement::_H, "3");
    TVELTRNList list(FFolder);
    list.Add(TBasicRNX(TRNXElement::_H, "3"));
    StartupFailed = false;
    list.CreateExample();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetRNDosesData(0)->FRNuclide, TRNXRec(TRNXElement::_Co, "60"));
    EXPECT_FALSE(StartupFailed);
}

TEST_F(RNListTest, CreateExampleFailureSetsStartupFailedAndPassesOn) {
    TVELTRNList list(FFolder);
    StartupFailed = false;
    EXPECT_THROW(list.CreateExample(), EWrongDataFileException);
    EXPECT_TRUE(StartupFailed);
    StartupFailed = false;
}

} // namespace
} // namespace kam
