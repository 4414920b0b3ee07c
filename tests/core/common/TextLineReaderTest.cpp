#include "common/TextLineReader.h"
#include "DoseFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

namespace kam {
namespace {

class TextLineReaderTest : public testing::Test {
protected:
    testing_fixtures::TempFolder FTemp;

    std::filesystem::path Write(const std::string& text) {
        const auto path = FTemp.Path() / "source.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::vector<std::string> AllLines(TextLineReader& reader) {
        std::vector<std::string> lines;
        for (std::string_view line; reader.NextLine(line);)
            lines.emplace_back(line);
        return lines;
    }
};

struct LineCase {
    const char* Text;
    std::vector<std::string> Lines;
};

TEST_F(TextLineReaderTest, GivesTheSameLinesWhateverTheChunkSize) {
    const std::string longLine(300, 'x');
    const LineCase cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nbc\r\n\r\nd", {"a", "bc", "", "d"}},
        {"one\rtwo\n", {"one\rtwo"}}, // a lone carriage return is text
        {"a\r\r\nb", {"a\r", "b"}},   // also before a line end
        {"ab\r", {"ab"}},
        {"one\rtwo\r\rthree", {"one", "two", "", "three"}}, // no line feed: CR ends lines
        {"\xEF\xBB\xBF"
         "Ac-223\nb",
         {"Ac-223", "b"}}, // a byte order mark is no text
        {"a\n\xEF\xBB\xBF"
         "b",
         {"a", "\xEF\xBB\xBF"
               "b"}}, // but only before the first line
    };
    for (const std::size_t chunk : {1u, 2u, 3u, 7u, 64u, 65536u}) {
        for (const LineCase& c : cases) {
            TextLineReader reader(chunk);
            ASSERT_TRUE(reader.Open(Write(c.Text)));
            EXPECT_EQ(AllLines(reader), c.Lines) << "chunk " << chunk << " text '" << c.Text << "'";
        }
        // Lines longer than a chunk grow the buffer and come whole, also across "\r\n".
        TextLineReader reader(chunk);
        ASSERT_TRUE(reader.Open(Write("12\r\n" + longLine + "\r\n" + longLine)));
        EXPECT_EQ(AllLines(reader), (std::vector<std::string>{"12", longLine, longLine}))
            << "chunk " << chunk;
    }
}

TEST_F(TextLineReaderTest, ARewoundReaderSkipsTheByteOrderMarkAgain) {
    TextLineReader reader(2);
    ASSERT_TRUE(reader.Open(Write("\xEF\xBB\xBFhead\nline")));
    EXPECT_EQ(reader.CountLines(), 2u);
    EXPECT_EQ(AllLines(reader), (std::vector<std::string>{"head", "line"}));
}

TEST_F(TextLineReaderTest, CountsLinesAndStartsAgain) {
    TextLineReader reader(4);
    ASSERT_TRUE(reader.Open(Write("head\nfirst\nsecond")));
    std::string_view line;
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(reader.CountLines(), 2u); // from where it stood
    EXPECT_EQ(AllLines(reader), (std::vector<std::string>{"head", "first", "second"}));
    EXPECT_EQ(reader.CountLines(), 0u); // at the end, and rewound after counting
    EXPECT_EQ(AllLines(reader).size(), 3u);
}

TEST_F(TextLineReaderTest, AFailedReadEndsTheLinesAndIsKeptUntilTheNextOpen) {
    TextLineReader reader;
    ASSERT_TRUE(reader.Open(Write("a\nb")));
    EXPECT_EQ(AllLines(reader).size(), 2u);
    EXPECT_EQ(reader.ReadError(), 0);
    if (!reader.Open("/proc/self/mem")) // reading it fails at once with an input/output error
        GTEST_SKIP() << "no /proc/self/mem";
    EXPECT_EQ(reader.CountLines(), 0u);
    EXPECT_EQ(reader.ReadError(), EIO); // not cleared by the rewind after counting
    ASSERT_TRUE(reader.Open(Write("a")));
    EXPECT_EQ(reader.ReadError(), 0);
}

TEST_F(TextLineReaderTest, AFolderOrAMissingFileIsNotOpened) {
    TextLineReader reader;
    EXPECT_FALSE(reader.Open(FTemp.Path()));
    std::string_view line;
    EXPECT_FALSE(reader.NextLine(line));
    EXPECT_FALSE(reader.Open(FTemp.Path() / "missing.txt"));
    EXPECT_FALSE(reader.NextLine(line));
    EXPECT_FALSE(reader.Rewind());
}

} // namespace
} // namespace kam
