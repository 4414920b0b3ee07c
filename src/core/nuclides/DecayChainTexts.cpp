/*
 * Turns decay-chain data into the diagram's texts and plane geometry: fraction and half-life
 * strings, decay-mode labels and their arrow colour kinds, nominal text sizes, arrow-head
 * triangles and label places beside a segment. Text width is estimated from the character count,
 * not from measured glyphs. The geometry helpers work on integer points and round their double
 * arithmetic with lround. RelocateChainRoot finds a starting record when the requested element or
 * mass is absent from an index.
 */
#include "DecayChainLayout.h"

#include "common/FloatFormat.h"

#include <algorithm>
#include <cmath>

// The chain diagram's texts and plane geometry: fractions, decay modes, half-lives, arrow
// heads and label places.
namespace kam {
namespace {

// A text's length in characters (UTF-8 continuation bytes do not count).
int CharacterCount(std::string_view text) {
    // Counts each byte whose top two bits are not 10, so a UTF-8 sequence counts once: a two-byte
    // letter followed by an ASCII digit gives 2.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

int TNominalChainTextMeasure::FontSize(TChainFont font) const {
    return font == TChainFont::Title ? 15 : 13;
}

TChainTextSize TNominalChainTextMeasure::Measure(TChainFont, int size,
                                                 std::string_view text) const {
    // Half the font size per character: 6 characters at size 13 give width 6*13/2 = 39 after
    // integer division, and height 13.
    return {CharacterCount(text) * size / 2, size};
}

// Rounds the exact quotient: (7, 2, 3) gives 14/3 = 4.67, so 5. A zero denominator yields 0
// instead of dividing.
int MulDivRound(int value, int numerator, int denominator) {
    if (denominator == 0)
        return 0;
    return static_cast<int>(
        std::lround(static_cast<double>(value) * numerator / static_cast<double>(denominator)));
}

std::string FormatChainFraction(double fraction) {
    const double size = std::fabs(fraction);
    if (size < 0.01)
        return FormatFloat("0.###e-0", fraction);
    if (size >= 10000)
        return FormatFloat("0.###e-0", fraction);
    // The decimal exponent sets the first try: 12.5 has exponent 1, so 2 decimals; 0.5 has
    // exponent -1, so 4.
    const int exponent = static_cast<int>(std::floor(std::log10(size)));
    // A fraction short of 1 never reads as exactly 1: more decimals until it does not. (Not
    // until a digit other than 9: a stored 0.999f would then show its float noise.)
    std::string text;
    for (int decimals = std::max(0, 3 - exponent); decimals <= MaxFractionDecimals; ++decimals) {
        text = FormatFloat("0." + std::string(decimals, '#'), fraction);
        // Stops at the first text other than "1". When MaxFractionDecimals is reached, the last
        // text is returned even if it still reads 1.
        if (fraction == 1 || text != "1")
            break;
    }
    return text;
}

std::string ChainModeLabel(TRNXRadType type) {
    switch (type) {
    case -1:
        return "b-";
    case 1:
        return "b+";
    case 2:
        return "a";
    case 0:
        return "IT"; // same element and mass: the isomeric transition
    default:
        return "";
    }
}

void ChainHalfLifeParts(const TRNXnode& record, TQSLanguage language, std::string& value,
                        std::string& unit) {
    const double halfLife = record.HalfLife;
    // Values below 0.1 or above 10000 are scientific; 1000 to 10000 get digit grouping; the rest
    // get up to three decimals.
    if (halfLife < 0.1 || halfLife > 10000)
        value = FormatFloat("0.###e-0", halfLife);
    else if (halfLife >= 1000)
        value = FormatFloat("# ##0.###", halfLife);
    else
        value = FormatFloat("0.###", halfLife);
    // Russian year half-lives above 5 take a fixed unit instead of the short name used otherwise.
    if (language == TQSLanguage::l_Russian && record.TimeUnit == TQSTimeUnit::tuYear &&
        halfLife > 5)
        unit = "л";
    else
        unit = std::string(TimeUnitShortName(record.TimeUnit, language));
}

std::string ChainHalfLifeText(const TRNXnode& record, TQSLanguage language) {
    std::string value, unit;
    ChainHalfLifeParts(record, language, value, unit);
    return value + " " + unit;
}

TArrowColorKind ArrowColorKindOf(std::string_view label) {
    if (label == "a")
        return TArrowColorKind::Alpha;
    if (label == "b-")
        return TArrowColorKind::BetaMinus;
    if (label == "b+")
        return TArrowColorKind::BetaPlus;
    if (label == "SF")
        return TArrowColorKind::SF;
    return TArrowColorKind::Other;
}

std::array<TChainPoint, 3> ChainArrowHead(TChainPoint S, TChainPoint E, int length, int width) {
    const double dx = S.X - E.X;
    const double dy = S.Y - E.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment has no direction, so the head collapses onto E.
    if (d == 0)
        return {E, E, E};
    // The base point lies length units back from the tip E toward S. For S=(0,0), E=(10,0), length
    // 4 and width 2, the base is (6,0) and the corners are (6,2) and (6,-2).
    const double bx = E.X + dx * length / d;
    const double by = E.Y + dy * length / d;
    // Perpendicular (Sy - Ey, Ex - Sx).
    const double px = (S.Y - E.Y) * width / d;
    const double py = (E.X - S.X) * width / d;
    return {E,
            {static_cast<int>(std::lround(bx + px)), static_cast<int>(std::lround(by + py))},
            {static_cast<int>(std::lround(bx - px)), static_cast<int>(std::lround(by - py))}};
}

TChainPoint ChainLabelPlace(TChainPoint p1, TChainPoint p2, int w, int h, int weight) {
    const int dx = p2.X - p1.X;
    const int dy = p2.Y - p1.Y;
    // A horizontal segment gets its label centred above the line, clear of half the line weight
    // plus 4. A vertical one gets it to the right, centred vertically.
    if (dy == 0)
        return {(p1.X + p2.X) / 2 - w / 2, p1.Y - (h + weight / 2 + 4)};
    if (dx == 0)
        return {p1.X + weight / 2 + 4, (p1.Y + p2.Y) / 2 - h / 2};
    const double f = std::abs(dx);
    const double g = std::abs(dy);
    // For a slanted segment, l scales a shift from the midpoint along (f, g) that weighs the
    // label's padded width against its padded height.
    const double l = ((w + 4) * f - (h + 4) * g) / (2 * (f * f + g * g));
    const double mx = (p1.X + p2.X) / 2.0;
    const double my = (p1.Y + p2.Y) / 2.0;
    const int x = static_cast<int>(std::lround(mx - f * l)) + 2;
    // The product is taken in 64 bits, so large coordinates cannot overflow it. Its sign picks
    // whether the label's top edge or its bottom edge sits at the shifted midpoint.
    const long long product = static_cast<long long>(dx) * dy;
    const int y = product < 1 ? static_cast<int>(std::lround(my + g * l)) + 2
                              : static_cast<int>(std::lround(my - g * l)) - h - 2;
    return {x, y};
}

const TRNXnode* RelocateChainRoot(const TRNXindex& index, TRNXElement element,
                                  std::string_view amass) {
    // An empty index has no record to start from.
    if (index.RecordCount() == 0)
        return nullptr;
    const bool present =
        element != TRNXElement::_NoRNXElement && index.ElementRanges(element).Count > 0;
    if (!present) {
        element = TRNXElement::_NoRNXElement;
        // When the element is missing or none, the first of ordinals 0 to 99 that has records
        // stands in. If no ordinal has records, nullptr is returned.
        for (int ordinal = 0; ordinal < 100; ++ordinal) {
            if (index.ElementRanges(ElementFromOrdinal(ordinal)).Count > 0) {
                element = ElementFromOrdinal(ordinal);
                break;
            }
        }
        if (element == TRNXElement::_NoRNXElement)
            return nullptr;
    }
    // A record with the same mass text in that element wins; otherwise the element's first record
    // is used.
    if (const TRNXnode* same = index.FindRNX(element, amass))
        return same;
    return &index.Record(index.ElementRanges(element).First);
}

std::string TQSChainArrow::DrawnText() const {
    return Greek + Rest;
}

} // namespace kam
