#pragma once

#include "ChartTypes.h"

#include <string>

namespace kam {

// A tick label as drawn: the text, an exponent drawn raised after it, and a second line below.
struct TTickLabelText {
    std::string Text;
    std::string Superscript;
    std::string SecondLine;
    friend bool operator==(const TTickLabelText&, const TTickLabelText&) = default;
};

struct TTickLabelStyle {
    TQSLogNumberFormat Format = TQSLogNumberFormat::nfGeneral;
    std::string FormatStr;
    int Precision = 3;
    std::string SeparatorExp = "e";
    std::string SeparatorPwr = "\u2022";
};

// The label of `value` in a number format. `halfStep` > 0 writes values smaller in magnitude
// than it as "0" in the formats that round to the step.
TTickLabelText FormatTickLabel(double value, const TTickLabelStyle& style, double halfStep = 0);

// The same style with `extra` more digits: more precision, or more optional decimals in a
// number pattern (a date or time pattern stays as it is).
TTickLabelStyle WithFinerDigits(TTickLabelStyle style, int extra);

// General form with `digits` significant digits: fixed for 1e-5 <= |v| < 10^digits, else an
// exponent; trailing zeros removed; exponent written with `separatorExp`, no "+" and no "e0".
std::string GeneralNumberText(double value, int digits, const std::string& separatorExp);

// A date-time pattern (d, dd, m, mm, mmm, yy, yyyy, h, hh, n, nn, s, ss; "m" after an
// hour means minutes) applied to a day count from 30 December 1899.
std::string FormatDateTimePattern(const std::string& pattern, double days);

} // namespace kam
