#include "assessment/SeveralIntakesFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kam {
namespace {

// m(t) = 0.3 t^-0.4 after an acute intake, nothing before it.
double Content(double days) {
    return days > 0 ? 0.3 * std::pow(days, -0.4) : 0;
}

std::vector<SeveralIntakesPoint> Points(const std::vector<double>& intakeDays,
                                        const std::vector<double>& amounts,
                                        const std::vector<double>& times,
                                        const std::vector<double>& scatter = {}) {
    std::vector<SeveralIntakesPoint> points;
    for (std::size_t i = 0; i < times.size(); ++i) {
        SeveralIntakesPoint point{0, {}, std::log(1.5)};
        for (std::size_t j = 0; j < intakeDays.size(); ++j) {
            point.MPerBq.push_back(Content(times[i] - intakeDays[j]));
            point.ValueBq += amounts[j] * point.MPerBq.back();
        }
        if (i < scatter.size())
            point.ValueBq *= scatter[i];
        points.push_back(point);
    }
    return points;
}

TEST(SeveralIntakesFitTest, UnscatteredResultsGiveBackTwoAndThreeAmounts) {
    const std::vector<double> times = {10, 50, 90, 130, 170, 210, 250, 300};
    for (const auto& [days, amounts] :
         {std::pair{std::vector<double>{0, 100}, std::vector<double>{2e4, 5e3}},
          std::pair{std::vector<double>{0, 100, 200}, std::vector<double>{2e4, 5e3, 8e4}}}) {
        const SeveralIntakesFit fit = FitSeveralIntakes(Points(days, amounts, times));
        ASSERT_EQ(fit.AmountsBq.size(), amounts.size());
        for (std::size_t j = 0; j < amounts.size(); ++j) {
            EXPECT_NEAR(fit.AmountsBq[j], amounts[j], 1e-9 * amounts[j]) << j;
            EXPECT_LT(fit.Ci95Bq[j][0], amounts[j]);
            EXPECT_GT(fit.Ci95Bq[j][1], amounts[j]);
        }
    }
}

// With scatter the answer is a maximum: a positive amount has I dlnL/dI near 0, an amount at
// its bound 0 a slope that does not rise.
TEST(SeveralIntakesFitTest, ScatteredResultsEndAtAMaximum) {
    const std::vector<double> scatter = {1.3, 0.8, 1.1, 0.7, 1.4, 0.9, 1.2, 0.75};
    const auto points =
        Points({0, 100, 200}, {2e4, 5e3, 100}, {10, 50, 90, 130, 170, 210, 250, 300}, scatter);
    const SeveralIntakesFit fit = FitSeveralIntakes(points);
    for (std::size_t j = 0; j < 3; ++j) {
        if (fit.AmountsBq[j] > 0)
            EXPECT_LT(std::abs(fit.AmountsBq[j] * fit.Gradient[j]), 1e-8) << j;
        else
            EXPECT_LE(fit.Gradient[j], 0) << j;
    }
    // The same maximum solved by mpmath at 40 digits (the third amount 0, its slope -2.54e-5).
    EXPECT_NEAR(fit.AmountsBq[0], 21233.266165433853, 1e-9 * 21233.3);
    EXPECT_NEAR(fit.AmountsBq[1], 3152.1554243962538, 1e-9 * 3152.2);
    EXPECT_EQ(fit.AmountsBq[2], 0);
    EXPECT_NEAR(fit.LogLikelihood, -1.425141246262901, 1e-12);
    // No other amounts nearby do better.
    for (std::size_t j = 0; j < 3; ++j)
        for (double factor : {0.999, 1.001}) {
            std::vector<double> moved = fit.AmountsBq;
            moved[j] = moved[j] > 0 ? moved[j] * factor : 1e-3;
            EXPECT_LE(SeveralIntakesLogLikelihood(points, moved), fit.LogLikelihood + 1e-12);
        }
}

TEST(SeveralIntakesFitTest, IntakesTheResultsCannotTellApartAreNamed) {
    // Two intakes on the same day predict the same contents.
    try {
        FitSeveralIntakes(Points({0, 100, 100}, {2e4, 5e3, 5e3}, {10, 50, 150, 200}));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the measurements cannot tell intake 3 apart from the other intakes");
    }
}

} // namespace
} // namespace kam
