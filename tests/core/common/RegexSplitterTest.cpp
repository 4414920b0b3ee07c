#include "common/RegexSplitter.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(RegexSplitterTest, EveryWhitespaceCharacterSeparates) {
    const TRegexSplitter whitespace("\\s");
    EXPECT_EQ(whitespace.Split("1 2\t3"), (Pieces{"1", "2", "3"}));
    EXPECT_EQ(whitespace.Split("1  2"), (Pieces{"1", "", "2"}));
    EXPECT_EQ(whitespace.Split(" 1"), (Pieces{"", "1"}));
    EXPECT_EQ(whitespace.Split("1 "), (Pieces{"1", ""}));
    EXPECT_EQ(whitespace.Split(""), (Pieces{""}));
}

TEST(RegexSplitterTest, RemovesTags) {
    const TRegexSplitter tags("<[^>]*>");
    EXPECT_EQ(tags.RemoveMatches("h<sub>T</sub>(50)"), "hT(50)");
    EXPECT_THROW(TRegexSplitter("("), std::invalid_argument);
}

} // namespace
} // namespace kam
