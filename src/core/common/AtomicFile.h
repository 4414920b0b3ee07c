#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace kam {

// Writes a file through a temporary file and a rename, so a failed write leaves the previous
// file as it was and never a half file. Raises std::runtime_error when the file cannot be written.
void SaveBytesAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace kam
