#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kam {

class JsonWriter;
class TVELTRNDosesData;

// Where the numbers of an output came from, for its JSON "source" object and the head of a
// copy.
struct DoseDataSource {
    std::string File;
    std::uint32_t Checksum = 0;
    std::string DataVersion;
    std::string Model; // the distinct model names of the materials, in file order

    // "FILE (checksum 0x..., MODEL)".
    std::string Text() const;
};

DoseDataSource DescribeDoseSource(const TVELTRNDosesData& data);
// "0x1A2B3C4D", as `info` and the JSON show a checksum.
std::string ChecksumText(std::uint32_t checksum);
void WriteSource(JsonWriter& json, const DoseDataSource& source);
// Demonstration values name themselves so in their model or title.
bool SaysDemonstration(std::string_view text);
bool IsDemonstrationData(const TVELTRNDosesData& data);

} // namespace kam
