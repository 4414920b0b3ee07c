#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

// The commands over the dose data files. Each returns the exit code; usage mistakes raise
// UsageError, data file failures raise their exception.
int RunInfoCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunMaterialsCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunDoseCommand(const std::vector<std::string>& arguments, CommandContext& context);
int RunBioassayCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
