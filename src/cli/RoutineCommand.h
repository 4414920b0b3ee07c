#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

extern const char* const RoutineUsage;

// `kamdata routine RN ...`: the dose record of routinely monitored workers, worker by worker.
int RunRoutineCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
