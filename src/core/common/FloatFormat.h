#pragma once

#include <string>
#include <string_view>

namespace kam {

// Formats a number with a display pattern:
//   "0"  a digit that is always shown,
//   "#"  a digit shown only when significant,
//   "."  the decimal separator (written as `decimalSeparator`),
//   " "  between integer digits: digits grouped by threes with a blank ("# ##0": 4 467),
//   "E+0", "e+0"  an exponent with its sign always shown; "E-0", "e-0" a sign only when
//         negative; the zeros after the sign give the least number of exponent digits,
//   any other character, or text in quotes, is copied as it stands.
// The value is rounded half away from zero to the digits shown, after reducing it to 15
// significant digits so that binary noise (1.005 stored as 1.00499...) does not decide.
std::string FormatFloat(std::string_view pattern, double value, char decimalSeparator = '.');

// Exponent form with a given count of significant digits: "0E+0" for fewer than 2,
// else "0." followed by digits - 1 zeros and "E+0" (2 digits: 1.2E-8).
std::string FormatExp(int digits, double value, char decimalSeparator = '.');

// A fixed count of significant digits (1..8), fixed or exponent form by magnitude;
// "0" for values smaller than 1e-10 in size.
std::string FormatSignificant(int digits, double value, char decimalSeparator = '.');

// The pattern FormatSignificant uses for a digit count and a value.
std::string SignificantPattern(int digits, double value);

} // namespace kam
