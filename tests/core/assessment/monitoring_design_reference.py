#!/usr/bin/env python3
"""Reference values of the monitoring programme design, from the closed forms of the test
functions in MonitoringDesignTest.cpp (mpmath at 40 digits, independent of the program).

Rising: m(t) = 0.05 t^-1.2 from day 1 on, m(0) = 0.1 and linear up to day 1; L = 2.7 Bq,
e(50) = 2e-8 Sv/Bq. Dip: m(t) = 0.02 t^-0.5 up to day 30, 0.02 * 30 t^-1.5 after; L = 17.5 Bq,
e(50) = 1e-8 Sv/Bq. Criteria: 1e-3 Sv a year, factor 3.
"""
from mpmath import mp, mpf, floor, sqrt

mp.dps = 40
YEAR = mpf("365.25")
D, F = mpf("1e-3"), mpf(3)


def rising(t):
    t = mpf(t)
    if t < 1:
        return mpf("0.1") + (mpf("0.05") - mpf("0.1")) * t
    return mpf("0.05") * t ** mpf("-1.2")


def dip(t):
    t = mpf(t)
    if t < 1:
        return mpf("0.04") + (mpf("0.02") - mpf("0.04")) * t
    return mpf("0.02") * t ** mpf("-0.5") if t <= 30 else mpf("0.6") * t ** mpf("-1.5")


def row(m, limit, e50, days, factor_limit=F):
    mid, end = m(mpf(days) / 2), m(days)
    intake = mpf(limit) / end
    dose = intake * mpf(e50)
    missed = YEAR / days * dose
    meets = mid / end <= factor_limit and missed <= D
    return mid, end, mid / end, intake, dose, missed, meets


def longest(m, limit, e50, factor_limit=F):
    return max((t for t in range(1, 366) if row(m, limit, e50, t, factor_limit)[6]), default=None)


for days in [1, 7, 14, 30, 104, 105, 365]:
    mid, end, factor, intake, dose, missed, meets = row(rising, "2.7", "2e-8", days)
    print(f"{{{days}, {mp.nstr(mid, 17)}, {mp.nstr(end, 17)}, {mp.nstr(factor, 17)}, "
          f"{mp.nstr(intake, 17)}, {mp.nstr(dose, 17)}, {mp.nstr(missed, 17)}, "
          f"{'true' if meets else 'false'}}},")
# Where the missed dose reaches D: (D a / (365.25 L e50))^(1 / 0.2).
print("rising boundary", mp.nstr((D * mpf("0.05") / (YEAR * mpf("2.7") * mpf("2e-8"))) ** 5, 12))
print("rising longest", longest(rising, "2.7", "2e-8"))
print("rising longest, factor 2.2", longest(rising, "2.7", "2e-8", mpf("2.2")))
print("rising longest, factor 2.3", longest(rising, "2.7", "2e-8", mpf("2.3")))
c = YEAR * mpf("17.5") * mpf("1e-8") / mpf("0.02")
print("dip window", mp.nstr((c / D) ** 2, 12), mp.nstr(900 / (c / D) ** 2, 12))
print("dip meets", [t for t in [7, 10, 11, 14, 30, 60, 88, 89, 90] if row(dip, "17.5", "1e-8", t)[6]])
print("dip longest", longest(dip, "17.5", "1e-8"))
for days in [10, 30, 88, 89]:
    print("dip", days, *(mp.nstr(v, 17) for v in row(dip, "17.5", "1e-8", days)[:6]))
