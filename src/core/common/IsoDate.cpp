#include "IsoDate.h"

#include "InputError.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace kam {
namespace {

using namespace std::chrono;

constexpr double MinutesPerDay = 24 * 60;

// Exactly `digits` decimal digits at `at`, or nothing.
bool ReadDigits(const std::string& text, std::size_t at, std::size_t digits, int& value) {
    if (at + digits > text.size())
        return false;
    for (std::size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return std::from_chars(text.data() + at, text.data() + at + digits, value).ec == std::errc{};
}

InputError BadDate(const std::string& text, const std::string& why) {
    return InputError("'" + text + "' " + why);
}

// The minute of a time, which is what every text shows.
long long WholeMinutes(double days) {
    return std::llround(days * MinutesPerDay);
}

} // namespace

double ParseIsoDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    const bool dateRead = (text.size() == 10 || text.size() == 16) &&
                          ReadDigits(text, 0, 4, year) && text[4] == '-' &&
                          ReadDigits(text, 5, 2, month) && text[7] == '-' &&
                          ReadDigits(text, 8, 2, day);
    const bool timeRead = text.size() == 10 || (text[10] == 'T' && ReadDigits(text, 11, 2, hour) &&
                                                text[13] == ':' && ReadDigits(text, 14, 2, minute));
    if (!dateRead || !timeRead)
        throw BadDate(text, "is not a date: use YYYY-MM-DD or YYYY-MM-DDTHH:MM (UTC)");
    const year_month_day date{std::chrono::year(year),
                              std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        throw BadDate(text, "is no day of the calendar");
    if (hour > 23 || minute > 59)
        throw BadDate(text, "is no time of day");
    const double days = static_cast<double>(sys_days(date).time_since_epoch().count());
    return days + (hour * 60 + minute) / MinutesPerDay;
}

std::string IsoDateText(double days) {
    const long long minutes = WholeMinutes(days);
    const sys_days day{std::chrono::days(
        static_cast<int>(std::floor(static_cast<double>(minutes) / MinutesPerDay)))};
    const long long minuteOfDay =
        minutes - static_cast<long long>(day.time_since_epoch().count()) * 24 * 60;
    const year_month_day date(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    std::string result = text;
    if (minuteOfDay != 0) {
        std::snprintf(text, sizeof text, "T%02lld:%02lld", minuteOfDay / 60, minuteOfDay % 60);
        result += text;
    }
    return result;
}

int CalendarYear(double days) {
    const sys_days day{std::chrono::days(static_cast<int>(std::floor(days)))};
    return static_cast<int>(year_month_day(day).year());
}

} // namespace kam
