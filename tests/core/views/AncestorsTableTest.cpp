#include "views/AncestorsTable.h"

#include "DecayFixtures.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;
using Names = std::vector<std::string>;

// Bi-210 has two parents, Pb-210 (itself from Rn-222 through Po-218) and Tl-210; Po-218 has
// one; Rn-222 and Tl-210 none.
class AncestorsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        FIndex.ReadRecords(IndexBytes({
            MakeNode("Bi-210", 5.012f, TU::tuDay, {R::rtx_BetaMinus}, {}),
            MakeNode("Pb-210", 22.2f, TU::tuYear, {R::rtx_BetaMinus}, {{"Bi-210", 1.0f}}),
            MakeNode("Po-218", 3.098f, TU::tuMin, {R::rtx_Alpha}, {{"Pb-214", 0.9998f}}),
            MakeNode("Pb-214", 27.06f, TU::tuMin, {R::rtx_BetaMinus}, {{"Pb-210", 1.0f}}),
            MakeNode("Rn-222", 3.8235f, TU::tuDay, {R::rtx_Alpha}, {{"Po-218", 1.0f}}),
            MakeNode("Tl-210", 1.3f, TU::tuMin, {R::rtx_BetaMinus}, {{"Bi-210", 0.000002f}}),
        }));
    }
    const TRNXnode* Find(const char* name) const { return FIndex.FindRNX(name); }
    TRNXindex FIndex;
    TAncestorsTable FTable;
};

TEST_F(AncestorsTableTest, SeveralDirectAncestorsWithHalfLivesYieldsAndBoldMainOnes) {
    FTable.Fill(FIndex, Find("Bi-210"), TQSLanguage::l_English);
    EXPECT_EQ(FTable.Header(), "Probable ancestors for Bi-210");
    ASSERT_EQ(FTable.Direct().size(), 2u);
    EXPECT_EQ(FTable.Direct()[0].Name, "Pb-210");
    EXPECT_EQ(FTable.Direct()[0].HalfLife, "22.2 y");
    EXPECT_EQ(FTable.Direct()[0].Yield, "1");
    EXPECT_FALSE(FTable.Direct()[0].Main);
    EXPECT_EQ(FTable.Direct()[1].Name, "Tl-210");
    EXPECT_EQ(FTable.Direct()[1].HalfLife, "1.3 m");
    EXPECT_EQ(FTable.Direct()[1].Yield, "2E-6");
    EXPECT_TRUE(FTable.Direct()[1].Main);
    EXPECT_EQ(FTable.Main(), (Names{"Rn-222", "Tl-210"}));
    EXPECT_EQ(FTable.Others(), (Names{"Pb-214", "Po-218"}));
    EXPECT_EQ(FTable.DirectRowCount(), 4);
    EXPECT_EQ(FTable.MainRowCount(), 3);
    EXPECT_EQ(FTable.OthersRowCount(), 3);
}

TEST_F(AncestorsTableTest, OneDirectAncestorTakesTheSingularHeader) {
    FTable.Fill(FIndex, Find("Po-218"), TQSLanguage::l_English);
    EXPECT_EQ(FTable.Header(), "Probable ancestor for Po-218");
    ASSERT_EQ(FTable.Direct().size(), 1u);
    EXPECT_EQ(FTable.Direct()[0].HalfLife, "3.8235 d");
    EXPECT_TRUE(FTable.Direct()[0].Main);
    EXPECT_TRUE(FTable.Others().empty());
    EXPECT_EQ(FTable.OthersRowCount(), 2);
    FTable.Fill(FIndex, Find("Po-218"), TQSLanguage::l_Russian);
    EXPECT_EQ(FTable.Header(), "Вероятный материнский радионуклид для Po-218");
}

TEST_F(AncestorsTableTest, NoAncestorsKeepOneEmptyRowInEachGrid) {
    FTable.Fill(FIndex, Find("Rn-222"), TQSLanguage::l_English);
    EXPECT_EQ(FTable.Header(), "Rn-222 has no probable ancestors");
    EXPECT_TRUE(FTable.Direct().empty());
    EXPECT_TRUE(FTable.Main().empty());
    EXPECT_EQ(FTable.DirectRowCount(), 3);
    EXPECT_EQ(FTable.MainRowCount(), 2);
    EXPECT_EQ(FTable.OthersRowCount(), 2);
    FTable.Fill(FIndex, nullptr, TQSLanguage::l_English);
    EXPECT_EQ(FTable.Header(), "");
}

} // namespace
} // namespace kam
