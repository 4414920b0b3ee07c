#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// One case as given; what it does not name itself comes from the command line.
struct CaseInput {
    std::string Name; // empty for the single case of a command line
    std::optional<TRNXRec> Radionuclide;
    std::optional<TVELTIntakePath> Route;
    std::optional<int> Material;
    std::optional<int> Amad;
    std::optional<IntakePattern> Pattern;
    std::vector<Measurement> Measurements;
    std::string Error; // a case whose rows disagree cannot be assessed
};

// COMP,DAYS,VALUE[,SF][,<]; UsageError for a field that does not parse.
Measurement ParseMeasurementOption(const std::string& text, const AssessmentUnits& units);
// T0,T1.
IntakePattern ParseChronicOption(const std::string& text, const AssessmentUnits& units);
// A measurements table; with a "case" column, one case per distinct name in the order of
// their first rows. UsageError naming the line for a row that cannot be read.
std::vector<CaseInput> ReadMeasurementsCsv(const std::filesystem::path& file);
// The inputs of a saved assessment (one object, or an array of them, as `assess` writes).
std::vector<CaseInput> ReadCaseJson(const std::filesystem::path& file);

} // namespace kam
