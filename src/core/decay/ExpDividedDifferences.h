#pragma once

#include <vector>

namespace kam {

// Divided differences of exp(-x) over growing sets of points, each accurate to a few units in
// the last place on its own, also for equal, nearly equal and widely spread points.
//
// A set always holds the point 0 and grows by one point at a time; level k holds k added
// points, and adding to level k replaces level k + 1, as a depth-first walk of paths needs.
// Every level keeps the differences over all its ranges of consecutive sorted points, so that
// an added point costs only the ranges that contain it.
//
// The table holds the differences scaled by the product of the range's points but the
// smallest, which keeps them between 0 and 1 (the fraction of atoms in the last member of a
// linear chain with dimensionless rates in descending order).
//
// Ranges whose points lie within a window of width `Window` are summed as a series of
// non-negative terms (the exponential of the chain's bidiagonal matrix, shifted so that no
// term cancels); wider ranges use the Newton recurrence, which loses nothing when its two end
// points are that far apart.
class TExpDividedDifferences {
public:
    static constexpr double Window = 8.0;

    // For the linear chain whose rates are the added points in the order they were added.
    struct Scaled {
        double Decayed = 0;   // fraction of the atoms that decayed in its last member
        double Remaining = 0; // fraction of the atoms in its last member
    };

    TExpDividedDifferences();

    // Adds a point (positive) to the set of `level`; `negExp` is exp(-point).
    Scaled Add(int level, double point, double negExp);

private:
    struct Level {
        std::vector<double> Points; // sorted, Points[0] == 0
        std::vector<double> NegExp;
        std::vector<double> Table; // row-major, Points.size() squared; row i, column j >= i
        double& At(int i, int j) { return Table[i * Points.size() + j]; }
        int Last() const { return static_cast<int>(Points.size()) - 1; }
    };

    void CopyUnchangedRanges(const Level& parent, Level& child, int inserted);
    void SeriesRow(Level& level, int first, int last, int from);
    void RecurrenceRow(Level& level, int first, int from);

    std::vector<Level> FLevels;
    std::vector<double> FPowerSums; // h_k of the range being summed
};

} // namespace kam
