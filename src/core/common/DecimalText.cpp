#include "DecimalText.h"

#include <charconv>
#include <cstdint>

namespace kam {

namespace {

// Exact powers of ten as doubles.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common short decimal numbers, converted exactly: an integer mantissa below 2^53 and a
// power of ten up to 22 are both exact doubles, so one multiplication or division rounds
// correctly. Nothing for anything else, which the general conversion then takes.
std::optional<double> ParseShortDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, anyDigit = true) {
        if (mantissa == 0 && text[i] == '0')
            continue;
        if (++digits > 15)
            return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, anyDigit = true) {
            --scale;
            if (mantissa == 0 && text[i] == '0')
                continue;
            if (++digits > 15)
                return std::nullopt;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        int exponent = 0;
        bool exponentDigit = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, exponentDigit = true) {
            if (exponent > 1000)
                return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (!exponentDigit)
            return std::nullopt;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size() || scale < -22 || scale > 22)
        return std::nullopt;
    double value = static_cast<double>(mantissa);
    value = scale < 0 ? value / PowersOfTen[-scale] : value * PowersOfTen[scale];
    return negative ? -value : value;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    if (const auto fast = ParseShortDecimal(text))
        return fast;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace kam
