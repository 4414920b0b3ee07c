#include "IrdHeader.h"

#include "IrdFormat.h"
#include "common/ByteSpanReader.h"
#include "common/FileBytes.h"
#include "common/SingleByteText.h"

#include <vector>

namespace kam {

std::optional<IrdHeader> ReadIrdHeader(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return std::nullopt;
    try {
        ByteSpanReader reader(bytes);
        IrdHeader header;
        header.Size = bytes.size();
        header.StoredChecksum = reader.ReadUInt32();
        header.ComputedChecksum = ird::ComputeChecksum(bytes);
        const auto text = [&reader] {
            const auto field = reader.ReadSpan(ird::VersionLength);
            return DecodeWindows1252(std::string(field.begin(), field.end()));
        };
        header.DataVersion = text();
        header.ConverterVersion = text();
        return header;
    } catch (const EEndOfData&) {
        return std::nullopt;
    }
}

} // namespace kam
