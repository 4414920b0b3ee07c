#pragma once

#include "dose/DoseTypes.h"

#include <optional>
#include <string>

namespace kam {

// The names of an intake selection as scripts and saved cases write them. Bad names raise
// InputError.
TRNXRec ParseRadionuclide(const std::string& name);
// "ingestion", "inhalation", "injection".
TVELTIntakePath ParseRoute(const std::string& text);
int ParseMaterialIndex(const std::string& text);
int ParseAmadIndex(const std::string& text); // one of the AMAD texts: "0.001" .. "20"
std::string RouteName(TVELTIntakePath route);
// A particle size means something for inhalation only: why not for another route.
std::optional<std::string> AmadRouteProblem(TVELTIntakePath route);
// InputError with that text.
void RequireAmadRoute(TVELTIntakePath route);

} // namespace kam
