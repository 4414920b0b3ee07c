#pragma once

#include "common/EnumSet.h"
#include "common/Language.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kam {

// Radiation types 1..14 of the spectrum files.
using TRNXRadiation = std::uint8_t;
inline constexpr int RadiationCount = 14;
using TRNXRadiationSet = EnumSet<TRNXRadiation, std::uint16_t>;

enum class TRNXStatisticsGroup : std::uint8_t { Photons, BetaAndElectrons, Alpha, None };

struct TRNXRadiationInfo {
    TRNXRadiation Value;
    std::string_view Code;
    int SourceCode; // the type number the source data set uses
    TRNXStatisticsGroup Group;
    std::string_view Names[LanguageCount];
    std::string_view Labels[LanguageCount];
};

// Row of a radiation type 1..14; nullptr outside that range.
const TRNXRadiationInfo* RadiationInfo(int value);
bool IsValidRadiation(int value);
// "Fission fragments & neutrons" and its translations: the group of types 9 to 11.
std::string_view FissionGroupName(TQSLanguage language);

inline constexpr int BetaGridCount = 138;
inline constexpr int NeutronGridCount = 53;
// Energies (MeV) of the values of a beta spectrum.
const std::array<float, BetaGridCount>& BetaEnergyGrid();
// Edges (MeV) of the 52 neutron energy bins.
const std::array<float, NeutronGridCount>& NeutronEnergyGrid();

} // namespace kam
