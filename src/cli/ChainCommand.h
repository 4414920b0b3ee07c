#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

// `kamdata chain RN`: the decay chain diagram's layout in grid units, without fonts.
int RunChainCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
