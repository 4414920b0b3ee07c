#pragma once

// Shared pieces of the fuzz targets: a quiet message sink, a scratch folder per process and
// small readers of the fuzzer's bytes.
#include "common/MessageSink.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace kam::fuzz {

// Answers every question with `answer` and shows nothing; installed for the whole process.
class QuietSink : public TMessageSink {
public:
    explicit QuietSink(MessageAnswer answer = MessageAnswer::Yes) : FAnswer(answer) {
        SetMessageSink(this);
    }
    MessageAnswer Show(const std::string&, const std::string&, MessageKind,
                       MessageButtons) override {
        return FAnswer;
    }

private:
    MessageAnswer FAnswer;
};

// A folder of this process, emptied before each input.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("kamfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void ClearScratchFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error))
        std::filesystem::remove_all(entry.path(), error);
}

inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits "length (4 bytes, little-endian) + first file + second file"; a length past the end
// takes everything into the first file.
struct TwoFiles {
    std::span<const std::uint8_t> First;
    std::span<const std::uint8_t> Second;
};

inline TwoFiles SplitTwoFiles(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return {{data, size}, {}};
    const std::size_t length = std::size_t{data[0]} | std::size_t{data[1]} << 8 |
                               std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
    const std::size_t first = std::min(length, size - 4);
    return {{data + 4, first}, {data + 4 + first, size - 4 - first}};
}

} // namespace kam::fuzz
