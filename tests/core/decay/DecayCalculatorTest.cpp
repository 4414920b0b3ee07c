#include "decay/DecayCalculator.h"
#include "DecayFixtures.h"
#include "DecayReferenceValues.h"
#include "DemoDecayIndex.h"
#include "nuclides/RNXindex.h"

#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kam {
namespace {

using decay_references::Reference;
using namespace testing_fixtures;

const TRNXindex& DemoIndex() {
    return testing_fixtures::DemoDecayIndex();
}

// The made-up chain of decay_references.py: two equal half-lives, two that differ in the
// sixth digit, a branch to a stable product that the chain's end also reaches.
const TRNXindex& MadeUpIndex() {
    static TRNXindex* index = [] {
        const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
        auto* made = new TRNXindex;
        made->ReadRecords(IndexBytes({
            MakeNode("Xe-200", 10, TQSTimeUnit::tuDay, beta, {{"Cs-200", 1}}),
            MakeNode("Cs-200", 10, TQSTimeUnit::tuDay, beta, {{"Ba-200", 0.75f}},
                     {{"Hg-200", 0.25f}}),
            MakeNode("Ba-200", 2, TQSTimeUnit::tuHour, beta, {{"La-200", 1}}),
            MakeNode("La-200", 2.00001f, TQSTimeUnit::tuHour, beta, {}, {{"Hg-200", 1}}),
        }));
        return made;
    }();
    return *index;
}

// Within 1e-9 of the reference, or within 1e-21 of the total where the value is below 1e-12 of
// the total.
void ExpectAccurate(const char* what, double value, double reference, double total) {
    ASSERT_TRUE(std::isfinite(value)) << what;
    ASSERT_GE(value, 0) << what;
    if (reference < 1e-12 * total)
        EXPECT_NEAR(value, reference, 1e-21 * total) << what;
    else
        EXPECT_NEAR(value, reference, 1e-9 * reference) << what;
}

void CheckReference(const TRNXindex& index, const Reference& r) {
    const TDecayChain chain(index, {r.Root});
    TDecayCalculator calculator(chain, {1.0});
    const TDecayState state = calculator.At(r.Seconds);
    const auto& members = chain.Members();
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const TDecayMember& m) { return m.Name == r.Member; });
    ASSERT_NE(member, members.end()) << r.Member;
    const auto m = member - members.begin();
    const double initialAtoms = 1.0 / members[0].DecayConstant;
    ExpectAccurate("atoms", state.Atoms[m], r.Atoms, initialAtoms);
    ExpectAccurate("activity", state.Activity[m], r.ActivityBq, 1.0);
    ExpectAccurate("decays", state.Decays[m], r.Decays, 1.0 * r.Seconds);
}

