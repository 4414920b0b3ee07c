#pragma once

#include "VELTRNDosesData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kam {

// What goes into a dose data file besides the data; the defaults make a file the reader
// accepts. Texts are padded with blanks or cut to their field widths.
struct IrdWriteOptions {
    std::string DataVersion = "DXA 05    ";
    std::string ConverterVersion = "KVT3010418";
    std::string Reserved = std::string(19, '\0');
    std::optional<std::string> Name; // the name field; default: the radionuclide's name
};

// The bytes of a dose data file with a correct checksum. Raises std::invalid_argument for data
// the format cannot hold (more than 255 materials or records, texts over 255 bytes, series over
// 65535 values, an aerosol without a name).
std::vector<std::uint8_t> WriteIrdBytes(const TVELTRNDosesData& data,
                                        const IrdWriteOptions& options = {});

// Writes the checksum of the rest into the first four bytes.
void StampIrdChecksum(std::vector<std::uint8_t>& file);

} // namespace kam
