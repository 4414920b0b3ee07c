#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kam {

// Constants and message texts of the dose data file format (*.ird).
namespace ird {

inline constexpr std::string_view FileExtension = ".ird";
inline constexpr std::string_view DataVersion = "DXA 05    ";
inline constexpr std::string_view ConverterVersions[] = {"KVT 1.2   ", "KVT3010418"};
inline constexpr std::size_t VersionLength = 10;
inline constexpr std::size_t ReservedLength = 19;
inline constexpr std::size_t NameOffset = 43;
inline constexpr std::size_t ChecksumLength = 4;

std::string CanNotFindFileMessage(std::string_view name);
// A file that is there but could not be read, with the system's reason.
std::string CanNotReadMessage(std::string_view path, std::string_view reason);
std::string CorruptedMessage(std::string_view path);
std::string WrongDataVersionMessage(std::string_view version, std::string_view path);
std::string WrongConverterVersionMessage(std::string_view version, std::string_view path);
std::string WrongNameMessage(std::string_view name, std::string_view path);
inline constexpr std::string_view AerosolWithoutNameMessage =
    "Aerosol ReadBinaryData: Can not find aerosol compound name!";

bool IsKnownConverterVersion(std::string_view version);

// Adler-32 of everything after the checksum field.
std::uint32_t ComputeChecksum(std::span<const std::uint8_t> file);
// The checksum stored in the first four bytes; the file must hold them.
std::uint32_t StoredChecksum(std::span<const std::uint8_t> file);

} // namespace ird
} // namespace kam
