#include "common/Utf8Text.h"
#include "common/JsonWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kam {
namespace {

struct Utf8Case {
    const char* Name;
    std::string Text;
    std::string Valid; // the text with U+FFFD for each byte that starts no sequence
    friend void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.Name; }
};

const std::string R = "\xEF\xBF\xBD";

class Utf8TextTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, TellsWellFormedTextAndReplacesWhatIsNot) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.Text), c.Text == c.Valid);
    EXPECT_EQ(ValidUtf8(c.Text), c.Valid);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8TextTest,
    ::testing::Values(Utf8Case{"Ascii", "Cs-137 worker A", "Cs-137 worker A"},
                      Utf8Case{"TwoThreeFourBytes", "M\xC3\xBCller \xE2\x80\x94 \xF0\x9F\x98\x80",
                               "M\xC3\xBCller \xE2\x80\x94 \xF0\x9F\x98\x80"},
                      Utf8Case{"Latin1", "M\xFCller", "M" + R + "ller"},
                      Utf8Case{"StrayContinuation",
                               "a\x80"
                               "b",
                               "a" + R + "b"},
                      Utf8Case{"Overlong", "\xC0\xAF", R + R},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", R + R + R},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", R + R + R},
                      Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", R + R + R + R},
                      Utf8Case{"CutShort", "ab\xE2\x80", "ab" + R + R}),
    [](const auto& info) { return std::string(info.param.Name); });

// JSON output is UTF-8 whatever text it is given.
TEST(JsonWriterTest, WritesTextThatIsNotUtf8WithReplacementCharacters) {
    std::ostringstream out;
    JsonWriter(out).BeginObject().Key("case").String("M\xFCller").EndObject();
    EXPECT_EQ(out.str(), "{\"case\":\"M" + R + "ller\"}");
}

} // namespace
} // namespace kam
