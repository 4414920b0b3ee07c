#include "IntakeAssessment.h"

#include "IntakeFit.h"

#include <cmath>
#include <cstdio>

namespace kam {
namespace {

std::string MeasurementText(std::size_t index, const Measurement& measurement) {
    char days[32];
    std::snprintf(days, sizeof days, "%.6g", measurement.Days);
    return "measurement " + std::to_string(index + 1) + " (" +
           std::string(SourceOrganNames[static_cast<std::size_t>(measurement.Compartment)]) +
           " at day " + days + ")";
}

void CheckPattern(const IntakePattern& pattern) {
    if (pattern.Chronic && !(pattern.T0Days >= 0 && pattern.T1Days > pattern.T0Days))
        throw AssessmentError("a chronic intake needs 0 <= T0 < T1");
}

// m(t) of one measurement under the pattern; raises for a result no intake can explain.
double ContentPerIntake(const IntakeFunctions& functions, const IntakePattern& pattern,
                        const Measurement& measurement, std::size_t index) {
    const auto fail = [&](const std::string& why) {
        return AssessmentError(MeasurementText(index, measurement) + ": " + why);
    };
    RequireFittableValue(measurement, MeasurementText(index, measurement));
    const auto& function = functions.Functions[static_cast<std::size_t>(measurement.Compartment)];
    if (!function)
        throw fail("the material has no function for this compartment");
    double content = 0;
    try {
        content = pattern.Chronic
                      ? function->Chronic(measurement.Days, pattern.T0Days, pattern.T1Days)
                      : function->Acute(measurement.Days);
    } catch (const std::domain_error& error) {
        throw fail(error.what());
    }
    if (!(content > 0))
        throw fail("the predicted content is 0");
    return content;
}

void FillDoses(const IntakeFunctions& functions, double intakeBq, AssessmentResult& result) {
    result.E50SvPerBq = functions.E50;
    result.EffectiveDoseSv = intakeBq * functions.E50;
    for (std::size_t i = 0; i < result.OrganDosesSv.size(); ++i)
        result.OrganDosesSv[i] = intakeBq * functions.Doses[i];
}

void FillMeasurements(const std::vector<FitPoint>& points, double logIntake, bool estimate,
                      AssessmentResult& result) {
    const double intake = std::exp(logIntake);
    for (std::size_t i = 0; i < points.size(); ++i) {
        MeasurementResult& row = result.Measurements[i];
        row.PredictedBq = intake * row.MPerBq;
        row.Ratio = row.Input.ValueBq / row.PredictedBq;
        if (!row.Input.LessThan)
            row.Residual = (points[i].LogRatio - logIntake) / points[i].LogSF;
        else if (estimate)
            row.PBelowLimit = ProbabilityBelow(points[i], logIntake);
    }
}

} // namespace

void RequireFittableValue(const Measurement& measurement, const std::string& where) {
    const auto fail = [&](const std::string& why) { return AssessmentError(where + ": " + why); };
    if (!std::isfinite(measurement.ValueBq))
        throw fail("the value must be a finite number");
    if (!(measurement.ValueBq > 0))
        throw fail(measurement.LessThan ? "a detection limit must be positive"
                   : measurement.ValueBq == 0
                       ? "a result of 0 cannot be fitted: enter it as '<' with the detection limit"
                       : "a negative result cannot be fitted: enter it as '<' with the detection "
                         "limit");
    if (!(measurement.SF > 1) || !std::isfinite(measurement.SF))
        throw fail("the scattering factor must be greater than 1");
}

AssessmentResult AssessIntake(const IntakeFunctions& functions, const IntakePattern& pattern,
                              const std::vector<Measurement>& measurements) {
    if (measurements.empty())
        throw AssessmentError("no measurement to assess");
    CheckPattern(pattern);
    AssessmentResult result;
    std::vector<FitPoint> points;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        const Measurement& measurement = measurements[i];
        const double content = ContentPerIntake(functions, pattern, measurement, i);
        result.Measurements.push_back({measurement, content, 0, 0, std::nullopt, std::nullopt});
        points.push_back({std::log(measurement.ValueBq / content), std::log(measurement.SF),
                          measurement.LessThan});
    }
    const IntakeFitResult fit = FitIntake(points);
    result.Chi2 = fit.Chi2;
    result.Dof = fit.Dof;
    result.PValue = fit.PValue;
    const double logIntake = fit.LogIntake ? *fit.LogIntake : *fit.LogUpper;
    if (fit.LogIntake) {
        result.IntakeBq = std::exp(*fit.LogIntake);
        result.IntakeCi95Bq = std::array<double, 2>{std::exp(fit.LogLow), std::exp(fit.LogHigh)};
    } else {
        result.UpperBound = true;
        result.IntakeUpperBq = std::exp(*fit.LogUpper);
    }
    FillDoses(functions, std::exp(logIntake), result);
    FillMeasurements(points, logIntake, fit.LogIntake.has_value(), result);
    return result;
}

} // namespace kam
