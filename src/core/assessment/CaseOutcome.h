#pragma once

#include "AssessmentUnits.h"
#include "IntakeAssessment.h"
#include "dose/DoseDataSource.h"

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

// JSON in days, Bq and Sv that echoes the inputs, so that it reads back as a case: one object
// for a single case, an array for cases with names.
void PrintAssessmentJson(std::ostream& out, const std::vector<CaseOutcome>& outcomes, bool named);
// The tab-separated copy of each case in the chosen units, a blank line between cases.
void PrintAssessmentTsv(std::ostream& out, const std::vector<CaseOutcome>& outcomes,
                        const AssessmentUnits& units);

} // namespace kam
