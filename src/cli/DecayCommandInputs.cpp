#include "DecayCommandInputs.h"

#include "CommandArguments.h"
#include "DoseCommandSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace kam {
namespace {

struct TimeUnit {
    const char* Symbol;
    double Seconds;
};
constexpr TimeUnit TimeUnits[] = {
    {"s", 1}, {"min", 60}, {"h", 3600}, {"d", 86400}, {"y", 365.25 * 86400}};

// A whole text as a finite number, -0 read as 0, or none.
std::optional<double> NumberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;
}

} // namespace

TimePoint ParseTime(const std::string& text) {
    const auto unitStart = text.find_last_not_of("abcdefghijklmnopqrstuvwxyz") + 1;
    const std::string number = text.substr(0, unitStart);
    const std::string unit = text.substr(unitStart);
    const auto value = NumberOf(number);
    if (!value)
        throw UsageError("bad time '" + text + "': a number and a unit such as 30d or 1e4y");
    if (unit.empty())
        throw UsageError("time '" + text + "' has no unit: use s, min, h, d or y");
    const auto found = std::find_if(std::begin(TimeUnits), std::end(TimeUnits),
                                    [&](const TimeUnit& u) { return unit == u.Symbol; });
    if (found == std::end(TimeUnits))
        throw UsageError("unknown time unit '" + unit + "' in '" + text +
                         "': use s, min, h, d or y");
    if (*value < 0)
        throw UsageError("negative time '" + text + "'");
    const double seconds = *value * found->Seconds;
    if (!std::isfinite(seconds))
        throw UsageError("time '" + text + "' is too large");
    return {number + " " + unit, seconds};
}

std::vector<InventoryItem> ParseInventory(const std::string& text, double unitFactor) {
    std::vector<InventoryItem> items;
    for (const std::string& part : SplitAtCommas(text)) {
        const auto equals = part.find('=');
        InventoryItem item{part.substr(0, equals), unitFactor};
        ParseRadionuclide(item.Name);
        if (equals != std::string::npos) {
            const std::string activityText = part.substr(equals + 1);
            const auto activity = NumberOf(activityText);
            if (!activity)
                throw UsageError("bad activity '" + activityText + "' of " + item.Name);
            if (*activity < 0)
                throw UsageError("negative activity '" + activityText + "' of " + item.Name);
            item.ActivityBq = *activity * unitFactor;
        }
        auto same = std::find_if(items.begin(), items.end(),
                                 [&](const InventoryItem& i) { return i.Name == item.Name; });
        if (same == items.end())
            same = items.insert(items.end(), InventoryItem{item.Name, 0});
        same->ActivityBq += item.ActivityBq;
        if (!std::isfinite(same->ActivityBq))
            throw UsageError("the activity of " + item.Name + " is too large");
    }
    return items;
}

} // namespace kam
