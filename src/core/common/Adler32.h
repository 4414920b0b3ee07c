#pragma once

#include <cstdint>
#include <span>

namespace kam {

// The Adler-32 checksum of the bytes (1 for none), as zlib defines it.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

} // namespace kam
