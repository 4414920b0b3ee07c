#pragma once

#include <span>
#include <vector>

namespace kam {

// Divided differences of exp(-x) over a set of points, each accurate to a few units in the
// last place on its own, also for equal, nearly equal and widely spread points.
//
// The points are sorted ascending and begin with 0. The results are scaled by the product of
// all points but the smallest, which keeps them between 0 and 1 for the decay problems they
// serve: the scaled difference over {0, x1..xn} is the fraction of atoms that has left a
// linear chain with dimensionless rates x1..xn, and the one over {x1..xn} is the fraction
// still in its last member times x1 / xn.
//
// Ranges whose points lie within a window of width `Window` are summed as a series of
// non-negative terms (the exponential of the chain's bidiagonal matrix, shifted so that no
// term cancels); wider ranges use the Newton recurrence, which loses nothing when its two end
// points are that far apart.
class TExpDividedDifferences {
public:
    static constexpr double Window = 8.0;

    struct Scaled {
        double WithZero = 0;    // over all points
        double WithoutZero = 0; // over all points but the leading 0
    };

    // `negExp[i]` is exp(-points[i]), computed by the caller once per point.
    Scaled Compute(std::span<const double> points, std::span<const double> negExp);

private:
    void SeriesRow(int first, int last);
    void RecurrenceRow(int first, int windowEnd);

    std::span<const double> FPoints;
    std::span<const double> FNegExp;
    std::vector<double> FRow;     // scaled differences of the ranges starting at the current row
    std::vector<double> FNextRow; // the same for the row below
    std::vector<double> FTerm;
    std::vector<double> FSum;
    std::vector<double> FShift;
    std::vector<int> FWindowEnd; // last point within the window of each point
};

} // namespace kam
