#include "decay/DecayInventory.h"
#include "DecayFixtures.h"
#include "DemoDecayIndex.h"
#include "common/InputError.h"
#include "nuclides/RNXindex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kam {
namespace {

using namespace testing_fixtures;

// Expected values from inventory_references.py (exact decimal arithmetic on the stored half-lives
// and atomic masses).
struct MassCase {
    const char* Name;
    const char* Amount;
    double Atoms;
    double ActivityBq;
};

class InventoryAmount : public ::testing::TestWithParam<MassCase> {};

TEST_P(InventoryAmount, AtomsAndActivityFollowFromTheAtomicMassAndHalfLife) {
    const MassCase& c = GetParam();
    TDecayInventory inventory;
    inventory.Add(DemoDecayIndex(), c.Name,
                  ParseDecayAmount(c.Amount, TQSActivityUnit::au_Bq, c.Name), c.Amount);
    ASSERT_EQ(inventory.Entries().size(), 1u);
    const TRootAmount amount = inventory.Entries()[0].Amount();
    EXPECT_NEAR(amount.Atoms, c.Atoms, 1e-14 * c.Atoms);
    EXPECT_NEAR(amount.ActivityBq, c.ActivityBq, 1e-14 * c.ActivityBq);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InventoryAmount,
    ::testing::Values(MassCase{"Cs-137", "1g", 4.39870627591310282e+21, 3.20267508232352811e+12},
                      MassCase{"Am-241", "1ug", 2.49822480013009382e+15, 1.26842995022780455e+5},
                      MassCase{"U-238", "1kg", 2.52977127571089868e+24, 1.24362547992125608e+7},
                      MassCase{"U-238", "1e20atoms", 1e20, 4.91596015759085223e+2},
                      MassCase{"Co-60", "0.5mol", 3.01107038e+23, 1.25465603655160073e+15}));

// Given as atoms, an amount gives back exactly those atoms; as activity, exactly that activity.
TEST(DecayInventory, EachKindGivesBackWhatWasGiven) {
    TDecayInventory inventory;
    inventory.Add(DemoDecayIndex(), "U-238", {1e20, TAmountKind::Atoms}, "U-238=1e20atoms");
    inventory.Add(DemoDecayIndex(), "Cs-137", {0.7, TAmountKind::ActivityBq}, "Cs-137=0.7");
    inventory.Add(DemoDecayIndex(), "cs-137", {0.2, TAmountKind::ActivityBq}, "cs-137=0.2");
    ASSERT_EQ(inventory.Names(), (std::vector<std::string>{"U-238", "Cs-137"}));
    EXPECT_EQ(inventory.Amounts()[0].Atoms, 1e20);
    EXPECT_EQ(inventory.Amounts()[1].ActivityBq, 0.7 + 0.2);
}

TEST(DecayInventory, MistakesNameWhatWasGiven) {
    TDecayInventory inventory;
    EXPECT_THROW(inventory.Add(DemoDecayIndex(), "Fe-60", {1, TAmountKind::ActivityBq}, "Fe-60"),
                 std::runtime_error);
    try {
        inventory.Add(DemoDecayIndex(), "U-238", {1e300, TAmountKind::ActivityBq}, "U-238=1e300");
        ADD_FAILURE() << "1e300 Bq of U-238 was taken";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find("U-238=1e300 is too large"), std::string::npos);
    }
    // One part fits, the sum does not.
    inventory.Add(DemoDecayIndex(), "Cs-137", {1e308, TAmountKind::Atoms}, "Cs-137=1e308atoms");
    EXPECT_THROW(inventory.Add(DemoDecayIndex(), "Cs-137", {1e308, TAmountKind::Atoms}, "again"),
                 InputError);
    EXPECT_EQ(inventory.Entries()[0].GivenAtoms, 1e308);

    const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
    TRNXindex noMass;
    noMass.ReadRecords(
        IndexBytes({MakeNode("Ce-210", 3, TQSTimeUnit::tuDay, beta, {}, {{"Pr-210", 1}})}));
    try {
        inventory.Add(noMass, "Ce-210", {1, TAmountKind::Grams}, "Ce-210=1g");
        ADD_FAILURE() << "a mass without an atomic mass was taken";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find("Ce-210 has no atomic mass"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace kam
