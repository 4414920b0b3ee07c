#include "IntakeFit.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace kam {
namespace {

// ln phi(z), taken directly: the density itself underflows below z = -38.6.
double LogNormalPdf(double z) {
    static const double logRootTwoPi = 0.5 * std::log(2 * 3.14159265358979323846);
    return -0.5 * z * z - logRootTwoPi;
}

// ln of the asymptotic series Phi(z) / (phi(z) / -z) = sum (-1)^n (2n - 1)!! / z^2n, whose
// terms fall below 1e-17 by the ninth for z <= -30.
double LogTailSeries(double z) {
    const double inverseSquare = 1 / (z * z);
    double term = 1, sum = 1;
    for (int n = 1; n <= 9; ++n) {
        term *= -(2 * n - 1) * inverseSquare;
        sum += term;
    }
    return std::log(sum);
}

constexpr double TailStart = -30; // where the asymptotic series takes over
constexpr double LogIntakeTolerance = 1e-10;
constexpr double UpperBoundProbability = 0.05;

const boost::math::normal StandardNormal;

double Standardised(const FitPoint& point, double logIntake) {
    return (point.LogRatio - logIntake) / point.LogSF;
}

double LogLikelihood(const std::vector<FitPoint>& points, double logIntake) {
    double sum = 0;
    for (const FitPoint& point : points) {
        const double z = Standardised(point, logIntake);
        sum += point.LessThan ? LogNormalCdf(z) : -0.5 * z * z;
    }
    return sum;
}

// d(log-likelihood) / d(ln I), which falls as ln I rises: the likelihood is log-concave.
double Score(const std::vector<FitPoint>& points, double logIntake) {
    double sum = 0;
    for (const FitPoint& point : points) {
        const double z = Standardised(point, logIntake);
        sum += (point.LessThan ? -NormalHazard(z) : z) / point.LogSF;
    }
    return sum;
}

// The root of a falling function, searched outwards from `start` until the sign changes.
template <typename Function> double FallingRoot(Function f, double start) {
    double low = start, high = start;
    double fLow = f(start), fHigh = fLow;
    double step = 1;
    for (int expansions = 0; expansions < 64 && fHigh > 0; ++expansions, step *= 2) {
        low = high, fLow = fHigh;
        high += step, fHigh = f(high);
    }
    for (int expansions = 0; expansions < 64 && fLow < 0; ++expansions, step *= 2) {
        high = low, fHigh = fLow;
        low -= step, fLow = f(low);
    }
    if (fLow == 0 || fHigh == 0)
        return fLow == 0 ? low : high;
    if (!(fLow > 0 && fHigh < 0))
        throw std::runtime_error("the likelihood has no maximum");
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(
        f, low, high, fLow, fHigh,
        [](double x, double y) { return std::abs(y - x) < LogIntakeTolerance; }, iterations);
    return (a + b) / 2;
}

double WeightedMean(const std::vector<FitPoint>& points, double& weightSum) {
    double sum = 0;
    weightSum = 0;
    for (const FitPoint& point : points) {
        if (point.LessThan)
            continue;
        const double weight = 1 / (point.LogSF * point.LogSF);
        sum += weight * point.LogRatio;
        weightSum += weight;
    }
    return sum / weightSum;
}

void FitWithLimits(const std::vector<FitPoint>& points, IntakeFitResult& result) {
    double weightSum = 0;
    const double start = WeightedMean(points, weightSum);
    const double best = FallingRoot([&](double x) { return Score(points, x); }, start);
    const double floor = LogLikelihood(points, best) - ProfileDrop();
    const auto above = [&](double x) { return LogLikelihood(points, x) - floor; };
    result.LogIntake = best;
    result.LogHigh = FallingRoot(above, best);
    result.LogLow = FallingRoot([&](double x) { return -above(x); }, best);
}

void FitWithoutLimits(const std::vector<FitPoint>& points, IntakeFitResult& result) {
    double weightSum = 0;
    double best = WeightedMean(points, weightSum);
    if (points.size() == 1)
        best = points.front().LogRatio; // exactly: its residual is 0, not rounding noise
    const double halfWidth = Normal975Quantile() / std::sqrt(weightSum);
    result.LogIntake = best;
    result.LogLow = best - halfWidth;
    result.LogHigh = best + halfWidth;
}

void UpperBound(const std::vector<FitPoint>& points, IntakeFitResult& result) {
    double start = points.front().LogRatio;
    for (const FitPoint& point : points)
        start = std::min(start, point.LogRatio);
    const double target = std::log(UpperBoundProbability);
    result.LogUpper =
        FallingRoot([&](double x) { return LogLikelihood(points, x) - target; }, start);
}

// Errors reported in errno, not thrown: near chi-square 0 with many degrees of freedom the
// function's own normalisation overflows while the result, 1, is right.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::pole_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>>;

// The chi-square p-value; none where it cannot be computed, never a library's message.
void GoodnessOfFit(const std::vector<FitPoint>& points, IntakeFitResult& result) {
    double chi2 = 0;
    int count = 0;
    for (const FitPoint& point : points) {
        if (point.LessThan)
            continue;
        const double z = Standardised(point, *result.LogIntake);
        chi2 += z * z;
        ++count;
    }
    result.Chi2 = chi2;
    result.Dof = count - 1;
    if (count > 1)
        result.PValue = ChiSquarePValue(chi2, count - 1);
}

} // namespace

