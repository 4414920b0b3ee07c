#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

inline constexpr const char* FractionsTableUsage =
    "table fractions RN [--mode 1|2|3] [--decay DIR] [--format tsv|json]";

// `kamdata table fractions RN`: the three energy fraction grids of the decay data viewer.
int RunFractionsTable(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
