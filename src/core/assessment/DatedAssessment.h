#pragma once

#include "IntakeAssessment.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// An intake on known dates (days since 1970-01-01, UTC): acute at `From`, or chronic at a
// constant rate from `From` to `To`.
struct DatedIntake {
    bool Chronic = false;
    double From = 0;
    double To = 0;
};

struct DatedIntakeOutcome {
    DatedIntake Intake;
    double IntakeBq = 0;
    std::array<double, 2> Ci95Bq{};
    double DoseSv = 0;
    std::string Note; // why an amount is 0 without a fit
};

// A measurement's `Input.Days` is its date; it gets the content of each intake.
struct DatedMeasurementResult {
    Measurement Input;
    std::vector<double> MPerBq; // one per intake
    double PredictedBq = 0;     // the sum over the intakes
    double Ratio = 0;
    std::optional<double> Residual;
    std::optional<double> PBelowLimit;
};

struct DatedAssessmentResult {
    std::vector<DatedIntakeOutcome> Intakes;
    double IntakeBq = 0; // the sums
    double EffectiveDoseSv = 0;
    double E50SvPerBq = 0;
    std::optional<double> Chi2;
    std::optional<int> Dof;
    std::optional<double> PValue;
    std::vector<DatedMeasurementResult> Measurements;
};

// The amounts of several intakes on known dates that explain the measurements best. An intake
// after every measurement is 0 and says so. AssessmentError naming the measurement or the
// intakes for an input that cannot be assessed.
DatedAssessmentResult AssessDatedIntakes(const IntakeFunctions& functions,
                                         const std::vector<DatedIntake>& intakes,
                                         const std::vector<Measurement>& measurements);

} // namespace kam
