#include "IrdWriter.h"

#include "IrdFormat.h"
#include "common/BinaryFileReader.h"
#include "common/SingleByteText.h"

#include <zlib.h>

#include <stdexcept>

namespace kam {
namespace {

class ByteWriter {
public:
    void Byte(std::uint8_t value) { FBytes.push_back(value); }
    void UInt16(std::uint16_t value) {
        Byte(static_cast<std::uint8_t>(value));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }
    void UInt32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<std::uint8_t>(value >> shift));
    }
    void Single(float value) { UInt32(SingleToBits(value)); }
    void Raw(std::string_view bytes) { FBytes.insert(FBytes.end(), bytes.begin(), bytes.end()); }
    void Fixed(std::string bytes, std::size_t width) {
        bytes.resize(width, ' ');
        Raw(bytes);
    }
    void Count(std::size_t count, const char* what) {
        if (count > 255)
            throw std::invalid_argument(std::string("too many ") + what + " for a dose data file");
        Byte(static_cast<std::uint8_t>(count));
    }
    void ShortText(const std::string& utf8) {
        const std::string bytes = EncodeWindows1252(utf8);
        Count(bytes.size(), "text bytes");
        Raw(bytes);
    }
    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    std::vector<std::uint8_t> FBytes;
};

void WriteBioassayRecord(ByteWriter& out, const TVELTActivityData& record) {
    for (std::uint8_t byte : record.FRNuclide.ToBytes())
        out.Byte(byte);
    out.Byte(record.FOrganPresentSet.ToBits());
    for (int c = 0; c < SourceOrganCount; ++c) {
        if (!record.FOrganPresentSet.Contains(static_cast<TVELTSourceOrgan>(c)))
            continue;
        const TVELTOrganData& series = record.FActivityData[c];
        if (series.size() > 65535)
            throw std::invalid_argument("bioassay series too long for a dose data file");
        out.UInt16(static_cast<std::uint16_t>(series.size()));
        for (float value : series)
            out.Single(value);
    }
}

void WriteCompound(ByteWriter& out, const TVELTCompoundData& compound) {
    out.ShortText(compound.FName);
    out.ShortText(compound.FModelName);
    out.Single(compound.FF1);
    for (float value : compound.FDose)
        out.Single(value);
    out.Single(compound.FEffDose);
    out.Count(compound.FActivity.size(), "bioassay records");
    for (const TVELTActivityData& record : compound.FActivity)
        WriteBioassayRecord(out, record);
}

void WriteAerosol(ByteWriter& out, const TVELTAerosolCompoundData& aerosol) {
    if (aerosol.FAerosolName.empty())
        throw std::invalid_argument("an aerosol material needs a name");
    out.ShortText(aerosol.FAerosolName);
    out.ShortText(aerosol.FModelName);
    out.Single(aerosol.FF1);
    for (const TVELTCompoundData& compound : aerosol.FAerosolDataArr)
        WriteCompound(out, compound);
}

template <typename Record, typename WriteRecord>
void WriteSection(ByteWriter& out, const std::vector<Record>& records, WriteRecord write) {
    out.Count(records.size(), "materials");
    for (const Record& record : records)
        write(out, record);
}

} // namespace

std::vector<std::uint8_t> WriteIrdBytes(const TVELTRNDosesData& data,
                                        const IrdWriteOptions& options) {
    ByteWriter out;
    out.UInt32(0);
    out.Fixed(options.DataVersion, ird::VersionLength);
    out.Fixed(options.ConverterVersion, ird::VersionLength);
    std::string reserved = options.Reserved;
    reserved.resize(ird::ReservedLength, '\0');
    out.Raw(reserved);
    out.Raw(options.Name.value_or(data.FRNuclide.Name().str()));
    for (std::uint8_t byte : data.FRNuclide.ToBytes())
        out.Byte(byte);
    WriteSection(out, data.FInjectData, WriteCompound);
    WriteSection(out, data.FIngestData, WriteCompound);
    WriteSection(out, data.FAerosolData, WriteAerosol);
    WriteSection(out, data.FGasData, WriteCompound);
    std::vector<std::uint8_t> bytes = out.Take();
    StampIrdChecksum(bytes);
    return bytes;
}

std::uint32_t ComputeIrdChecksum(std::span<const std::uint8_t> file) {
    uLong checksum = adler32(0L, Z_NULL, 0);
    if (file.size() > ird::ChecksumLength)
        checksum = adler32_z(checksum, file.data() + ird::ChecksumLength,
                             file.size() - ird::ChecksumLength);
    return static_cast<std::uint32_t>(checksum);
}

void StampIrdChecksum(std::vector<std::uint8_t>& file) {
    if (file.size() < ird::ChecksumLength)
        return;
    const std::uint32_t checksum = ComputeIrdChecksum(file);
    for (int i = 0; i < 4; ++i)
        file[i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

} // namespace kam
