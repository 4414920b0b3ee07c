#include "RegexSplitter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <stdexcept>

namespace kam {

struct TRegexSplitter::Compiled {
    pcre2_code* Code = nullptr;
    pcre2_match_data* Match = nullptr;
    ~Compiled() {
        pcre2_match_data_free(Match);
        pcre2_code_free(Code);
    }
};

TRegexSplitter::TRegexSplitter(std::string_view pattern) : FCompiled(std::make_unique<Compiled>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    FCompiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    PCRE2_UTF, &error, &offset, nullptr);
    if (!FCompiled->Code)
        throw std::invalid_argument("bad regular expression: " + std::string(pattern));
    FCompiled->Match = pcre2_match_data_create_from_pattern(FCompiled->Code, nullptr);
}

TRegexSplitter::~TRegexSplitter() = default;

namespace {

// The offset of the character after the one at `offset`, in UTF-8.
std::size_t NextCharacter(std::string_view text, std::size_t offset) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
        ++offset;
    return offset;
}

} // namespace

std::vector<std::string_view> TRegexSplitter::Split(std::string_view text) const {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t searchFrom = 0;
    // The first match checks that the whole text is UTF-8; checking it again at every match
    // would make splitting a long line quadratic.
    std::uint32_t options = 0;
    while (searchFrom <= text.size()) {
        const int found = pcre2_match(FCompiled->Code, reinterpret_cast<PCRE2_SPTR>(text.data()),
                                      text.size(), searchFrom, options, FCompiled->Match, nullptr);
        if (found < 0)
            break;
        options = PCRE2_NO_UTF_CHECK;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(FCompiled->Match);
        const std::size_t matchStart = ovector[0];
        const std::size_t matchEnd = ovector[1];
        if (matchEnd == matchStart) { // an empty match splits nothing
            searchFrom = NextCharacter(text, matchEnd);
            continue;
        }
        pieces.push_back(text.substr(start, matchStart - start));
        start = searchFrom = matchEnd;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string TRegexSplitter::RemoveMatches(std::string_view text) const {
    std::string result;
    for (std::string_view piece : Split(text))
        result += piece;
    return result;
}

} // namespace kam
