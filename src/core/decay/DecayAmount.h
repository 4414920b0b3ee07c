#pragma once

#include "dose/Units.h"

#include <string>
#include <string_view>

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

// The units ParseDecayAmount takes besides the activity units, for messages and lists.
inline constexpr const char* OtherAmountUnitsText = "g, mg, ug, kg, atoms or mol";

} // namespace kam
