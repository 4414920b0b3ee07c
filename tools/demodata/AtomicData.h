#pragma once

namespace kam::demodata {

// Atomic and photon interaction data from xraylib, in MeV and SI units. Each raises
// std::runtime_error when xraylib has no value.

// Fraction of K-shell vacancies of element Z filled with an X-ray.
double KFluorescenceYield(int atomicNumber);
// Mean KLL Auger electron energy (MeV): the K-L-L level differences weighted by their rates.
double KllAugerEnergy(int atomicNumber);
// The energy span (MeV) of the K X-ray lines of element Z: from K-L1 to the K edge.
double LowestKLineEnergy(int atomicNumber);
double KEdgeEnergy(int atomicNumber);
// Mass energy-absorption coefficient (m2/kg) of dry air at sea level for photons of that energy.
double AirMassEnergyAbsorption(double energyMeV);

} // namespace kam::demodata