std::string ReferenceName(const ::testing::TestParamInfo<Reference>& info) {
    std::string name = std::string(info.param.Root) + "_" + info.param.Time + "_" +
                       info.param.Member + "_" + std::to_string(info.index);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class DemoChainReference : public ::testing::TestWithParam<Reference> {};
TEST_P(DemoChainReference, MatchesHighPrecisionValue) {
    CheckReference(DemoIndex(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Demo, DemoChainReference,
                         ::testing::ValuesIn(decay_references::DemoChains), ReferenceName);

class MadeUpChainReference : public ::testing::TestWithParam<Reference> {};
TEST_P(MadeUpChainReference, MatchesHighPrecisionValue) {
    CheckReference(MadeUpIndex(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(MadeUp, MadeUpChainReference,
                         ::testing::ValuesIn(decay_references::MadeUpChain), ReferenceName);

// Every record of the demonstration index as a root, from 1 us to 1e10 years.
TEST(DecayCalculator, NoValueIsNegativeOrNotFinite) {
    const TRNXindex& index = DemoIndex();
    for (int r = 0; r < index.RecordCount(); ++r) {
        const TDecayChain chain(index, {index.Record(r).RNXname.str()});
        TDecayCalculator calculator(chain, {1.0});
        for (double seconds = 1e-6; seconds <= 3.2e17; seconds *= 3.7) {
            const TDecayState state = calculator.At(seconds);
            for (std::size_t m = 0; m < chain.Members().size(); ++m) {
                for (double value : {state.Atoms[m], state.Activity[m], state.Decays[m]})
                    ASSERT_TRUE(std::isfinite(value) && value >= 0)
                        << chain.Members()[m].Name << " from " << chain.Members()[0].Name << " at "
                        << seconds << " s";
            }
        }
    }
}

// What a member holds and has lost to decay is what it held at time 0 plus what its parents
// passed to it; a sum of values none of which is negative, so it holds closely for every member.
TEST(DecayCalculator, EveryMemberHoldsWhatItWasGivenLessWhatDecayed) {
    const TRNXindex& index = DemoIndex();
    for (int r = 0; r < index.RecordCount(); ++r) {
        const TDecayChain chain(index, {index.Record(r).RNXname.str()});
        const auto& members = chain.Members();
        TDecayCalculator calculator(chain, {1.0});
        for (double seconds = 1e-6; seconds <= 3.2e17; seconds *= 7.3) {
            const TDecayState state = calculator.At(seconds);
            std::vector<double> given(members.size(), 0.0);
            given[0] = 1.0 / members[0].DecayConstant;
            for (std::size_t m = 0; m < members.size(); ++m)
                for (const TDecayBranch& branch : members[m].Daughters)
                    given[branch.Member] += branch.Fraction * state.Decays[m];
            for (std::size_t m = 0; m < members.size(); ++m) {
                const double held = state.Atoms[m] + state.Decays[m];
                EXPECT_NEAR(held, given[m], 1e-13 * given[m])
                    << members[m].Name << " from " << members[0].Name << " at " << seconds << " s";
            }
        }
    }
}

// The equations are linear: two roots together give the sum of each alone.
TEST(DecayCalculator, InventoryOfTwoRootsIsTheSumOfEach) {
    const TDecayChain both(DemoIndex(), {"Ra-226", "Pb-210"});
    const TDecayChain radium(DemoIndex(), {"Ra-226"});
    const TDecayChain lead(DemoIndex(), {"Pb-210"});
    TDecayCalculator sum(both, {2.0, 5.0});
    TDecayCalculator fromRadium(radium, {2.0});
    TDecayCalculator fromLead(lead, {5.0});
    const double seconds = 20 * 365.25 * 86400;
    const TDecayState s = sum.At(seconds), a = fromRadium.At(seconds), b = fromLead.At(seconds);
    for (const char* name : {"Pb-210", "Bi-210", "Po-210", "Pb-206"}) {
        auto at = [name](const TDecayChain& chain) {
            for (std::size_t m = 0; m < chain.Members().size(); ++m)
                if (chain.Members()[m].Name == name)
                    return m;
            return chain.Members().size();
        };
        const double expected = a.Atoms[at(radium)] + b.Atoms[at(lead)];
        EXPECT_NEAR(s.Atoms[at(both)], expected, 1e-14 * expected) << name;
    }
}

// A linear chain of isobars, every member with the same half-life of one day; the last one
// decays to a stable product.
std::unique_ptr<TRNXindex> EqualHalfLives(int stages, float halfLifeDays) {
    static const char* const elements[] = {"Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy",
                                           "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W"};
    const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
    std::vector<std::string> names;
    for (int s = 0; s <= stages; ++s)
        names.push_back(std::string(elements[s]) + "-210");
    std::vector<TRNXnode> nodes;
    for (int s = 0; s < stages; ++s) {
        const bool last = s + 1 == stages;
        nodes.push_back(MakeNode(names[s].c_str(), halfLifeDays, TQSTimeUnit::tuDay, beta,
                                 last ? std::vector<ProductSpec>{}
                                      : std::vector<ProductSpec>{{names[s + 1].c_str(), 1}},
                                 last ? std::vector<ProductSpec>{{names[s + 1].c_str(), 1}}
                                      : std::vector<ProductSpec>{}));
    }
    auto index = std::make_unique<TRNXindex>();
    index->ReadRecords(IndexBytes(nodes));
    return index;
}

// k stages of one rate x: the chance that all k are done by time 1 is the regularized
// incomplete gamma P(k, x), the chance that exactly k - 1 are is Poisson's.
struct ErlangCase {
    int Stages;
    double Rate; // decay constant times time
};

class EqualHalfLivesErlang : public ::testing::TestWithParam<ErlangCase> {};

TEST_P(EqualHalfLivesErlang, LastMemberFollowsTheGammaDistribution) {
    const auto [stages, rate] = GetParam();
    const auto index = EqualHalfLives(stages, 1.0f);
    const TDecayChain chain(*index, {"Ce-210"});
    ASSERT_EQ(chain.Members().size(), static_cast<std::size_t>(stages + 1));
    const double lambda = chain.Members()[0].DecayConstant;
    TDecayCalculator calculator(chain, {lambda}); // one atom at time 0
    const TDecayState state = calculator.At(rate / lambda);

    const double x = lambda * (rate / lambda);
    const double done = boost::math::gamma_p(stages, x);
    const double poisson = std::exp(-x + (stages - 1) * std::log(x) - std::lgamma(stages));
    EXPECT_NEAR(state.Decays[stages - 1], done, 1e-13 * done);
    EXPECT_NEAR(state.Atoms[stages - 1], poisson, 1e-12 * poisson);
    EXPECT_NEAR(state.Atoms[stages], done, 1e-13 * done);
}

INSTANTIATE_TEST_SUITE_P(Table, EqualHalfLivesErlang,
                         ::testing::Values(ErlangCase{1, 1e-12}, ErlangCase{1, 7.99},
                                           ErlangCase{1, 8.01}, ErlangCase{1, 600},
                                           ErlangCase{2, 1e-8}, ErlangCase{2, 3}, ErlangCase{3, 20},
                                           ErlangCase{5, 1e-3}, ErlangCase{8, 8.5},
                                           ErlangCase{12, 40}, ErlangCase{16, 0.7},
                                           ErlangCase{16, 1e-4}));

// Two members whose decay constants times the time are 0.5 and 900: the closed form
// loses nothing there.
TEST(DecayCalculator, DistantHalfLivesFollowTheClosedForm) {
    const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Ce-210", 1800, TQSTimeUnit::tuDay, beta, {{"Pr-210", 1}}),
        MakeNode("Pr-210", 1, TQSTimeUnit::tuDay, beta, {}, {{"Nd-210", 1}}),
    }));
    const TDecayChain chain(index, {"Ce-210"});
    const double la = chain.Members()[0].DecayConstant, lb = chain.Members()[1].DecayConstant;
    const double seconds = 0.5 / la;
    TDecayCalculator calculator(chain, {la});
    const TDecayState state = calculator.At(seconds);
    const double a = la * seconds, b = lb * seconds;
    const double done = 1 - (b * std::exp(-a) - a * std::exp(-b)) / (b - a);
    const double second = a * (std::exp(-a) - std::exp(-b)) / (b - a);
    EXPECT_NEAR(b, 900, 1e-3);
    EXPECT_NEAR(state.Decays[1], done, 1e-14 * done);
    EXPECT_NEAR(state.Atoms[1], second, 1e-14 * second);
}

// Steps are built as times ask for them, longer and shorter ones; the order must not matter.
TEST(DecayCalculator, OrderOfTimesDoesNotChangeTheAnswer) {
    const TDecayChain chain(DemoIndex(), {"U-238"});
    const std::vector<double> times{3.1e16, 2.5e-6, 86400, 7.3e9, 0.37, 3.2e17, 1e-6};
    TDecayCalculator reused(chain, {1.0});
    std::vector<TDecayState> inOrder;
    for (double seconds : times)
        inOrder.push_back(reused.At(seconds));
    for (std::size_t t = 0; t < times.size(); ++t) {
        TDecayCalculator fresh(chain, {1.0});
        const TDecayState alone = fresh.At(times[t]);
        for (std::size_t m = 0; m < chain.Members().size(); ++m) {
            EXPECT_NEAR(inOrder[t].Atoms[m], alone.Atoms[m], 1e-13 * alone.Atoms[m])
                << chain.Members()[m].Name << " at " << times[t] << " s";
            EXPECT_NEAR(inOrder[t].Decays[m], alone.Decays[m], 1e-13 * alone.Decays[m])
                << chain.Members()[m].Name << " at " << times[t] << " s";
        }
    }
}

// A damaged index may hold a branching fraction that is not a number, infinite or negative: that
// branch passes nothing on, and nothing becomes negative or not a number.
TEST(DecayCalculator, BranchOfNoPositiveFractionPassesNothingOn) {
    const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Ce-210", 3, TQSTimeUnit::tuDay, beta,
                 {{"Pr-210", 0.5f}, {"Nd-210", NAN}, {"Eu-210", INFINITY}}, {{"Pm-210", -0.25f}}),
        MakeNode("Eu-210", 1, TQSTimeUnit::tuDay, beta, {}, {{"Sm-210", 1}}),
        MakeNode("Pr-210", 1, TQSTimeUnit::tuDay, beta, {}, {{"Sm-210", 1}}),
        MakeNode("Nd-210", 1, TQSTimeUnit::tuDay, beta, {}, {{"Sm-210", 1}}),
    }));
    const TDecayChain chain(index, {"Ce-210"});
    TDecayCalculator calculator(chain, {1.0});
    const TDecayState state = calculator.At(86400 * 2.0);
    const auto& members = chain.Members();
    for (std::size_t m = 0; m < members.size(); ++m) {
        for (double value : {state.Atoms[m], state.Activity[m], state.Decays[m]})
            EXPECT_TRUE(std::isfinite(value) && value >= 0) << members[m].Name;
        if (members[m].Name == "Nd-210" || members[m].Name == "Eu-210" ||
            members[m].Name == "Pm-210") {
            EXPECT_EQ(state.Atoms[m], 0) << members[m].Name;
        }
        if (members[m].Name == "Pr-210") {
            EXPECT_GT(state.Atoms[m], 0);
        }
    }
}

