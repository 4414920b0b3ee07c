#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kam {

// The fixed fields at the start of a dose data file, for diagnostics.
struct IrdHeader {
    std::uint64_t Size = 0;
    std::uint32_t StoredChecksum = 0;
    std::uint32_t ComputedChecksum = 0;
    std::string DataVersion;      // as stored, decoded
    std::string ConverterVersion; // as stored, decoded
};

// Nothing when the file cannot be opened or is shorter than the version fields.
std::optional<IrdHeader> ReadIrdHeader(const std::filesystem::path& path);

} // namespace kam
