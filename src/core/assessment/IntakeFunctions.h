#pragma once

#include "BioassayFunction.h"
#include "dose/DoseTypes.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kam {

class TVELTRNData;

// An input that parses but cannot be assessed; the text says why.
class AssessmentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What is taken in: the selection of the bioassay page.
struct IntakeSelection {
    TRNXRec Radionuclide;
    TVELTIntakePath Route = TVELTIntakePath::ipInhalation;
    int Material = 0;
    int Amad = DefaultAMADIndex; // counts only for an inhaled aerosol
};

// Everything an assessment needs from the dose data of one selection: the bioassay function
// of each compartment (of its measured radionuclide) and the dose coefficients.
struct IntakeFunctions {
    std::string Radionuclide;
    TVELTIntakePath Route = TVELTIntakePath::ipInhalation;
    std::string Material;     // the material text of the lists
    bool AmadApplies = false; // an inhaled aerosol
    int Amad = 0;             // the AMAD index used
    std::array<std::optional<BioassayFunction>, SourceOrganCount> Functions;
    std::array<std::string, SourceOrganCount> Measured;
    double E50 = 0;         // Sv/Bq
    TVELTDoseArray Doses{}; // hT(50), Sv/Bq

    // Raises AssessmentError when the data hold no such material or no bioassay functions
    // for it. `data` holds the selection's radionuclide.
    static IntakeFunctions Load(const TVELTRNData& data, const IntakeSelection& selection);

    // The compartments a measurement can be assessed in: those whose function is not 0
    // everywhere, in their usual order, save that the first is the one to offer a new row:
    // the whole body where it can be assessed, else the largest content at 1 day.
    std::vector<TVELTSourceOrgan> AssessableCompartments() const;
};

} // namespace kam
