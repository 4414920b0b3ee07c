/*
 * Checks how TFractionsTable turns a spectrum summary into the text and values of its three grids:
 * a group grid, a beta-type detail grid and a photon detail grid. Each test builds a
 * TQSRNXSpectrumData, calls Fill with it and a mode, then reads cells through Cell, Value or the
 * static header and mode texts, so Fill must come before any read. The parameterised suite drives
 * one shared sample through all three modes. The remaining tests cover the rounding threshold, a
 * missing summary, a nuclide without emissions, language texts and the clipboard layout.
 */
#include "views/FractionsTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kam {
namespace {

using Texts = std::vector<std::string>;

// Energy per decay (MeV) 5 of alpha particles at 5 MeV, 0.4 of beta- at 0.2 MeV, 0.1 of
// gamma rays at 1 MeV and 1e-9 of X-rays at 0.01 MeV: dose constant 100.5 + 1e-9.
TQSRNXSpectrumData Sample() {
    return ComputeLineStatistics(
        {{8, 5.0f, 5.0f}, {5, 0.2f, 0.4f}, {1, 1.0f, 0.1f}, {2, 0.01f, 1e-9f}});
}

// Reads every column of one grid in order, so a whole row can be compared at once. ColCount
// differs per grid: 4 for the group grid and 5 for each of the others, which is why the header
// test lists 14 texts.
Texts Row(const TFractionsTable& table, int grid) {
    Texts texts;
    for (int col = 0; col < TFractionsTable::ColCount(grid); ++col)
        texts.push_back(table.Cell(grid, col));
    return texts;
}

// One mode and the texts expected in each of the three grids, in column order.
struct ModeCase {
    TFractionsMode Mode;
    Texts Groups;
    Texts Beta;
    Texts Gamma;
};

class FractionsModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FractionsModeTest, ShowsTheModesValuesWithItsDigitsAndZeroThreshold) {
    const ModeCase& c = GetParam();
    const TQSRNXSpectrumData data = Sample();
    TFractionsTable table;
    table.Fill(&data, c.Mode);
    EXPECT_EQ(table.Mode(), c.Mode);
    EXPECT_EQ(Row(table, TFractionsTable::GroupGrid), c.Groups);
    EXPECT_EQ(Row(table, TFractionsTable::BetaGrid), c.Beta);
    EXPECT_EQ(Row(table, TFractionsTable::GammaGrid), c.Gamma);
}

// Under fmContribution, beta 0.4/100.5 = 3.98e-3 shows as 4E-3 and photons 0.1/100.5 = 9.95e-4 as
// 1E-3. The beta detail row puts the same 4E-3 in its second column, the one the headers call β-.
INSTANTIATE_TEST_SUITE_P(
    Modes, FractionsModeTest,
    ::testing::Values(
        // 100/100.5 = 0.99502 rounds up to 1 in 2 digits; the X-ray share 1e-11 is below 1e-8.
        ModeCase{TFractionsMode::fmContribution,
                 {"1", "4E-3", "1E-3", "0"},
                 {"0", "4E-3", "0", "0", "0"},
                 {"1E-3", "0", "0", "0", "0"}},
        // 5 digits; the X-ray energy 1e-9 is kept, nothing below 1e-10.
        ModeCase{TFractionsMode::fmDoseConstants,
                 {"5", "0.4", "0.1", "0"},
                 {"0", "0.4", "0", "0", "0"},
                 {"0.1", "1E-9", "0", "0", "0"}},
        // Average energies: 0.4 MeV from 2 particles; photons 0.1 MeV from 0.1 + 1e-7
        // photons, 0.999999 MeV, which 5 digits round to 1.
        ModeCase{TFractionsMode::fmAverageEnergies,
                 {"5", "0.2", "1", "0"},
                 {"0", "0.2", "0", "0", "0"},
                 {"1", "1E-2", "0", "0", "0"}}));

// Sets RadTotal directly instead of going through ComputeLineStatistics; its indices 0 to 2 fill
// the first three photon columns. 1.2345678 keeps five significant digits as 1.2346, while Value
// still returns the unrounded number, so rounding touches only the text.
TEST(FractionsTableTest, ModeTwoShowsFiveDigitsAndZeroBelowTheThreshold) {
    TQSRNXSpectrumData data;
    data.RadTotal[0] = 1.2345678f; // gamma
    data.RadTotal[1] = 9e-11f;     // X-rays, below 1e-10
    data.RadTotal[2] = 2e-10f;     // annihilation photons, above it
    TFractionsTable table;
    table.Fill(&data, TFractionsMode::fmDoseConstants);
    EXPECT_EQ(Row(table, TFractionsTable::GammaGrid), (Texts{"1.2346", "0", "2E-10", "0", "0"}));
    EXPECT_NEAR(*table.Value(TFractionsTable::GammaGrid, 0), 1.2345678, 1e-6);
}

