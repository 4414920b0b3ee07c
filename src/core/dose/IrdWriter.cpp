#include "IrdWriter.h"

#include "IrdFormat.h"
#include "common/BinaryFileReader.h"
#include "common/ByteSpanReader.h"
#include "common/SingleByteText.h"

#include <stdexcept>

namespace kam {
namespace {

// A count byte; the format holds at most 255.
void Count(ByteSink& out, std::size_t count, const char* what) {
    if (count > 255)
        throw std::invalid_argument(std::string("too many ") + what + " for a dose data file");
    out.Byte(static_cast<std::uint8_t>(count));
}

// A text padded with blanks or cut to its field width.
void Fixed(ByteSink& out, std::string text, std::size_t width) {
    text.resize(width, ' ');
    out.Text(text);
}

// A length byte and the single-byte text.
void ShortText(ByteSink& out, const std::string& utf8) {
    const std::string bytes = EncodeWindows1252(utf8);
    Count(out, bytes.size(), "text bytes");
    out.Text(bytes);
}

void WriteBioassayRecord(ByteSink& out, const TVELTActivityData& record) {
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

void WriteCompound(ByteSink& out, const TVELTCompoundData& compound) {
    ShortText(out, compound.FName);
    ShortText(out, compound.FModelName);
    out.Single(compound.FF1);
    for (float value : compound.FDose)
        out.Single(value);
    out.Single(compound.FEffDose);
    Count(out, compound.FActivity.size(), "bioassay records");
    for (const TVELTActivityData& record : compound.FActivity)
        WriteBioassayRecord(out, record);
}

void WriteAerosol(ByteSink& out, const TVELTAerosolCompoundData& aerosol) {
    if (aerosol.FAerosolName.empty())
        throw std::invalid_argument("an aerosol material needs a name");
    ShortText(out, aerosol.FAerosolName);
    ShortText(out, aerosol.FModelName);
    out.Single(aerosol.FF1);
    for (const TVELTCompoundData& compound : aerosol.FAerosolDataArr)
        WriteCompound(out, compound);
}

template <typename Record, typename WriteRecord>
void WriteSection(ByteSink& out, const std::vector<Record>& records, WriteRecord write) {
    Count(out, records.size(), "materials");
    for (const Record& record : records)
        write(out, record);
}

} // namespace

std::vector<std::uint8_t> WriteIrdBytes(const TVELTRNDosesData& data,
                                        const IrdWriteOptions& options) {
    ByteSink out;
    out.UInt32(0);
    Fixed(out, options.DataVersion, ird::VersionLength);
    Fixed(out, options.ConverterVersion, ird::VersionLength);
    std::string reserved = options.Reserved;
    reserved.resize(ird::ReservedLength, '\0');
    out.Text(reserved);
    out.Text(options.Name.value_or(data.FRNuclide.Name().str()));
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

void StampIrdChecksum(std::vector<std::uint8_t>& file) {
    if (file.size() < ird::ChecksumLength)
        return;
    const std::uint32_t checksum = ird::ComputeChecksum(file);
    for (int i = 0; i < 4; ++i)
        file[i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

} // namespace kam
