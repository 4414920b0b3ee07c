#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kam {

// Column-based field access for the text sources of the decay data set.
namespace decaysource {

// Characters `first`..`last` (1-based, inclusive) of a line; shorter lines give less or nothing.
std::string_view Field(std::string_view line, int first, int last);
// The text without blanks and TAB characters.
std::string RemoveBlanks(std::string_view text);
// The text without leading and trailing blanks and TABs.
std::string_view Trim(std::string_view text);
// A number with "." as decimal point; nothing for empty or malformed text.
std::optional<double> ParseFloat(std::string_view text);
// A decimal integer; nothing for empty or malformed text.
std::optional<long long> ParseInteger(std::string_view text);
// The same after removing blanks and TABs from the text.
std::optional<double> ParseFloatWithoutBlanks(std::string_view text);
std::optional<long long> ParseIntegerWithoutBlanks(std::string_view text);
// A header line of a spectrum source: empty, or starting with a letter.
bool IsHeaderLine(std::string_view line);

} // namespace decaysource
} // namespace kam
