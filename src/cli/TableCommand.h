#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

// `kamdata table VIEW ...`: a view's table exactly as the viewer shows and copies it.
int RunTableCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
