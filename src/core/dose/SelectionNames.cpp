#include "SelectionNames.h"

#include "common/InputError.h"
#include "common/TextCompare.h"
#include "nuclides/BasicRNX.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kam {

TRNXRec ParseRadionuclide(const std::string& text) {
    // Blanks around a name (from a script or a spreadsheet cell) are no part of it.
    const auto first = text.find_first_not_of(" \t");
    const std::string name = first == std::string::npos
                                 ? std::string()
                                 : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const TRNXRec rec = GetRNXRecByString(name);
    if (rec.El == TRNXElement::_NoRNXElement || rec.AMassLength == 0)
        throw InputError("'" + name + "' is not a radionuclide name such as Cs-137 or Tc-99m");
    return rec;
}

TVELTIntakePath ParseRoute(const std::string& text) {
    for (int i = 0; i < IntakePathCount; ++i) {
        std::string name(IntakePathNames[i]);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (text == name)
            return static_cast<TVELTIntakePath>(i);
    }
    throw InputError("unknown route '" + text + "': use ingestion, inhalation or injection");
}

int ParseMaterialIndex(const std::string& text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw InputError("'" + text + "' is not a material index (0, 1, 2 ...)");
    return value;
}

int ParseAmadIndex(const std::string& text) {
    const auto& texts = AMADTexts();
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found == texts.end())
        throw InputError("unknown particle size '" + text +
                         "': use 0.001, 0.003, 0.01, 0.03, 0.1, 0.3, 1, 3, 5, 10 or 20");
    return static_cast<int>(found - texts.begin());
}

std::optional<std::string> AmadRouteProblem(TVELTIntakePath route) {
    if (route == TVELTIntakePath::ipInhalation)
        return std::nullopt;
    return "a particle size (AMAD) applies to inhalation only, not to " +
           AsciiLower(RouteName(route));
}

void RequireAmadRoute(TVELTIntakePath route) {
    if (const auto problem = AmadRouteProblem(route))
        throw InputError(*problem);
}

std::string RouteName(TVELTIntakePath route) {
    return std::string(IntakePathNames[static_cast<int>(route)]);
}

} // namespace kam