double Normal975Quantile() {
    static const double quantile = boost::math::quantile(StandardNormal, 0.975);
    return quantile;
}

double ProfileDrop() {
    return Normal975Quantile() * Normal975Quantile() / 2;
}

// ln Phi(z), finite for every finite z. Far in the lower tail the CDF underflows; there the
// asymptotic series serves.
double LogNormalCdf(double z) {
    if (z < TailStart)
        return LogNormalPdf(z) - std::log(-z) + LogTailSeries(z);
    if (z > 0)
        return std::log1p(-boost::math::cdf(StandardNormal, -z));
    return std::log(boost::math::cdf(StandardNormal, z));
}

// phi(z) / Phi(z), the derivative of ln Phi(z).
double NormalHazard(double z) {
    if (z < TailStart)
        return -z * std::exp(-LogTailSeries(z));
    return std::exp(LogNormalPdf(z) - LogNormalCdf(z));
}

double FitLogLikelihood(const std::vector<FitPoint>& points, double logIntake) {
    return LogLikelihood(points, logIntake);
}

std::pair<double, double> LogIntakesAbove(const std::vector<FitPoint>& points, double best,
                                          double floor) {
    const auto above = [&](double x) { return LogLikelihood(points, x) - floor; };
    return {FallingRoot([&](double x) { return -above(x); }, best), FallingRoot(above, best)};
}

std::optional<double> ChiSquarePValue(double chi2, int degreesOfFreedom) {
    try {
        const double p = boost::math::gamma_q(degreesOfFreedom / 2.0, chi2 / 2, QuietPolicy());
        if (std::isfinite(p))
            return std::clamp(p, 0.0, 1.0);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

double ProbabilityBelow(const FitPoint& point, double logIntake) {
    return boost::math::cdf(StandardNormal, Standardised(point, logIntake));
}

IntakeFitResult FitIntake(const std::vector<FitPoint>& points) {
    if (points.empty())
        throw std::invalid_argument("no measurement to fit");
    const auto limits = std::count_if(points.begin(), points.end(),
                                      [](const FitPoint& point) { return point.LessThan; });
    IntakeFitResult result;
    if (limits == static_cast<long>(points.size())) {
        UpperBound(points, result);
        return result;
    }
    if (limits == 0)
        FitWithoutLimits(points, result);
    else
        FitWithLimits(points, result);
    GoodnessOfFit(points, result);
    return result;
}

} // namespace kam
