#include "FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kam {
namespace {

struct ParsedPattern {
    std::string Prefix;
    std::string Suffix;
    int IntZeros = 0;
    bool Grouping = false;
    bool HasPoint = false;
    int FracMin = 0;
    int FracMax = 0;
    bool HasExponent = false;
    char ExponentChar = 'E';
    bool ExponentAlwaysSigned = false;
    int ExponentDigits = 1;
};

bool IsDigitPlaceholder(char c) {
    return c == '0' || c == '#';
}

ParsedPattern ParsePattern(std::string_view pattern) {
    ParsedPattern p;
    bool inNumber = false;
    const auto literal = [&](std::string_view text) { (inNumber ? p.Suffix : p.Prefix) += text; };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            literal(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else if (IsDigitPlaceholder(c) && !p.HasExponent) {
            inNumber = true;
            if (!p.HasPoint) {
                p.IntZeros += c == '0';
            } else {
                ++p.FracMax;
                if (c == '0')
                    p.FracMin = p.FracMax;
            }
        } else if (c == '.' && !p.HasPoint && !p.HasExponent) {
            inNumber = true;
            p.HasPoint = true;
        } else if (c == ' ' && inNumber && !p.HasPoint && !p.HasExponent &&
                   IsDigitPlaceholder(next)) {
            p.Grouping = true;
        } else if ((c == 'E' || c == 'e') && (next == '+' || next == '-') && inNumber &&
                   !p.HasExponent) {
            p.HasExponent = true;
            p.ExponentChar = c;
            p.ExponentAlwaysSigned = next == '+';
            i += 2;
            // "#" places are optional: the exponent shows the digits it needs, at least one.
            int zeros = 0;
            while (i < pattern.size() && IsDigitPlaceholder(pattern[i])) {
                zeros += pattern[i] == '0';
                ++i;
            }
            p.ExponentDigits = std::max(1, zeros);
            --i;
        } else {
            literal(std::string_view(&pattern[i], 1));
        }
    }
    return p;
}

// value = 0.Digits x 10^Exponent; no trailing zeros; empty digits mean zero.
struct DecimalDigits {
    std::string Digits;
    int Exponent = 0;

    char At(int position) const {
        return position >= 0 && position < static_cast<int>(Digits.size()) ? Digits[position] : '0';
    }
    void TrimTrailingZeros() {
        while (!Digits.empty() && Digits.back() == '0')
            Digits.pop_back();
        if (Digits.empty())
            Exponent = 0;
    }
    // Keeps the first `keep` digits, rounding half away from zero.
    void RoundTo(int keep) {
        if (keep >= static_cast<int>(Digits.size()))
            return;
        if (keep < 0) {
            Digits.clear();
            Exponent = 0;
            return;
        }
        const bool up = Digits[keep] >= '5';
        Digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && Digits[i] == '9')
                Digits[i--] = '0';
            if (i < 0) {
                Digits.insert(Digits.begin(), '1');
                ++Exponent;
            } else {
                ++Digits[i];
            }
        }
        TrimTrailingZeros();
    }
};

DecimalDigits ToDecimalDigits(double magnitude) {
    DecimalDigits d;
    if (magnitude == 0)
        return d;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    d.Digits += text[0];
    d.Digits += text.substr(2, e - 2);
    d.Exponent = std::atoi(buffer + e + 1) + 1;
    d.TrimTrailingZeros();
    return d;
}

std::string GroupByThrees(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string Fraction(const DecimalDigits& d, int firstPosition, const ParsedPattern& p) {
    std::string fraction;
    for (int j = 0; j < p.FracMax; ++j)
        fraction += d.At(firstPosition + j);
    while (static_cast<int>(fraction.size()) > p.FracMin && fraction.back() == '0')
        fraction.pop_back();
    return fraction;
}

std::string JoinNumber(std::string integer, const std::string& fraction, const ParsedPattern& p,
                       char decimalSeparator) {
    if (static_cast<int>(integer.size()) < p.IntZeros)
        integer.insert(0, p.IntZeros - integer.size(), '0');
    if (p.Grouping)
        integer = GroupByThrees(integer);
    if (fraction.empty())
        return integer.empty() ? "0" : integer;
    return integer + decimalSeparator + fraction;
}

std::string FormatFixed(DecimalDigits d, const ParsedPattern& p, char decimalSeparator) {
    d.RoundTo(d.Exponent + p.FracMax);
    std::string integer;
    for (int k = 0; k < d.Exponent; ++k)
        integer += d.At(k);
    return JoinNumber(integer, Fraction(d, d.Exponent, p), p, decimalSeparator);
}

std::string FormatExponent(DecimalDigits d, const ParsedPattern& p, char decimalSeparator) {
    const int intDigits = std::max(1, p.IntZeros);
    d.RoundTo(intDigits + p.FracMax);
    const int exponent = d.Digits.empty() ? 0 : d.Exponent - intDigits;
    std::string integer;
    for (int k = 0; k < intDigits; ++k)
        integer += d.At(k);
    std::string text = JoinNumber(integer, Fraction(d, intDigits, p), p, decimalSeparator);
    text += p.ExponentChar;
    if (exponent < 0)
        text += '-';
    else if (p.ExponentAlwaysSigned)
        text += '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < p.ExponentDigits)
        digits.insert(0, p.ExponentDigits - digits.size(), '0');
    return text + digits;
}

} // namespace

std::string FormatFloat(std::string_view pattern, double value, char decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const ParsedPattern p = ParsePattern(pattern);
    const DecimalDigits d = ToDecimalDigits(std::fabs(value));
    const std::string number = p.HasExponent ? FormatExponent(d, p, decimalSeparator)
                                             : FormatFixed(d, p, decimalSeparator);
    // A zero mantissa always comes with exponent 0, so any non-zero digit means a non-zero value.
    const bool showsNonZero = number.find_first_of("123456789") != std::string::npos;
    const std::string sign = value < 0 && showsNonZero ? "-" : "";
    return p.Prefix + sign + number + p.Suffix;
}

std::string FormatExp(int digits, double value, char decimalSeparator) {
    const std::string pattern = digits < 2 ? "0E+0" : "0." + std::string(digits - 1, '0') + "E+0";
    return FormatFloat(pattern, value, decimalSeparator);
}

std::string SignificantPattern(int digits, double value) {
    digits = std::clamp(digits, 1, 8);
    const std::string more(digits > 4 ? digits - 4 : 0, '#');
    const double b = std::fabs(value);
    // Columns: below 0.1, below 1, below 10, below 100, below 1000, from 1000.
    const int column = b < 0.1 ? 0 : b < 1 ? 1 : b < 10 ? 2 : b < 100 ? 3 : b < 1000 ? 4 : 5;
    static const char* const fixedRows[3][6] = {
        {"0E-0", "0.0", "0", "0E-0", "0E-0", "0E-0"},
        {"0.#E-0", "0.##", "0.#", "00", "0.#E-0", "0.#E-0"},
        {"0.##E-0", "0.###", "0.##", "00.#", "000", "0.##E-0"},
    };
    if (digits <= 3)
        return fixedRows[digits - 1][column];
    switch (column) {
    case 0:
    case 5:
        return "0.###" + more + "E-0";
    case 1:
        return "0.####" + more;
    case 2:
        return "0.###" + more;
    case 3:
        return "00.##" + more;
    default:
        return "000.#" + more;
    }
}

std::string FormatSignificant(int digits, double value, char decimalSeparator) {
    if (std::fabs(value) < 1e-10)
        return "0";
    return FormatFloat(SignificantPattern(digits, value), value, decimalSeparator);
}

} // namespace kam
