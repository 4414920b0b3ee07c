#pragma once

#include "DecayTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kam::demodata {

// The five text sources of a decay data set, line by line.
struct DecaySources {
    std::vector<std::string> Ndx, Rad, Bet, Ack, Nsf;
};

// Builds the sources from the table: records in name order, daughters by index line number,
// beta lines and spectra from an allowed beta shape, annihilation photons for positrons, a Watt
// fission neutron spectrum for the fissioning nuclides; K Auger electrons from the K X-rays and
// the air kerma-rate constant from the photon lines. The Auger-CK lines detail the discrete
// Auger lines and add nothing to the electron energy. Raises std::runtime_error for a row the
// formats cannot hold.
DecaySources GenerateDecaySources(std::vector<NuclideRow> rows);
void WriteDecaySources(const DecaySources& sources, const std::filesystem::path& folder);

// Allowed beta shape, not normalised: p W (E0 - E)^2 at kinetic energy E (MeV).
double AllowedBetaShape(double energy, double endPoint);
// Mean kinetic energy of an allowed beta spectrum with that end point.
double MeanBetaEnergy(double endPoint);
// Fraction of a Watt fission spectrum (Cf-252 parameters) between two energies (MeV).
double WattFraction(double from, double to);

} // namespace kam::demodata
