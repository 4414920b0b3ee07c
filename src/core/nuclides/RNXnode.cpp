/*
 * Reads and writes one decay record of the index in a fixed binary layout, and derives from it the
 * decay constant, the decay modes, the neighbouring nuclide of a decay step and a half-life text.
 * LoadFromStream and SaveToStream must keep the same field order and the same conditional fields,
 * because the stream carries no tags. Product names are stored as element, mass number and isomer
 * code, and are rebuilt into names on load. DaughterArray's four slots are shared by radioactive
 * daughters, stable products and, for spontaneous fission, the fission fraction.
 */
#include "RNXnode.h"

#include "common/ByteSpanReader.h"
#include "common/FloatFormat.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kam {

// Ordered by the ordinals of TRNXAllRadType, so an enum value's ordinal indexes its code.
const std::array<const char*, AllRadTypeCount> AllRadTypeCodes = {"B-", "IT", "B+",
                                                                  "A",  "EC", "SF"};

namespace {

// Words for millions and milliards of years, by language.
constexpr const char* MillionWords[LanguageCount] = {"m.", "млн", "млн"};
// Indexed by LanguageIndex, like MillionWords; these words are used only for half-lives given in
// years.
constexpr const char* MilliardWords[LanguageCount] = {"b.", "млрд", "млрд"};

// Copies the raw ByteSize bytes into a TQSFloat without conversion; WriteExtended writes the same
// bytes back, so a load followed by a save keeps the value bit for bit.
TQSFloat ReadExtended(ByteSpanReader& reader) {
    std::array<std::uint8_t, TQSFloat::ByteSize> bytes;
    reader.Read(bytes.data(), bytes.size());
    return TQSFloat::FromBytes(bytes);
}

void WriteExtended(ByteSink& out, const TQSFloat& value) {
    out.Bytes(value.Bytes());
}

// Product name from element, mass number and isomer code, cut to 7 characters.
TRNXname ProductName(TRNXElement element, std::int32_t massNumber, std::uint8_t isomerCode) {
    // An isomer code of 1 or 2 adds its character from AMassCharTable after the digits; any other
    // code leaves the bare mass number.
    std::string amass = std::to_string(massNumber);
    if (isomerCode == 1 || isomerCode == 2)
        amass += AMassCharTable[isomerCode];
    return FormatRNXName(element, amass);
}

// Reads element ordinal, 32-bit mass number, isomer code and yield. Only radioactive daughters
// carry a record position after the yield; stable products do not.
TRNXDaughterRec ReadProduct(ByteSpanReader& reader, bool withPosition) {
    const TRNXElement element = ElementFromOrdinal(reader.ReadByte());
    const std::int32_t massNumber = reader.ReadInt32();
    const std::uint8_t isomerCode = reader.ReadByte();
    TRNXDaughterRec product;
    product.RNXname = ProductName(element, massNumber, isomerCode);
    product.Yield = reader.ReadSingle();
    if (withPosition)
        product.DaughterPos = reader.ReadInt32();
    return product;
}

// Element, mass number and isomer code of a product, from its name.
void WriteProductIdentity(ByteSink& out, const TRNXname& name) {
    const std::string& text = name.str();
    // Inverse of ProductName. For "Tc-99m", the part before the dash gives the element and up to
    // four characters after it give "99m". The trailing letter becomes the isomer code through
    // CharToAMassChar, and the digits left give mass 99. A name without a dash gives mass 0 and
    // code 0.
    const std::size_t dash = text.find('-');
    const TRNXElement element =
        GetElementBySymbol(dash == std::string::npos ? text : text.substr(0, dash));
    std::string amass = dash == std::string::npos ? "" : text.substr(dash + 1, 4);
    for (char& c : amass)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::uint8_t code = 0;
    if (!amass.empty() && !std::isdigit(static_cast<unsigned char>(amass.back()))) {
        code = static_cast<std::uint8_t>(CharToAMassChar(amass.back()));
        amass.pop_back();
    }
    // Non-digit characters left inside the mass text are skipped rather than rejected.
    std::int32_t massNumber = 0;
    for (char c : amass) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            massNumber = massNumber * 10 + (c - '0');
    }
    out.Byte(static_cast<std::uint8_t>(element));
    out.Int32(massNumber);
    out.Byte(code);
}

} // namespace

