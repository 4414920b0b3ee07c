#pragma once

#include "CommandContext.h"
#include "dose/DoseDataSource.h"

#include <cstdint>
#include <string>

namespace kam {

class JsonWriter;
class TRNXindex;
struct TBuiltInDecayData;
class TRadonData;
class TVELTRNDosesData;
class TVELTRNList;

// The index file an index was read from (when not from the built-in copy).
std::filesystem::path IndexFile(const TRNXindex& index);
// {"file": ...} or {"built-in": true}, and the number of records.
void WriteSource(JsonWriter& json, const TRNXindex& index);
// The index's source and every file a spectrum is read from, with its size and checksum.
void WriteSpectrumSource(JsonWriter& json, const TRNXindex& index,
                         const TBuiltInDecayData* builtIn);
// {"file": ...}: a text file such as the radon data.
void WriteSource(JsonWriter& json, const std::filesystem::path& file);

// The one-line note on the error stream for demonstration values, which must not be taken for
// published coefficients in a script's output.
void NoteDemonstrationData(const TVELTRNDosesData& data, CommandContext& context);
void NoteDemonstrationData(const TRadonData& data, CommandContext& context);
// Once for a list when any of its radionuclides has demonstration values.
void NoteDemonstrationData(const TVELTRNList& list, CommandContext& context);

} // namespace kam
