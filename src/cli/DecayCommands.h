#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

class CommandArguments;
class TRNXindex;

// Loads the index of --decay DIR, or of the default folder, or the built-in copy; raises
// std::runtime_error when none has records.
void LoadDecayIndex(TRNXindex& index, const CommandArguments& args, const CommandContext& context);

// The commands over the decay data: one radionuclide's record, its spectra, and the converter.
int RunNuclideCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunSpectrumCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunConvertCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
