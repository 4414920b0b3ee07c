#pragma once

#include "DecayChain.h"
#include "ExpDividedDifferences.h"

#include <vector>

namespace kam {

// The state of every chain member at one time, indexed like the chain's members.
struct TDecayState {
    double Seconds = 0;
    std::vector<double> Atoms;
    std::vector<double> Activity; // Bq; 0 for a stable product
    std::vector<double> Decays;   // decays since time 0; 0 for a stable product
};

// Atoms, activities and cumulative decays of every member of a chain after a time, from the
// activities of its roots at time 0.
//
// Each linear path from a root to a member contributes the root's atoms times the path's
// branching fractions times a divided difference of exp(-lambda t) over the path's decay
// constants; the contributions of all paths to a member add. The divided differences keep
// every member accurate on its own, also far below the chain's largest values.
class TDecayCalculator {
public:
    // `rootActivityBq[i]` is the activity at time 0 of the chain's root i; none is negative.
    TDecayCalculator(const TDecayChain& chain, std::vector<double> rootActivityBq);

    const TDecayChain& Chain() const { return FChain; }
    const std::vector<double>& RootActivityBq() const { return FRootActivity; }

    // Raises std::invalid_argument for a negative or non-finite time.
    TDecayState At(double seconds);

private:
    void Walk(int member, double atomsAlongPath, int depth, TDecayState& state);

    const TDecayChain& FChain;
    std::vector<double> FRootActivity;
    std::vector<double> FPoint;  // decay constant times the time, per member
    std::vector<double> FNegExp; // exp(-point), per member
    std::vector<bool> FOnPath;
    TExpDividedDifferences FDifferences; // level k: the first k members of the current path
};

} // namespace kam
