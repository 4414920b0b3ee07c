#include "DecayCalculator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace kam {

namespace {

std::vector<TRootAmount> OfActivities(const TDecayChain& chain, const std::vector<double>& bq) {
    std::vector<TRootAmount> roots;
    for (std::size_t r = 0; r < bq.size(); ++r)
        roots.push_back(
            {r < chain.Members().size() ? bq[r] / chain.Members()[r].DecayConstant : 0, bq[r]});
    return roots;
}

std::vector<double> Activities(const std::vector<TRootAmount>& roots) {
    std::vector<double> activities;
    for (const TRootAmount& root : roots)
        activities.push_back(root.ActivityBq);
    return activities;
}

bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

TDecayCalculator::TDecayCalculator(const TDecayChain& chain,
                                   const std::vector<double>& rootActivityBq)
    : TDecayCalculator(chain, Amounts{OfActivities(chain, rootActivityBq)}) {}

TDecayCalculator TDecayCalculator::OfAmounts(const TDecayChain& chain,
                                             std::vector<TRootAmount> roots) {
    return TDecayCalculator(chain, Amounts{std::move(roots)});
}

TDecayCalculator::TDecayCalculator(const TDecayChain& chain, Amounts roots)
    : FChain(chain), FRoots(std::move(roots.Roots)), FRootActivity(Activities(FRoots)),
      FOrder(ParentsFirst(chain)), FSteps(MakeSteps()) {
    if (static_cast<int>(FRoots.size()) != chain.RootCount())
        throw std::invalid_argument("one initial activity per root is needed");
    const std::vector<TDecayMember>& members = chain.Members();
    for (std::size_t r = 0; r < FRoots.size(); ++r) {
        const TRootAmount& root = FRoots[r];
        if (!(root.ActivityBq >= 0) || !(root.Atoms >= 0))
            throw std::invalid_argument("an initial activity is negative or not a number");
        if (!std::isfinite(root.Atoms) || !std::isfinite(root.ActivityBq))
            throw std::overflow_error("the amount of " + members[r].Name +
                                      " is too large for a double");
    }
    FAtoms.assign(members.size(), 0.0);
    for (std::size_t at = 0; at < FOrder.size(); ++at) {
        const int member = FOrder[at];
        if (member < chain.RootCount())
            FAtoms[at] = FRoots[member].Atoms;
    }
}

// The chain lists several roots first, and one root may descend from another. Depth first,
// each member after all its daughters, then reversed; a branch back to a member still being
// visited closes a loop (only a damaged index has one) and is left out of the order.
std::vector<int> TDecayCalculator::ParentsFirst(const TDecayChain& chain) {
    const std::vector<TDecayMember>& members = chain.Members();
    enum class Visit { NotYet, Open, Done };
    std::vector<Visit> visits(members.size(), Visit::NotYet);
    std::vector<int> order;
    const std::function<void(int)> visit = [&](int member) {
        visits[member] = Visit::Open;
        for (const TDecayBranch& branch : members[member].Daughters)
            if (visits[branch.Member] == Visit::NotYet)
                visit(branch.Member);
        visits[member] = Visit::Done;
        order.push_back(member);
    };
    for (std::size_t m = 0; m < members.size(); ++m)
        if (visits[m] == Visit::NotYet)
            visit(static_cast<int>(m));
    std::reverse(order.begin(), order.end());
    return order;
}

TDecaySteps TDecayCalculator::MakeSteps() const {
    const std::vector<TDecayMember>& members = FChain.Members();
    std::vector<int> position(members.size());
    for (std::size_t at = 0; at < FOrder.size(); ++at)
        position[FOrder[at]] = static_cast<int>(at);
    std::vector<double> rates;
    std::vector<TDecayFeed> feeds;
    for (int member : FOrder) {
        rates.push_back(members[member].DecayConstant);
        for (const TDecayBranch& branch : members[member].Daughters) {
            // A fraction that is no positive finite number, and a branch that closes a loop,
            // pass nothing on (only a damaged index has either).
            const bool forward = position[branch.Member] > position[member];
            if (forward && branch.Fraction > 0 && std::isfinite(branch.Fraction))
                feeds.push_back({position[member], position[branch.Member],
                                 members[member].DecayConstant * branch.Fraction});
        }
    }
    return TDecaySteps(std::move(rates), std::move(feeds));
}

// Each member alone, exp(-lambda t) times what it held at time 0, and the decays from then
// to time 0.
TDecayState TDecayCalculator::Before(double seconds) const {
    const std::vector<TDecayMember>& members = FChain.Members();
    for (const TDecayMember& member : members)
        if (!member.Daughters.empty())
            throw std::invalid_argument("a time is negative");
    TDecayState state;
    state.Seconds = seconds;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const double growth = -members[m].DecayConstant * seconds;
        state.Atoms.push_back(FRoots[m].Atoms * std::exp(growth));
        state.Activity.push_back(FRoots[m].ActivityBq * std::exp(growth));
        state.Decays.push_back(FRoots[m].Atoms * std::expm1(growth));
    }
    return state;
}

TDecayState TDecayCalculator::At(double seconds) {
    if (!std::isfinite(seconds))
        throw std::invalid_argument("a time is negative or not a number");
    TDecayState state = seconds < 0 ? Before(seconds) : After(seconds);
    if (!AllFinite(state.Atoms) || !AllFinite(state.Activity) || !AllFinite(state.Decays))
        throw std::overflow_error("a value is too large for a double");
    return state;
}

TDecayState TDecayCalculator::After(double seconds) {
    std::vector<double> moved(2 * FAtoms.size(), 0.0);
    for (std::size_t at = 0; at < FAtoms.size(); ++at)
        moved[2 * at] = FAtoms[at];
    FSteps.Advance(seconds, moved);
    const std::vector<TDecayMember>& members = FChain.Members();
    TDecayState state;
    state.Seconds = seconds;
    state.Atoms.assign(members.size(), 0.0);
    state.Activity.assign(members.size(), 0.0);
    state.Decays.assign(members.size(), 0.0);
    for (std::size_t at = 0; at < FOrder.size(); ++at) {
        const int m = FOrder[at];
        state.Atoms[m] = moved[2 * at];
        state.Decays[m] = moved[2 * at + 1];
        state.Activity[m] = members[m].DecayConstant * moved[2 * at];
    }
    // Time 0 gives back the activities as given, not the decay constant times atoms.
    if (seconds == 0)
        for (std::size_t r = 0; r < FRoots.size(); ++r)
            state.Activity[r] = FRoots[r].ActivityBq;
    return state;
}

} // namespace kam
