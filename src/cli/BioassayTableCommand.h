#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

extern const char* const BioassayTableUsage;

// `kamdata table bioassay RN ...`: the dose-per-content page's table as it shows and copies it.
int RunBioassayTable(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
