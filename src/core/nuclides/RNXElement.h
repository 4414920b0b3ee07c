#pragma once

#include "common/Language.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kam {

// The chemical elements in order of atomic number: ordinal = Z - 1.
enum class TRNXElement : std::uint8_t {
    _H,
    _He,
    _Li,
    _Be,
    _B,
    _C,
    _N,
    _O,
    _F,
    _Ne,
    _Na,
    _Mg,
    _Al,
    _Si,
    _P,
    _S,
    _Cl,
    _Ar,
    _K,
    _Ca,
    _Sc,
    _Ti,
    _V,
    _Cr,
    _Mn,
    _Fe,
    _Co,
    _Ni,
    _Cu,
    _Zn,
    _Ga,
    _Ge,
    _As,
    _Se,
    _Br,
    _Kr,
    _Rb,
    _Sr,
    _Y,
    _Zr,
    _Nb,
    _Mo,
    _Tc,
    _Ru,
    _Rh,
    _Pd,
    _Ag,
    _Cd,
    _In,
    _Sn,
    _Sb,
    _Te,
    _I,
    _Xe,
    _Cs,
    _Ba,
    _La,
    _Ce,
    _Pr,
    _Nd,
    _Pm,
    _Sm,
    _Eu,
    _Gd,
    _Tb,
    _Dy,
    _Ho,
    _Er,
    _Tm,
    _Yb,
    _Lu,
    _Hf,
    _Ta,
    _W,
    _Re,
    _Os,
    _Ir,
    _Pt,
    _Au,
    _Hg,
    _Tl,
    _Pb,
    _Bi,
    _Po,
    _At,
    _Rn,
    _Fr,
    _Ra,
    _Ac,
    _Th,
    _Pa,
    _U,
    _Np,
    _Pu,
    _Am,
    _Cm,
    _Bk,
    _Cf,
    _Es,
    _Fm,
    _Md,
    _No,
    _Lr,
    _Rf,
    _Db,
    _NoRNXElement // no element, not recognised
};

inline constexpr int ElementCount = 106;     // with the sentinel
inline constexpr int RealElementCount = 105; // without it

constexpr int ElementOrdinal(TRNXElement element) {
    return static_cast<int>(element);
}

// The element of an ordinal; anything outside 0..104 is the sentinel.
constexpr TRNXElement ElementFromOrdinal(int ordinal) {
    return ordinal >= 0 && ordinal < RealElementCount ? static_cast<TRNXElement>(ordinal)
                                                      : TRNXElement::_NoRNXElement;
}

// A set over all 106 element values, stored as 14 bytes with bit n for ordinal n.
class TRNXElementSet {
public:
    static constexpr std::size_t ByteSize = 14;

    void Include(TRNXElement element) { FBits[Byte(element)] |= Bit(element); }
    void Exclude(TRNXElement element) { FBits[Byte(element)] &= ~Bit(element); }
    bool Contains(TRNXElement element) const { return (FBits[Byte(element)] & Bit(element)) != 0; }
    bool Empty() const;
    int Count() const;
    void Clear() { FBits.fill(0); }
    const std::array<std::uint8_t, ByteSize>& Bytes() const { return FBits; }

    friend bool operator==(const TRNXElementSet&, const TRNXElementSet&) = default;

private:
    static std::size_t Byte(TRNXElement element) { return ElementOrdinal(element) / 8; }
    static std::uint8_t Bit(TRNXElement element) {
        return static_cast<std::uint8_t>(1u << (ElementOrdinal(element) % 8));
    }
    std::array<std::uint8_t, ByteSize> FBits{};
};

struct ElementSymbolEntry {
    std::string_view Symbol;
    TRNXElement Element;
};

std::string_view ElementSymbol(TRNXElement element, TQSLanguage language = TQSLanguage::l_English);
std::string_view ElementName(TRNXElement element, TQSLanguage language = TQSLanguage::l_English);

// The 105 real elements sorted case-insensitively by symbol (Ac, Ag, Al, ...).
std::span<const ElementSymbolEntry> ElementsBySymbol(TQSLanguage language);

// Case-insensitive lookup by symbol; `_NoRNXElement` when the text is no known symbol.
TRNXElement GetElementBySymbol(std::string_view symbol);

// The language whose symbol table the lookups use. The symbols are the same in every language.
TQSLanguage SymbolLanguage();
void SetSymbolLanguage(TQSLanguage language);

} // namespace kam
