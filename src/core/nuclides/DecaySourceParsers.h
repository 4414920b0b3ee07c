#pragma once

#include "EmissionData.h"
#include "RNXnode.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace kam {

// Parsers of the decay data set's text sources, by column position. A failure carries the
// message text the converter shows.
namespace decaysource {

struct ParseFailure {
    std::string Message;
};

inline constexpr const char* InvalidElementName = "Invalid element name";
inline constexpr const char* InvalidNumber = "Invalid integer or float value";
inline constexpr const char* UnrecognisedUnits = "Unrecognised HL units";
inline constexpr const char* WrongRType = "Get spectrum error: wrong RType";

// One line of "velt-07.ndx". `dataLines` is the number of data lines of the source (for the
// product line numbers); `rejectDaughterNumber` hears of every product number beyond them.
std::variant<TRNXnode, ParseFailure>
ParseIndexLine(std::string_view line, long long dataLines,
               const std::function<void(const TRNXnode&)>& rejectDaughterNumber);

// A header line of a spectrum source: the name (columns 1-7) and the announced count.
struct SourceHeader {
    std::string Name;
    long long Count;
};
std::variant<SourceHeader, ParseFailure> ParseHeader(std::string_view line, int countFirst,
                                                     int countLast);

// Data lines of the advanced conversions; `name` completes the failure messages.
std::variant<TRNXSpectrumRec, ParseFailure> ParseRadLine(std::string_view line,
                                                         const std::string& name);
std::variant<float, ParseFailure> ParseBetaLine(std::string_view line, bool lastOfRun,
                                                const std::string& name);
std::variant<TRNXAugerSpectrumRec, ParseFailure> ParseAugerLine(std::string_view line,
                                                                const std::string& name);
std::variant<float, ParseFailure> ParseNeutronLine(std::string_view line, const std::string& name);

// Lines of the simple conversions: every line one item, a header line a zero item.
std::variant<TRNXSpectrumRec, ParseFailure> ParseSimpleRadLine(std::string_view line);
std::variant<float, ParseFailure> ParseSimpleBetaLine(std::string_view line);

} // namespace decaysource
} // namespace kam
