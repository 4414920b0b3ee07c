#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace kam {

// One result in the fit of an intake: x = ln(M / m), the log of the measured value over the
// content per unit intake, with its lognormal width ln SF. A "less than" result gives the
// log of its detection limit over m.
struct FitPoint {
    double LogRatio;
    double LogSF;
    bool LessThan = false;
};

// The lognormal maximum-likelihood fit of ln I. Without any result above its limit there is no
// estimate, only the 95 % upper bound.
struct IntakeFitResult {
    std::optional<double> LogIntake;
    double LogLow = 0; // the 95 % interval, with an estimate
    double LogHigh = 0;
    std::optional<double> LogUpper;
    // Over the results above their limits; none without an estimate.
    std::optional<double> Chi2;
    std::optional<int> Dof;
    std::optional<double> PValue; // only with one degree of freedom or more
};

// Raises std::invalid_argument for no points.
IntakeFitResult FitIntake(const std::vector<FitPoint>& points);

// ln Phi(z) and phi(z) / Phi(z), finite for every finite z.
double LogNormalCdf(double z);
double NormalHazard(double z);

// The probability that a result of the fitted distribution lies below the point's value:
// Phi((x - ln I) / ln SF).
double ProbabilityBelow(const FitPoint& point, double logIntake);

// ln L at an intake, and the range of ln I around the best one where ln L stays above `floor`
// (which lies below ln L at the best).
double FitLogLikelihood(const std::vector<FitPoint>& points, double logIntake);
std::pair<double, double> LogIntakesAbove(const std::vector<FitPoint>& points, double best,
                                          double floor);

// The probability of a chi-square of at least `chi2` with `dof` degrees of freedom (dof > 0);
// nothing where it cannot be computed.
std::optional<double> ChiSquarePValue(double chi2, int dof);

// The 95 % two-sided normal quantile and the drop of the log-likelihood that bounds the
// profile-likelihood interval.
double Normal975Quantile();
double ProfileDrop();

} // namespace kam
