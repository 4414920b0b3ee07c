// The texts of `kamdata decay`: an inventory on the first line, the times after it (comma
// separated, as --time takes them). Times and activities read are finite, 0 or more.
#include "FuzzSupport.h"

#include "DecayCommandInputs.h"
#include "DoseCommandSupport.h"
#include "common/InputError.h"

#include <cmath>

using namespace kam;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto lineEnd = text.find('\n');
    const std::string inventory = text.substr(0, lineEnd);
    const std::string times = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
    try {
        for (const InventoryItem& item : ParseInventory(inventory, 1e3)) {
            if (!std::isfinite(item.ActivityBq) || item.ActivityBq < 0)
                __builtin_trap();
        }
    } catch (const InputError&) {
    }
    try {
        for (const std::string& time : SplitAtCommas(times)) {
            const TimePoint point = ParseTime(time);
            if (!std::isfinite(point.Seconds) || point.Seconds < 0)
                __builtin_trap();
        }
    } catch (const InputError&) {
    }
    return 0;
}
