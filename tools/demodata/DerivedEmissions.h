#pragma once

#include "DecayTable.h"

#include <vector>

namespace kam::demodata {

// The K Auger electrons that go with a row's K X-rays: one line per product element whose K
// X-rays the row lists, at that element's KLL energy, with the X-ray yield times
// (1 - omega_K) / omega_K. None when the row lists Auger electrons itself.
std::vector<EmissionLine> KAugerLines(const NuclideRow& row);

struct PhotonLine {
    double Energy = 0; // MeV
    double Yield = 0;  // photons per decay
};

// Air kerma-rate constant (Gy m2 / (Bq s)) of the photons of 10 keV and above.
double AirKermaRateConstant(const std::vector<PhotonLine>& photons);

} // namespace kam::demodata
