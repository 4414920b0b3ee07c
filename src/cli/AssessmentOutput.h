#pragma once

#include "DataSource.h"
#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kam {

// One assessed case: what went in and what came out, or why it failed.
struct CaseOutcome {
    std::string Name; // empty for a single case
    IntakeSelection Selection;
    IntakePattern Pattern;
    const IntakeFunctions* Functions = nullptr;
    std::optional<AssessmentResult> Result;
    DoseDataSource Source;
    std::string Error;
};

// JSON in days, Bq and Sv: one object for a single case, an array for cases with names.
void PrintAssessmentJson(std::ostream& out, const std::vector<CaseOutcome>& outcomes, bool named);
// One line per case: intake, interval, dose and the goodness of fit, in the chosen units.
void PrintAssessmentCsv(std::ostream& out, const std::vector<CaseOutcome>& outcomes,
                        const AssessmentUnits& units);
// The assessment window's copy of each case, a blank line between cases.
void PrintAssessmentTsv(std::ostream& out, const std::vector<CaseOutcome>& outcomes,
                        const AssessmentUnits& units);

} // namespace kam
