#pragma once

#include "CommandContext.h"

#include <string>
#include <vector>

namespace kam {

extern const char* const MonitoringUsage;

// `kamdata monitoring RN ...`: what each monitoring interval of each measured compartment
// can miss, and the longest interval that meets the criteria.
int RunMonitoringCommand(const std::vector<std::string>& arguments, CommandContext& context);

} // namespace kam
