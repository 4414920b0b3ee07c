#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

// The commands over the decay data: one radionuclide's record, its spectra, and the converter.
int RunNuclideCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunSpectrumCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunConvertCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
