#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

// Splits texts at every match of a regular expression (PCRE2): the pieces between matches,
// so two matches in a row give an empty piece.
class TRegexSplitter {
public:
    // Raises std::invalid_argument for a pattern that does not compile.
    explicit TRegexSplitter(std::string_view pattern);
    ~TRegexSplitter();
    TRegexSplitter(const TRegexSplitter&) = delete;
    TRegexSplitter& operator=(const TRegexSplitter&) = delete;

    std::vector<std::string_view> Split(std::string_view text) const;
    // The text with every match removed.
    std::string RemoveMatches(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> FCompiled;
};

} // namespace kam
