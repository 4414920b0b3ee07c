#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/CaseOutcome.h"

#include <ostream>
#include <vector>

namespace kam {

// One line per case: intake, interval, dose and the goodness of fit, in the chosen units.
void PrintAssessmentCsv(std::ostream& out, const std::vector<CaseOutcome>& outcomes,
                        const AssessmentUnits& units);

} // namespace kam
