#include "ExtendedFloat.h"

#include <cmath>
#include <limits>

namespace kam {
namespace {

constexpr int ExponentBias = 16383;
constexpr int MaxExponent = 0x7FFF;

} // namespace

double TQSFloat::ToDouble() const {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | FBytes[i];
    const int signAndExponent = FBytes[8] | (FBytes[9] << 8);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = signAndExponent & MaxExponent;
    double magnitude;
    if (exponent == MaxExponent) {
        const bool infinite = (mantissa << 1) == 0;
        magnitude = infinite ? std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::quiet_NaN();
    } else {
        // A zero exponent is a denormal: same scale as exponent 1.
        const int scale = (exponent == 0 ? 1 : exponent) - ExponentBias - 63;
        magnitude = std::ldexp(static_cast<double>(mantissa), scale);
    }
    return negative ? -magnitude : magnitude;
}

std::array<std::uint8_t, TQSFloat::ByteSize> TQSFloat::BytesFromDouble(double value) {
    std::array<std::uint8_t, ByteSize> bytes{};
    std::uint64_t mantissa = 0;
    int exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        mantissa = 0xC000000000000000ull;
        exponent = MaxExponent;
    } else if (std::isinf(value)) {
        mantissa = 0x8000000000000000ull;
        exponent = MaxExponent;
    } else if (value != 0) {
        int binaryExponent = 0;
        const double fraction = std::frexp(std::fabs(value), &binaryExponent); // [0.5, 1)
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        exponent = binaryExponent - 1 + ExponentBias;
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const int signAndExponent = exponent | (negative ? 0x8000 : 0);
    bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return bytes;
}

} // namespace kam
