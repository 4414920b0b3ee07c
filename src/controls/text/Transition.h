#pragma once

#include "TextSurface.h"

#include <cstdint>

namespace kam {

enum class TQSTransitionStyle : std::uint8_t {
    tsNone,
    tsLinear,
    tsDegree,
    tsRoot,
    tsExponent,
    tsLogarithm
};

// A colour transition across the width of an outline or a shadow.
struct TQSTransition {
    TQSTransitionStyle Style = TQSTransitionStyle::tsNone;
    double ParamValue = 2;

    // The colour at `value` (1..width) between `first` and `second`.
    TColor GetTransitionColor(TColor first, TColor second, int width, int value) const;
    // The share of the second colour at t in 0..1.
    double Weight(double t) const;
};

} // namespace kam
