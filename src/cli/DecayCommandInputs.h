#pragma once

#include <string>
#include <vector>

namespace kam {

// What `kamdata decay` is given on its command line. Texts that cannot be read raise
// UsageError saying why.
struct InventoryItem {
    std::string Name;
    double ActivityBq = 0;
};

struct TimePoint {
    std::string Text; // number and unit as given, with a blank between
    double Seconds = 0;
};

// "30d", "1e4y", "90min": a finite number of 0 or more and one of s, min, h, d, y.
TimePoint ParseTime(const std::string& text);
// "Cs-137=1e6,Sr-90": names, each with its activity in the unit `unitFactor` converts to Bq
// (1 without one); a name given twice adds up.
std::vector<InventoryItem> ParseInventory(const std::string& text, double unitFactor);

} // namespace kam