double TimeFactor(TQSTimeUnit unit) {
    return TimeUnitFactor(unit);
}

float DecayConstant(TQSTimeUnit unit, double halfLife) {
    // Converts to days through the units-per-day factor, in long double, before narrowing. A
    // half-life of 48 in a unit with 24 per day is 2 days, giving ln 2 / 2 ≈ 0.3466 d-1.
    const long double days = static_cast<long double>(halfLife) / TimeFactor(unit);
    return static_cast<float>(std::numbers::ln2_v<long double> / days);
}

TRNXnode::TRNXnode() {
    Element = TRNXElement::_NoRNXElement;
    AMass = "0";
    // -1 marks an empty ancestor slot; the ancestors table stops at the first such entry.
    AncestorsIndex.fill(-1);
}

// Reads the slot just after the last daughter, which LoadFromStream fills for fissioning nuclides.
// When daughters take all four slots there is no room, and 0 is returned.
float TRNXnode::FissionFraction() const {
    return HasSpontaneousFission() && DaughtersCount < MaxDaughterEntries
               ? DaughterArray[DaughtersCount].Yield
               : 0.0f;
}

void TRNXnode::Assign(const TBasicRNX& ARNX) {
    // Copies the base part first. When the source is itself a TRNXnode other than this one, the
    // whole node, base part included, is then copied over it.
    TBasicRNX::Assign(ARNX);
    if (const auto* node = dynamic_cast<const TRNXnode*>(&ARNX); node && node != this)
        *this = *node;
}

void TRNXnode::LoadFromStream(ByteSpanReader& reader) {
    const std::uint8_t elementByte = reader.ReadByte();
    const std::uint16_t massNumber = reader.ReadUInt16();
    const std::uint8_t isomerCode = reader.ReadByte();
    HalfLife = reader.ReadSingle();
    const std::uint8_t timeUnit = reader.ReadByte();
    // Both bytes are checked before the cast to an enum or a table lookup, so a damaged record
    // stops here instead of yielding an out-of-range element or unit.
    if (elementByte >= RealElementCount || timeUnit >= TimeUnitCount)
        throw std::invalid_argument("decay data record out of range");
    TimeUnit = static_cast<TQSTimeUnit>(timeUnit);
    RTypeSet = TRNXAllRadTypeSet::FromBits(reader.ReadByte());
    DaughtersCount = reader.ReadByte();
    NLines = reader.ReadUInt16();
    BetaLines = reader.ReadByte();
    AugerLines = reader.ReadUInt16();
    NeutronLines = reader.ReadByte();
    SLinePos = reader.ReadInt32();
    // Each line position is present only when its count is nonzero. SaveToStream writes the same
    // optional fields, so any change must be made in both.
    if (BetaLines > 0)
        BetaLinePos = reader.ReadInt32();
    if (AugerLines > 0)
        AugerLinePos = reader.ReadInt32();
    if (NeutronLines > 0)
        NeutronLinePos = reader.ReadUInt16();
    E_alpha = ReadExtended(reader);
    E_electron = ReadExtended(reader);
    E_photon = ReadExtended(reader);
    Ph_low = reader.ReadByte();
    Ph_high = reader.ReadUInt16();
    BetaTrans = reader.ReadByte();
    MonoElectr = reader.ReadUInt16();
    AlphaTrans = reader.ReadByte();
    AMassReal = ReadExtended(reader);
    AirKermaRateConstant = ReadExtended(reader);
    AirKermaCoefficient = ReadExtended(reader);
    // Checked before the product loop, so the reads never index past the four slots.
    if (DaughtersCount > MaxDaughterEntries)
        throw std::invalid_argument("decay data record with too many daughters");
    for (int i = 0; i < DaughtersCount; ++i)
        DaughterArray[i] = ReadProduct(reader, true);
    StableCount = 0;
    // A fissioning record carries one fraction in place of the stable products. It is read even
    // when no slot is left, which keeps the stream aligned, and is then dropped.
    if (HasSpontaneousFission()) {
        const float fraction = reader.ReadSingle();
        if (DaughtersCount < MaxDaughterEntries)
            DaughterArray[DaughtersCount].Yield = fraction;
    } else {
        StableCount = reader.ReadByte();
        // Daughters and stable products share the four slots, so their sum is bounded; with 3
        // daughters, at most 1 stable product fits.
        if (DaughtersCount + StableCount > MaxDaughterEntries)
            throw std::invalid_argument("decay data record with too many products");
        for (int i = 0; i < StableCount; ++i)
            DaughterArray[DaughtersCount + i] = ReadProduct(reader, false);
    }
    // Isomer codes above 2 are read as no isomer.
    const auto isomer =
        isomerCode <= 2 ? static_cast<TRNXAMassChar>(isomerCode) : TRNXAMassChar::mcxNone;
    // The identity is set only after the whole record has been read, so a throw midway leaves the
    // previous name in place.
    SetIdentity(ElementFromOrdinal(elementByte), FormatAMass(massNumber, isomer).str());
    // Lr is not in the stream; it is recomputed from HalfLife and TimeUnit on every load.
    Lr = DecayConstant(TimeUnit, HalfLife);
}

