#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

// The six radon displays.
enum class TRadonDataType : std::uint8_t {
    rdtGasAlone,
    rdtRadonIndoor,
    rdtRadonMine,
    rdtRadonCave,
    rdtThoronIndoor,
    rdtThoronMine
};
inline constexpr int RadonDataTypeCount = 6;
// The organs of the radon data: the target organs from "Bone marrow" to "Uterus".
inline constexpr int RadonOrganCount = 29;
inline constexpr int RadonBlockLines = 31;

inline constexpr const char* RadonDataFileName = "RadonData.txt";
inline constexpr const char* RadonLoadFailureText = "Can not load radon data";

// The selector text of a display.
std::string_view RadonDataTypeText(TRadonDataType type);

// Caption texts (mini-HTML) of a display, and the row label (empty for the gas display).
struct TRadonCaptions {
    std::string WithOrganDoses;
    std::string WithoutOrganDoses;
    std::string RowLabel;
};
const TRadonCaptions& RadonCaptions(TRadonDataType type);

// The radon and thoron dose data of one display, read from "RadonData.txt".
class TRadonData {
public:
    bool FDataLoaded = false;
    TRadonDataType FRadonDataType = TRadonDataType::rdtGasAlone;
    std::string FTitle; // the first line of the block, whole
    // Three groups of 60: male value of organ i at 60 j + i, female at 60 j + 30 + i.
    std::array<float, 180> FRnData{};
    // Display 0: e(50) of ingestion of Rn-222, inhalation of Rn-222 and of Rn-220;
    // the other displays: the effective dose per exposure.
    std::vector<float> FEffDose;
    // Why the file could not be read ("Permission denied"); empty when it was read.
    std::string FLoadFailure;

    // Reads the block of `type` from the file in `folder`. A file that cannot be read or is too
    // short for the block is reported through the message sink, with the reason in a second
    // line; a field that is no number or negative
    // makes the block invalid without a message.
    bool LoadRadonData(const std::filesystem::path& folder, TRadonDataType type);

    float Value(int group, bool female, int organ) const {
        return FRnData[60 * group + (female ? 30 : 0) + organ];
    }

private:
    bool ReportLoadFailure() const;
};

} // namespace kam
