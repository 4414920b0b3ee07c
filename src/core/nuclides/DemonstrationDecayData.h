#pragma once

namespace kam {

class TRNXindex;

// Whether the index holds the demonstration decay data: its built-in copy, or a folder whose
// index file is byte for byte that copy (the program's own folder holds one). Any other index
// is the user's data, which the pages must not label as demonstration values.
bool IsDemonstrationDecayData(const TRNXindex& index);

} // namespace kam
