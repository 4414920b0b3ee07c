#include "DerivedEmissions.h"

#include "AtomicData.h"
#include "nuclides/RNXElement.h"

#include <algorithm>
#include <numbers>

namespace kam::demodata {
namespace {

constexpr double JoulePerMeV = 1.602176634e-13;
constexpr double KermaThreshold = 0.01; // MeV
// Table energies are rounded; a K-L2 line may read slightly below the library's.
constexpr double KLineTolerance = 0.98;

// Atomic numbers of the row's products, daughters first; 0 for a name without a known element.
std::vector<int> ProductElements(const NuclideRow& row) {
    std::vector<int> elements;
    const auto add = [&elements](const Product& product) {
        const TRNXElement element =
            GetElementBySymbol(product.Name.substr(0, product.Name.find('-')));
        const int z = element == TRNXElement::_NoRNXElement ? 0 : ElementOrdinal(element) + 1;
        if (z > 0 && std::find(elements.begin(), elements.end(), z) == elements.end())
            elements.push_back(z);
    };
    std::for_each(row.Daughters.begin(), row.Daughters.end(), add);
    std::for_each(row.Stable.begin(), row.Stable.end(), add);
    return elements;
}

bool IsKXRay(const EmissionLine& line, int atomicNumber) {
    return line.Code == "X" && line.Energy >= KLineTolerance * LowestKLineEnergy(atomicNumber) &&
           line.Energy <= KEdgeEnergy(atomicNumber);
}

} // namespace

std::vector<EmissionLine> KAugerLines(const NuclideRow& row) {
    std::vector<EmissionLine> auger;
    if (std::any_of(row.Lines.begin(), row.Lines.end(),
                    [](const EmissionLine& line) { return line.Code == "AE"; }))
        return auger;
    std::vector<bool> claimed(row.Lines.size(), false);
    for (const int z : ProductElements(row)) {
        double xRays = 0;
        for (std::size_t i = 0; i < row.Lines.size(); ++i) {
            if (!claimed[i] && IsKXRay(row.Lines[i], z)) {
                claimed[i] = true;
                xRays += row.Lines[i].Yield;
            }
        }
        if (xRays <= 0)
            continue;
        const double omega = KFluorescenceYield(z);
        auger.push_back({"AE", KllAugerEnergy(z), xRays * (1 - omega) / omega});
    }
    return auger;
}

double AirKermaRateConstant(const std::vector<PhotonLine>& photons) {
    double sum = 0;
    for (const PhotonLine& photon : photons) {
        if (photon.Energy >= KermaThreshold)
            sum +=
                photon.Yield * photon.Energy * JoulePerMeV * AirMassEnergyAbsorption(photon.Energy);
    }
    return sum / (4 * std::numbers::pi);
}

} // namespace kam::demodata
