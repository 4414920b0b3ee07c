#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kam {

namespace decimal_detail {

// Exact powers of ten as doubles.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// The common short decimal numbers, converted exactly: an integer mantissa up to 2^53 and a
// power of ten up to 22 are both exact doubles, so one multiplication or division rounds
// correctly. False for anything else, which the general conversion then takes.
inline bool ParseShortDecimal(std::string_view text, double& result) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    // Up to 19 digits are read without a check, as 64 bits hold them all; more never fit.
    std::uint64_t mantissa = 0;
    const char* const integerDigits = p;
    for (; p != end && IsDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    auto digits = p - integerDigits;
    int scale = 0;
    if (p != end && *p == '.') {
        const char* const fractionDigits = ++p;
        for (; p != end && IsDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        digits += p - fractionDigits;
        scale = -static_cast<int>(p - fractionDigits);
    }
    if (digits == 0 || digits > 19 || mantissa > (std::uint64_t{1} << 53))
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        const char* const exponentDigits = p;
        int exponent = 0;
        for (; p != end && IsDigit(*p); ++p) {
            if (exponent > 1000)
                return false;
            exponent = exponent * 10 + (*p - '0');
        }
        if (p == exponentDigits)
            return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (p != end || scale < -22 || scale > 22)
        return false;
    const double value = static_cast<double>(mantissa);
    result = scale < 0 ? value / PowersOfTen[-scale] : value * PowersOfTen[scale];
    if (negative)
        result = -result;
    return true;
}

// Any other number, by the general conversion.
bool ParseAnyDecimal(std::string_view text, double& value);

} // namespace decimal_detail

// A decimal number with "." as decimal point and an optional exponent ("1.5", "-2e-3", ".5",
// "+4") into `value`; false for empty or malformed text. Correctly rounded. Inline, with its
// common short path, as the decay sources hold about a million numbers.
inline bool ParseDecimal(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    return decimal_detail::ParseShortDecimal(text, value) ||
           decimal_detail::ParseAnyDecimal(text, value);
}

// The same as an optional. Inline, so that the optional never crosses a call: passed back
// through memory it cost more than parsing a short number.
inline std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    if (ParseDecimal(text, value))
        return value;
    return std::nullopt;
}

// A finite number, -0 read as 0; none for anything else, "nan" and "inf" included.
inline std::optional<double> ParseFiniteDecimal(std::string_view text) {
    double value = 0;
    if (!ParseDecimal(text, value) || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;
}

} // namespace kam
