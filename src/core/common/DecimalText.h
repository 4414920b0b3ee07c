#pragma once

#include <optional>
#include <string_view>

namespace kam {

// A decimal number with "." as decimal point and an optional exponent ("1.5", "-2e-3", ".5",
// "+4") into `value`; false for empty or malformed text. Correctly rounded.
bool ParseDecimal(std::string_view text, double& value);

// The same as an optional. Inline, so that the optional never crosses a call: passed back
// through memory it cost more than parsing a short number.
inline std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    if (ParseDecimal(text, value))
        return value;
    return std::nullopt;
}

} // namespace kam
