#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

inline constexpr const char* RadionuclidesTableUsage =
    "table radionuclides ROW...|--list FILE.csv [--intakes] [--unit DOSE/ACTIVITY] [--data DIR] "
    "[--format tsv|csv|json], each ROW NAME or NAME,ROUTE,MATERIAL_INDEX[,AMAD[,INTAKE]] "
    "(INTAKE in Bq; AMAD empty when none applies)";

// `kamdata table radionuclides ROW...`: the rows of the radionuclides page, each built as the
// page builds it when the radionuclide is added and route, material and particle size are
// then chosen in its lists, or the rows of a list the page saved. With --intakes, the intakes,
// committed doses, shares and the total as well.
int RunRadionuclidesTable(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
