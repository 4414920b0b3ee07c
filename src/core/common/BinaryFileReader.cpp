#include "BinaryFileReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kam {

BinaryFileReader::BinaryFileReader(const std::filesystem::path& path) : FBuffer(BlockSize) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return;
    FFilePtr.reset(std::fopen(path.c_str(), "rb"));
    FFile = FFilePtr.get();
    if (FFile) {
        std::setvbuf(FFile, nullptr, _IONBF, 0); // we buffer ourselves
        FSize = size;
    }
}

bool BinaryFileReader::Fill() {
    FBufferStart += FBufferLength;
    FBufferPos = 0;
    FBufferLength = FFile ? std::fread(FBuffer.data(), 1, FBuffer.size(), FFile) : 0;
    return FBufferLength > 0;
}

void BinaryFileReader::Seek(std::uint64_t position) {
    position = std::min(position, FSize);
    if (position >= FBufferStart && position <= FBufferStart + FBufferLength) {
        FBufferPos = static_cast<std::size_t>(position - FBufferStart);
        return;
    }
    if (FFile)
        std::fseek(FFile, static_cast<long>(position), SEEK_SET);
    FBufferStart = position;
    FBufferPos = 0;
    FBufferLength = 0;
}

std::size_t BinaryFileReader::ReadSome(void* destination, std::size_t maximum) {
    auto* out = static_cast<unsigned char*>(destination);
    std::size_t done = 0;
    while (done < maximum) {
        if (FBufferPos == FBufferLength && !Fill())
            break;
        const std::size_t chunk = std::min(maximum - done, FBufferLength - FBufferPos);
        std::memcpy(out + done, FBuffer.data() + FBufferPos, chunk);
        FBufferPos += chunk;
        done += chunk;
    }
    return done;
}

void BinaryFileReader::Read(void* destination, std::size_t count) {
    if (count > Remaining() || ReadSome(destination, count) != count)
        throw EEndOfData();
}

void BinaryFileReader::Skip(std::uint64_t count) {
    if (count > Remaining())
        throw EEndOfData();
    Seek(Position() + count);
}

std::uint8_t BinaryFileReader::ReadByte() {
    std::uint8_t value;
    Read(&value, 1);
    return value;
}

std::uint16_t BinaryFileReader::ReadUInt16() {
    unsigned char bytes[2];
    Read(bytes, 2);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t BinaryFileReader::ReadUInt32() {
    unsigned char bytes[4];
    Read(bytes, 4);
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
           (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

float BinaryFileReader::ReadSingle() {
    return SingleFromBits(ReadUInt32());
}

std::string BinaryFileReader::ReadText(std::size_t length) {
    if (length > Remaining())
        throw EEndOfData();
    std::string text(length, '\0');
    Read(text.data(), length);
    return text;
}

std::vector<float> BinaryFileReader::ReadSingles(std::size_t count) {
    if (count > Remaining() / 4)
        throw EEndOfData();
    std::vector<float> values(count);
    Read(values.data(), count * 4);
    if constexpr (std::endian::native == std::endian::big) {
        for (float& value : values)
            value = SingleFromBits(__builtin_bswap32(SingleToBits(value)));
    }
    return values;
}

} // namespace kam
