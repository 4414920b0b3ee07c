#pragma once

#include "assessment/AssessmentCases.h"
#include "assessment/AssessmentUnits.h"

#include <string>
#include <vector>

namespace kam {

// COMP,DAYS,VALUE[,SF][,<]; InputError for a field that does not parse.
Measurement ParseMeasurementOption(const std::string& text, const AssessmentUnits& units);
// T0,T1.
IntakePattern ParseChronicOption(const std::string& text, const AssessmentUnits& units);

} // namespace kam
