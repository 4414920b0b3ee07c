#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kam {

// Case-insensitive comparison of UTF-8 texts for lists and searches: Latin letters in
// alphabetical order, then Cyrillic letters in the order of the Russian and Ukrainian
// alphabets. Returns a negative, zero or positive value.
int CompareTextCI(std::string_view a, std::string_view b);
// The collation weights of a text: two keys compare as CompareTextCI compares their texts, so
// a list sorted once by key needs no further text comparisons.
std::u32string CollationKey(std::string_view text);
// The same key without an allocation, for texts of a known bounded length: the weights, each
// raised by one, then zeros, so that a shorter text still sorts first. Keys of two texts that
// fit compare as their CollationKey do. False when the text has more characters than fit.
bool FixedCollationKey(std::string_view text, std::span<std::uint32_t> key);

// Lower-cases the ASCII letters of a text and leaves every other byte alone.
std::string AsciiLower(std::string_view text);

} // namespace kam
