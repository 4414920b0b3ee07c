#include "DecimalText.h"

#include <charconv>

namespace kam::decimal_detail {

bool ParseAnyDecimal(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace kam::decimal_detail
