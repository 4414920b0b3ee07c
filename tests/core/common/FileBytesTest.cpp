/*
 * Checks ReadFileBytes, OpenRegularFile and TextLineReader::Open on files in a temporary folder. A
 * regular file is read whole and replaces the output vector. An empty file gives no bytes, and a
 * folder or missing path fails. A /proc file that reports size 0 is read to its end, and a named
 * pipe is refused. AnswersPromptly runs each open on a detached thread, so a call that blocks on a
 * pipe fails the test after 10 seconds.
 */
#include "common/FileBytes.h"
#include "DoseFixtures.h"
#include "common/TextLineReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include <sys/stat.h>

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
    // 100000 bytes counting 0..255 over and over, larger than any small buffer so a partial read
    // would show.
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
    // A failed read still empties the output.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(Folder() / "missing.bin", bytes));
}

TEST_F(FileBytesTest, AFileWhoseSizeIsNotKnownAheadIsReadToItsEnd) {
    // Kernel files report size 0 and still hold text.
    std::vector<std::uint8_t> bytes;
    // Linux path. The file's contents are produced on reading.
    ASSERT_TRUE(ReadFileBytes("/proc/self/status", bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Name:"), std::string::npos);
}

// True when `open` answered within seconds; a reader that waits for a pipe's writer fails
// the test instead of hanging it (the waiting thread is left behind).
bool AnswersPromptly(std::function<bool()> open, bool& opened) {
    // The promise is shared so the detached thread can still set it after a timeout has made this
    // function return.
    auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    // open is captured by copy, so the thread keeps its own function object after the caller's
    // goes away.
    std::thread([open, answer] { answer->set_value(open()); }).detach();
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return false;
    opened = future.get();
    return true;
}

TEST_F(FileBytesTest, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    const auto pipe = Folder() / "data.ird";
    // A FIFO with no writer. A plain blocking open for reading would wait for a writer.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // opened starts true, so only an answer of false passes.
    bool opened = true;
    ASSERT_TRUE(AnswersPromptly([pipe] { return OpenRegularFile(pipe) != nullptr; }, opened));
    EXPECT_FALSE(opened);
    ASSERT_TRUE(AnswersPromptly(
        [pipe] {
            std::vector<std::uint8_t> bytes;
            return ReadFileBytes(pipe, bytes);
        },
        opened));
    EXPECT_FALSE(opened);
    ASSERT_TRUE(AnswersPromptly([pipe] { return TextLineReader().Open(pipe); }, opened));
    EXPECT_FALSE(opened);
}

} // namespace
} // namespace kam
