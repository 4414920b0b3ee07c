#pragma once

#include "AssessmentUnits.h"
#include "DatedAssessment.h"
#include "UnknownDateAssessment.h"
#include "dose/DoseDataSource.h"

#include <ostream>

namespace kam {

// An assessment of intakes on known dates, as `kamdata assess` prints it.
struct DatedOutcome {
    IntakeSelection Selection;
    const IntakeFunctions* Functions = nullptr;
    DatedAssessmentResult Result;
    DoseDataSource Source;
};

// An assessment of one intake at an unknown time within a window.
struct UnknownDateOutcome {
    IntakeSelection Selection;
    const IntakeFunctions* Functions = nullptr;
    UnknownDateResult Result;
    DoseDataSource Source;
};

void PrintUnknownDateJson(std::ostream& out, const UnknownDateOutcome& outcome);
void PrintUnknownDateTsv(std::ostream& out, const UnknownDateOutcome& outcome,
                         const AssessmentUnits& units);

// JSON in dates, Bq and Sv: the intakes with their amounts, intervals and doses, their sums,
// the fit and each measurement with its content per unit amount of every intake.
void PrintDatedJson(std::ostream& out, const DatedOutcome& outcome);
// The measurements, then a row per intake and the sums, tab-separated in the chosen units.
void PrintDatedTsv(std::ostream& out, const DatedOutcome& outcome, const AssessmentUnits& units);

} // namespace kam
