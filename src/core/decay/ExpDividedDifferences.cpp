#include "ExpDividedDifferences.h"

#include <algorithm>
#include <cassert>

namespace kam {
namespace {

// A series term this much below its sum changes nothing; the margin covers the slower tail of
// the later entries of a row.
constexpr double NegligibleTerm = 1e-19;

} // namespace

TExpDividedDifferences::Scaled TExpDividedDifferences::Compute(std::span<const double> points,
                                                               std::span<const double> negExp) {
    assert(points.size() >= 2 && points.size() == negExp.size() && points[0] == 0);
    FPoints = points;
    FNegExp = negExp;
    const int last = static_cast<int>(points.size()) - 1;
    FRow.assign(points.size(), 0.0);
    FNextRow.assign(points.size(), 0.0);

    FWindowEnd.resize(points.size());
    for (int i = 0, end = 0; i <= last; ++i) {
        end = std::max(end, i);
        while (end < last && points[end + 1] - points[i] <= Window)
            ++end;
        FWindowEnd[i] = end;
    }
    // Rows below the first whose window reaches the last point are never needed; row 1 always is.
    int bottom = 1;
    while (bottom < last && FWindowEnd[bottom] < last)
        ++bottom;

    Scaled result;
    for (int row = bottom; row >= 0; --row) {
        std::swap(FRow, FNextRow);
        SeriesRow(row, FWindowEnd[row]);
        RecurrenceRow(row, FWindowEnd[row]);
        if (row == 1)
            result.WithoutZero = FRow[last];
    }
    result.WithZero = FRow[last];
    return result;
}

// exp(-B) for the bidiagonal B of points[first..last] (ones above the diagonal) equals
// exp(-points[last]) * exp(C) with C = points[last] - B: C has no negative entry, so the
// Taylor series of exp(C) adds positive terms only.
void TExpDividedDifferences::SeriesRow(int first, int last) {
    const int length = last - first + 1;
    const double spread = FPoints[last] - FPoints[first];
    FTerm.assign(length, 0.0);
    FSum.assign(length, 0.0);
    FShift.resize(length);
    for (int l = 0; l < length; ++l)
        FShift[l] = FPoints[last] - FPoints[first + l];
    FTerm[0] = FSum[0] = 1.0;
    for (int n = 1;; ++n) {
        bool negligible = n >= length + spread;
        for (int l = length - 1; l >= 0; --l) {
            const double previous = l > 0 ? FTerm[l - 1] : 0.0;
            FTerm[l] = (FTerm[l] * FShift[l] + previous) / n;
            FSum[l] += FTerm[l];
            negligible = negligible && FTerm[l] <= NegligibleTerm * FSum[l];
        }
        if (negligible)
            break;
    }
    const double factor = FNegExp[last];
    double product = 1.0; // of the points after the first, the scaling of the results
    for (int l = 0; l < length; ++l) {
        if (l > 0)
            product *= FPoints[first + l];
        FRow[first + l] = factor == 0 ? 0.0 : factor * FSum[l] * product;
    }
}

// Ranges wider than the window: the two end points are far apart, so the difference of the
// two shorter ranges keeps its digits.
void TExpDividedDifferences::RecurrenceRow(int first, int windowEnd) {
    const int last = static_cast<int>(FPoints.size()) - 1;
    const double second = FPoints[first + 1 <= last ? first + 1 : last];
    for (int j = windowEnd + 1; j <= last; ++j)
        FRow[j] = (FPoints[j] * FRow[j - 1] - second * FNextRow[j]) / (FPoints[j] - FPoints[first]);
}

} // namespace kam
