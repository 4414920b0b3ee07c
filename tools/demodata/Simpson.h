#pragma once

namespace kam::demodata {

// Simpson integration of f over [a, b] in an even number of steps.
template <typename F> double Integrate(F f, double a, double b, int steps = 2000) {
    if (b <= a)
        return 0;
    const double h = (b - a) / steps;
    double sum = f(a) + f(b);
    for (int i = 1; i < steps; ++i)
        sum += f(a + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

} // namespace kam::demodata
