#include "nuclides/Radiation.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

TEST(RadiationTest, TableRowsByValue) {
    EXPECT_EQ(RadiationInfo(0), nullptr);
    EXPECT_EQ(RadiationInfo(15), nullptr);
    const TRNXRadiationInfo& x = *RadiationInfo(2);
    EXPECT_EQ(x.Code, "X");
    EXPECT_EQ(x.Labels[1], "X-ray");
    EXPECT_EQ(x.Names[2], "Рентгенiвське випромiнювання");
    const TRNXRadiationInfo& delayedBeta = *RadiationInfo(14);
    EXPECT_EQ(delayedBeta.Code, "DB");
    EXPECT_EQ(delayedBeta.SourceCode, 5);
    EXPECT_EQ(delayedBeta.Group, TRNXStatisticsGroup::BetaAndElectrons);
    EXPECT_EQ(delayedBeta.Labels[0], "sb");
    EXPECT_EQ(RadiationInfo(7)->Labels[1], "e Оже");
    EXPECT_EQ(RadiationInfo(12)->SourceCode, 1);
    EXPECT_EQ(RadiationInfo(8)->Group, TRNXStatisticsGroup::Alpha);
    EXPECT_EQ(RadiationInfo(11)->Group, TRNXStatisticsGroup::None);
    for (int value = 1; value <= RadiationCount; ++value)
        EXPECT_EQ(RadiationInfo(value)->Value, value);
    EXPECT_EQ(FissionGroupName(TQSLanguage::l_English), "Fission fragments & neutrons");
}

TEST(EnergyGridTest, BetaGridBoundaries) {
    const auto& grid = BetaEnergyGrid();
    EXPECT_EQ(grid[0], 0.0f);
    EXPECT_FLOAT_EQ(grid[1], 0.0001f);
    EXPECT_FLOAT_EQ(grid[2], 0.00011f);
    EXPECT_FLOAT_EQ(grid[27], 0.0009f);
    EXPECT_FLOAT_EQ(grid[28], 0.001f);
    EXPECT_FLOAT_EQ(grid[109], 1.0f);
    EXPECT_FLOAT_EQ(grid[135], 9.0f);
    EXPECT_FLOAT_EQ(grid[136], 10.0f);
    EXPECT_FLOAT_EQ(grid[137], 10.5f);
    for (int i = 1; i < BetaGridCount; ++i)
        ASSERT_LT(grid[i - 1], grid[i]) << i;
}

TEST(EnergyGridTest, NeutronGridBoundaries) {
    const auto& grid = NeutronEnergyGrid();
    EXPECT_FLOAT_EQ(grid[0], 4.14e-7f);
    EXPECT_FLOAT_EQ(grid[8], 0.001f);
    EXPECT_FLOAT_EQ(grid[30], 1.0f);
    EXPECT_FLOAT_EQ(grid[52], 15.0f);
    for (int i = 1; i < NeutronGridCount; ++i)
        ASSERT_LT(grid[i - 1], grid[i]) << i;
}

} // namespace
} // namespace kam
