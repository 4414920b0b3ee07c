#pragma once

#include "nuclides/RNXindex.h"

namespace kam {

// The demonstration decay data compiled into the program.
const TBuiltInDecayData& BuiltInDecayData();

} // namespace kam