void TRNXnode::SaveToStream(ByteSink& out) const {
    out.Byte(static_cast<std::uint8_t>(Element));
    // The record's own mass number is written as 16 bits, while product mass numbers use 32 bits.
    out.UInt16(AMassInt);
    out.Byte(static_cast<std::uint8_t>(AMassChar()));
    out.Single(HalfLife);
    out.Byte(static_cast<std::uint8_t>(TimeUnit));
    out.Byte(RTypeSet.ToBits());
    out.Byte(DaughtersCount);
    out.UInt16(NLines);
    out.Byte(BetaLines);
    out.UInt16(AugerLines);
    out.Byte(NeutronLines);
    out.Int32(SLinePos);
    if (BetaLines > 0)
        out.Int32(BetaLinePos);
    if (AugerLines > 0)
        out.Int32(AugerLinePos);
    if (NeutronLines > 0)
        out.UInt16(NeutronLinePos);
    WriteExtended(out, E_alpha);
    WriteExtended(out, E_electron);
    WriteExtended(out, E_photon);
    out.Byte(Ph_low);
    out.UInt16(Ph_high);
    out.Byte(BetaTrans);
    out.UInt16(MonoElectr);
    out.Byte(AlphaTrans);
    WriteExtended(out, AMassReal);
    WriteExtended(out, AirKermaRateConstant);
    WriteExtended(out, AirKermaCoefficient);
    // Clamped to the slot count so the loop never reads past DaughterArray.
    const int daughters = std::min<int>(DaughtersCount, MaxDaughterEntries);
    for (int i = 0; i < daughters; ++i) {
        WriteProductIdentity(out, DaughterArray[i].RNXname);
        out.Single(DaughterArray[i].Yield);
        out.Int32(DaughterArray[i].DaughterPos);
    }
    if (HasSpontaneousFission()) {
        // Writes 0 when daughters fill all slots, keeping the single float the loader reads for
        // every fissioning record.
        out.Single(FissionFraction());
        return;
    }
    // Only the slots left after the daughters can hold stable products.
    const int stable = std::min<int>(StableCount, MaxDaughterEntries - daughters);
    out.Byte(static_cast<std::uint8_t>(stable));
    for (int i = 0; i < stable; ++i) {
        WriteProductIdentity(out, DaughterArray[daughters + i].RNXname);
        out.Single(DaughterArray[daughters + i].Yield);
    }
}

