#pragma once

#include "common/Language.h"
#include "nuclides/EmissionData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// What the fraction grids show: contributions to the total equilibrium dose constant, the
// dose constants themselves, or average energies.
enum class TFractionsMode : std::uint8_t { fmContribution = 1, fmDoseConstants, fmAverageEnergies };

// The three fraction grids of the decay data viewer (groups; beta and electrons; photons):
// one header row and one value row each. The window and `kamdata table fractions` both show
// this.
class TFractionsTable {
public:
    static constexpr int GridCount = 3;
    static constexpr int GroupGrid = 0;
    static constexpr int BetaGrid = 1;
    static constexpr int GammaGrid = 2;
    static int ColCount(int grid) { return grid == GroupGrid ? 4 : 5; }
    // The header as drawn (Greek letters written out) and its hint.
    static std::string HeaderText(int grid, int col, TQSLanguage language);
    static std::string HeaderHint(int grid, int col, TQSLanguage language);
    static std::string ModeText(TFractionsMode mode, TQSLanguage language);
    // "?" in every value cell.
    static constexpr const char* Unknown = "?";

    // The values of a spectrum summary record; none when no summary exists.
    void Fill(const TQSRNXSpectrumData* data, TFractionsMode mode);

    TFractionsMode Mode() const { return FMode; }
    const std::string& Cell(int grid, int col) const;
    // The unrounded number behind a value cell; none for "?".
    std::optional<double> Value(int grid, int col) const;
    // The mode's text, then each grid's header row and value row, tab separated, each line
    // ending in CR LF.
    std::string ClipboardText(TQSLanguage language) const;
    // A grid as its copy gives it: header row and value row.
    std::string GridText(int grid, TQSLanguage language) const;

private:
    TFractionsMode FMode = TFractionsMode::fmContribution;
    std::array<std::vector<std::string>, GridCount> FCells;
    std::array<std::vector<std::optional<double>>, GridCount> FValues;
};

} // namespace kam
