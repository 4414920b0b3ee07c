#pragma once

#include "RNXElement.h"

#include <cstdint>
#include <string>

namespace kam {

// The material types a dose data file can hold for an element ("V", "F", "M", "S"), each of
// F, M and S possibly marked.
struct TElementAbsorptionTypes {
    bool V = false;
    bool F = false;
    bool M = false;
    bool S = false;
    bool FMarked = false;
    bool MMarked = false;
    bool SMarked = false;

    bool Empty() const { return !V && !F && !M && !S; }
};

TElementAbsorptionTypes AbsorptionTypes(TRNXElement element);

// "F, M*, S" for strontium; the empty text for an element without material types.
std::string GetAbsorptionTypesText(TRNXElement element);

} // namespace kam
