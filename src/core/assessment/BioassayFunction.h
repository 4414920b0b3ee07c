#pragma once

#include "dose/DoseTypes.h"

#include <vector>

namespace kam {

// A bioassay function m(t), content per unit intake, between the points where it is tabulated:
// linear in time from time 0 to the first point after it, linear in log(time) and log(value)
// between later points (linear in value where one of the two is 0). Times are days after an
// acute intake at day 0.
class BioassayFunction {
public:
    // `values[i]` belongs to `times[i]`; the times rise from 0 and there are at least as many.
    BioassayFunction(std::vector<double> times, std::vector<double> values);
    // A stored series on the time grid of the bioassay functions.
    static BioassayFunction FromSeries(const TVELTOrganData& series);

    bool Empty() const { return FValues.empty(); }
    // False for a function that is 0 everywhere: no intake explains a measurement then.
    bool AnyPositive() const;
    double LastTime() const;
    // m(t); std::domain_error for a time before 0 or after the last point.
    double Acute(double days) const;
    // The integral of m over [from, to], 0 <= from <= to <= LastTime().
    double Integral(double from, double to) const;
    // Content at `days` per unit total intake taken in at a constant rate from t0 to t1:
    // the mean of m(days - tau) over tau in [t0, min(days, t1)]; 0 before t0.
    double Chronic(double days, double t0, double t1) const;

private:
    int SegmentOf(double days) const;
    double SegmentValue(int k, double days) const;
    double SegmentIntegral(int k, double from, double to) const;
    void RequireCovered(double days) const;

    std::vector<double> FTimes;
    std::vector<double> FValues;
};

} // namespace kam
