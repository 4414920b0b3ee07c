/*
 * Finds the amounts of several acute intakes that best explain a set of results under a lognormal
 * likelihood; detection limits count by the probability of lying below them. FitSeveralIntakes
 * first refuses sets in which one intake's content column is zero or a combination of earlier
 * columns. It then estimates each intake alone. NLopt's bounded L-BFGS runs from one start per
 * intake and from an even split, and each run is repeated from where it stopped; the best result
 * is kept. Each 95% interval comes from the profile likelihood: the amount is held, the others are
 * re-maximised, and the search finds where ln L has fallen by ProfileDrop.
 */
#include "SeveralIntakesFit.h"

#include "IntakeFit.h"

#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kam {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// The start of the others when one intake starts alone: small, but no result predicted as 0.
constexpr double SmallShare = 1e-6;

// Reads the first point, so callers must check for an empty set first, as FitSeveralIntakes does
// before any use.
std::size_t IntakeCount(const std::vector<SeveralIntakesPoint>& points) {
    return points.front().MPerBq.size();
}

std::string IntakeName(std::size_t j) {
    return "intake " + std::to_string(j + 1);
}

// Columns of m_ij that are combinations of earlier ones: the results cannot tell those apart.
std::vector<std::size_t> DependentIntakes(const std::vector<SeveralIntakesPoint>& points) {
    // Each column is normalised and projected off the orthonormal basis of the earlier independent
    // columns. A remainder below 1e-9 marks it dependent. For example, columns (1,2) and (2,4)
    // share one unit vector, so only the second is named. Only earlier columns count, so of two
    // proportional columns the later one is reported.
    const std::size_t n = IntakeCount(points);
    std::vector<std::vector<double>> basis;
    std::vector<std::size_t> dependent;
    for (std::size_t j = 0; j < n; ++j) {
        std::vector<double> column;
        for (const SeveralIntakesPoint& point : points)
            column.push_back(point.MPerBq[j]);
        double norm = 0;
        for (double value : column)
            norm += value * value;
        norm = std::sqrt(norm);
        if (!(norm > 0)) {
            dependent.push_back(j); // no result sees it
            continue;
        }
        for (double& value : column)
            value /= norm;
        for (const auto& unit : basis) { // Gram-Schmidt, twice for its precision
            for (int pass = 0; pass < 2; ++pass) {
                double dot = 0;
                for (std::size_t i = 0; i < column.size(); ++i)
                    dot += column[i] * unit[i];
                for (std::size_t i = 0; i < column.size(); ++i)
                    column[i] -= dot * unit[i];
            }
        }
        double rest = 0;
        for (double value : column)
            rest += value * value;
        rest = std::sqrt(rest);
        if (rest < 1e-9) {
            dependent.push_back(j);
            continue;
        }
        for (double& value : column)
            value /= rest;
        basis.push_back(column);
    }
    return dependent;
}

// The one-intake answer of intake j from the results it explains: where its amount lies.
double AloneAmount(const std::vector<SeveralIntakesPoint>& points, std::size_t j) {
    // A 1/lnSF²-weighted mean of ln(M/m_j) over the results above their limits that intake j
    // reaches; its exp is a geometric mean. Example: equal widths and M/m_j of 100 and 400 give
    // exp(mean(ln 100, ln 400)) = 200. It is 0 when no such result exists.
    double sum = 0, weights = 0;
    for (const SeveralIntakesPoint& point : points) {
        if (point.LessThan || !(point.MPerBq[j] > 0))
            continue;
        const double weight = 1 / (point.LogSF * point.LogSF);
        sum += weight * std::log(point.ValueBq / point.MPerBq[j]);
        weights += weight;
    }
    return weights > 0 ? std::exp(sum / weights) : 0;
}

// Maximises ln L over the amounts in units of `scales`, from `start`, with some amounts held.
struct Maximiser {
    const std::vector<SeveralIntakesPoint>& Points;
    // The optimiser works in x = amount / scale, with the alone amounts as scales, so each
    // variable starts near 1 whatever the magnitudes in Bq.
    std::vector<double> Scales;
    std::vector<bool> Held;

    // Chain rule: dlnL/dx_j = dlnL/dI_j × scale_j. Held amounts get a zero gradient. A non-finite
    // ln L is replaced by −1e300, so the optimiser sees a very poor finite value.
    double Objective(const std::vector<double>& x, std::vector<double>& gradient) const {
        std::vector<double> amounts(x.size()), full;
        for (std::size_t j = 0; j < x.size(); ++j)
            amounts[j] = x[j] * Scales[j];
        const double value =
            SeveralIntakesLogLikelihood(Points, amounts, gradient.empty() ? nullptr : &full);
        for (std::size_t j = 0; j < gradient.size(); ++j)
            gradient[j] = Held[j] ? 0 : full[j] * Scales[j];
        return std::isfinite(value) ? value : -1e300;
    }

