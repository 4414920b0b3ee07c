#include "DecaySourceText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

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
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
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

bool IsHeaderLine(std::string_view line) {
    line = Trim(line).empty() ? std::string_view{} : line;
    return line.empty() || std::isalpha(static_cast<unsigned char>(line.front()));
}

} // namespace kam::decaysource
