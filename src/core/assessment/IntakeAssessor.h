#pragma once

#include "IntakeAssessment.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace kam {

class TDoseDataFolder;
class TVELTRNData;

// Assesses case after case from one dose data folder, reading each radionuclide's file once
// and preparing each selection's functions once.
class IntakeAssessor {
public:
    explicit IntakeAssessor(const TDoseDataFolder& folder);
    ~IntakeAssessor();

    // Raises AssessmentError for a selection the data cannot give (a file that cannot be read,
    // a material without bioassay functions).
    const IntakeFunctions& Functions(const IntakeSelection& selection);
    // The loaded dose data of a radionuclide already used in a selection.
    const TVELTRNData& Data(const TRNXRec& radionuclide);

    AssessmentResult Assess(const IntakeSelection& selection, const IntakePattern& pattern,
                            const std::vector<Measurement>& measurements) {
        return AssessIntake(Functions(selection), pattern, measurements);
    }

private:
    using SelectionKey = std::tuple<std::string, int, int, int>;

    const TDoseDataFolder& FFolder;
    std::map<std::string, std::unique_ptr<TVELTRNData>> FData;
    std::map<SelectionKey, IntakeFunctions> FFunctions;
};

} // namespace kam