// Fill with nullptr puts "?" in every cell of every grid and leaves Value empty. Zero data, by
// contrast, gives "0" and a value.
TEST(FractionsTableTest, WithoutSummaryEveryCellIsAQuestionMark) {
    TFractionsTable table;
    table.Fill(nullptr, TFractionsMode::fmAverageEnergies);
    for (int grid = 0; grid < TFractionsTable::GridCount; ++grid) {
        EXPECT_EQ(Row(table, grid), Texts(TFractionsTable::ColCount(grid), "?")) << grid;
        EXPECT_FALSE(table.Value(grid, 0).has_value());
    }
}

// A default-built summary has every total at zero, so contribution mode shows "0" in each beta
// cell and Value holds 0.0, not the "?" of a missing summary.
TEST(FractionsTableTest, ANuclideWithoutEmissionsContributesNothing) {
    const TQSRNXSpectrumData none;
    TFractionsTable table;
    table.Fill(&none, TFractionsMode::fmContribution);
    EXPECT_EQ(Row(table, TFractionsTable::BetaGrid), Texts(5, "0"));
    EXPECT_EQ(*table.Value(TFractionsTable::BetaGrid, 1), 0.0);
}

// Headers run grid by grid, then column by column: 4 group texts, 5 beta-type texts and 5 photon
// texts. A hint can be longer than its header: the hint for the β, ic, Auger group gives one line
// per beta-type kind.
TEST(FractionsTableTest, HeadersHintsAndModeTextsFollowTheLanguage) {
    const auto en = TQSLanguage::l_English;
    Texts headers;
    for (int grid = 0; grid < TFractionsTable::GridCount; ++grid)
        for (int col = 0; col < TFractionsTable::ColCount(grid); ++col)
            headers.push_back(TFractionsTable::HeaderText(grid, col, en));
    EXPECT_EQ(headers, (Texts{"α", "β, ic, Auger", "Photons", "Fission fragments & neutrons", "β+",
                              "β-", "Internal conversion electrons", "Auger electrons",
                              "Delayed beta particles", "γ", "X-rays", "Annihilation photons",
                              "Prompt gamma rays", "Delayed gamma rays"}));
    EXPECT_EQ(TFractionsTable::HeaderHint(0, 1, en),
              "Beta+ particles\nBeta- particles\nInternal conversion electrons\nAuger "
              "electrons\nDelayed beta particles");
    EXPECT_EQ(TFractionsTable::HeaderHint(2, 0, en), "Gamma rays");
    EXPECT_EQ(TFractionsTable::HeaderText(0, 1, TQSLanguage::l_Russian), "β, ic, Оже");
    EXPECT_EQ(TFractionsTable::ModeText(TFractionsMode::fmContribution, en),
              "Contribution to total equilibrium dose constant");
    EXPECT_EQ(TFractionsTable::ModeText(TFractionsMode::fmDoseConstants, TQSLanguage::l_Ukrainian),
              "Константи рiвноважної дози, МеВ");
}

// ClipboardText puts the mode text on its own line, then a header row and a value row for each of
// the three grids, with cells tab-separated and lines ended by CRLF. That makes 1 + 3 × 2 = 7
// lines, hence 7 newline characters.
TEST(FractionsTableTest, CopyHoldsTheModeThenEachGridsTwoRows) {
    const TQSRNXSpectrumData data = Sample();
    TFractionsTable table;
    table.Fill(&data, TFractionsMode::fmDoseConstants);
    const std::string copy = table.ClipboardText(TQSLanguage::l_English);
    EXPECT_EQ(copy.substr(0, copy.find("\r\n")), "Equilibrium dose constants, MeV");
    EXPECT_NE(copy.find("\r\nα\tβ, ic, Auger\tPhotons\tFission fragments & neutrons\r\n"
                        "5\t0.4\t0.1\t0\r\n"),
              std::string::npos);
    EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), 7);
}

} // namespace
} // namespace kam
