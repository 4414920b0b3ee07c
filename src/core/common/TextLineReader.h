#pragma once

#include "FileBytes.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kam {

// Walks a text file line by line through one buffer of a fixed size, so that a source of many
// megabytes costs no more memory, and no more page faults, than its longest line.
class TextLineReader {
public:
    static constexpr std::size_t DefaultChunkSize = 64 * 1024;

    explicit TextLineReader(std::size_t chunkSize = DefaultChunkSize);

    // False when the path is not a regular file or cannot be opened (never waits on a pipe).
    bool Open(const std::filesystem::path& path);
    // The next line without its line end ("\n" or "\r\n"; "\r" in a file without any "\n"), and
    // the first without a UTF-8 byte order mark; false at the end of the file. The view stays
    // valid until the next call.
    bool NextLine(std::string_view& line);
    // Starts again at the first line.
    bool Rewind();
    // The number of lines NextLine gives from here to the end; the reader is then rewound.
    std::size_t CountLines();
    // The system's error number when a read failed, which ended the lines early; 0 otherwise.
    // Kept until the next Open, so that a failure while counting is still told.
    int ReadError() const { return FReadError; }

private:
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

    bool Refill();
    bool HoldsLineFeed();

    FilePointer FFile;
    std::vector<char> FBuffer;
    std::size_t FBegin = 0; // first unread character
    std::size_t FEnd = 0;   // end of the characters read
    bool FAtEnd = false;
    bool FAtStart = true; // the next line is the first
    int FReadError = 0;
    char FLineEnd = '\n'; // a carriage return in a file that holds no line feed
};

} // namespace kam
