#include "TextCompare.h"

#include <algorithm>
#include <cstdint>

namespace kam {
namespace {

// Decodes one UTF-8 sequence at `pos` and advances it; a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else {
        return lead;
    }
    if (lead >= 0xF8 || pos + extra > text.size())
        return lead;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return lead;
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += extra;
    return cp;
}

char32_t FoldCase(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z')
        return cp + 0x20;
    if (cp >= 0x0410 && cp <= 0x042F) // А..Я
        return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) // Ѐ..Џ, among them Ё, Є, І, Ї
        return cp + 0x50;
    if (cp == 0x0490) // Ґ
        return 0x0491;
    return cp;
}

// Cyrillic small letters in the combined order of the Russian and Ukrainian alphabets.
constexpr char32_t CyrillicOrder[] = U"абвгґдеёєжзиіїйклмнопрстуфхцчшщъыьэюя";

std::uint32_t CollationWeight(char32_t cp) {
    const char32_t folded = FoldCase(cp);
    if (folded >= 0x0400 && folded <= 0x04FF) {
        for (std::uint32_t i = 0; CyrillicOrder[i] != 0; ++i) {
            if (CyrillicOrder[i] == folded)
                return 0x110000 + i;
        }
    }
    return folded;
}

} // namespace

std::u32string CollationKey(std::string_view text) {
    std::u32string key;
    key.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        key.push_back(static_cast<char32_t>(CollationWeight(NextCodePoint(text, pos))));
    return key;
}

bool FixedCollationKey(std::string_view text, std::span<std::uint32_t> key) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        if (count == key.size())
            return false;
        key[count] = CollationWeight(NextCodePoint(text, pos)) + 1;
    }
    std::fill(key.begin() + static_cast<std::ptrdiff_t>(count), key.end(), 0u);
    return true;
}

int CompareTextCI(std::string_view a, std::string_view b) {
    std::size_t pa = 0;
    std::size_t pb = 0;
    while (pa < a.size() && pb < b.size()) {
        const std::uint32_t wa = CollationWeight(NextCodePoint(a, pa));
        const std::uint32_t wb = CollationWeight(NextCodePoint(b, pb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < a.size())
        return 1;
    if (pb < b.size())
        return -1;
    return 0;
}

std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return result;
}

} // namespace kam