    // The best amounts from `start`; ln L at them.
    double Run(std::vector<double>& amounts) const {
        const std::size_t n = amounts.size();
        // With every amount held there is nothing to vary, as when a single intake is profiled, so
        // ln L is just evaluated.
        if (std::all_of(Held.begin(), Held.end(), [](bool held) { return held; }))
            return SeveralIntakesLogLikelihood(Points, amounts);
        std::vector<double> x(n), lower(n, 0.0), upper(n, Infinity);
        for (std::size_t j = 0; j < n; ++j) {
            x[j] = amounts[j] / Scales[j];
            // A held amount is pinned by equal lower and upper bounds; the others are bounded
            // below by 0, which keeps every amount non-negative.
            if (Held[j])
                lower[j] = upper[j] = x[j];
        }
        nlopt::opt opt(nlopt::LD_LBFGS, static_cast<unsigned>(n));
        opt.set_lower_bounds(lower);
        opt.set_upper_bounds(upper);
        // NLopt takes a plain callback with a void pointer. `this` is passed there, which needs
        // the const_cast, and the lambda copies the raw arrays into vectors for Objective.
        opt.set_max_objective(
            [](unsigned, const double* xs, double* gradient, void* data) {
                const auto& self = *static_cast<const Maximiser*>(data);
                std::vector<double> x(xs, xs + self.Scales.size()), g;
                if (gradient)
                    g.resize(self.Scales.size());
                const double value = self.Objective(x, g);
                if (gradient)
                    std::copy(g.begin(), g.end(), gradient);
                return value;
            },
            const_cast<Maximiser*>(this));
        opt.set_ftol_rel(1e-15);
        opt.set_xtol_rel(1e-14);
        opt.set_maxeval(20000);
        double best = -Infinity;
        try {
            opt.optimize(x, best);
        } catch (const std::runtime_error&) {
            // A line search that cannot go on (far from the answer, or at the limit of
            // doubles) leaves the best point it reached; the caller starts again from there.
        }
        for (std::size_t j = 0; j < n; ++j)
            amounts[j] = x[j] * Scales[j];
        // Recomputed at the returned amounts rather than taken from `best`, so the value also
        // holds when optimize threw.
        return SeveralIntakesLogLikelihood(Points, amounts);
    }
};

// One start per intake, with that intake at its alone amount and every other at SmallShare of its
// own, plus one start with each amount at mean / n. Example: alone (100, 300) gives (100, 3e-4),
// (1e-4, 300) and (100, 100).
std::vector<std::vector<double>> StartPoints(const std::vector<double>& alone) {
    std::vector<std::vector<double>> starts;
    double mean = 0;
    for (double amount : alone)
        mean += amount / static_cast<double>(alone.size());
    for (std::size_t j = 0; j < alone.size(); ++j) {
        std::vector<double> start(alone.size());
        for (std::size_t k = 0; k < alone.size(); ++k)
            start[k] = k == j ? alone[j] : SmallShare * alone[k];
        starts.push_back(start);
    }
    starts.push_back(std::vector<double>(alone.size(), mean / static_cast<double>(alone.size())));
    return starts;
}

// The amount of intake j at which the profile likelihood falls to `floor`, searched from the
// best amount upwards or downwards (0 where it never falls that far).
double ProfileBound(const Maximiser& free, const std::vector<double>& best, std::size_t j,
                    double floor, bool upwards) {
    // A copy with intake j held; the other intakes are re-maximised at each trial amount, starting
    // from their best values.
    Maximiser held = free;
    held.Held[j] = true;
    // Positive while the profile at `amount` still lies above the floor.
    const auto above = [&](double amount) {
        std::vector<double> amounts = best;
        amounts[j] = amount;
        return held.Run(amounts) - floor;
    };
    // Brackets the crossing by doubling or halving from the best amount. Example: from 100 upwards
    // it tries 200, 400, … After about 80 steps still above the floor, the bound is taken as
    // infinite or 0.
    double inside = best[j], outside = best[j];
    const double factor = upwards ? 2 : 0.5;
    if (!(inside > 0))
        return 0;
    for (int steps = 0;; ++steps) {
        outside = inside * factor;
        if (above(outside) < 0)
            break;
        inside = outside;
        if (steps > 80)
            return upwards ? Infinity : 0;
    }
    // If even a zero amount stays above the floor, the lower bound is 0.
    if (!upwards && above(0) >= 0)
        return 0;
    // Bisects at the geometric mean, which suits positive amounts spanning ratios. It stops once
    // the bracket is narrower than 1e-10 of the best amount, or after 100 steps.
    for (int steps = 0; steps < 100 && std::abs(outside - inside) > 1e-10 * best[j]; ++steps) {
        const double middle = std::sqrt(inside * outside);
        (above(middle) >= 0 ? inside : outside) = middle;
    }
    return (inside + outside) / 2;
}

} // namespace

