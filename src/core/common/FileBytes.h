#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kam {

// Reads a whole regular file with one read into `bytes`, whose capacity is reused. False, and
// `bytes` empty, when the path is not a regular file or cannot be read completely.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

} // namespace kam
