#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kam {

// Raised when a read asks for more bytes than the file has left.
class EEndOfData : public std::runtime_error {
public:
    EEndOfData() : std::runtime_error("read past the end of the file") {}
};

// Buffered little-endian reading of a binary file. Every read either delivers all the bytes
// it asks for or raises EEndOfData, so a truncated file can never leave a field half-read.
class BinaryFileReader {
public:
    static constexpr std::size_t BlockSize = 32768;

    explicit BinaryFileReader(const std::filesystem::path& path);

    bool IsOpen() const { return FFile != nullptr; }
    std::uint64_t Size() const { return FSize; }
    std::uint64_t Position() const { return FBufferStart + FBufferPos; }
    std::uint64_t Remaining() const { return FSize - Position(); }
    void Seek(std::uint64_t position);

    // Reads up to `maximum` bytes; returns how many were read (0 at the end).
    std::size_t ReadSome(void* destination, std::size_t maximum);
    void Read(void* destination, std::size_t count);
    void Skip(std::uint64_t count);

    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    float ReadSingle();
    std::string ReadText(std::size_t length);
    // Reads `count` Singles; the count is checked against the bytes left before anything
    // is allocated.
    std::vector<float> ReadSingles(std::size_t count);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool Fill();

    std::unique_ptr<std::FILE, FileCloser> FFilePtr;
    std::FILE* FFile = nullptr;
    std::uint64_t FSize = 0;
    std::vector<unsigned char> FBuffer;
    std::uint64_t FBufferStart = 0; // file offset of FBuffer[0]
    std::size_t FBufferPos = 0;
    std::size_t FBufferLength = 0;
};

inline float SingleFromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}
inline std::uint32_t SingleToBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

} // namespace kam
