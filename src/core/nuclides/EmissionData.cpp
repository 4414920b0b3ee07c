#include "EmissionData.h"

#include <algorithm>
#include <cmath>

namespace kam {

TQSRNXSpectrumData ComputeLineStatistics(const TRNXSpectrum& lines) {
    TQSRNXSpectrumData data;
    std::array<double, RadiationCount> energy{};
    std::array<double, RadiationCount> count{};
    for (const TRNXSpectrumRec& line : lines) {
        if (!(line.Yield > 0) || !IsValidRadiation(line.RType))
            continue;
        energy[line.RType - 1] += line.Yield;
        const double particles = static_cast<double>(line.Yield) / line.E;
        if (std::isfinite(particles))
            count[line.RType - 1] += particles;
    }
    double betaEnergy = 0, betaCount = 0, gammaEnergy = 0, gammaCount = 0, alphaEnergy = 0;
    for (int t = 0; t < RadiationCount; ++t) {
        data.RadTotal[t] = static_cast<float>(energy[t]);
        if (count[t] > 0)
            data.AverageEnergy[t] = static_cast<float>(energy[t] / count[t]);
        switch (RadiationInfo(t + 1)->Group) {
        case TRNXStatisticsGroup::BetaAndElectrons:
            betaEnergy += energy[t];
            betaCount += count[t];
            break;
        case TRNXStatisticsGroup::Photons:
            gammaEnergy += energy[t];
            gammaCount += count[t];
            break;
        case TRNXStatisticsGroup::Alpha:
            alphaEnergy += energy[t];
            break;
        case TRNXStatisticsGroup::None:
            break;
        }
    }
    data.BetaTotal = static_cast<float>(betaEnergy);
    data.GammaTotal = static_cast<float>(gammaEnergy);
    if (betaCount > 0)
        data.BetaAverageEnergy = static_cast<float>(betaEnergy / betaCount);
    if (gammaCount > 0)
        data.GammaAverageEnergy = static_cast<float>(gammaEnergy / gammaCount);
    data.Total = static_cast<float>(alphaEnergy + betaEnergy + gammaEnergy);
    const double doseConst = 20 * alphaEnergy + betaEnergy + gammaEnergy;
    data.DoseConst = static_cast<float>(doseConst);
    if (doseConst > 0) {
        data.AlphaFrac = static_cast<float>(20 * alphaEnergy / doseConst);
        data.BetaFrac = static_cast<float>(betaEnergy / doseConst);
        data.GammaFrac = static_cast<float>(gammaEnergy / doseConst);
    }
    return data;
}

void RaiseSpectrumMaximum(TQSRNXSpectrumData& maximum, const TQSRNXSpectrumData& data) {
    const auto raise = [](float& max, float value) { max = std::max(max, value); };
    raise(maximum.Total, data.Total);
    raise(maximum.BetaTotal, data.BetaTotal);
    raise(maximum.GammaTotal, data.GammaTotal);
    raise(maximum.AlphaFrac, data.AlphaFrac);
    raise(maximum.BetaFrac, data.BetaFrac);
    raise(maximum.GammaFrac, data.GammaFrac);
    raise(maximum.BetaAverageEnergy, data.BetaAverageEnergy);
    raise(maximum.GammaAverageEnergy, data.GammaAverageEnergy);
    for (int t = 0; t < RadiationCount; ++t) {
        raise(maximum.RadTotal[t], data.RadTotal[t]);
        raise(maximum.AverageEnergy[t], data.AverageEnergy[t]);
    }
}

} // namespace kam
