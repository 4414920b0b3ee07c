#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace kam {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; nothing for anything else. A named pipe or device is
// refused without waiting for it, so a path that names one cannot stall the program.
FilePointer OpenRegularFile(const std::filesystem::path& path);

// Reads a whole regular file with one read into `bytes`, whose capacity is reused. False, and
// `bytes` empty, when the path is not a regular file or cannot be read completely.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

} // namespace kam
