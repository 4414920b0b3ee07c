#pragma once

#include "DecayChain.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kam {

// The mass of a member's atoms in grams, from the record's atomic mass; nothing for a member
// without one (a stable product, or a record that holds none).
std::optional<double> MassGrams(const TDecayMember& member, double atoms);

// Air kerma rate in Gy/h at `metres` from a point source of `activityBq` of the member in air,
// without attenuation or build-up: Γ10 × A × 3600 / D², Γ10 being the record's air kerma-rate
// constant in Gy m² Bq⁻¹ s⁻¹; 0 for a stable product.
double AirKermaRateGyPerHour(const TDecayMember& member, double activityBq, double metres);

// The sum over the members of a chain at one state.
double TotalAirKermaRateGyPerHour(const TDecayChain& chain, const std::vector<double>& activityBq,
                                  double metres);

// A unit of air kerma rate and Gy/h per unit.
struct TKermaRateUnit {
    const char* Text;
    double GyPerHour;
};
inline constexpr TKermaRateUnit KermaRateUnits[] = {
    {"nGy/h", 1e-9}, {"µGy/h", 1e-6}, {"mGy/h", 1e-3}, {"Gy/h", 1}};
inline constexpr TKermaRateUnit DefaultKermaRateUnit = KermaRateUnits[1];

// A unit by its text, "u" standing for "µ"; nothing for another text.
std::optional<TKermaRateUnit> FindKermaRateUnit(std::string_view text);

} // namespace kam
