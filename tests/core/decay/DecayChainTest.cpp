#include "decay/DecayChain.h"
#include "DemoDecayIndex.h"
#include "nuclides/RNXindex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kam {
namespace {

const TRNXindex& DemoIndex() {
    return testing_fixtures::DemoDecayIndex();
}

std::vector<std::string> Names(const TDecayChain& chain) {
    std::vector<std::string> names;
    for (const TDecayMember& member : chain.Members())
        names.push_back(member.Name);
    return names;
}

int IndexOf(const TDecayChain& chain, const std::string& name) {
    const auto names = Names(chain);
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(DecayChain, CaesiumReachesBariumTwiceAndListsItOnce) {
    const TDecayChain chain(DemoIndex(), {"Cs-137"});
    EXPECT_EQ(Names(chain), (std::vector<std::string>{"Cs-137", "Ba-137m", "Ba-137"}));
    const auto& cs = chain.Members()[0];
    ASSERT_EQ(cs.Daughters.size(), 2u);
    EXPECT_EQ(cs.Daughters[0].Member, 1);
    EXPECT_DOUBLE_EQ(cs.Daughters[0].Fraction, 0.94399f);
    EXPECT_EQ(cs.Daughters[1].Member, 2);
    EXPECT_DOUBLE_EQ(cs.Daughters[1].Fraction, 0.056005f);
    EXPECT_TRUE(chain.Members()[2].Stable());
    EXPECT_EQ(chain.Members()[2].DecayConstant, 0);
    // The year of 365.25 days, from the stored single-precision half-life.
    EXPECT_DOUBLE_EQ(cs.HalfLifeSeconds, double(30.1671f) * 365.25 * 86400);
}

TEST(DecayChain, UraniumSeriesHasParentsBeforeDaughtersAndStableLast) {
    const TDecayChain chain(DemoIndex(), {"U-238"});
    const auto names = Names(chain);
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names.front(), "U-238");
    EXPECT_EQ(names.back(), "Pb-206");
    for (const TDecayMember& member : chain.Members()) {
        EXPECT_EQ(std::count(names.begin(), names.end(), member.Name), 1) << member.Name;
        for (const TDecayBranch& branch : member.Daughters)
            EXPECT_LT(IndexOf(chain, member.Name), branch.Member) << member.Name;
    }
    // Spontaneous fission leaves the chain: U-238's only branch is Th-234.
    ASSERT_EQ(chain.Members()[0].Daughters.size(), 1u);
    EXPECT_EQ(names[chain.Members()[0].Daughters[0].Member], "Th-234");
}

TEST(DecayChain, GivenRadionuclidesComeFirstAndAreNotRepeated) {
    const TDecayChain chain(DemoIndex(), {"Pb-210", "Ra-226", "Pb-210"});
    const auto names = Names(chain);
    EXPECT_EQ(chain.RootCount(), 2);
    EXPECT_EQ(names[0], "Pb-210");
    EXPECT_EQ(names[1], "Ra-226");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Pb-210"), 1);
    EXPECT_EQ(names.back(), "Pb-206");
}

TEST(DecayChain, UnknownRadionuclideIsRefused) {
    EXPECT_THROW(TDecayChain(DemoIndex(), {"Xx-1"}), std::invalid_argument);
    EXPECT_THROW(TDecayChain(DemoIndex(), {"Cs-999"}), std::invalid_argument);
}

} // namespace
} // namespace kam
