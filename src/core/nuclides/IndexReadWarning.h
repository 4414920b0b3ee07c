#pragma once

#include <string>

namespace kam {

class TRNXindex;

// What went wrong with the last read of the index: which file (or the built-in copy) ended
// inside a record or held a damaged one, and how many records were read before it. Empty
// when the read was complete.
std::string IndexReadWarning(const TRNXindex& index);

// Shows that warning through the message sink (caption "Warning", one OK button), unless the
// read was complete.
void WarnOfIncompleteIndex(const TRNXindex& index);

} // namespace kam
