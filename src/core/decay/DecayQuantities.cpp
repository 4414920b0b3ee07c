#include "DecayQuantities.h"

#include "DecayInventory.h"
#include "nuclides/RNXnode.h"

#include <cmath>
#include <string>

namespace kam {

std::optional<double> MassGrams(const TDecayMember& member, double atoms) {
    if (member.Stable())
        return std::nullopt;
    const double gramsPerMole = member.Record->AMassReal;
    if (!(gramsPerMole > 0) || !std::isfinite(gramsPerMole))
        return std::nullopt;
    return atoms / AvogadroPerMole * gramsPerMole;
}

double AirKermaRateGyPerHour(const TDecayMember& member, double activityBq, double metres) {
    if (member.Stable())
        return 0;
    const double constant = member.Record->AirKermaRateConstant;
    if (!(constant > 0) || !std::isfinite(constant))
        return 0;
    return constant * activityBq * 3600 / (metres * metres);
}

double TotalAirKermaRateGyPerHour(const TDecayChain& chain, const std::vector<double>& activityBq,
                                  double metres) {
    double total = 0;
    for (std::size_t m = 0; m < chain.Members().size(); ++m)
        total += AirKermaRateGyPerHour(chain.Members()[m], activityBq[m], metres);
    return total;
}

std::optional<TKermaRateUnit> FindKermaRateUnit(std::string_view text) {
    const std::string micro = text.starts_with('u') ? "µ" + std::string(text.substr(1)) : "";
    for (const TKermaRateUnit& unit : KermaRateUnits)
        if (text == unit.Text || micro == unit.Text)
            return unit;
    return std::nullopt;
}

} // namespace kam
