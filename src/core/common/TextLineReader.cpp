#include "TextLineReader.h"

#include <cerrno>
#include <cstring>

namespace kam {

TextLineReader::TextLineReader(std::size_t chunkSize) : FBuffer(chunkSize > 0 ? chunkSize : 1) {}

bool TextLineReader::Open(const std::filesystem::path& path) {
    FFile = OpenRegularFile(path);
    FBegin = FEnd = 0;
    FAtEnd = !FFile;
    FAtStart = true;
    FReadError = 0;
    if (!FFile)
        return false;
    // Old Macintosh text ends its lines with a carriage return alone; elsewhere a lone one is
    // text, so that a stray "\r\r\n" does not add lines.
    FLineEnd = HoldsLineFeed() ? '\n' : '\r';
    Rewind();
    return true;
}

// Reads until the first line feed, or through the whole file when it holds none.
bool TextLineReader::HoldsLineFeed() {
    while (const std::size_t read = std::fread(FBuffer.data(), 1, FBuffer.size(), FFile.get())) {
        if (std::memchr(FBuffer.data(), '\n', read))
            return true;
    }
    return false;
}

bool TextLineReader::Rewind() {
    if (!FFile || std::fseek(FFile.get(), 0, SEEK_SET) != 0)
        return false;
    std::clearerr(FFile.get());
    FBegin = FEnd = 0;
    FAtEnd = false;
    FAtStart = true;
    return true;
}

// Moves the unread rest to the front, grows the buffer when the rest fills it (a line longer
// than a chunk), and reads behind the rest. False when nothing more could be read.
bool TextLineReader::Refill() {
    if (FAtEnd)
        return false;
    const std::size_t rest = FEnd - FBegin;
    if (FBegin > 0 && rest > 0)
        std::memmove(FBuffer.data(), FBuffer.data() + FBegin, rest);
    FBegin = 0;
    FEnd = rest;
    if (FEnd == FBuffer.size())
        FBuffer.resize(FBuffer.size() * 2);
    errno = 0;
    const std::size_t read =
        std::fread(FBuffer.data() + FEnd, 1, FBuffer.size() - FEnd, FFile.get());
    FEnd += read;
    if (std::ferror(FFile.get()) && FReadError == 0)
        FReadError = errno ? errno : EIO;
    FAtEnd = read == 0; // the end, or a read error, which ends the lines as well
    return read > 0;
}

bool TextLineReader::NextLine(std::string_view& line) {
    std::size_t searched = FBegin; // characters before this hold no line end
    for (;;) {
        const char* start = FBuffer.data() + searched;
        if (const void* found = std::memchr(start, FLineEnd, FEnd - searched)) {
            const auto end =
                static_cast<std::size_t>(static_cast<const char*>(found) - FBuffer.data());
            line = std::string_view(FBuffer.data() + FBegin, end - FBegin);
            FBegin = end + 1;
            break;
        }
        const std::size_t searchedLength = FEnd - FBegin;
        if (!Refill()) {
            if (FBegin == FEnd)
                return false;
            line = std::string_view(FBuffer.data() + FBegin, FEnd - FBegin); // no line end
            FBegin = FEnd;
            break;
        }
        searched = FBegin + searchedLength;
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // A byte order mark that an editor put before the first line is no part of it.
    if (FAtStart && line.starts_with(ByteOrderMark))
        line.remove_prefix(ByteOrderMark.size());
    FAtStart = false;
    return true;
}

std::size_t TextLineReader::CountLines() {
    std::size_t lines = 0;
    for (std::string_view line; NextLine(line);)
        ++lines;
    Rewind();
    return lines;
}

} // namespace kam
