#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

inline constexpr const char* SpectrumTableUsage =
    "table spectrum RN [--decay DIR] [--format tsv|csv|json]";

// `kamdata table spectrum RN`: the spectrum table of the decay data viewer, its shown column
// pairs only.
int RunSpectrumTable(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
