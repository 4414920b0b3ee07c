#pragma once

#include <optional>
#include <string_view>

namespace kam {

// A decimal number with "." as decimal point and an optional exponent ("1.5", "-2e-3", ".5",
// "+4"); nothing for empty or malformed text. Correctly rounded.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace kam
