#include "HtmlMarkup.h"

#include "HtmlRenderer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kam::html_markup {
namespace {

// Entities replaced before layout, in this order, without regard to letter case.
constexpr std::pair<const char*, const char*> Entities[] = {
    {"&amp;", "&&"}, {"&quot;", "\""}, {"&sect;", "§"},  {"&permil;", "‰"}, {"&reg;", "®"},
    {"&copy;", "©"}, {"&para;", "¶"},  {"&trade;", "™"}, {"&euro;", "€"}};

} // namespace

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Prepare(std::string_view source) {
    std::string text(source);
    if (text.find('&') != std::string::npos) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (const auto& [entity, replacement] : Entities) {
                const std::size_t at = Upper(text).find(Upper(entity));
                if (at != std::string::npos) {
                    text.replace(at, std::string_view(entity).size(), replacement);
                    changed = true;
                }
            }
        }
    }
    if (const std::size_t open = text.find("<#"); open != std::string::npos) {
        text.erase(open, 1);
        if (const std::size_t close = text.find('>', open); close != std::string::npos)
            text.erase(close, 1);
    }
    std::string prepared;
    for (char c : text) {
        if (c == '\r')
            prepared += "<BR>";
        else if (c != '\n')
            prepared += c;
    }
    return prepared;
}

std::string Attribute(const std::string& upperTag, std::string_view name,
                      const std::string* source) {
    const std::size_t at = upperTag.find(name);
    if (at == std::string::npos)
        return {};
    const std::size_t open = upperTag.find('"', at);
    if (open == std::string::npos)
        return {};
    const std::size_t close = upperTag.find('"', open + 1);
    const std::string& from = source ? *source : upperTag;
    return from.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::optional<int> LeadingInteger(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    int value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(MarkupNumberLimit, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

std::optional<int> StrictInteger(const std::string& text) {
    const auto value = LeadingInteger(text);
    if (!value || std::to_string(*value) != text)
        return std::nullopt;
    return value;
}

TColor ColorValue(const std::string& value) {
    return mxHTMLColor(value);
}

} // namespace kam::html_markup
