#pragma once

#include "views/MixtureTable.h"

#include <functional>

namespace kam {

class TQSStringGrid;

// The cells of the radionuclides page as they look: light yellow where a list opens or an
// intake is typed, light cyan when selected, the current row's triangle, the material with its
// subscript, and the pointing hand over the cells a click opens. `table` gives the table
// shown, if any.
void WireMixtureGridLook(TQSStringGrid& grid, std::function<const TMixtureTable*()> table);

} // namespace kam
