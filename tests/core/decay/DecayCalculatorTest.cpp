#include "decay/DecayCalculator.h"
#include "DecayFixtures.h"
#include "DecayReferenceValues.h"
#include "DemoDecayIndex.h"
#include "nuclides/RNXindex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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

TEST(DecayCalculator, TimeZeroIsTheInventory) {
    const TDecayChain chain(DemoIndex(), {"Cs-137"});
    TDecayCalculator calculator(chain, {3.0});
    const TDecayState state = calculator.At(0);
    EXPECT_DOUBLE_EQ(state.Activity[0], 3.0);
    EXPECT_EQ(state.Activity[1], 0);
    EXPECT_EQ(state.Atoms[2], 0);
    EXPECT_EQ(state.Decays[0], 0);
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
