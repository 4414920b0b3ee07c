#include "Adler32.h"

#include <libdeflate.h>

namespace kam {

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
    return libdeflate_adler32(1, bytes.data(), bytes.size());
}

} // namespace kam
