#pragma once

#include "IntakeFunctions.h"

#include <array>
#include <optional>
#include <vector>

namespace kam {

// Acute at day 0, or chronic at a constant rate from day T0 to day T1; the intake assessed is
// the total over the period.
struct IntakePattern {
    bool Chronic = false;
    double T0Days = 0;
    double T1Days = 0;
};

// One bioassay result: a value in Bq (excreta: Bq per 24-hour sample) at a time in days on the
// clock of the intake pattern, with its lognormal scattering factor. A "less than" result gives
// its detection limit as the value.
struct Measurement {
    TVELTSourceOrgan Compartment = TVELTSourceOrgan::soW_Body;
    double Days = 0;
    double ValueBq = 0;
    double SF = 1.2;
    bool LessThan = false;
};

struct MeasurementResult {
    Measurement Input;
    double MPerBq = 0;              // predicted content per unit intake
    double PredictedBq = 0;         // for the intake (or its upper bound)
    double Ratio = 0;               // measured over predicted
    std::optional<double> Residual; // normalised; none for a limit
    // For a limit, with an estimate: how likely the fitted distribution lies below it.
    std::optional<double> PBelowLimit;
};

struct AssessmentResult {
    std::optional<double> IntakeBq;
    std::optional<std::array<double, 2>> IntakeCi95Bq;
    bool UpperBound = false; // only limits: the intake is bounded, not estimated
    std::optional<double> IntakeUpperBq;
    double E50SvPerBq = 0;
    double EffectiveDoseSv = 0; // of the intake, or of its upper bound
    std::array<double, SexCount * TargetOrganCount> OrganDosesSv{};
    std::optional<double> Chi2;
    std::optional<int> Dof;
    std::optional<double> PValue;
    std::vector<MeasurementResult> Measurements;
};

// A value that a fit can take; AssessmentError beginning with `where` for one it cannot.
void RequireFittableValue(const Measurement& measurement, const std::string& where);

// The intake and committed doses that explain the measurements best. Raises AssessmentError,
// naming the measurement, for an input that cannot be assessed.
AssessmentResult AssessIntake(const IntakeFunctions& functions, const IntakePattern& pattern,
                              const std::vector<Measurement>& measurements);

} // namespace kam
