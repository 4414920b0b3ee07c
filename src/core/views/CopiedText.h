#pragma once

#include <string>
#include <string_view>

namespace kam {

// A cell or caption text as it goes into a copy that a spreadsheet reads: every line break,
// tab, <br> and paragraph boundary, with the blanks around it, becomes one space (none at the
// ends of the text), and every other markup tag is dropped.
std::string CopiedText(std::string_view text);

// Appends CopiedText(text) to `out`.
void AppendCopiedText(std::string& out, std::string_view text);

} // namespace kam