int TRNXnode::GetRTypeArray(TRNXRadTypeArray& ARadTypeArray) const {
    using R = TRNXAllRadType;
    // Beta plus and electron capture share the third flag. A set of {B-, B+, EC} gives {1, 0, 1,
    // 0} and returns 2, the count of raised flags.
    ARadTypeArray = {RTypeSet.Contains(R::rtx_BetaMinus), RTypeSet.Contains(R::rtx_IT),
                     RTypeSet.Contains(R::rtx_BetaPlus) || RTypeSet.Contains(R::rtx_EC),
                     RTypeSet.Contains(R::rtx_Alpha)};
    return ARadTypeArray[0] + ARadTypeArray[1] + ARadTypeArray[2] + ARadTypeArray[3];
}

void TRNXnode::GetRNXByDecay(TRNXElement& AElement, int& AAMassInt, TRNXRadType RadType) const {
    // Alpha lowers the element ordinal by 2 and the mass by 4. Otherwise the mass stays and the
    // ordinal moves by -RadType: beta minus (-1) raises it by one, and beta plus (1) lowers it by
    // one.
    if (RadType == 2) {
        AElement = ElementFromOrdinal(ElementOrdinal(AElement) - 2);
        AAMassInt -= 4;
    } else {
        AElement = ElementFromOrdinal(ElementOrdinal(AElement) - RadType);
    }
}

bool TRNXnode::GetDecayByRNX(TRNXElement AElement, int AAMassInt, TRNXRadType& ARadType) const {
    // Inverse of GetRNXByDecay, with this record as the parent. Parent ordinal 90 and mass 232
    // against ordinal 88 and mass 228 gives d = 2 and a mass drop of 4, so alpha (2).
    const int d = ElementOrdinal(Element) - ElementOrdinal(AElement);
    if (AMassInt == AAMassInt && d >= -1 && d <= 1) {
        ARadType = static_cast<TRNXRadType>(d);
        return true;
    }
    if (AMassInt - AAMassInt == 4 && d == 2) {
        ARadType = 2;
        return true;
    }
    return false;
}

void TRNXnode::GetHalfLifeAndUnits(TQSLanguage ALanguage, std::string& AHalfLifeStr,
                                   std::string& AHalfLifeUnitsStr) const {
    const double value = HalfLife;
    const int language = LanguageIndex(ALanguage);
    // Units other than years choose plain or exponent notation by size only. Years get word
    // scales, so long half-lives read as millions or milliards.
    if (TimeUnit != TQSTimeUnit::tuYear) {
        AHalfLifeStr = FormatFloat(value < 0.1 ? "0.###e-0" : "0.###", value);
    } else if (value >= 1e12) {
        AHalfLifeStr = FormatFloat("0.###e-0", value);
    } else if (value >= 1e9) {
        // For example, 4.468e9 years becomes 4.468 followed by the language's milliard word.
        AHalfLifeStr = FormatFloat("0.###", value * 1e-9) + " " + MilliardWords[language];
    } else if (value >= 1e6) {
        AHalfLifeStr = FormatFloat("0.###", value * 1e-6) + " " + MillionWords[language];
    } else if (value >= 1000) {
        // From 1000 up to a million, a pattern without decimals is used.
        AHalfLifeStr = FormatFloat("# ##0", value);
    } else {
        AHalfLifeStr = FormatFloat("0.###", value);
    }
    AHalfLifeUnitsStr = std::string(TimeUnitShortName(TimeUnit, ALanguage));
}

std::string TRNXnode::GetHalfLifeAndUnits(TQSLanguage ALanguage) const {
    std::string value;
    std::string unit;
    GetHalfLifeAndUnits(ALanguage, value, unit);
    // Joins the number and the unit with a single space.
    return value + " " + unit;
}

} // namespace kam
