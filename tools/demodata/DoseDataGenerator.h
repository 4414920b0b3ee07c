#pragma once

#include "dose/VELTRNDosesData.h"
#include "nuclides/RNXindex.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kam::demodata {

// The radionuclides that get a demonstration dose data file.
const std::vector<std::string>& DemonstrationDoseRadionuclides();

// Builds the demonstration dose data of one radionuclide from a small biokinetic model; the
// decay data come from `index`. Every model name says the values are for demonstration.
void BuildDemonstrationDoseData(const TRNXindex& index, const std::string& name,
                                TVELTRNDosesData& data);

// Writes IRData/*.ird and RadonData.txt into `folder`.
void WriteDemonstrationDoseData(const TRNXindex& index, const std::filesystem::path& folder);

// The six blocks of a demonstration "RadonData.txt".
std::vector<std::string> DemonstrationRadonLines();

} // namespace kam::demodata
