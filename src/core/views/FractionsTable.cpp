/*
 * Turns one spectrum summary record into three small grids: a group grid of four columns and a
 * beta grid and a photon grid of five columns each, every type column tied to one radiation type.
 * Fill keeps the mode and, for each grid column, a rounded text and the unrounded number, or "?"
 * and none when there is no record. Cell and Value read these back with bounds checks. Header
 * texts and hints depend only on grid, column and language, not on Fill, and GridText and
 * ClipboardText join them with the stored cells into tab-separated lines ending in CR LF.
 */
#include "FractionsTable.h"

#include "RNInfoXTexts.h"
#include "common/FloatFormat.h"
#include "nuclides/Radiation.h"

#include <cmath>

namespace kam {
namespace {

// Radiation types of the columns of the beta and the photon grid.
constexpr std::array<int, 5> BetaTypes = {4, 5, 6, 7, 14};
// Only the photon grid reads these types; ColumnType sends every grid other than the beta grid
// here.
constexpr std::array<int, 5> GammaTypes = {1, 2, 3, 12, 13};
// Used only to list names in the hint of the fission group column.
constexpr std::array<int, 3> FissionTypes = {9, 10, 11};
// Column 0 of the group grid, both for its header and for its values.
constexpr int AlphaType = 8;

// Returned by reference for out-of-range cells, so it must outlive every call.
const std::string Empty;

std::string LongName(int type, TQSLanguage language) {
    return std::string(RadiationInfo(type)->Names[LanguageIndex(language)]);
}

std::string ShortLabel(int type, TQSLanguage language) {
    return WithGreekLetter(RadiationInfo(type)->Labels[LanguageIndex(language)]);
}

// Long names joined with "\n" and no trailing newline, so three types give three lines.
template <std::size_t N>
std::string NamesPerLine(const std::array<int, N>& types, TQSLanguage language) {
    std::string text;
    for (int type : types)
        text += (text.empty() ? "" : "\n") + LongName(type, language);
    return text;
}

// The column is not checked and must be 0 to 4.
int ColumnType(int grid, int col) {
    return grid == TFractionsTable::BetaGrid ? BetaTypes[static_cast<std::size_t>(col)]
                                             : GammaTypes[static_cast<std::size_t>(col)];
}

// A number with a count of significant digits; "0" below the threshold in size.
std::string Significant(int digits, double value, double zeroThreshold) {
    // The negated test also sends NaN to "0"; in contribution mode 5e-9 is below 1e-8 and prints
    // "0".
    if (!(std::fabs(value) >= zeroThreshold))
        return "0";
    return FormatFloat(SignificantPattern(digits, value), value);
}

double TypeValue(const TQSRNXSpectrumData& data, int type, TFractionsMode mode) {
    // Radiation types start at 1 while the arrays start at 0.
    const auto t = static_cast<std::size_t>(type - 1);
    switch (mode) {
    case TFractionsMode::fmContribution:
        // A nuclide without emissions has no dose constant; nothing contributes to it.
        return data.DoseConst != 0 ? double(data.RadTotal[t]) / data.DoseConst : 0.0;
    case TFractionsMode::fmDoseConstants:
        return data.RadTotal[t];
    case TFractionsMode::fmAverageEnergies:
        return data.AverageEnergy[t];
    }
    // Reached only by a mode value outside the three named ones.
    return 0;
}

// The order matches the group grid's columns: alpha, beta, photons, fission. Alpha has no group
// field, so it reads the per-type entry of the alpha type.
std::array<double, 4> GroupValues(const TQSRNXSpectrumData& d, TFractionsMode mode) {
    const auto alpha = static_cast<std::size_t>(AlphaType - 1);
    switch (mode) {
    case TFractionsMode::fmContribution:
        return {d.AlphaFrac, d.BetaFrac, d.GammaFrac, d.FFNFrac};
    case TFractionsMode::fmDoseConstants:
        return {d.RadTotal[alpha], d.BetaTotal, d.GammaTotal, d.FFNTotal};
    case TFractionsMode::fmAverageEnergies:
        return {d.AverageEnergy[alpha], d.BetaAverageEnergy, d.GammaAverageEnergy,
                d.AverageFFNEnergy};
    }
    return {};
}

} // namespace

std::string TFractionsTable::HeaderText(int grid, int col, TQSLanguage language) {
    if (grid == GroupGrid) {
        switch (col) {
        case 0:
            return ShortLabel(AlphaType, language);
        case 1:
            return WithGreekLetter(RNInfoXText(TRNInfoXText::BetaGroup, language));
        case 2:
            return std::string(RNInfoXText(TRNInfoXText::Photons, language));
        default:
            return std::string(RNInfoXText(TRNInfoXText::FissionGroup, language));
        }
    }
    // Type grids: the header names the column's radiation type.
    const int type = ColumnType(grid, col);
    // Beta+, beta- and gamma take their Greek labels, the others their long names.
    if (type == 4 || type == 5 || type == 1)
        return ShortLabel(type, language);
    return LongName(type, language);
}

std::string TFractionsTable::HeaderHint(int grid, int col, TQSLanguage language) {
    // A type column's hint is its long name; a group column's hint lists its members one per line.
    if (grid != GroupGrid)
        return LongName(ColumnType(grid, col), language);
    switch (col) {
    case 0:
        return LongName(AlphaType, language);
    case 1:
        return NamesPerLine(BetaTypes, language);
    case 2:
        return NamesPerLine(GammaTypes, language);
    default:
        return NamesPerLine(FissionTypes, language);
    }
}

std::string TFractionsTable::ModeText(TFractionsMode mode, TQSLanguage language) {
    static constexpr TRNInfoXText Texts[] = {TRNInfoXText::ModeContribution,
                                             TRNInfoXText::ModeDoseConstants,
                                             TRNInfoXText::ModeAverageEnergies};
    // The enum starts at 1, so fmContribution (1) takes Texts[0].
    return std::string(RNInfoXText(Texts[static_cast<int>(mode) - 1], language));
}

void TFractionsTable::Fill(const TQSRNXSpectrumData* data, TFractionsMode mode) {
    FMode = mode;
    const bool contribution = mode == TFractionsMode::fmContribution;
    // Contributions are fractions shown with 2 significant digits and cut to "0" below 1e-8; dose
    // constants and energies get 5 digits and 1e-10.
    const int digits = contribution ? 2 : 5;
    const double threshold = contribution ? 1e-8 : 1e-10;
    for (int grid = 0; grid < GridCount; ++grid) {
        const auto g = static_cast<std::size_t>(grid);
        // Reassigning drops the previous fill; with a null record every cell stays "?" and every
        // value none.
        FCells[g].assign(static_cast<std::size_t>(ColCount(grid)), Unknown);
        FValues[g].assign(static_cast<std::size_t>(ColCount(grid)), std::nullopt);
        if (!data)
            continue;
        const std::array<double, 4> group = GroupValues(*data, mode);
        for (int col = 0; col < ColCount(grid); ++col) {
            const double value = grid == GroupGrid ? group[static_cast<std::size_t>(col)]
                                                   : TypeValue(*data, ColumnType(grid, col), mode);
            FCells[g][static_cast<std::size_t>(col)] = Significant(digits, value, threshold);
            FValues[g][static_cast<std::size_t>(col)] = value;
        }
    }
}

// Before the first Fill the vectors are empty, so every cell gives the empty string.
const std::string& TFractionsTable::Cell(int grid, int col) const {
    if (grid < 0 || grid >= GridCount)
        return Empty;
    const auto& cells = FCells[static_cast<std::size_t>(grid)];
    return col >= 0 && col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)]
                                                            : Empty;
}

std::optional<double> TFractionsTable::Value(int grid, int col) const {
    if (grid < 0 || grid >= GridCount)
        return std::nullopt;
    const auto& values = FValues[static_cast<std::size_t>(grid)];
    return col >= 0 && col < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(col)]
                                                             : std::nullopt;
}

// No tab before the first field or after the last; e.g. the group grid gives four headers, CR LF,
// four values, CR LF.
std::string TFractionsTable::GridText(int grid, TQSLanguage language) const {
    std::string headers, values;
    for (int col = 0; col < ColCount(grid); ++col) {
        if (col > 0) {
            headers += '\t';
            values += '\t';
        }
        headers += HeaderText(grid, col, language);
        values += Cell(grid, col);
    }
    return headers + "\r\n" + values + "\r\n";
}

std::string TFractionsTable::ClipboardText(TQSLanguage language) const {
    // The mode line comes first, then the three grids in grid order with no blank line between
    // them.
    std::string text = ModeText(FMode, language) + "\r\n";
    for (int grid = 0; grid < GridCount; ++grid)
        text += GridText(grid, language);
    return text;
}

} // namespace kam
