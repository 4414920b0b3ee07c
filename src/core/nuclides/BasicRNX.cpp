/*
 * Converts radionuclide identities between mass text such as "99m", a mass number with isomer
 * letter, the full name "Tc-99m", and the six-byte TRNXRec record. TBasicRNX::SetIdentity derives
 * AMassInt and RNXname from element and mass text; assigning the fields directly re-derives
 * nothing. Of the two parsers, GetRNXRecByString keeps letter case and accepts any dash position,
 * and ParseRNXNameStrict trims to seven characters, needs the dash at index 1 or 2 and lower-cases
 * the mass text.
 */
#include "BasicRNX.h"

#include "common/TextCompare.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kam {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

TRNXAMassChar CharToAMassChar(char c) {
    // Index 0 is the blank meaning "no letter", so the search starts at 1; any character but 'm'
    // or 'n', the blank included, gives mcxNone.
    for (std::uint8_t i = 1; i < 3; ++i) {
        if (AMassCharTable[i] == c)
            return static_cast<TRNXAMassChar>(i);
    }
    return TRNXAMassChar::mcxNone;
}

TRNXAMassChar AMassCharOf(std::string_view amass) {
    if (amass.empty() || IsDigit(amass.back()))
        return TRNXAMassChar::mcxNone;
    return CharToAMassChar(amass.back());
}

std::uint16_t AMassToInt(std::string_view amass) {
    // Only the first four characters count: "99mxx" is read as "99mx", whose last character is
    // dropped, giving 99.
    amass = amass.substr(0, std::min<std::size_t>(amass.size(), TRNXAMass::MaxLength));
    if (amass == "stbl")
        return StableAMassInt;
    std::string_view digits = amass;
    // Exactly one trailing non-digit is dropped, whatever it is: "99mm" leaves "99m", which fails
    // the digit check and throws.
    if (!digits.empty() && !IsDigit(digits.back()))
        digits.remove_suffix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        throw std::invalid_argument("'" + std::string(digits) + "' is not a valid integer value");
    // At most four digits arrive here, so the value stays at or below 9999 and fits uint16_t.
    unsigned value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<unsigned>(c - '0');
    return static_cast<std::uint16_t>(value);
}

TRNXAMass FormatAMass(std::uint16_t massNumber, TRNXAMassChar isomer) {
    std::string text = std::to_string(massNumber);
    if (isomer != TRNXAMassChar::mcxNone)
        text += AMassCharTable[static_cast<int>(isomer)];
    return text;
}

TRNXname FormatRNXName(TRNXElement element, std::string_view amass) {
    std::string name(ElementSymbol(element, SymbolLanguage()));
    name += '-';
    name += amass;
    return name;
}

TRNXRec::TRNXRec(TRNXElement element, std::string_view amass) : El(element) {
    SetAMass(amass);
}

TRNXAMass TRNXRec::AMass() const {
    return std::string_view(AMassChars.data(), std::min<std::size_t>(AMassLength, MaxAMassLength));
}

void TRNXRec::SetAMass(std::string_view amass) {
    // Zero-filling keeps the bytes past the length zero in ToBytes for records built in memory.
    AMassChars.fill(0);
    AMassLength = static_cast<std::uint8_t>(std::min(amass.size(), MaxAMassLength));
    std::copy_n(amass.begin(), AMassLength, AMassChars.begin());
}

std::array<std::uint8_t, TRNXRec::ByteSize> TRNXRec::ToBytes() const {
    std::array<std::uint8_t, ByteSize> bytes{};
    bytes[0] = static_cast<std::uint8_t>(El);
    bytes[1] = AMassLength;
    // All four characters are written whatever the length, so a record from FromBytes is written
    // back byte for byte.
    for (std::size_t i = 0; i < MaxAMassLength; ++i)
        bytes[2 + i] = static_cast<std::uint8_t>(AMassChars[i]);
    return bytes;
}

TRNXRec TRNXRec::FromBytes(std::span<const std::uint8_t, ByteSize> bytes) {
    TRNXRec rec;
    rec.El = ElementFromOrdinal(bytes[0]);
    rec.AMassLength = std::min<std::uint8_t>(bytes[1], MaxAMassLength);
    for (std::size_t i = 0; i < MaxAMassLength; ++i)
        rec.AMassChars[i] = static_cast<char>(bytes[2 + i]);
    return rec;
}

void TBasicRNX::Assign(const TBasicRNX& ARNX) {
    Element = ARNX.Element;
    AMass = ARNX.AMass;
    AMassInt = ARNX.AMassInt;
    RNXname = ARNX.RNXname;
}

void TBasicRNX::SetIdentity(TRNXElement element, std::string_view amass) {
    Element = element;
    AMass = amass;
    // Empty mass text yields 0 without calling AMassToInt, which would throw on it; other invalid
    // text throws after Element and AMass were changed.
    AMassInt = AMass.empty() ? 0 : AMassToInt(AMass.str());
    RNXname = FormatRNXName(element, AMass.str());
}

TRNXRec GetRNXRecByString(std::string_view name) {
    const std::size_t dash = name.find('-');
    // This is the length after the first dash: "Cs-137" gives 3; "Cs-" gives 0 and is accepted
    // with empty mass text.
    const bool accepted = dash != std::string_view::npos && name.size() - dash - 1 <= 4;
    if (!accepted)
        return {};
    const TRNXElement element = GetElementBySymbol(name.substr(0, dash));
    if (element == TRNXElement::_NoRNXElement)
        return {};
    return TRNXRec(element, name.substr(dash + 1));
}

std::optional<TRNXRec> ParseRNXNameStrict(std::string_view name) {
    name = name.substr(0, std::min<std::size_t>(name.size(), TRNXname::MaxLength));
    const std::size_t dash = name.find('-');
    if (dash != 1 && dash != 2)
        return std::nullopt;
    if (dash + 1 == name.size())
        return std::nullopt;
    const TRNXElement element = GetElementBySymbol(name.substr(0, dash));
    if (element == TRNXElement::_NoRNXElement)
        return std::nullopt;
    return TRNXRec(element, AsciiLower(name.substr(dash + 1)));
}

} // namespace kam
