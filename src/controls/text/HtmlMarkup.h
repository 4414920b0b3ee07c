#pragma once

// Reading the mini-HTML markup: entities, attributes, numbers and colours.
#include "TextSurface.h"

#include <optional>
#include <string>
#include <string_view>

namespace kam::html_markup {

std::string Upper(std::string_view text);
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
// The text with its entities replaced, a leading "<#" tag opened and line ends as "<BR>".
std::string Prepare(std::string_view source);

// The value of an attribute: the text between the first two double quotes after its name,
// found in the upper-cased tag and taken from `source` (the same text in any letter case).
std::string Attribute(const std::string& upperTag, std::string_view name,
                      const std::string* source = nullptr);

// Numbers in markup are pixel distances, sizes and angles: anything larger is nonsense, and
// holding it to this bound keeps the arithmetic done with it from overflowing.
inline constexpr int MarkupNumberLimit = 1000000;

// Digits as far as they go; nothing when there are none.
std::optional<int> LeadingInteger(const std::string& text);
// The whole text as a number, or nothing.
std::optional<int> StrictInteger(const std::string& text);

TColor ColorValue(const std::string& value);

} // namespace kam::html_markup
