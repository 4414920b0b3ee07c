#pragma once

#include "dose/Units.h"

#include <string>
#include <string_view>
#include <vector>

namespace kam {

// The kinds of amount a source is known by.
enum class TAmountKind { ActivityBq, Grams, Atoms, Moles };

// An amount in the base unit of its kind: Bq, g, atoms or mol.
struct TDecayAmount {
    double Value = 0;
    TAmountKind Kind = TAmountKind::ActivityBq;
};

// A number with an optional unit, blanks allowed between: every activity unit by its English
// text, case as written (mBq is not MBq) and "u" for "µ" (uCi); mass in g, mg, µg (ug) or kg;
// atoms; mol. A bare number is in `bareUnit`. Raises InputError naming `text` and `of` (the
// radionuclide it is of) for anything else, a negative amount or one not finite.
TDecayAmount ParseDecayAmount(std::string_view text, TQSActivityUnit bareUnit,
                              const std::string& of);

// The units ParseDecayAmount takes besides the activity units, and base units per unit.
struct TOtherAmountUnit {
    const char* Text;
    TAmountKind Kind;
    double Factor;
    bool Alias; // another spelling of the unit before it, left out of lists
};
inline constexpr TOtherAmountUnit OtherAmountUnits[] = {
    {"g", TAmountKind::Grams, 1, false},     {"mg", TAmountKind::Grams, 1e-3, false},
    {"µg", TAmountKind::Grams, 1e-6, false}, {"ug", TAmountKind::Grams, 1e-6, true},
    {"kg", TAmountKind::Grams, 1e3, false},  {"atoms", TAmountKind::Atoms, 1, false},
    {"mol", TAmountKind::Moles, 1, false},
};
inline constexpr const char* OtherAmountUnitsText = "g, mg, ug, kg, atoms or mol";

// A pasted line of an inventory: a radionuclide, a number and a unit ("Co-60 2 MBq",
// "Am-241<TAB>2.5uCi", "Cs-137=1g"); the unit may be empty.
struct TInventoryLine {
    std::string Name;
    std::string Number;
    std::string Unit;
};

// Every line that is not blank, fields between blanks, tabs, '=' or ';'. Raises InputError
// naming the first line that is not a radionuclide name with an optional amount.
std::vector<TInventoryLine> ParseInventoryLines(std::string_view text);

} // namespace kam
