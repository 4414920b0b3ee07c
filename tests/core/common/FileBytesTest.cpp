#include "common/FileBytes.h"
#include "DoseFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

namespace kam {
namespace {

class FileBytesTest : public testing::Test {
protected:
    testing_fixtures::TempFolder FTemp;
    const std::filesystem::path& Folder() const { return FTemp.Path(); }
};

TEST_F(FileBytesTest, ReadsARegularFileWhole) {
    const auto path = Folder() / "file.bin";
    std::vector<std::uint8_t> content(100000);
    std::iota(content.begin(), content.end(), std::uint8_t{0});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), content.size());
    std::vector<std::uint8_t> bytes = {1, 2, 3}; // replaced, not appended to
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, content);
}

TEST_F(FileBytesTest, AnEmptyFileIsReadAsNoBytes) {
    const auto path = Folder() / "empty.bin";
    std::ofstream(path, std::ios::binary).flush();
    std::vector<std::uint8_t> bytes = {1};
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileBytesTest, AFolderOrAMissingFileFails) {
    std::vector<std::uint8_t> bytes = {1};
    EXPECT_FALSE(ReadFileBytes(Folder(), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(Folder() / "missing.bin", bytes));
}

TEST_F(FileBytesTest, AFileWhoseSizeIsNotKnownAheadIsReadToItsEnd) {
    // Kernel files report size 0 and still hold text.
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes("/proc/self/status", bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Name:"), std::string::npos);
}

} // namespace
} // namespace kam
