#pragma once

#include "assessment/AssessmentCases.h"
#include "assessment/AssessmentUnits.h"
#include "assessment/DatedAssessment.h"

#include <string>
#include <vector>

namespace kam {

// COMP,DAYS,VALUE[,SF][,<]; InputError for a field that does not parse.
Measurement ParseMeasurementOption(const std::string& text, const AssessmentUnits& units);
// T0,T1.
IntakePattern ParseChronicOption(const std::string& text, const AssessmentUnits& units);
// COMP,DATE,VALUE[,SF][,<] with an ISO date; the measurement's Days is its date.
Measurement ParseDatedMeasurementOption(const std::string& text, const AssessmentUnits& units);
// Every --intake DATE and --intake-period DATE0,DATE1, in that order.
std::vector<DatedIntake> ParseIntakeOptions(const std::vector<std::string>& dates,
                                            const std::vector<std::string>& periods);

} // namespace kam
