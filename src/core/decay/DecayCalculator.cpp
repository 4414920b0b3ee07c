#include "DecayCalculator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kam {

TDecayCalculator::TDecayCalculator(const TDecayChain& chain, std::vector<double> rootActivityBq)
    : FChain(chain), FRootActivity(std::move(rootActivityBq)) {
    if (static_cast<int>(FRootActivity.size()) != chain.RootCount())
        throw std::invalid_argument("one initial activity per root is needed");
    for (double activity : FRootActivity) {
        if (!(activity >= 0) || !std::isfinite(activity))
            throw std::invalid_argument("an initial activity is negative or not a number");
    }
    const std::size_t count = chain.Members().size();
    FPoint.resize(count);
    FNegExp.resize(count);
    FOnPath.assign(count, false);
}

TDecayState TDecayCalculator::At(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw std::invalid_argument("a time is negative or not a number");
    const std::vector<TDecayMember>& members = FChain.Members();
    TDecayState state;
    state.Seconds = seconds;
    state.Atoms.assign(members.size(), 0.0);
    state.Activity.assign(members.size(), 0.0);
    state.Decays.assign(members.size(), 0.0);
    for (std::size_t m = 0; m < members.size(); ++m) {
        FPoint[m] = members[m].DecayConstant * seconds;
        FNegExp[m] = std::exp(-FPoint[m]);
    }
    for (int root = 0; root < FChain.RootCount(); ++root) {
        const double atoms = FRootActivity[root] / members[root].DecayConstant;
        if (atoms == 0)
            continue;
        if (seconds == 0)
            state.Atoms[root] += atoms;
        else
            Walk(root, atoms, 1, state);
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
        // Rounding may leave a vanishing amount just below zero.
        state.Atoms[m] = std::max(0.0, state.Atoms[m]);
        state.Decays[m] = std::max(0.0, state.Decays[m]);
        state.Activity[m] = members[m].DecayConstant * state.Atoms[m];
    }
    return state;
}

// `atomsAlongPath`: the root's atoms at time 0 times the branching fractions to `member`.
void TDecayCalculator::Walk(int member, double atomsAlongPath, int depth, TDecayState& state) {
    const TExpDividedDifferences::Scaled scaled =
        FDifferences.Add(depth - 1, FPoint[member], FNegExp[member]);
    state.Atoms[member] += atomsAlongPath * scaled.Remaining;
    state.Decays[member] += atomsAlongPath * scaled.Decayed;

    FOnPath[member] = true;
    for (const TDecayBranch& branch : FChain.Members()[member].Daughters) {
        const double atoms = atomsAlongPath * branch.Fraction;
        if (FChain.Members()[branch.Member].Stable())
            state.Atoms[branch.Member] += atoms * scaled.Decayed;
        else if (!FOnPath[branch.Member] && atoms > 0)
            Walk(branch.Member, atoms, depth + 1, state);
    }
    FOnPath[member] = false;
}

} // namespace kam