// A damaged index may lead a chain back to one of its members: the loop is cut where it
// closes, and the rest of the chain is computed.
TEST(DecayCalculator, LoopInTheIndexIsCutWhereItCloses) {
    const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Ce-210", 3, TQSTimeUnit::tuDay, beta, {{"Pr-210", 1}}),
        MakeNode("Pr-210", 1, TQSTimeUnit::tuDay, beta, {{"Ce-210", 0.5f}, {"Nd-210", 0.5f}}),
        MakeNode("Nd-210", 2, TQSTimeUnit::tuDay, beta, {}, {{"Sm-210", 1}}),
    }));
    const TDecayChain chain(index, {"Ce-210"});
    TDecayCalculator calculator(chain, {1.0});
    const TDecayState state = calculator.At(86400 * 4.0);
    const auto& members = chain.Members();
    ASSERT_EQ(members.size(), 4u);
    for (std::size_t m = 0; m < members.size(); ++m) {
        for (double value : {state.Atoms[m], state.Activity[m], state.Decays[m]})
            EXPECT_TRUE(std::isfinite(value) && value >= 0) << members[m].Name;
        EXPECT_GT(state.Atoms[m], 0) << members[m].Name;
    }
}

TEST(DecayCalculator, TimeZeroIsTheInventory) {
    const TDecayChain chain(DemoIndex(), {"Cs-137"});
    TDecayCalculator calculator(chain, {3.0});
    const TDecayState state = calculator.At(0);
    EXPECT_DOUBLE_EQ(state.Activity[0], 3.0);
    EXPECT_EQ(state.Activity[1], 0);
    EXPECT_EQ(state.Atoms[2], 0);
    EXPECT_EQ(state.Decays[0], 0);
}

