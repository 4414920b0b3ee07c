#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace kam {

// A text of at most N single-byte characters: anything longer is cut on assignment,
// the way the identity texts of a radionuclide are stored.
template <std::size_t N> class ShortString {
public:
    ShortString() = default;
    ShortString(std::string_view text) : FText(text.substr(0, std::min(text.size(), N))) {}
    ShortString(const char* text) : ShortString(std::string_view(text)) {}
    ShortString(const std::string& text) : ShortString(std::string_view(text)) {}

    static constexpr std::size_t MaxLength = N;

    const std::string& str() const { return FText; }
    operator std::string_view() const { return FText; }
    std::size_t size() const { return FText.size(); }
    bool empty() const { return FText.empty(); }
    char operator[](std::size_t index) const { return FText[index]; }
    char back() const { return FText.back(); }

    friend bool operator==(const ShortString&, const ShortString&) = default;
    friend bool operator==(const ShortString& a, std::string_view b) { return a.FText == b; }
    friend bool operator==(const ShortString& a, const char* b) { return a.FText == b; }
    friend std::ostream& operator<<(std::ostream& out, const ShortString& s) {
        return out << s.FText;
    }

private:
    std::string FText;
};

} // namespace kam
