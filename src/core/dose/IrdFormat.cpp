#include "IrdFormat.h"

#include "common/Adler32.h"
#include "common/TextCompare.h"

namespace kam::ird {

namespace {
constexpr std::string_view Prefix = "DataFileException: ";
}

std::string CanNotFindFileMessage(std::string_view name) {
    return std::string(Prefix) + "Can not find file for " + std::string(name);
}

std::string CanNotReadMessage(std::string_view path, std::string_view reason) {
    return std::string(Prefix) + "Can not read file " + std::string(path) + ": " +
           std::string(reason);
}

std::string CorruptedMessage(std::string_view path) {
    return std::string(Prefix) + "The structure of the file " + std::string(path) + " is corrupted";
}

std::string WrongDataVersionMessage(std::string_view version, std::string_view path) {
    return std::string(Prefix) + "Wrong data version " + std::string(version) + " of data file " +
           std::string(path);
}

std::string WrongConverterVersionMessage(std::string_view version, std::string_view path) {
    return std::string(Prefix) + "Wrong converter version " + std::string(version) +
           " of data file " + std::string(path);
}

std::string WrongNameMessage(std::string_view name, std::string_view path) {
    return std::string(Prefix) + "Wrong radionuclide name " + std::string(name) + " in data file " +
           std::string(path);
}

bool IsKnownConverterVersion(std::string_view version) {
    const std::string lower = AsciiLower(version);
    for (std::string_view known : ConverterVersions) {
        if (lower == AsciiLower(known))
            return true;
    }
    return false;
}

std::uint32_t ComputeChecksum(std::span<const std::uint8_t> file) {
    return Adler32(file.size() > ChecksumLength ? file.subspan(ChecksumLength)
                                                : std::span<const std::uint8_t>());
}

std::uint32_t StoredChecksum(std::span<const std::uint8_t> file) {
    return std::uint32_t{file[0]} | (std::uint32_t{file[1]} << 8) | (std::uint32_t{file[2]} << 16) |
           (std::uint32_t{file[3]} << 24);
}

} // namespace kam::ird
