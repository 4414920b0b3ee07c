#pragma once

#include "RNXElement.h"
#include "common/ShortString.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kam {

// Mass text: the mass number in decimal, optionally followed by the isomer letter "m" or "n".
using TRNXAMass = ShortString<4>;
// Full name: symbol, "-", mass text (Cs-137, Tc-99m).
using TRNXname = ShortString<7>;

enum class TRNXAMassChar : std::uint8_t { mcxNone, mcx_m, mcx_n };

// The isomer letters indexed by `TRNXAMassChar`; ordinal 0 means no letter.
inline constexpr char AMassCharTable[3] = {' ', 'm', 'n'};

// Mass number of a stable product.
inline constexpr std::uint16_t StableAMassInt = 65535;

TRNXAMassChar CharToAMassChar(char c);
// `mcxNone` when the mass text is empty or ends in a digit.
TRNXAMassChar AMassCharOf(std::string_view amass);

// Mass number of a mass text ("stbl" is 65535, an isomer letter is dropped).
// Throws std::invalid_argument when the text is not a number.
std::uint16_t AMassToInt(std::string_view amass);

TRNXAMass FormatAMass(std::uint16_t massNumber, TRNXAMassChar isomer);
TRNXname FormatRNXName(TRNXElement element, std::string_view amass);

// The 6-byte identity record embedded in dose data files: element ordinal, mass text length,
// four mass text characters (those beyond the length are insignificant but kept as read).
struct TRNXRec {
    static constexpr std::size_t ByteSize = 6;
    static constexpr std::size_t MaxAMassLength = 4;

    TRNXElement El = TRNXElement::_NoRNXElement;
    std::uint8_t AMassLength = 0;
    std::array<char, MaxAMassLength> AMassChars{};

    TRNXRec() = default;
    TRNXRec(TRNXElement element, std::string_view amass);

    TRNXAMass AMass() const;
    void SetAMass(std::string_view amass);
    bool IsNone() const { return El == TRNXElement::_NoRNXElement && AMassLength == 0; }
    TRNXname Name() const { return FormatRNXName(El, AMass().str()); }

    std::array<std::uint8_t, ByteSize> ToBytes() const;
    // Element bytes beyond the table and lengths above 4 are clamped so that no later
    // lookup can index past a table.
    static TRNXRec FromBytes(std::span<const std::uint8_t, ByteSize> bytes);

    friend bool operator==(const TRNXRec& a, const TRNXRec& b) {
        return a.El == b.El && a.AMass() == b.AMass();
    }
};

// Base of every radionuclide object.
class TBasicRNX {
public:
    TBasicRNX() = default;
    TBasicRNX(TRNXElement element, std::string_view amass) { SetIdentity(element, amass); }
    TBasicRNX(const TBasicRNX&) = default;
    TBasicRNX& operator=(const TBasicRNX&) = default;
    virtual ~TBasicRNX() = default;

    TRNXElement Element = TRNXElement::_NoRNXElement;
    TRNXAMass AMass;
    std::uint16_t AMassInt = 0;
    TRNXname RNXname;

    virtual void Assign(const TBasicRNX& ARNX);
    TRNXAMassChar AMassChar() const { return AMassCharOf(AMass.str()); }

    // Sets element and mass text and derives the mass number and the full name.
    void SetIdentity(TRNXElement element, std::string_view amass);
    TRNXRec Rec() const { return TRNXRec(Element, AMass.str()); }
};

// Loose parser for names typed by users or read from files: "Symbol-mass" with at most
// four characters after the first dash; the mass text keeps its letter case.
TRNXRec GetRNXRecByString(std::string_view name);

// Strict parser for lookups by name: the dash at position 2 or 3, something after it, a known
// symbol; the mass text is lower-cased so that TC-99M names Tc-99m.
std::optional<TRNXRec> ParseRNXNameStrict(std::string_view name);

} // namespace kam
