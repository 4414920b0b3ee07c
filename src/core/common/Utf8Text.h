#pragma once

#include <string>
#include <string_view>

namespace kam {

// Whether a text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The text with each byte that starts no well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

} // namespace kam
