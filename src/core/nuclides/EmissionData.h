#pragma once

#include "Radiation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kam {

// One discrete line: type, energy (MeV) and energy per decay (MeV); particles per decay are
// Yield / E. Stored as 9 packed bytes.
struct TRNXSpectrumRec {
    static constexpr std::size_t ByteSize = 9;
    TRNXRadiation RType = 0;
    float E = 0;
    float Yield = 0;
    friend bool operator==(const TRNXSpectrumRec&, const TRNXSpectrumRec&) = default;
};
using TRNXSpectrum = std::vector<TRNXSpectrumRec>;

// One Auger or Coster-Kronig line, 8 bytes.
struct TRNXAugerSpectrumRec {
    static constexpr std::size_t ByteSize = 8;
    float E = 0;
    float Yield = 0;
    friend bool operator==(const TRNXAugerSpectrumRec&, const TRNXAugerSpectrumRec&) = default;
};
using TRNXAugerSpectrum = std::vector<TRNXAugerSpectrumRec>;

using TRNXBetaSpectrum = std::vector<float>;
using TRNXNeutronSpectrum = std::vector<float>;

// Emission statistics of one radionuclide, MeV per decay unless said otherwise.
struct TQSRNXSpectrumData {
    float Total = 0;
    float BetaTotal = 0;
    float GammaTotal = 0;
    float FFNTotal = 0;
    float AlphaFrac = 0;
    float BetaFrac = 0;
    float GammaFrac = 0;
    float FFNFrac = 0;
    float DoseConst = 0; // alpha weighted by 20
    float BetaAverageEnergy = 0;
    float GammaAverageEnergy = 0;
    float AverageFFNEnergy = 0;
    std::array<float, RadiationCount> AverageEnergy{}; // index = type - 1
    std::array<float, RadiationCount> RadTotal{};      // index = type - 1
};

// The statistics of a run of lines.
TQSRNXSpectrumData ComputeLineStatistics(const TRNXSpectrum& lines);
// Raises each field of `maximum` where `data` exceeds it.
void RaiseSpectrumMaximum(TQSRNXSpectrumData& maximum, const TQSRNXSpectrumData& data);

} // namespace kam
