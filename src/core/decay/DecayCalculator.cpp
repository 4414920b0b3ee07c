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
    // A path visits each member at most once; one more level holds the leading 0.
    FSortedPoints.resize(count + 1);
    FSortedExps.resize(count + 1);
    FSortedPoints[0] = {0.0};
    FSortedExps[0] = {1.0};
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
    const double point = FPoint[member];
    std::vector<double>& points = FSortedPoints[depth];
    std::vector<double>& exps = FSortedExps[depth];
    points = FSortedPoints[depth - 1];
    exps = FSortedExps[depth - 1];
    const auto at = std::upper_bound(points.begin(), points.end(), point);
    exps.insert(exps.begin() + (at - points.begin()), FNegExp[member]);
    points.insert(at, point);

    const TExpDividedDifferences::Scaled scaled = FDifferences.Compute(points, exps);
    // Scaled by the product of the path's points but the smallest; the atoms left in the
    // member take the product of all points but its own.
    state.Atoms[member] += atomsAlongPath * scaled.WithoutZero * (points[1] / point);
    state.Decays[member] += atomsAlongPath * scaled.WithZero;

    FOnPath[member] = true;
    for (const TDecayBranch& branch : FChain.Members()[member].Daughters) {
        const double atoms = atomsAlongPath * branch.Fraction;
        if (FChain.Members()[branch.Member].Stable())
            state.Atoms[branch.Member] += atoms * scaled.WithZero;
        else if (!FOnPath[branch.Member] && atoms > 0)
            Walk(branch.Member, atoms, depth + 1, state);
    }
    FOnPath[member] = false;
}

} // namespace kam
