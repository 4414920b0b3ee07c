#pragma once

#include "IntakeAssessment.h"

#include <array>

namespace kam {

// One acute intake at an unknown time between two dates (days since 1970-01-01, UTC).
struct UnknownDateResult {
    double From = 0;
    double To = 0;
    double IntakeDate = 0; // the most likely time, to the minute
    // The assessment of an intake at that time, its degrees of freedom less one for the date;
    // measurement days count from it.
    AssessmentResult AtDate;
    // The smallest and largest dose of every time and amount whose ln L lies within 1.92 of the
    // maximum.
    std::array<double, 2> DoseRangeSv{};
};

// The time that explains the measurements (their Days are dates) best, searched on a grid of
// at most one hour from `from` to the earlier of `to` and the first measurement, then refined;
// the global maximum where the likelihood has several. AssessmentError for measurements that
// cannot date an intake.
UnknownDateResult AssessUnknownDate(const IntakeFunctions& functions, double from, double to,
                                    const std::vector<Measurement>& measurements);

} // namespace kam
