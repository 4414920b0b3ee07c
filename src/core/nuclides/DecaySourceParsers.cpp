/*
 * Turns the fixed-column text lines of the decay data set into nodes and spectrum records. Each
 * function reads one line, picks fields by 1-based column ranges through Field, and parses them
 * with the helpers of DecaySourceText.h. It returns either the record or a ParseFailure with the
 * message the converter shows. The index-line parser fills a whole TRNXnode, including its decay
 * constant, product positions and counts. The spectrum parsers read header and data lines
 * separately, and no state is kept between calls except the radiation lookup table, built on first
 * use.
 */
#include "DecaySourceParsers.h"

#include "DecaySourceText.h"

#include <algorithm>
#include <array>

namespace kam::decaysource {
namespace {

// Maps the first letter of the unit columns to a time unit; "ms" is rewritten to "t" before the
// lookup because by its first letter it would be read as minutes.
struct UnitLetter {
    char Letter;
    TQSTimeUnit Unit;
};

constexpr UnitLetter UnitLetters[] = {{'y', TQSTimeUnit::tuYear}, {'d', TQSTimeUnit::tuDay},
                                      {'h', TQSTimeUnit::tuHour}, {'m', TQSTimeUnit::tuMin},
                                      {'s', TQSTimeUnit::tuSec},  {'t', TQSTimeUnit::tuMSec},
                                      {'u', TQSTimeUnit::tuMkSec}};

// Columns of the four products of an index line.
struct ProductColumns {
    // 1-based first columns of a product's name (7 columns wide), its line number in the index
    // source (4 columns) and its yield fraction (11 columns); DecaySourceWriter.cpp writes the
    // same columns.
    int NameFirst, NumberFirst, FractionFirst;
};
constexpr ProductColumns Products[4] = {
    {54, 63, 67}, {79, 88, 92}, {104, 113, 117}, {129, 138, 142}};

// Failure for a field that does not parse; a given name, such as a source header's nuclide name,
// is appended after " - ".
ParseFailure Invalid(const std::string& name = {}) {
    return {name.empty() ? std::string(InvalidNumber) : std::string(InvalidNumber) + " - " + name};
}

// Always inline, as are the optionals of DecaySourceText.h: an optional handed back through
// memory costs more than parsing the field.
[[gnu::always_inline]] inline std::optional<double> FloatField(std::string_view line, int first,
                                                               int last) {
    return ParseFloatWithoutBlanks(Field(line, first, last));
}

// An empty or unparseable field counts as zero, so optional columns such as product fractions and
// mean energies may be left blank.
double FloatOrZero(std::string_view line, int first, int last) {
    return FloatField(line, first, last).value_or(0.0);
}

[[gnu::always_inline]] inline std::optional<long long> IntegerField(std::string_view line,
                                                                    int first, int last) {
    return ParseIntegerWithoutBlanks(Field(line, first, last));
}

// Line number of the source's first item of a kind; 0 if empty or invalid.
std::int32_t Position(std::string_view line, int first, int last) {
    return static_cast<std::int32_t>(IntegerField(line, first, last).value_or(0));
}

// The radiation a source names by its type number and code; nothing for an unknown pair.
std::optional<TRNXRadiation> RadiationOfSource(long long number, std::string_view code) {
    struct SourceRadiation {
        int Number;
        std::string_view Code;
        TRNXRadiation Value;
    };
    // Copied once from the radiation table, so that each of many lines compares in place.
    static const auto table = [] {
        // Radiation values run 1 through RadiationCount; each row keeps the source type number and
        // the code of one value, since the lookup needs both to match.
        std::array<SourceRadiation, RadiationCount> rows{};
        for (int value = 1; value <= RadiationCount; ++value) {
            const TRNXRadiationInfo& info = *RadiationInfo(value);
            rows[value - 1] = {info.SourceCode, info.Code, static_cast<TRNXRadiation>(value)};
        }
        return rows;
    }();
    // Linear scan over RadiationCount rows; the first row matching both number and code wins.
    for (const SourceRadiation& row : table) {
        if (row.Number == number && row.Code == code)
            return row.Value;
    }
    return std::nullopt;
}

} // namespace

std::variant<TRNXnode, ParseFailure>
ParseIndexLine(std::string_view line, long long dataLines,
               const std::function<void(const TRNXnode&)>& rejectDaughterNumber) {
    TRNXnode node;
    // Columns 1-7 hold a name such as "Tc-99m"; blanks are dropped, the symbol before the dash
    // selects the element, and up to four characters after it form the mass text.
    const std::string name = RemoveBlanks(Field(line, 1, 7));
    const std::size_t dash = name.find('-');
    const TRNXElement element =
        GetElementBySymbol(dash == std::string::npos ? name : name.substr(0, dash));
    if (element == TRNXElement::_NoRNXElement)
        return ParseFailure{InvalidElementName};
    // For "Tc-99m": amass "99m", digits "99", AMassInt 99; without a dash amass is empty and
    // AMassInt is 0, since ParseInteger fails on empty text.
    std::string amass = dash == std::string::npos ? "" : name.substr(dash + 1, 4);
    std::transform(amass.begin(), amass.end(), amass.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string digits;
    std::copy_if(amass.begin(), amass.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    node.Element = element;
    node.AMass = amass;
    node.AMassInt = static_cast<std::uint16_t>(ParseInteger(digits).value_or(0));
    node.RNXname = FormatRNXName(element, amass);

    // Unlike the later fields, the half-life is only trimmed, so a blank inside the number makes
    // the line invalid.
    const auto halfLife = ParseFloat(Trim(Field(line, 8, 15)));
    if (!halfLife)
        return Invalid();
    node.HalfLife = static_cast<float>(*halfLife);
    // The unit must start in column 16: a blank there gives letter ' ', which no entry matches,
    // and the line fails with UnrecognisedUnits.
    std::string unit(Field(line, 16, 17));
    if (unit == "ms")
        unit = "t";
    else if (unit == "us")
        unit = "u";
    const char letter = unit.empty() ? ' ' : unit[0];
    const auto found = std::find_if(std::begin(UnitLetters), std::end(UnitLetters),
                                    [letter](const UnitLetter& u) { return u.Letter == letter; });
    if (found == std::end(UnitLetters))
        return ParseFailure{UnrecognisedUnits};
    node.TimeUnit = found->Unit;
    node.Lr = DecayConstant(node.TimeUnit, node.HalfLife);

    const std::string_view modes = Field(line, 18, 25);
    // Each mode whose code occurs anywhere in columns 18-25 is included, whatever the order or
    // separators.
    for (int mode = 0; mode < AllRadTypeCount; ++mode) {
        if (modes.find(AllRadTypeCodes[mode]) != std::string_view::npos)
            node.RTypeSet.Include(static_cast<TRNXAllRadType>(mode));
    }

    node.SLinePos = Position(line, 26, 32);
    node.BetaLinePos = Position(line, 33, 39);
    node.AugerLinePos = Position(line, 40, 46);
    node.NeutronLinePos = static_cast<std::uint16_t>(Position(line, 47, 53));
    node.NLines = 0;
    node.BetaLines = 0;
    node.AugerLines = 0;
    // A neutron section gets a fixed count of 52 lines; the other line counts start at zero.
    node.NeutronLines = node.NeutronLinePos != 0 ? 52 : 0;

    int lastDaughter = -1;
    for (int p = 0; p < 4; ++p) {
        const ProductColumns& columns = Products[p];
        TRNXDaughterRec& product = node.DaughterArray[p];
        product.RNXname = RemoveBlanks(Field(line, columns.NameFirst, columns.NameFirst + 6));
        product.Yield = static_cast<float>(
            FloatOrZero(line, columns.FractionFirst, columns.FractionFirst + 10));
        const long long number =
            IntegerField(line, columns.NumberFirst, columns.NumberFirst + 3).value_or(0);
        product.DaughterPos = -1;
        if (number > dataLines + 1)
            rejectDaughterNumber(node);
        else if (number >= 2)
            product.DaughterPos = static_cast<std::int32_t>(number - 2);
        // lastDaughter ends as the index of the last product with a daughter, or -1 when none has
        // one.
        if (product.DaughterPos >= 0) {
            ++node.DaughtersCount;
            lastDaughter = p;
        }
    }
    // Without spontaneous fission, named products after the last daughter count as stable, up to
    // the first empty name: with a daughter in slot 0 and names in slots 1 and 2, StableCount
    // gains 2.
    if (!node.HasSpontaneousFission()) {
        for (int p = lastDaughter + 1; p < 4 && !node.DaughterArray[p].RNXname.empty(); ++p)
            ++node.StableCount;
    }

    // Mean energies may be blank (zero), but the eight fields from column 177 on must all parse,
    // and an empty field fails too, so an index line must reach at least column 218.
    node.E_alpha = FloatOrZero(line, 154, 159);
    node.E_electron = FloatOrZero(line, 161, 167);
    node.E_photon = FloatOrZero(line, 169, 175);
    const auto phLow = IntegerField(line, 177, 179);
    const auto phHigh = IntegerField(line, 181, 183);
    const auto betaTrans = IntegerField(line, 185, 187);
    const auto monoElectr = IntegerField(line, 189, 192);
    const auto alphaTrans = IntegerField(line, 194, 196);
    const auto atomicMass = FloatField(line, 198, 207);
    const auto rateConstant = FloatField(line, 209, 217);
    const auto coefficient = FloatField(line, 218, 226);
    if (!phLow || !phHigh || !betaTrans || !monoElectr || !alphaTrans || !atomicMass ||
        !rateConstant || !coefficient)
        return Invalid();
    node.Ph_low = static_cast<std::uint8_t>(*phLow);
    node.Ph_high = static_cast<std::uint16_t>(*phHigh);
    node.BetaTrans = static_cast<std::uint8_t>(*betaTrans);
    node.MonoElectr = static_cast<std::uint16_t>(*monoElectr);
    node.AlphaTrans = static_cast<std::uint8_t>(*alphaTrans);
    node.AMassReal = *atomicMass;
    node.AirKermaRateConstant = *rateConstant;
    node.AirKermaCoefficient = *coefficient;
    return node;
}

std::variant<SourceHeader, ParseFailure> ParseHeader(std::string_view line, int countFirst,
                                                     int countLast) {
    // Count columns differ per source, so the caller passes them; a missing or negative count
    // fails with the header's name in the message.
    SourceHeader header{RemoveBlanks(Field(line, 1, 7)), 0};
    const auto count = IntegerField(line, countFirst, countLast);
    if (!count || *count < 0)
        return Invalid(header.Name);
    header.Count = *count;
    return header;
}

std::variant<TRNXSpectrumRec, ParseFailure> ParseRadLine(std::string_view line,
                                                         const std::string& name) {
    // Columns: type number 1-2, yield per decay 4-14, energy 16-26, and the code in 28-29, trimmed
    // before the lookup.
    const auto number = IntegerField(line, 1, 2);
    const auto yield = FloatField(line, 4, 14);
    const auto energy = FloatField(line, 16, 26);
    if (!number || !yield || !energy)
        return Invalid(name);
    const auto radiation = RadiationOfSource(*number, Trim(Field(line, 28, 29)));
    if (!radiation)
        return ParseFailure{std::string(WrongRType) + " - " + name};
    // Stores the energy and the energy per decay: yield 0.5 at 0.662 gives 0.331.
    return TRNXSpectrumRec{*radiation, static_cast<float>(*energy),
                           static_cast<float>(*yield * *energy)};
}

std::variant<float, ParseFailure> ParseBetaLine(std::string_view line, bool lastOfRun,
                                                const std::string& name) {
    // The last line of a run holds its value in columns 1-8, the others in 9-17, matching
    // FormatBetEndPoint and FormatBetValue.
    const auto value = lastOfRun ? FloatField(line, 1, 8) : FloatField(line, 9, 17);
    if (!value)
        return Invalid(name);
    return static_cast<float>(*value);
}

std::variant<TRNXAugerSpectrumRec, ParseFailure> ParseAugerLine(std::string_view line,
                                                                const std::string& name) {
    const auto yield = FloatField(line, 1, 11);
    const auto energy = FloatField(line, 13, 23);
    if (!yield || !energy)
        return Invalid(name);
    // Source energies are in eV: 5000 eV becomes 0.005 MeV, and a yield of 0.2 gives 0.001 MeV per
    // decay.
    const double mev = *energy * 1e-6;
    return TRNXAugerSpectrumRec{static_cast<float>(mev), static_cast<float>(*yield * mev)};
}

std::variant<float, ParseFailure> ParseNeutronLine(std::string_view line, const std::string& name) {
    // Columns 19-29, as FormatNsfValue writes them.
    const auto value = FloatField(line, 19, 29);
    if (!value)
        return Invalid(name);
    return static_cast<float>(*value);
}

std::variant<TRNXSpectrumRec, ParseFailure> ParseSimpleRadLine(std::string_view line) {
    // A header line yields an all-zero record rather than a failure, so every line counts as one
    // item.
    if (IsHeaderLine(line))
        return TRNXSpectrumRec{};
    // Fields here are only trimmed, so a blank inside a number fails the line.
    const auto number = ParseInteger(Trim(Field(line, 1, 2)));
    const auto percent = ParseFloat(Trim(Field(line, 3, 13)));
    const auto energy = ParseFloat(Trim(Field(line, 15, 25)));
    if (!number || !percent || !energy)
        return Invalid();
    // The type number is taken directly as the radiation value, so only 1 through 9 are accepted.
    if (*number < 1 || *number > 9)
        return ParseFailure{WrongRType};
    // The yield is given in percent: 85 at 0.662 MeV gives 0.5627 MeV per decay.
    return TRNXSpectrumRec{static_cast<TRNXRadiation>(*number), static_cast<float>(*energy),
                           static_cast<float>(*percent * *energy / 100)};
}

std::variant<float, ParseFailure> ParseSimpleBetaLine(std::string_view line) {
    if (IsHeaderLine(line))
        return 0.0f;
    // The whole line, blanks removed, is one number; a header line gives 0 instead.
    const auto value = ParseFloat(RemoveBlanks(line));
    if (!value)
        return Invalid();
    return static_cast<float>(*value);
}

} // namespace kam::decaysource
