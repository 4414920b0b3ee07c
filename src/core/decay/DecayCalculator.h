#pragma once

#include "DecayChain.h"
#include "DecaySteps.h"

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
// The chain is moved over the time in steps taken from its binary form; the steps are built
// once per calculator and are sums of terms none of them negative, which keeps every member
// accurate on its own, also far below the chain's largest values, and moving the atoms adds
// nothing negative either. A time costs a product of a triangular matrix with a vector per
// four bits of it.
class TDecayCalculator {
public:
    // `rootActivityBq[i]` is the activity at time 0 of the chain's root i; none is negative.
    TDecayCalculator(const TDecayChain& chain, std::vector<double> rootActivityBq);

    const TDecayChain& Chain() const { return FChain; }
    const std::vector<double>& RootActivityBq() const { return FRootActivity; }

    // Raises std::invalid_argument for a negative or non-finite time.
    TDecayState At(double seconds);

private:
    static std::vector<int> ParentsFirst(const TDecayChain& chain);
    TDecaySteps MakeSteps() const;

    const TDecayChain& FChain;
    std::vector<double> FRootActivity;
    std::vector<int> FOrder;    // the members, parents before daughters
    std::vector<double> FAtoms; // at time 0, in that order
    TDecaySteps FSteps;
};

} // namespace kam
