#!/usr/bin/env python3
"""Reference values of the lognormal intake fit with detection limits.

Independent of the program: the normal distribution from math.erfc, every root by bisection
far below the tolerance of the fit. Prints the numbers checked in IntakeFitTest.cpp.
"""
import math

SF12, SF18, SF30 = math.log(1.2), math.log(1.8), math.log(3.0)

# (ln(M/m), ln SF, less than): results and limits near the predictions.
NEAR_LIMITS = [
    (0.30, SF12, False), (0.10, SF18, False), (0.55, SF18, False), (-0.05, SF30, False),
    (0.20, SF18, True), (0.05, SF12, True), (0.40, SF30, True),
]
# Only limits: an upper bound.
ONLY_LIMITS = [(0.5, SF18, True), (1.0, SF30, True), (0.2, SF12, True)]


def phi_cdf(z):
    return 0.5 * math.erfc(-z / math.sqrt(2))


def log_likelihood(points, mu):
    total = 0.0
    for x, s, less in points:
        z = (x - mu) / s
        total += math.log(phi_cdf(z)) if less else -0.5 * z * z
    return total


def bisect(f, lo, hi, steps=200):
    """The root of f between lo and hi, where f changes sign."""
    flo = f(lo)
    for _ in range(steps):
        mid = (lo + hi) / 2
        fmid = f(mid)
        if fmid == 0 or hi - lo < 1e-15:
            return mid
        if (fmid > 0) == (flo > 0):
            lo, flo = mid, fmid
        else:
            hi = mid
    return (lo + hi) / 2


def score(points, mu):
    """d log-likelihood / d mu; its root is the maximum (golden section on the likelihood
    itself would stop near 1e-8, where the likelihood is flat to double precision)."""
    total = 0.0
    for x, s, less in points:
        z = (x - mu) / s
        if less:
            density = math.exp(-0.5 * z * z) / math.sqrt(2 * math.pi)
            total -= density / phi_cdf(z) / s
        else:
            total += z / s
    return total


def far_limit_fit():
    """A result at 0 and a limit 1/1200 of it, both with SF 1.2: the limit lies about 39 widths
    below the fit, where the normal density underflows a double. mpmath at 60 digits."""
    import mpmath
    mpmath.mp.dps = 60
    s = mpmath.log(mpmath.mpf("1.2"))
    x_limit = mpmath.log(mpmath.mpf(1) / 1200)

    def ll(mu):
        return -((0 - mu) / s) ** 2 / 2 + mpmath.log(mpmath.ncdf((x_limit - mu) / s))

    best = mpmath.findroot(lambda mu: mpmath.diff(ll, mu), 0)
    drop = mpmath.erfinv(mpmath.mpf("0.95")) ** 2  # z975^2 / 2
    floor = ll(best) - drop
    low = mpmath.findroot(lambda mu: ll(mu) - floor, best - 2 * s)
    high = mpmath.findroot(lambda mu: ll(mu) - floor, best + 2 * s)
    chi2 = ((0 - best) / s) ** 2
    p_below = mpmath.ncdf((x_limit - best) / s)
    return [("far_log_intake", best), ("far_log_low", low), ("far_log_high", high),
            ("far_chi2", chi2), ("far_p_below_limit", p_below)]


def main():
    z975 = bisect(lambda z: phi_cdf(z) - 0.975, 0.0, 5.0)
    drop = z975 * z975 / 2
    ll = lambda mu: log_likelihood(NEAR_LIMITS, mu)
    best = bisect(lambda mu: score(NEAR_LIMITS, mu), -5.0, 5.0)
    floor = ll(best) - drop
    low = bisect(lambda mu: ll(mu) - floor, -10.0, best)
    high = bisect(lambda mu: ll(mu) - floor, best, 10.0)
    chi2 = sum(((x - best) / s) ** 2 for x, s, less in NEAR_LIMITS if not less)
    # Three degrees of freedom: Q(3/2, x/2) = erfc(sqrt(x/2)) + sqrt(2x/pi) exp(-x/2)
    p_value = math.erfc(math.sqrt(chi2 / 2)) + math.sqrt(2 * chi2 / math.pi) * math.exp(-chi2 / 2)
    upper = bisect(lambda mu: log_likelihood(ONLY_LIMITS, mu) - math.log(0.05), -10.0, 10.0)
    for name, value in [("z975", z975), ("near_log_intake", best), ("near_log_low", low),
                        ("near_log_high", high), ("near_chi2", chi2), ("near_p_value", p_value),
                        ("only_limits_log_upper", upper)]:
        print(f"{name} = {value:.17g}")
    for name, value in far_limit_fit():
        print(f"{name} = {mpmath_text(value)}")


def mpmath_text(value):
    import mpmath
    return mpmath.nstr(value, 17)


if __name__ == "__main__":
    main()
