#include "IrdHeader.h"

#include "IrdFormat.h"
#include "common/BinaryFileReader.h"
#include "common/SingleByteText.h"

#include <zlib.h>

#include <vector>

namespace kam {

std::uint32_t ComputeFileChecksum(BinaryFileReader& reader) {
    const std::uint64_t start = reader.Position();
    std::vector<unsigned char> block(BinaryFileReader::BlockSize);
    uLong checksum = adler32(0L, Z_NULL, 0);
    while (const std::size_t count = reader.ReadSome(block.data(), block.size()))
        checksum = adler32(checksum, block.data(), static_cast<uInt>(count));
    reader.Seek(start);
    return static_cast<std::uint32_t>(checksum);
}

std::optional<IrdHeader> ReadIrdHeader(const std::filesystem::path& path) {
    BinaryFileReader reader(path);
    if (!reader.IsOpen())
        return std::nullopt;
    try {
        IrdHeader header;
        header.Size = reader.Size();
        header.StoredChecksum = reader.ReadUInt32();
        header.ComputedChecksum = ComputeFileChecksum(reader);
        header.DataVersion = DecodeWindows1252(reader.ReadText(ird::VersionLength));
        header.ConverterVersion = DecodeWindows1252(reader.ReadText(ird::VersionLength));
        return header;
    } catch (const EEndOfData&) {
        return std::nullopt;
    }
}

} // namespace kam
