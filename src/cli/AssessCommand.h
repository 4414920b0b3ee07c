#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

extern const char* const AssessUsage;

// `kamdata assess RN ...`: intake and committed doses from bioassay measurements.
int RunAssessCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
