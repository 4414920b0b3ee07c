#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kam {

// Writes lines of the decay data set's text sources in their column layout, for the
// demonstration data generator and for test fixtures. Numbers are written as precisely as
// their columns allow; a text too long for its columns raises std::invalid_argument.
namespace decaysource {

struct NdxProduct {
    std::string Name;         // empty: no product
    long long LineNumber = 0; // line of the product in the index source, header line = 1
    double Fraction = 0;
};

struct NdxEntry {
    std::string Name;
    double HalfLife = 0;
    std::string Unit;  // "y", "d", "h", "m", "s", "ms", "us"
    std::string Modes; // such as "B-", "A SF", "EC B+"
    long long RadLine = 0, BetLine = 0, AckLine = 0, NsfLine = 0;
    std::array<NdxProduct, 4> Products;
    double EAlpha = 0, EElectron = 0, EPhoton = 0;
    int PhLow = 0, PhHigh = 0, BetaTrans = 0, MonoElectr = 0, AlphaTrans = 0;
    double AtomicMass = 0, AirKermaRateConstant = 0, AirKermaCoefficient = 0;
};

std::string FormatNdxLine(const NdxEntry& entry);
std::string FormatRadHeader(std::string_view name, long long count);
std::string FormatRadLine(int sourceType, double yieldPerDecay, double energyMeV,
                          std::string_view code);
std::string FormatBetHeader(std::string_view name, long long count);
std::string FormatBetValue(double value);
std::string FormatBetEndPoint(double energyMeV);
std::string FormatAckHeader(std::string_view name, long long count);
std::string FormatAckLine(double yieldPerDecay, double energyEV);
std::string FormatNsfHeader(std::string_view name);
std::string FormatNsfValue(double value);

// The shortest text of a number that fits `width` characters, right-aligned.
std::string FitNumber(double value, int width);

} // namespace decaysource
} // namespace kam
