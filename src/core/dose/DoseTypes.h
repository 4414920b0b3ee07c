#pragma once

#include "common/EnumSet.h"
#include "nuclides/BasicRNX.h"

#include <array>
#include <cstdint>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

enum class TVELTIntakePath : std::uint8_t { ipIngestion, ipInhalation, ipInjection };
enum class TVELTMaterial : std::uint8_t { imAerosol, imGas };
enum class TVELTSex : std::uint8_t { sMale, sFemale };

enum class TVELTTargetOrgan : std::uint8_t {
    toR_marrow,
    toColon,
    toLungs,
    toSt_wall,
    toBreast,
    toOvaries,
    toTestes,
    toUB_wall,
    toOesophagus,
    toLiver,
    toThyroid,
    toEndost_BS,
    toBrain,
    toS_glands,
    toSkin,
    toAdrenals,
    toET,
    toGB_wall,
    toHt_wall,
    toKidneys,
    toLN_Total,
    toMuscle,
    toO_mucosa,
    toPancreas,
    toProstate,
    toSI_wall,
    toSpleen,
    toThymus,
    toUterus,
    toRemainder
};

enum class TVELTSourceOrgan : std::uint8_t {
    soSkeleton,
    soThyroid,
    soLiver,
    soLung,
    soGI,
    soW_Body,
    soDailyUrine,
    soDailyFaeces
};

inline constexpr int IntakePathCount = 3;
inline constexpr int SexCount = 2;
inline constexpr int TargetOrganCount = 30;
inline constexpr int SourceOrganCount = 8;

using TVELTSourceOrganSet = EnumSet<TVELTSourceOrgan, std::uint8_t>;

extern const std::array<std::string_view, IntakePathCount> IntakePathNames;
extern const std::array<std::string_view, SexCount> SexNames;
extern const std::array<std::string_view, TargetOrganCount> TargetOrganNames;
extern const std::array<std::string_view, SourceOrganCount> SourceOrganNames;
// Hints of the compartment column headers; empty where a compartment has none.
extern const std::array<std::string_view, SourceOrganCount> SourceOrganNotes;

// Equivalent dose coefficients, Sv/Bq: index = sex ordinal x 30 + target organ ordinal.
using TVELTDoseArray = std::array<float, SexCount * TargetOrganCount>;

constexpr int DoseIndex(TVELTSex sex, TVELTTargetOrgan organ) {
    return static_cast<int>(sex) * TargetOrganCount + static_cast<int>(organ);
}

// One bioassay function: content per unit intake (Bq/Bq) at the points of BioassayTimes.
// Polymorphic so that a loaded file keeps all its series in one store; a copy is an ordinary
// vector on the heap.
using TVELTOrganData = std::pmr::vector<float>;

// The bioassay data of one radionuclide within one material.
struct TVELTActivityData {
    TVELTActivityData() = default;
    // Series that take their memory from `store`, which must outlive them.
    explicit TVELTActivityData(std::pmr::memory_resource* store);

    TRNXRec FRNuclide;
    TVELTSourceOrganSet FOrganPresentSet;
    std::array<TVELTOrganData, SourceOrganCount> FActivityData;

    friend bool operator==(const TVELTActivityData&, const TVELTActivityData&) = default;
};

// The radionuclide measured in each compartment.
using TRNSrcDescription = std::array<TRNXRec, SourceOrganCount>;

// Result of a bioassay query.
struct TVELTActivityResultData {
    TVELTSourceOrganSet FOrganPresentSet;
    std::array<TVELTOrganData, SourceOrganCount> FActivityData;
    TRNSrcDescription FRNuclideSrc;

    // The longest series among the present compartments; 0 when none is present.
    int GetMaxSeriesLength() const;
};

// Particle sizes (AMTD/AMAD), micrometres; the AMAD index is the position in this table.
inline constexpr int AMADCount = 11;
extern const std::array<float, AMADCount> AMADValues;
// The sizes formatted with "0.###".
const std::array<std::string, AMADCount>& AMADTexts();
inline constexpr int DefaultAMADIndex = 8; // 5 µm

// The time grid of the bioassay functions, days after intake.
inline constexpr int BioassayTimeCount = 275;
const std::array<float, BioassayTimeCount>& BioassayTimes();

// Every failure of a dose data file that the views report and recover from.
class EWrongDataFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kam
