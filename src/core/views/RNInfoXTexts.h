#pragma once

#include "common/Language.h"

#include <string>
#include <string_view>

namespace kam {

// The texts of the decay data viewer window.
enum class TRNInfoXText : std::uint8_t {
    Caption,
    Radionuclide,
    AncestorsSeveral,
    AncestorsOne,
    AncestorsNone,
    AbsorptionCaption,
    Direct,
    Yield,
    Main,
    Others,
    ModeContribution,
    ModeDoseConstants,
    ModeAverageEnergies,
    BetaGroup,
    Photons,
    FissionGroup,
    KermaConstant,
    KermaCoefficient,
    SplitterHint,
    NoData,
    Converter,
};

std::string_view RNInfoXText(TRNInfoXText text, TQSLanguage language);

// A label whose first letter stands for a Greek one ("a", "b", "g", as the symbol font draws
// them) with that letter written out: "b, ic, Auger" gives "β, ic, Auger".
std::string WithGreekLetter(std::string_view label);

// The air kerma texts: "0.000e-00" patterned, or "0" for zero.
std::string KermaText(double value);

// Where the absorption types stand in their bar: after the caption, whose width depends on
// the language.
int AbsorptionTypesLeft(TQSLanguage language);

} // namespace kam