// Not within rounding: exactly what was given, for every radionuclide as root.
TEST(DecayCalculator, AtTimeZeroEveryRootHoldsExactlyWhatWasGiven) {
    const TRNXindex& index = DemoIndex();
    for (int r = 0; r < index.RecordCount(); ++r) {
        const TDecayChain chain(index, {index.Record(r).RNXname.str()});
        for (double activity : {1.0, 0.1, 3.0, 7.3e5, 1e-9}) {
            TDecayCalculator calculator(chain, {activity});
            const TDecayState state = calculator.At(0);
            ASSERT_EQ(state.Activity[0], activity) << chain.Members()[0].Name;
            for (std::size_t m = 1; m < chain.Members().size(); ++m)
                ASSERT_EQ(state.Atoms[m], 0) << chain.Members()[m].Name;
        }
    }
}

// Nothing given, nothing computed; no member to take a largest decay constant from.
TEST(DecayCalculator, EmptyInventoryGivesEmptyStates) {
    const TDecayChain chain(DemoIndex(), {});
    TDecayCalculator calculator(chain, std::vector<double>{});
    const TDecayState state = calculator.At(86400);
    EXPECT_TRUE(state.Atoms.empty());
    EXPECT_TRUE(state.Activity.empty());
}

TEST(DecayCalculator, NegativeTimeOrActivityIsRefused) {
    const TDecayChain chain(DemoIndex(), {"Cs-137"});
    TDecayCalculator calculator(chain, {1.0});
    EXPECT_THROW(calculator.At(-1), std::invalid_argument);
    EXPECT_THROW(calculator.At(NAN), std::invalid_argument);
    EXPECT_THROW(TDecayCalculator(chain, {-1.0}), std::invalid_argument);
    EXPECT_THROW(TDecayCalculator(chain, {1.0, 2.0}), std::invalid_argument);
}

} // namespace
} // namespace kam
