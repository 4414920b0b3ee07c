/*
 * Writes the same column layouts that the parsers of DecaySourceParsers.cpp read. Each Format
 * function starts from an empty string and places fields with Put or PutLeft, which pad the line
 * with blanks up to each field's last column, so fields may be placed in any order and unset
 * columns stay blank. Numbers go through FitNumber, which picks the highest precision whose text
 * fits the columns. Any text that cannot fit raises std::invalid_argument instead of spilling into
 * the next field.
 */
#include "DecaySourceWriter.h"

#include <cstdio>
#include <stdexcept>

namespace kam::decaysource {
namespace {

// Places `text` right-aligned into columns first..last (1-based) of `line`.
void Put(std::string& line, int first, int last, std::string_view text) {
    // Right-aligned: text "12" in columns 26-29 (width 4) lands at index 27, i.e. columns 28-29; a
    // shorter line is first padded with blanks to the last column.
    const int width = last - first + 1;
    if (static_cast<int>(text.size()) > width)
        throw std::invalid_argument("'" + std::string(text) + "' does not fit columns " +
                                    std::to_string(first) + "-" + std::to_string(last));
    if (static_cast<int>(line.size()) < last)
        line.resize(last, ' ');
    line.replace(first - 1 + (width - text.size()), text.size(), text);
}

// Left-aligned, for names.
void PutLeft(std::string& line, int first, int last, std::string_view text) {
    // Left-aligned from the first column with the rest of the field blank, which the index parser
    // needs for the unit letter in column 16.
    if (static_cast<int>(text.size()) > last - first + 1)
        throw std::invalid_argument("'" + std::string(text) + "' is too long for its columns");
    if (static_cast<int>(line.size()) < last)
        line.resize(last, ' ');
    line.replace(first - 1, text.size(), text);
}

void PutNumber(std::string& line, int first, int last, double value) {
    Put(line, first, last, FitNumber(value, last - first + 1));
}

void PutInteger(std::string& line, int first, int last, long long value) {
    Put(line, first, last, std::to_string(value));
}

// Same columns as the index parser's products: name 7, number 4 and fraction 11 characters wide.
struct ProductColumns {
    int Name, Number, Fraction;
};
constexpr ProductColumns Products[4] = {
    {54, 63, 67}, {79, 88, 92}, {104, 113, 117}, {129, 138, 142}};

// "%g" text with the exponent written short: 1.405e+10 becomes 1.405e10, 5e-05 becomes 5e-5.
std::string ShortG(double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    std::string result = text;
    const std::size_t e = result.find('e');
    if (e == std::string::npos)
        return result;
    // Drops a plus sign and the exponent's leading zeros but keeps one digit: "e+00" becomes "e0",
    // "e-05" becomes "e-5".
    std::string exponent = result.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return result.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

} // namespace

std::string FitNumber(double value, int width) {
    // Tries precisions 9 down to 1 and returns the first text that fits: 0.123456789 in 8 columns
    // becomes "0.123457" at precision 6, while 1e-100 in 4 columns does not fit even at precision
    // 1 and throws.
    for (int precision = 9; precision >= 1; --precision) {
        const std::string text = ShortG(value, precision);
        if (static_cast<int>(text.size()) <= width)
            return text;
    }
    throw std::invalid_argument("number " + std::to_string(value) + " does not fit " +
                                std::to_string(width) + " columns");
}

std::string FormatNdxLine(const NdxEntry& e) {
    std::string line;
    PutLeft(line, 1, 7, e.Name);
    PutNumber(line, 8, 15, e.HalfLife);
    PutLeft(line, 16, 17, e.Unit);
    PutLeft(line, 18, 25, e.Modes);
    // Zero line numbers leave the columns blank, which the parser reads back as 0.
    const auto putLine = [&line](int first, long long value) {
        if (value != 0)
            PutInteger(line, first, first + 6, value);
    };
    putLine(26, e.RadLine);
    putLine(33, e.BetLine);
    putLine(40, e.AckLine);
    putLine(47, e.NsfLine);
    for (int p = 0; p < 4; ++p) {
        const NdxProduct& product = e.Products[p];
        // A product with no name and zero fraction is left out entirely; a zero line number leaves
        // its columns blank, which the parser takes as no daughter.
        if (product.Name.empty() && product.Fraction == 0)
            continue;
        PutLeft(line, Products[p].Name, Products[p].Name + 6, product.Name);
        if (product.LineNumber != 0)
            PutInteger(line, Products[p].Number, Products[p].Number + 3, product.LineNumber);
        PutNumber(line, Products[p].Fraction, Products[p].Fraction + 10, product.Fraction);
    }
    // The trailing fields are written even when zero, since the index parser fails a line on any
    // missing field from column 177 on.
    PutNumber(line, 154, 159, e.EAlpha);
    PutNumber(line, 161, 167, e.EElectron);
    PutNumber(line, 169, 175, e.EPhoton);
    PutInteger(line, 177, 179, e.PhLow);
    PutInteger(line, 181, 183, e.PhHigh);
    PutInteger(line, 185, 187, e.BetaTrans);
    PutInteger(line, 189, 192, e.MonoElectr);
    PutInteger(line, 194, 196, e.AlphaTrans);
    PutNumber(line, 198, 207, e.AtomicMass);
    PutNumber(line, 209, 217, e.AirKermaRateConstant);
    PutNumber(line, 218, 226, e.AirKermaCoefficient);
    return line;
}

std::string FormatRadHeader(std::string_view name, long long count) {
    std::string line;
    PutLeft(line, 1, 7, name);
    // Each source keeps its count in other columns: 26-29 here, 15-17 in FormatBetHeader and 29-32
    // in FormatAckHeader.
    PutInteger(line, 26, 29, count);
    return line;
}

std::string FormatRadLine(int sourceType, double yieldPerDecay, double energyMeV,
                          std::string_view code) {
    std::string line;
    PutInteger(line, 1, 2, sourceType);
    PutNumber(line, 4, 14, yieldPerDecay);
    PutNumber(line, 16, 26, energyMeV);
    PutLeft(line, 28, 29, code);
    return line;
}

std::string FormatBetHeader(std::string_view name, long long count) {
    std::string line;
    PutLeft(line, 1, 7, name);
    PutInteger(line, 15, 17, count);
    return line;
}

std::string FormatBetValue(double value) {
    std::string line;
    PutNumber(line, 9, 17, value);
    return line;
}

std::string FormatBetEndPoint(double energyMeV) {
    std::string line;
    PutNumber(line, 1, 8, energyMeV);
    return line;
}

std::string FormatAckHeader(std::string_view name, long long count) {
    std::string line;
    PutLeft(line, 1, 7, name);
    PutInteger(line, 29, 32, count);
    return line;
}

// The energy is written in eV, which ParseAugerLine converts to MeV.
std::string FormatAckLine(double yieldPerDecay, double energyEV) {
    std::string line;
    PutNumber(line, 1, 11, yieldPerDecay);
    PutNumber(line, 13, 23, energyEV);
    return line;
}

// Only the name is written; this header carries no count.
std::string FormatNsfHeader(std::string_view name) {
    std::string line;
    PutLeft(line, 1, 7, name);
    return line;
}

std::string FormatNsfValue(double value) {
    std::string line;
    PutNumber(line, 19, 29, value);
    return line;
}

} // namespace kam::decaysource
