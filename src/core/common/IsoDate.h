#pragma once

#include <string>

namespace kam {

// Times of a dose record: UTC, as days since 1970-01-01 00:00 (a real number), so that elapsed
// times are plain differences in days.

// "2026-03-01" (00:00) or "2026-03-01T14:30"; InputError naming the text for anything else,
// a day that does not exist included.
double ParseIsoDate(const std::string& text);
// The date, with the time of day to the minute where it is not midnight.
std::string IsoDateText(double days);
// The calendar year the time falls in.
int CalendarYear(double days);

} // namespace kam
