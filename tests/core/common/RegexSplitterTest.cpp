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

// Splitting takes time in proportion to the line: a line of a megabyte finishes at once.
TEST(RegexSplitterTest, SplitsALineOfAMegabyte) {
    const TRegexSplitter whitespace("\\s");
    std::string line;
    for (int i = 0; line.size() < 1000000; ++i)
        line += std::to_string(i % 1000) + (i % 2 ? "\t" : " ");
    const Pieces pieces = whitespace.Split(line);
    ASSERT_GT(pieces.size(), 250000u);
    EXPECT_EQ(pieces[0], "0");
    EXPECT_EQ(pieces[999], "999");
    EXPECT_EQ(pieces[1001], "1");
    EXPECT_EQ(pieces.back(), ""); // after the last blank
}

TEST(RegexSplitterTest, TextThatIsNotUtf8IsOnePiece) {
    const TRegexSplitter whitespace("\\s");
    EXPECT_EQ(whitespace.Split("1 \xFF 2"), (Pieces{"1 \xFF 2"}));
    EXPECT_EQ(whitespace.Split("µ 2"), (Pieces{"µ", "2"}));
}

TEST(RegexSplitterTest, RemovesTags) {
    const TRegexSplitter tags("<[^>]*>");
    EXPECT_EQ(tags.RemoveMatches("h<sub>T</sub>(50)"), "hT(50)");
    EXPECT_THROW(TRegexSplitter("("), std::invalid_argument);
}

} // namespace
} // namespace kam
