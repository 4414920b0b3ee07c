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

// The grid's energies as decimal texts: each value must be the float nearest to its text.
constexpr float BetaGridDecimals[BetaGridCount] = {
    0,        0.0001f,  0.00011f, 0.00012f, 0.00013f, 0.00014f, 0.00015f, 0.00016f, 0.00018f,
    0.0002f,  0.00022f, 0.00024f, 0.00026f, 0.00028f, 0.0003f,  0.00032f, 0.00036f, 0.0004f,
    0.00045f, 0.0005f,  0.00055f, 0.0006f,  0.00065f, 0.0007f,  0.00075f, 0.0008f,  0.00085f,
    0.0009f,  0.001f,   0.0011f,  0.0012f,  0.0013f,  0.0014f,  0.0015f,  0.0016f,  0.0018f,
    0.002f,   0.0022f,  0.0024f,  0.0026f,  0.0028f,  0.003f,   0.0032f,  0.0036f,  0.004f,
    0.0045f,  0.005f,   0.0055f,  0.006f,   0.0065f,  0.007f,   0.0075f,  0.008f,   0.0085f,
    0.009f,   0.01f,    0.011f,   0.012f,   0.013f,   0.014f,   0.015f,   0.016f,   0.018f,
    0.02f,    0.022f,   0.024f,   0.026f,   0.028f,   0.03f,    0.032f,   0.036f,   0.04f,
    0.045f,   0.05f,    0.055f,   0.06f,    0.065f,   0.07f,    0.075f,   0.08f,    0.085f,
    0.09f,    0.1f,     0.11f,    0.12f,    0.13f,    0.14f,    0.15f,    0.16f,    0.18f,
    0.2f,     0.22f,    0.24f,    0.26f,    0.28f,    0.3f,     0.32f,    0.36f,    0.4f,
    0.45f,    0.5f,     0.55f,    0.6f,     0.65f,    0.7f,     0.75f,    0.8f,     0.85f,
    0.9f,     1,        1.1f,     1.2f,     1.3f,     1.4f,     1.5f,     1.6f,     1.8f,
    2,        2.2f,     2.4f,     2.6f,     2.8f,     3,        3.2f,     3.6f,     4,
    4.5f,     5,        5.5f,     6,        6.5f,     7,        7.5f,     8,        8.5f,
    9,        10,       10.5f};

TEST(EnergyGridTest, BetaGridValuesAreTheNearestFloatsToTheirDecimals) {
    const auto& grid = BetaEnergyGrid();
    for (int i = 0; i < BetaGridCount; ++i)
        EXPECT_EQ(grid[i], BetaGridDecimals[i]) << i;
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
