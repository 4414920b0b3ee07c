#pragma once

#include "dose/DoseTypes.h"

#include <optional>
#include <string>

namespace kam {

// The fields of a measurement as a user writes them, in a file or on a command line. A field
// that cannot be read raises InputError, its message beginning with `where`.
std::string TrimmedField(const std::string& text);
double RequireNumber(const std::string& text, const std::string& what, const std::string& where);
TVELTSourceOrgan RequireCompartment(const std::string& text, const std::string& where);
// "<", "lt", "1", "true" mark a result below its detection limit; "", "0", "false" do not;
// anything else is no flag.
std::optional<bool> LessThanFlag(const std::string& text);
// "<" or "lt" only.
bool IsLessThanMark(const std::string& text);
// An empty SF takes the compartment's default.
double ScatteringFactor(const std::string& text, TVELTSourceOrgan compartment,
                        const std::string& where);
// A number typed in one unit (`before` base units each), written again in another as decimal
// arithmetic, so that 9 Bq is 0.009 kBq; a text that is no number stays.
std::string ConvertedNumberText(const std::string& text, double before, double after);

} // namespace kam
