#include "AtomicData.h"

#include "Simpson.h"

#include <xraylib.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kam::demodata {
namespace {

constexpr double KeVPerMeV = 1000;
constexpr char DryAir[] = "Air, Dry (near sea level)";
// xraylib's energy-absorption table for air follows the reference values up to here and rises
// well above them beyond it.
constexpr double HighestTabulatedKeV = 800;
constexpr double SquareCentimetresPerGramInSI = 0.1; // cm2/g to m2/kg

void ThrowOn(xrl_error* error, const char* what) {
    if (!error)
        return;
    const std::string message = std::string("xraylib ") + what + ": " + error->message;
    xrl_error_free(error);
    throw std::runtime_error(message);
}

// Calls an xraylib function and turns its error report into an exception.
template <typename F> double Checked(const char* what, F call) {
    xrl_error* error = nullptr;
    const double value = call(&error);
    ThrowOn(error, what);
    return value;
}

struct KllTransition {
    int Auger, First, Second;
};
constexpr KllTransition KllTransitions[] = {
    {K_L1L1_AUGER, L1_SHELL, L1_SHELL}, {K_L1L2_AUGER, L1_SHELL, L2_SHELL},
    {K_L1L3_AUGER, L1_SHELL, L3_SHELL}, {K_L2L2_AUGER, L2_SHELL, L2_SHELL},
    {K_L2L3_AUGER, L2_SHELL, L3_SHELL}, {K_L3L3_AUGER, L3_SHELL, L3_SHELL}};

double EdgeKeV(int z, int shell) {
    return Checked("EdgeEnergy", [&](xrl_error** e) { return EdgeEnergy(z, shell, e); });
}

// Compton scattering on free electrons: the energy the electrons take, as a cross section per
// electron (barn), from xraylib's Klein-Nishina differential cross section.
double KleinNishinaEnergyTransfer(double energyKeV) {
    const auto transferred = [energyKeV](double theta) {
        const double scattered = energyKeV / (1 + energyKeV / MEC2 * (1 - std::cos(theta)));
        const double perSolidAngle =
            Checked("DCS_KN", [&](xrl_error** e) { return DCS_KN(energyKeV, theta, e); });
        return perSolidAngle * (1 - scattered / energyKeV) * std::sin(theta);
    };
    return 2 * std::numbers::pi * Integrate(transferred, 0, std::numbers::pi);
}

// Electrons per gram of dry air, in units of AVOGNUM (per barn and cm2).
double AirElectronsPerMass() {
    static const double value = [] {
        xrl_error* error = nullptr;
        compoundDataNIST* air = GetCompoundDataNISTByName(DryAir, &error);
        ThrowOn(error, "GetCompoundDataNISTByName");
        double zOverA = 0;
        for (int i = 0; i < air->nElements; ++i) {
            const int z = air->Elements[i];
            zOverA += air->massFractions[i] * z /
                      Checked("AtomicWeight", [z](xrl_error** e) { return AtomicWeight(z, e); });
        }
        FreeCompoundDataNIST(air);
        return zOverA;
    }();
    return value;
}

} // namespace

double KFluorescenceYield(int atomicNumber) {
    return Checked("FluorYield",
                   [&](xrl_error** e) { return FluorYield(atomicNumber, K_SHELL, e); });
}

double KllAugerEnergy(int atomicNumber) {
    const double k = EdgeKeV(atomicNumber, K_SHELL);
    double rates = 0, weighted = 0;
    for (const KllTransition& t : KllTransitions) {
        const double rate = Checked(
            "AugerRate", [&](xrl_error** e) { return AugerRate(atomicNumber, t.Auger, e); });
        rates += rate;
        weighted += rate * (k - EdgeKeV(atomicNumber, t.First) - EdgeKeV(atomicNumber, t.Second));
    }
    if (rates <= 0)
        throw std::runtime_error("xraylib has no KLL Auger rates for Z = " +
                                 std::to_string(atomicNumber));
    return weighted / rates / KeVPerMeV;
}

double LowestKLineEnergy(int atomicNumber) {
    return Checked("LineEnergy",
                   [&](xrl_error** e) { return LineEnergy(atomicNumber, KL2_LINE, e); }) /
           KeVPerMeV;
}

double KEdgeEnergy(int atomicNumber) {
    return EdgeKeV(atomicNumber, K_SHELL) / KeVPerMeV;
}

double AirMassEnergyAbsorption(double energyMeV) {
    const double keV = energyMeV * KeVPerMeV;
    // Above the table, air absorbs by Compton scattering alone (pair production adds about 1 %
    // at 3 MeV).
    const double perMass =
        keV <= HighestTabulatedKeV
            ? Checked("CS_Energy_CP", [&](xrl_error** e) { return CS_Energy_CP(DryAir, keV, e); })
            : AirElectronsPerMass() * AVOGNUM * KleinNishinaEnergyTransfer(keV);
    return perMass * SquareCentimetresPerGramInSI;
}

} // namespace kam::demodata
