#include "DecaySourceText.h"

#include "common/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace kam::decaysource {

std::string_view Field(std::string_view line, int first, int last) {
    const auto begin = static_cast<std::size_t>(first - 1);
    if (begin >= line.size() || last < first)
        return {};
    return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}

std::string RemoveBlanks(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != ' ' && c != '\t')
            result += c;
    }
    return result;
}

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseFloat(std::string_view text) {
    return ParseDecimal(text);
}

std::optional<long long> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

namespace {

// Removes blanks into a small buffer, which holds every field of the sources; longer texts
// take the allocating way.
template <typename Parse> auto WithoutBlanks(std::string_view text, Parse parse) {
    // Most fields are a number with blanks only around it.
    const std::string_view trimmed = Trim(text);
    if (trimmed.find_first_of(" \t") == std::string_view::npos)
        return parse(trimmed);
    char buffer[64];
    std::size_t size = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if (size == sizeof buffer)
            return parse(std::string_view(RemoveBlanks(text)));
        buffer[size++] = c;
    }
    return parse(std::string_view(buffer, size));
}

} // namespace

std::optional<double> ParseFloatWithoutBlanks(std::string_view text) {
    return WithoutBlanks(text, [](std::string_view t) { return ParseFloat(t); });
}

std::optional<long long> ParseIntegerWithoutBlanks(std::string_view text) {
    return WithoutBlanks(text, [](std::string_view t) { return ParseInteger(t); });
}

bool IsHeaderLine(std::string_view line) {
    line = Trim(line).empty() ? std::string_view{} : line;
    return line.empty() || std::isalpha(static_cast<unsigned char>(line.front()));
}

} // namespace kam::decaysource
