#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kam {

// Column-based field access for the text sources of the decay data set.
namespace decaysource {

// Characters `first`..`last` (1-based, inclusive) of a line; shorter lines give less or nothing.
inline std::string_view Field(std::string_view line, int first, int last) {
    const auto begin = static_cast<std::size_t>(first - 1);
    if (begin >= line.size() || last < first)
        return {};
    return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}
// The text without blanks and TAB characters.
std::string RemoveBlanks(std::string_view text);
// A blank or TAB character.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
// A blank, TAB or carriage return: what may surround a field.
inline bool IsSpace(char c) {
    return IsBlank(c) || c == '\r';
}
// The text without leading and trailing spaces. Inline: it runs on every field of several
// hundred thousand lines.
inline std::string_view Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}
// A number with "." as decimal point; false for empty or malformed text.
bool ParseFloat(std::string_view text, double& value);
// A decimal integer; false for empty or malformed text.
bool ParseInteger(std::string_view text, long long& value);
// The same after removing blanks and TABs from the text.
bool ParseFloatWithoutBlanks(std::string_view text, double& value);
bool ParseIntegerWithoutBlanks(std::string_view text, long long& value);

// The parsers above as optionals, made inline so that the optional never crosses a call
// (passed back through memory it cost more than parsing a short number).
template <typename T, bool (*Parse)(std::string_view, T&)>
std::optional<T> Parsed(std::string_view text) {
    T value{};
    if (Parse(text, value))
        return value;
    return std::nullopt;
}
inline std::optional<double> ParseFloat(std::string_view text) {
    return Parsed<double, ParseFloat>(text);
}
inline std::optional<long long> ParseInteger(std::string_view text) {
    return Parsed<long long, ParseInteger>(text);
}
inline std::optional<double> ParseFloatWithoutBlanks(std::string_view text) {
    return Parsed<double, ParseFloatWithoutBlanks>(text);
}
inline std::optional<long long> ParseIntegerWithoutBlanks(std::string_view text) {
    return Parsed<long long, ParseIntegerWithoutBlanks>(text);
}
// A header line of a spectrum source: blank, or starting with an ASCII letter.
bool IsHeaderLine(std::string_view line);

} // namespace decaysource
} // namespace kam
