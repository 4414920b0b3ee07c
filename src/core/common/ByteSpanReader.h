#pragma once

#include "BinaryFileReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace kam {

// Little-endian reading from bytes in memory; a read past the end raises EEndOfData.
class ByteSpanReader {
public:
    explicit ByteSpanReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

    std::size_t Position() const { return FPos; }
    std::size_t Remaining() const { return FBytes.size() - FPos; }
    bool AtEnd() const { return FPos == FBytes.size(); }

    void Read(void* destination, std::size_t count) {
        if (count > Remaining())
            throw EEndOfData();
        std::memcpy(destination, FBytes.data() + FPos, count);
        FPos += count;
    }
    std::uint8_t ReadByte() {
        std::uint8_t value;
        Read(&value, 1);
        return value;
    }
    std::uint16_t ReadUInt16() {
        std::uint8_t b[2];
        Read(b, 2);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t ReadUInt32() {
        std::uint8_t b[4];
        Read(b, 4);
        return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
               (std::uint32_t{b[3]} << 24);
    }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    float ReadSingle() { return SingleFromBits(ReadUInt32()); }
    // Fills `values` with as many Singles; nothing is read unless all of them are there.
    void ReadSingles(std::span<float> values) {
        const std::size_t count = values.size();
        if (count > Remaining() / 4)
            throw EEndOfData();
        if (count == 0)
            return; // an empty span may have no storage to copy into
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(values.data(), FBytes.data() + FPos, count * 4);
            FPos += count * 4;
        } else {
            for (float& value : values)
                value = ReadSingle();
        }
    }
    // The next `count` bytes, without copying them.
    std::span<const std::uint8_t> ReadSpan(std::size_t count) {
        if (count > Remaining())
            throw EEndOfData();
        const auto bytes = FBytes.subspan(FPos, count);
        FPos += count;
        return bytes;
    }
    void Skip(std::size_t count) { ReadSpan(count); }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FPos = 0;
};

// The little-endian counterpart for building byte images. Values are copied into storage
// that grows by doubling; the copies of a fixed size become plain stores.
class ByteSink {
public:
    void Byte(std::uint8_t value) { Append(&value, 1); }
    void UInt16(std::uint16_t value) {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                       static_cast<std::uint8_t>(value >> 8)};
        Append(bytes, 2);
    }
    void UInt32(std::uint32_t value) {
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        Append(bytes, 4);
    }
    void Int32(std::int32_t value) { UInt32(static_cast<std::uint32_t>(value)); }
    void Single(float value) { UInt32(SingleToBits(value)); }
    void Bytes(std::span<const std::uint8_t> bytes) { Append(bytes.data(), bytes.size()); }
    void Text(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
    void Reserve(std::size_t size) {
        if (size > FStorage.size())
            FStorage.resize(size);
    }
    std::size_t Size() const { return FSize; }
    // Empties the sink and keeps its storage for the next bytes.
    void Clear() { FSize = 0; }
    std::span<const std::uint8_t> Data() const { return {FStorage.data(), FSize}; }
    std::vector<std::uint8_t> Take() {
        FStorage.resize(FSize);
        FSize = 0;
        return std::move(FStorage);
    }

private:
    void Append(const void* bytes, std::size_t count) {
        if (count == 0)
            return; // an empty source may have no storage
        if (count > FStorage.size() - FSize)
            FStorage.resize(std::max(FStorage.size() * 2, FSize + count));
        std::memcpy(FStorage.data() + FSize, bytes, count);
        FSize += count;
    }

    std::vector<std::uint8_t> FStorage; // the first FSize bytes are written
    std::size_t FSize = 0;
};

} // namespace kam
