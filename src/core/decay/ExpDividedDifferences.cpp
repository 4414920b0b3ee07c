#include "ExpDividedDifferences.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kam {
namespace {

// 1 / n! down to the last one a double holds; beyond it 0.
const std::array<double, 172>& InverseFactorials() {
    static const std::array<double, 172> table = [] {
        std::array<double, 172> values{};
        values[0] = 1.0;
        for (std::size_t n = 1; n + 1 < values.size(); ++n)
            values[n] = values[n - 1] / static_cast<double>(n);
        return values;
    }();
    return table;
}

// Terms of the series over a range of this spread: the k-th term of each range is at most
// spread^k / k! of its sum's first term times e^spread.
int SeriesTerms(double spread) {
    double bound = std::exp(spread);
    int k = 0;
    while (bound > 1e-19 && k < 160)
        bound *= spread / ++k;
    return k;
}

} // namespace

TExpDividedDifferences::TExpDividedDifferences() : FLevels(1) {
    FLevels[0].Points = {0.0};
    FLevels[0].NegExp = {1.0};
    FLevels[0].Table = {1.0};
}

TExpDividedDifferences::Scaled TExpDividedDifferences::Add(int level, double point, double negExp) {
    if (static_cast<int>(FLevels.size()) <= level + 1)
        FLevels.resize(level + 2);
    const Level& parent = FLevels[level];
    Level& child = FLevels[level + 1];
    const auto at = std::upper_bound(parent.Points.begin(), parent.Points.end(), point);
    const int inserted = static_cast<int>(at - parent.Points.begin());
    child.Points = parent.Points;
    child.Points.insert(child.Points.begin() + inserted, point);
    child.NegExp = parent.NegExp;
    child.NegExp.insert(child.NegExp.begin() + inserted, negExp);
    child.Table.resize(child.Points.size() * child.Points.size());
    CopyUnchangedRanges(parent, child, inserted);

    // Upwards from the new point, each row reads the one below it.
    for (int row = inserted; row >= 0; --row) {
        int windowEnd = row;
        while (windowEnd < child.Last() &&
               child.Points[windowEnd + 1] - child.Points[row] <= Window)
            ++windowEnd;
        if (windowEnd >= inserted) {
            SeriesRow(child, row, windowEnd, inserted);
            RecurrenceRow(child, row, windowEnd + 1);
        } else {
            RecurrenceRow(child, row, inserted);
        }
    }
    // The scaling of the range without the 0 takes its smallest point, not the added one.
    return {child.At(0, child.Last()), child.At(1, child.Last()) * (child.Points[1] / point)};
}

// Ranges without the new point keep their values.
void TExpDividedDifferences::CopyUnchangedRanges(const Level& parent, Level& child, int inserted) {
    const int size = static_cast<int>(parent.Points.size());
    const auto from = [&](int i, int j) { return parent.Table.begin() + i * size + j; };
    for (int i = 0; i < size; ++i) {
        if (i < inserted)
            std::copy(from(i, i), from(i, inserted), &child.At(i, i));
        else
            std::copy(from(i, i), from(i, size), &child.At(i + 1, i + 1));
    }
}

// With d = points[last] - points (none negative), the difference over a range R is
// exp(-points[last]) * sum over k of h_k(d of R) / (k + |R| - 1)!, where h_k, the sum of all
// products of k values of d, has positive terms only; a range one point longer updates each
// h_k in one step.
// Only the ranges from `from` on are written; the shorter ones are known already.
void TExpDividedDifferences::SeriesRow(Level& level, int first, int last, int from) {
    const auto& y = level.Points;
    const int terms = SeriesTerms(y[last] - y[first]);
    FPowerSums.assign(terms + 1, 0.0);
    double power = 1.0;
    for (double& h : FPowerSums) {
        h = power;
        power *= y[last] - y[first];
    }
    const auto& inverse = InverseFactorials();
    const double factor = level.NegExp[last];
    double product = 1.0; // of the points after the first, the scaling of the results
    for (int l = 0; first + l <= last; ++l) {
        if (l > 0) {
            const double d = y[last] - y[first + l];
            for (int k = 1; k <= terms; ++k)
                FPowerSums[k] += d * FPowerSums[k - 1];
            product *= y[first + l];
        }
        if (first + l < from)
            continue;
        double sum = 0;
        for (int k = terms; k >= 0; --k)
            sum += FPowerSums[k] * inverse[std::min<std::size_t>(k + l, inverse.size() - 1)];
        level.At(first, first + l) = factor == 0 ? 0.0 : factor * sum * product;
    }
}

// Ranges wider than the window: the two end points are far apart, so the difference of the
// two shorter ranges keeps its digits.
void TExpDividedDifferences::RecurrenceRow(Level& level, int first, int from) {
    const auto& y = level.Points;
    for (int j = from; j <= level.Last(); ++j)
        level.At(first, j) =
            (y[j] * level.At(first, j - 1) - y[first + 1] * level.At(first + 1, j)) /
            (y[j] - y[first]);
}

} // namespace kam
