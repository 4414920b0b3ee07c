/*
 * Tests TMixtureDoses, which takes a list of intakes, each a route, an activity in Bq and a
 * coefficient in Sv per Bq. It gives each intake's dose, the total, each dose's share of the total
 * and the activity summed per route. A share is optional and empty when the total is zero.
 * ShareText shows a share as a percent with one decimal, or "-" for none.
 */
#include "views/MixtureDoses.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using P = TVELTIntakePath;

// 2 Bq at 0.1 Sv/Bq, 3 Bq at 0.2 Sv/Bq and 5 Bq at 0: 0.2 + 0.6 + 0 = 0.8 Sv, shares 1/4
// and 3/4; exact in decimal, so the products carry no binary noise.
TEST(MixtureDosesTest, DosesSharesTotalAndIntakesByRoute) {
    const TMixtureDoses doses(
        {{P::ipIngestion, 2, 0.1}, {P::ipInhalation, 3, 0.2}, {P::ipIngestion, 5, 0}});
    ASSERT_EQ(doses.Count(), 3);
    EXPECT_EQ(doses.DoseSv(0), 0.2);
    EXPECT_EQ(doses.DoseSv(1), 0.6);
    EXPECT_EQ(doses.DoseSv(2), 0);
    EXPECT_EQ(doses.TotalSv(), 0.8);
    EXPECT_DOUBLE_EQ(*doses.Share(0), 0.25); // quotients: a last bit may differ
    EXPECT_DOUBLE_EQ(*doses.Share(1), 0.75);
    EXPECT_EQ(*doses.Share(2), 0);
    EXPECT_EQ(doses.IntakeBq(P::ipIngestion), 7);
    EXPECT_EQ(doses.IntakeBq(P::ipInhalation), 3);
    EXPECT_EQ(doses.IntakeBq(P::ipInjection), 0);
}

// 1000 × 1.3e-8 = 1.3e-5 and 2000 × 6.7e-9 = 1.34e-5 sum to 2.64e-5, and the ingested 1000 + 0.1 +
// 0.2 sum to 1000.3. Each is compared for exact equality with its decimal literal.
TEST(MixtureDosesTest, SumsCarryNoBinaryNoise) {
    const TMixtureDoses doses({{P::ipIngestion, 1000, 1.3e-8},
                               {P::ipInjection, 2000, 6.7e-9},
                               {P::ipIngestion, 0.1, 0},
                               {P::ipIngestion, 0.2, 0}});
    EXPECT_EQ(doses.DoseSv(0), 1.3e-5);
    EXPECT_EQ(doses.DoseSv(1), 1.34e-5);
    EXPECT_EQ(doses.TotalSv(), 2.64e-5);
    EXPECT_EQ(doses.IntakeBq(P::ipIngestion), 1000.3);
}

// Zero Bq in one intake and zero Sv per Bq in the other make the total 0.
TEST(MixtureDosesTest, NoTotalMeansNoShares) {
    const TMixtureDoses doses({{P::ipInjection, 0, 1e-8}, {P::ipIngestion, 10, 0}});
    EXPECT_EQ(doses.TotalSv(), 0);
    EXPECT_FALSE(doses.Share(0));
    EXPECT_EQ(TMixtureDoses::ShareText(doses.Share(1)), "-");
    EXPECT_EQ(TMixtureDoses(std::vector<TMixtureIntake>{}).Count(), 0);
}

// 0.00049 is 0.049 %, shown as 0.0, while 0.9995 is 99.95 % and rounds up to 100.0.
TEST(MixtureDosesTest, ShareTextIsPercentWithOneDecimal) {
    for (const auto& [share, text] : std::vector<std::pair<double, std::string>>{
             {1.0, "100.0"}, {0.0, "0.0"}, {0.123456, "12.3"}, {0.00049, "0.0"}, {0.9995, "100.0"}})
        EXPECT_EQ(TMixtureDoses::ShareText(share), text) << share;
}

} // namespace
} // namespace kam
