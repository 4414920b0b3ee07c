#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

// The available radionuclides of the dose data folder, and the radon data.
int RunListCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunRadonCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
