#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kam {

using TDateTime = std::chrono::sys_time<std::chrono::minutes>;

// An ISO 8601 date "2026-03-01" (00:00 UTC) or date-time "2026-03-01T14:30" (UTC, to the
// minute). Raises InputError naming the text for another form or a day that does not exist.
TDateTime ParseIsoDateTime(std::string_view text);

// The date, with "Thh:mm" when not at midnight: the form ParseIsoDateTime reads.
std::string IsoDateTimeText(TDateTime time);

} // namespace kam
