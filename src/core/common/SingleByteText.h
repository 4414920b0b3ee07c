#pragma once

#include <string>
#include <string_view>

namespace kam {

// Texts stored in data files are single-byte Windows-1252; in memory they are UTF-8.
std::string DecodeWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252; characters the code page lacks (and malformed UTF-8) become "?".
std::string EncodeWindows1252(std::string_view utf8);

} // namespace kam
