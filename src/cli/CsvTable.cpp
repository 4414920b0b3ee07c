#include "CsvTable.h"

#include <utility>

namespace kam {
namespace {

// The unit texts of the views, and how a script reads them.
constexpr std::pair<std::string_view, std::string_view> Spellings[] = {
    {" per mJ·h·m-3", "/(mJ·h·m-3)"},
    {" per ", "/"},
};

} // namespace

std::string SlashUnits(std::string unit) {
    for (const auto& [view, script] : Spellings)
        for (auto at = unit.find(view); at != std::string::npos; at = unit.find(view, at))
            unit.replace(at, view.size(), script);
    return unit;
}

std::string HeaderWithSlashUnit(const std::string& header) {
    const auto comma = header.rfind(", ");
    return comma == std::string::npos
               ? header
               : WithUnit(header.substr(0, comma), SlashUnits(header.substr(comma + 2)));
}

std::string WithUnit(const std::string& name, std::string_view unit) {
    return name + ", " + std::string(unit);
}

} // namespace kam
