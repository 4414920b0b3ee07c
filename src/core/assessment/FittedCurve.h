#pragma once

#include "BioassayFunction.h"
#include "IntakeAssessment.h"

#include <utility>
#include <vector>

namespace kam {

struct CurvePoint {
    double Days;
    double Bq;
};

// The whole decades that hold the times strictly inside: 10^floor(lg min) .. 10^ceil(lg max),
// a decade further where a time is a power of ten; min > 0.
std::pair<double, double> DecadeRange(double minDays, double maxDays);
// The days a chart of an assessment spans, whole decades of its time unit (`daysPerUnit`): from
// just after the intake (its start plus one hour, a logarithmic axis having no 0) to past the
// last measurement.
std::pair<double, double> AssessmentTimeRange(const IntakePattern& pattern, double firstDays,
                                              double lastDays, double daysPerUnit = 1);
// The content an intake predicts, I × m(t), at `count` times spaced evenly in lg t over
// [fromDays, toDays] (0 < from < to); times the function does not cover and contents of 0 are
// left out, so that every point can be drawn on logarithmic axes.
std::vector<CurvePoint> FittedCurve(const BioassayFunction& function, const IntakePattern& pattern,
                                    double intakeBq, double fromDays, double toDays, int count);

} // namespace kam
