#include "ShortestDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

namespace kam {
namespace {

// A finite double as significand × 10^exponent, from its shortest text.
struct DecimalParts {
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

DecimalParts Decompose(double value) {
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    DecimalParts parts;
    int fractionDigits = 0;
    bool afterPoint = false;
    const char* p = text;
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        parts.Significand = parts.Significand * 10 + static_cast<std::uint64_t>(*p - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    int exponent = 0;
    if (p != written.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
    parts.Exponent = exponent - fractionDigits;
    return parts;
}

bool IsPowerOfTen(const DecimalParts& parts) {
    return parts.Significand == 1;
}

// significand × 10^exponent, correctly rounded by the library's conversion; nothing when out of
// the range of doubles.
std::optional<double> FromDecimal(unsigned __int128 significand, int exponent, bool negative) {
    char digits[48];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(significand % 10));
        significand /= 10;
    } while (significand != 0);
    std::string text = (negative ? "-" : "") + std::string(p, end) + 'e' + std::to_string(exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

double StoredValue(float value) {
    if (!std::isfinite(value))
        return value;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

std::string ShortestText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string ShortestTypedText(double value) {
    std::string text = ShortestText(value);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::size_t digits = e + 1;
    if (text[digits] == '+')
        text.erase(digits, 1);
    else if (text[digits] == '-')
        ++digits;
    while (digits + 1 < text.size() && text[digits] == '0')
        text.erase(digits, 1);
    return text;
}

double DecimalScaled(double value, double multiplier, double divisor) {
    if (!std::isfinite(value) || !std::isfinite(multiplier) || !std::isfinite(divisor) ||
        value == 0 || multiplier == 0 || divisor == 0)
        return value * multiplier / divisor;
    const DecimalParts a = Decompose(value);
    const DecimalParts b = Decompose(multiplier);
    const DecimalParts d = Decompose(divisor);
    const bool negative = (value < 0) != (multiplier < 0);
    const unsigned __int128 product = static_cast<unsigned __int128>(a.Significand) * b.Significand;
    if (!IsPowerOfTen(d)) {
        const auto scaled = FromDecimal(product, a.Exponent + b.Exponent, negative);
        return scaled ? *scaled / divisor : value * multiplier / divisor;
    }
    const auto scaled =
        FromDecimal(product, a.Exponent + b.Exponent - d.Exponent, negative != (divisor < 0));
    return scaled ? *scaled : value * multiplier / divisor;
}

} // namespace kam
