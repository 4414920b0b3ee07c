#include "common/SingleByteText.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

TEST(SingleByteTextTest, DecodesWindows1252) {
    EXPECT_EQ(DecodeWindows1252("Type F"), "Type F");
    EXPECT_EQ(DecodeWindows1252("\xB5m \x96 \x80"), "µm – €");
    EXPECT_EQ(DecodeWindows1252(std::string("\x81\0", 2)), std::string("\xC2\x81\0", 3));
}

TEST(SingleByteTextTest, EncodesBackAndMarksWhatTheCodePageLacks) {
    EXPECT_EQ(EncodeWindows1252("µm – €"), "\xB5m \x96 \x80");
    EXPECT_EQ(EncodeWindows1252("Цезий"), "?????");
    EXPECT_EQ(EncodeWindows1252("a\xFF"
                                "b"),
              "a?b"); // malformed UTF-8
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(one)), one) << byte;
    }
}

} // namespace
} // namespace kam
