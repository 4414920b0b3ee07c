#pragma once

#include "BasicRNX.h"
#include "ExtendedFloat.h"
#include "common/EnumSet.h"
#include "dose/Units.h"

#include <array>
#include <cstdint>
#include <string>

namespace kam {

class ByteSpanReader;
class ByteSink;

// Decay modes; bit number = ordinal.
enum class TRNXAllRadType : std::uint8_t {
    rtx_BetaMinus,
    rtx_IT,
    rtx_BetaPlus,
    rtx_Alpha,
    rtx_EC,
    rtx_SF
};
inline constexpr int AllRadTypeCount = 6;
using TRNXAllRadTypeSet = EnumSet<TRNXAllRadType, std::uint8_t>;
// "B-", "IT", "B+", "A", "EC", "SF".
extern const std::array<const char*, AllRadTypeCount> AllRadTypeCodes;

// Change of the nucleus in one decay step: -1 beta minus, 0 isomeric transition,
// 1 beta plus or electron capture, 2 alpha.
using TRNXRadType = std::int8_t;
// Flags for beta minus, isomeric transition, beta plus or electron capture, alpha.
using TRNXRadTypeArray = std::array<int, 4>;

struct TRNXDaughterRec {
    TRNXname RNXname;
    std::int32_t DaughterPos = -1; // -1: not a record of the index
    float Yield = 0;

    friend bool operator==(const TRNXDaughterRec&, const TRNXDaughterRec&) = default;
};
inline constexpr int MaxDaughterEntries = 4;
using TRNXDaughterArray = std::array<TRNXDaughterRec, MaxDaughterEntries>;

// Units per day of the half-life time units.
double TimeFactor(TQSTimeUnit unit);
// ln 2 / half-life, in d-1, as a 32-bit float.
float DecayConstant(TQSTimeUnit unit, double halfLife);

// One record of the decay data index.
class TRNXnode : public TBasicRNX {
public:
    TRNXnode();

    float HalfLife = 0;
    TQSTimeUnit TimeUnit = TQSTimeUnit::tuYear;
    float Lr = 0; // decay constant, d-1
    TRNXAllRadTypeSet RTypeSet;
    // Radioactive daughters first, then stable products; for spontaneous fission the entry
    // after the last daughter holds the fission fraction in Yield.
    TRNXDaughterArray DaughterArray;
    std::int32_t SLinePos = 0;
    std::uint16_t NLines = 0;
    std::int32_t BetaLinePos = 0;
    std::uint8_t BetaLines = 0;
    std::int32_t AugerLinePos = 0;
    std::uint16_t AugerLines = 0;
    std::uint16_t NeutronLinePos = 0;
    std::uint8_t NeutronLines = 0;
    TQSFloat E_alpha;
    TQSFloat E_electron;
    TQSFloat E_photon;
    std::uint8_t Ph_low = 0;
    std::uint16_t Ph_high = 0;
    std::uint8_t BetaTrans = 0;
    std::uint16_t MonoElectr = 0;
    std::uint8_t AlphaTrans = 0;
    TQSFloat AMassReal;
    TQSFloat AirKermaRateConstant;
    TQSFloat AirKermaCoefficient;
    std::array<std::int32_t, 4> AncestorsIndex;
    std::uint8_t DaughtersCount = 0;
    std::uint8_t AncestorsCount = 0;
    std::uint8_t StableCount = 0;
    std::int32_t Index = 0;

    void Assign(const TBasicRNX& ARNX) override;

    bool HasSpontaneousFission() const { return RTypeSet.Contains(TRNXAllRadType::rtx_SF); }
    // The fission fraction, when the nuclide fissions.
    float FissionFraction() const;

    // Reads one record in the index format; raises EEndOfData when the bytes end within it
    // and std::invalid_argument for an element or time unit outside its table.
    void LoadFromStream(ByteSpanReader& reader);
    void SaveToStream(ByteSink& out) const;

    int GetRTypeArray(TRNXRadTypeArray& ARadTypeArray) const;
    void GetRNXByDecay(TRNXElement& AElement, int& AAMassInt, TRNXRadType RadType) const;
    bool GetDecayByRNX(TRNXElement AElement, int AAMassInt, TRNXRadType& ARadType) const;
    void GetHalfLifeAndUnits(TQSLanguage ALanguage, std::string& AHalfLifeStr,
                             std::string& AHalfLifeUnitsStr) const;
    std::string GetHalfLifeAndUnits(TQSLanguage ALanguage) const;
};

} // namespace kam
