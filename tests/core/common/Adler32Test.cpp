/*
 * Compares Adler32 with zlib's adler32_z. It uses random buffers and all-0xFF buffers across many
 * lengths, plus a span that starts partway into a vector.
 */
#include "common/Adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <random>
#include <vector>

namespace kam {
namespace {

std::uint32_t ZlibAdler32(const std::vector<std::uint8_t>& bytes) {
    // adler32(0, Z_NULL, 0) returns zlib's starting value for a checksum, so the result covers the
    // bytes alone.
    return static_cast<std::uint32_t>(
        adler32_z(adler32(0L, Z_NULL, 0), bytes.data(), bytes.size()));
}

TEST(Adler32Test, AgreesWithZlibOnRandomBuffersOfManyLengths) {
    // Around zlib's 5552-byte block and the vector widths, and long runs of 0xFF that drive
    // the sums towards their modulus.
    const std::size_t lengths[] = {0,    1,     2,     3,     15,    16,     17,     31,
                                   32,   33,    63,    64,    65,    255,    5551,   5552,
                                   5553, 11104, 65535, 65536, 65537, 300001, 1 << 20};
    // A fixed seed makes a failure repeat with the same bytes.
    std::mt19937 random(20261213);
    for (const std::size_t length : lengths) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        EXPECT_EQ(Adler32(bytes), ZlibAdler32(bytes)) << length;
        // The same length is refilled with the largest byte value.
        std::fill(bytes.begin(), bytes.end(), 0xFF);
        EXPECT_EQ(Adler32(bytes), ZlibAdler32(bytes)) << length << " x 0xFF";
    }
}

TEST(Adler32Test, AgreesWithZlibOnAnOffsetSpan) {
    std::vector<std::uint8_t> bytes(10007);
    // Starting at 7, the uint8 counter wraps after 255, so the values repeat every 256 bytes.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    const std::vector<std::uint8_t> tail(bytes.begin() + 3, bytes.end());
    // The span begins 3 bytes in, so the data does not start where the vector does.
    EXPECT_EQ(Adler32(std::span(bytes).subspan(3)), ZlibAdler32(tail));
}

} // namespace
} // namespace kam
