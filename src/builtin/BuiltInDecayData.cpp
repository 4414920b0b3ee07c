#include "BuiltInDecayData.h"

namespace kam {

namespace embedded {
std::span<const std::uint8_t> DecayDataFiles(std::string_view name);
}

const TBuiltInDecayData& BuiltInDecayData() {
    static const TBuiltInDecayData data{
        embedded::DecayDataFiles(IndexFileName), embedded::DecayDataFiles(SpectraFileName),
        embedded::DecayDataFiles(BetaFileName), embedded::DecayDataFiles(AugerFileName),
        embedded::DecayDataFiles(NeutronsFileName)};
    return data;
}

} // namespace kam
