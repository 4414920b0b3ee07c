#include "Transition.h"

#include <algorithm>
#include <cmath>

namespace kam {

double TQSTransition::Weight(double t) const {
    const double p = ParamValue;
    switch (Style) {
    case TQSTransitionStyle::tsNone:
    case TQSTransitionStyle::tsLinear:
        return t;
    case TQSTransitionStyle::tsDegree:
        return std::pow(t, p);
    case TQSTransitionStyle::tsRoot:
        return std::pow(t, 1 / p);
    case TQSTransitionStyle::tsExponent:
        return p == 1 ? t : (std::pow(p, t) - 1) / (p - 1);
    case TQSTransitionStyle::tsLogarithm:
        return p == 1 ? t : std::log(t * (p - 1) + 1) / std::log(p);
    }
    return t;
}

TColor TQSTransition::GetTransitionColor(TColor first, TColor second, int width, int value) const {
    const double t = width <= 1 ? 0.0 : std::clamp((value - 1.0) / (width - 1.0), 0.0, 1.0);
    const double w = Weight(t);
    // System colours are resolved only when drawing; between them the nearer one is taken.
    if ((first | second) & 0xFF000000)
        return w < 0.5 ? first : second;
    TColor color = 0;
    for (int shift : {0, 8, 16}) {
        const double a = (first >> shift) & 0xFF;
        const double b = (second >> shift) & 0xFF;
        color |= static_cast<TColor>(std::clamp<long>(std::lround((1 - w) * a + w * b), 0, 255))
                 << shift;
    }
    return color;
}

} // namespace kam
