#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

// `kamdata decay`: the activities, atoms and cumulative decays of every member of an
// inventory's decay chains after the given times.
int RunDecayCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
