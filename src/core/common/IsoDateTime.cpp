#include "IsoDateTime.h"

#include "InputError.h"

#include <charconv>
#include <cstdio>

namespace kam {
namespace {

constexpr std::string_view DateForm = "YYYY-MM-DD";
constexpr std::string_view DateTimeForm = "YYYY-MM-DDThh:mm";

// Digits where the form has letters, its own characters elsewhere.
bool HasForm(std::string_view text, std::string_view form) {
    if (text.size() != form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool digitWanted = form[i] >= 'A' && form[i] <= 'z' && form[i] != 'T';
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (digitWanted ? !digit : text[i] != form[i])
            return false;
    }
    return true;
}

int Field(std::string_view text, std::size_t at, std::size_t length) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
}

} // namespace

TDateTime ParseIsoDateTime(std::string_view text) {
    const bool withTime = HasForm(text, DateTimeForm);
    if (!withTime && !HasForm(text, DateForm))
        throw InputError("bad date '" + std::string(text) +
                         "': use YYYY-MM-DD or YYYY-MM-DDThh:mm (UTC)");
    using namespace std::chrono;
    const year_month_day date{year{Field(text, 0, 4)},
                              month{static_cast<unsigned>(Field(text, 5, 2))},
                              day{static_cast<unsigned>(Field(text, 8, 2))}};
    if (!date.ok())
        throw InputError("no such date '" + std::string(text) + "'");
    const int hour = withTime ? Field(text, 11, 2) : 0;
    const int minute = withTime ? Field(text, 14, 2) : 0;
    if (hour > 23 || minute > 59)
        throw InputError("no such time of day in '" + std::string(text) + "'");
    return sys_days{date} + hours{hour} + minutes{minute};
}

std::string IsoDateTimeText(TDateTime time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()),
                                     unsigned(date.month()), unsigned(date.day()));
    if (clock.to_duration() == minutes{0})
        return {text, static_cast<std::size_t>(length)};
    std::snprintf(text + length, sizeof text - length, "T%02d:%02d", int(clock.hours().count()),
                  int(clock.minutes().count()));
    return text;
}

} // namespace kam
