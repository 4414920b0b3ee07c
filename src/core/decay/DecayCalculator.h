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
    std::vector<double> Decays;   // decays since time 0 (before it: from then to time 0)
};

// What a root holds at time 0, both as given and as the other follows from its decay constant,
// so that time 0 gives back exactly what was given.
struct TRootAmount {
    TRootAmount() = default;
    TRootAmount(double atoms, double activityBq) : Atoms(atoms), ActivityBq(activityBq) {}
    double Atoms = 0;
    double ActivityBq = 0;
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
    TDecayCalculator(const TDecayChain& chain, const std::vector<double>& rootActivityBq);
    // `roots[i]` is what the chain's root i holds at time 0. Raises std::invalid_argument for an
    // amount that is negative or not a number, std::overflow_error for one whose atoms a
    // double cannot hold.
    static TDecayCalculator OfAmounts(const TDecayChain& chain, std::vector<TRootAmount> roots);

    const TDecayChain& Chain() const { return FChain; }
    const std::vector<double>& RootActivityBq() const { return FRootActivity; }

    // Raises std::invalid_argument for a time that is not finite, or negative for a chain whose
    // members have daughters; std::overflow_error when a value at that time is too large for
    // a double. Before time 0 the members of a chain without daughters are corrected back.
    TDecayState At(double seconds);

private:
    struct Amounts {
        std::vector<TRootAmount> Roots;
    };
    TDecayCalculator(const TDecayChain& chain, Amounts roots);
    static std::vector<int> ParentsFirst(const TDecayChain& chain);
    TDecayState Before(double seconds) const;
    TDecayState After(double seconds);
    TDecaySteps MakeSteps() const;

    const TDecayChain& FChain;
    std::vector<TRootAmount> FRoots;
    std::vector<double> FRootActivity;
    std::vector<int> FOrder;    // the members, parents before daughters
    std::vector<double> FAtoms; // at time 0, in that order
    TDecaySteps FSteps;
};

} // namespace kam
