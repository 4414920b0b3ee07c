#include "DecaySourceText.h"

#include "common/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace kam::decaysource {

std::string RemoveBlanks(std::string_view text) {
    std::string result;
    std::copy_if(text.begin(), text.end(), std::back_inserter(result),
                 [](char c) { return !IsBlank(c); });
    return result;
}

bool ParseFloat(std::string_view text, double& value) {
    return ParseDecimal(text, value);
}

bool ParseInteger(std::string_view text, long long& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

namespace {

// Parses the text without its blanks, which a small buffer holds for every field of the
// sources; longer texts take the allocating way.
template <typename T>
bool WithoutBlanks(std::string_view text, T& value, bool (*parse)(std::string_view, T&)) {
    // Most fields are a number with blanks only around it; blanks inside make it fail.
    const std::string_view trimmed = Trim(text);
    if (parse(trimmed, value))
        return true;
    if (std::none_of(trimmed.begin(), trimmed.end(), [](char c) { return IsBlank(c); }))
        return false;
    char buffer[64];
    std::size_t size = 0;
    for (char c : text) {
        if (IsBlank(c))
            continue;
        if (size == sizeof buffer)
            return parse(RemoveBlanks(text), value);
        buffer[size++] = c;
    }
    return parse(std::string_view(buffer, size), value);
}

} // namespace

bool ParseFloatWithoutBlanks(std::string_view text, double& value) {
    return WithoutBlanks<double>(text, value, ParseFloat);
}

bool ParseIntegerWithoutBlanks(std::string_view text, long long& value) {
    return WithoutBlanks<long long>(text, value, ParseInteger);
}

bool IsHeaderLine(std::string_view line) {
    // A name is the common case; a line of blanks is the rare one. Letters are ASCII letters,
    // whatever the locale the program runs in.
    const auto isLetter = [](char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; };
    if (!line.empty() && isLetter(line.front()))
        return true;
    // A line of blanks: looked at from its end, where a data line has its last number at once
    // (its leading blanks vary in number, which a loop from the front mispredicts).
    return std::all_of(line.rbegin(), line.rend(), [](char c) { return IsSpace(c); });
}

} // namespace kam::decaysource