double SeveralIntakesLogLikelihood(const std::vector<SeveralIntakesPoint>& points,
                                   const std::vector<double>& amounts,
                                   std::vector<double>* gradient) {
    // Zeroed first, because every point adds its share into each component.
    if (gradient)
        gradient->assign(amounts.size(), 0.0);
    double sum = 0;
    for (const SeveralIntakesPoint& point : points) {
        double predicted = 0;
        for (std::size_t j = 0; j < amounts.size(); ++j)
            predicted += amounts[j] * point.MPerBq[j];
        // A prediction of nothing leaves a limit certainly satisfied (ln 1 = 0), but makes a real
        // result impossible.
        if (!(predicted > 0)) {
            if (point.LessThan)
                continue; // nothing lies below any limit
            return -Infinity;
        }
        // z = (ln M − ln P)/ln SF. A limit adds ln Φ(z); a result adds −z²/2, with constants
        // dropped. Example: M = P × SF gives z = 1 and adds −0.5.
        const double z = (std::log(point.ValueBq) - std::log(predicted)) / point.LogSF;
        sum += point.LessThan ? LogNormalCdf(z) : -0.5 * z * z;
        if (!gradient)
            continue;
        // d lnL / d ln P, then through P = sum I_j m_j.
        const double perLog = (point.LessThan ? -NormalHazard(z) : z) / point.LogSF;
        // d ln P / d I_j = m_j / P.
        for (std::size_t j = 0; j < amounts.size(); ++j)
            (*gradient)[j] += perLog * point.MPerBq[j] / predicted;
    }
    return sum;
}

SeveralIntakesFit FitSeveralIntakes(const std::vector<SeveralIntakesPoint>& points) {
    // Needs at least one result that is not a limit; with limits alone, zero amounts would already
    // satisfy every point.
    if (points.empty() || std::none_of(points.begin(), points.end(),
                                       [](const auto& point) { return !point.LessThan; }))
        throw std::invalid_argument("several intakes need at least one result above its limit");
    if (const auto dependent = DependentIntakes(points); !dependent.empty()) {
        std::string names;
        for (std::size_t j : dependent)
            names += (names.empty() ? "" : ", ") + IntakeName(j);
        throw IndistinguishableIntakes(
            "the measurements cannot tell " + names + " apart from the other intakes", dependent);
    }
    const std::size_t n = IntakeCount(points);
    std::vector<double> alone(n);
    // The floor keeps every scale positive, so x = amount / scale is defined and each start is
    // above 0.
    for (std::size_t j = 0; j < n; ++j)
        alone[j] = std::max(AloneAmount(points, j), 1e-300);
    Maximiser free{points, alone, std::vector<bool>(n, false)};
    SeveralIntakesFit fit;
    fit.LogLikelihood = -Infinity;
    // Copied per start, because Run overwrites it with the answer reached.
    for (std::vector<double> start : StartPoints(alone)) {
        double value = free.Run(start);
        for (int again = 0; again < 3; ++again) // from where a run stopped, until it settles
            value = free.Run(start);
        // The strict comparison keeps the earlier start when two give the same ln L.
        if (value > fit.LogLikelihood) {
            fit.LogLikelihood = value;
            fit.AmountsBq = start;
        }
    }
    SeveralIntakesLogLikelihood(points, fit.AmountsBq, &fit.Gradient);
    // Every interval bound is measured against this one floor, set by the overall maximum.
    const double floor = fit.LogLikelihood - ProfileDrop();
    for (std::size_t j = 0; j < n; ++j)
        fit.Ci95Bq.push_back({ProfileBound(free, fit.AmountsBq, j, floor, false),
                              ProfileBound(free, fit.AmountsBq, j, floor, true)});
    return fit;
}

} // namespace kam
