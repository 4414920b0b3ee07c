#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kam::demodata {

// One row of the maintained decay data table (data/decay/nuclides.txt).
struct Product {
    std::string Name;
    double Fraction = 0;
};

struct BetaBranch {
    bool Positron = false;
    double EndPoint = 0;  // MeV
    double Intensity = 0; // particles per decay
};

struct EmissionLine {
    std::string Code;  // G, X, A, IE, AE
    double Energy = 0; // MeV
    double Yield = 0;  // particles per decay
};

struct AugerLine {
    double EnergyEV = 0;
    double Yield = 0;
};

struct NuclideRow {
    std::string Name;
    double HalfLife = 0;
    std::string Unit;
    std::string Modes;
    std::vector<Product> Daughters;
    std::vector<Product> Stable;
    double FissionFraction = 0;
    double NeutronsPerFission = 0;
    double AtomicMass = 0;
    std::vector<BetaBranch> Betas;
    std::vector<EmissionLine> Lines;
    std::vector<AugerLine> Auger;
};

// Reads the table: one row per radionuclide, fields separated by "|", "#" starts a comment.
// Raises std::runtime_error naming the line of a malformed row.
std::vector<NuclideRow> ReadDecayTable(const std::filesystem::path& path);

} // namespace kam::demodata
