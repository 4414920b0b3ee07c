#pragma once

#include "IntakeAssessment.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// One case as given; what it does not name itself comes from elsewhere (a command line, a
// window's choices).
struct CaseInput {
    std::string Name; // empty for a single case
    std::optional<TRNXRec> Radionuclide;
    std::optional<TVELTIntakePath> Route;
    std::optional<int> Material;
    std::optional<int> Amad;
    std::optional<IntakePattern> Pattern;
    std::vector<Measurement> Measurements;
    std::string Error; // a case whose rows disagree cannot be assessed
};

// A measurements table; with a "case" column, one case per distinct name in the order of
// their first rows. FileContentError naming the line for a row that cannot be read.
std::vector<CaseInput> ReadMeasurementsCsv(const std::filesystem::path& file);
// The inputs of a saved assessment (one object, or an array of them, as the assessment's JSON
// is written). FileContentError naming the key for a value of the wrong type, a word it does
// not know, a number that is not finite, or nesting deeper than 64 levels.
std::vector<CaseInput> ReadCaseJson(const std::filesystem::path& file);

} // namespace kam
