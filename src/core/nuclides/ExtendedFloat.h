#pragma once

#include <array>
#include <cstdint>

namespace kam {

// The 80-bit x87 extended float of the decay data files, kept as its 10 stored bytes
// (8 bytes of mantissa with explicit integer bit, then sign and 15-bit exponent, little-endian)
// so that records are written back byte for byte. Converted to and from double portably,
// without relying on the compiler's long double.
class TQSFloat {
public:
    static constexpr std::size_t ByteSize = 10;

    TQSFloat() = default;
    TQSFloat(double value) : FBytes(BytesFromDouble(value)) {}
    static TQSFloat FromBytes(const std::array<std::uint8_t, ByteSize>& bytes) {
        TQSFloat value;
        value.FBytes = bytes;
        return value;
    }

    double ToDouble() const;
    operator double() const { return ToDouble(); }
    const std::array<std::uint8_t, ByteSize>& Bytes() const { return FBytes; }

    friend bool operator==(const TQSFloat&, const TQSFloat&) = default;

private:
    static std::array<std::uint8_t, ByteSize> BytesFromDouble(double value);
    std::array<std::uint8_t, ByteSize> FBytes{};
};

} // namespace kam
