#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kam {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// The reason given for anything that is neither a regular file nor a folder.
inline constexpr const char* NotRegularFileText = "not a regular file";

// Opens a regular file for reading; nothing for anything else. A named pipe or device is
// refused without waiting for it, so a path that names one cannot stall the program. On a
// failure `whyNot`, when given, receives the system's reason ("Permission denied").
FilePointer OpenRegularFile(const std::filesystem::path& path, std::string* whyNot = nullptr);

// Reads a whole regular file with one read into `bytes`, whose capacity is reused. False, and
// `bytes` empty, when the path is not a regular file or cannot be read completely.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string* whyNot = nullptr);

} // namespace kam
