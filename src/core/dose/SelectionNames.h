#pragma once

#include "dose/DoseTypes.h"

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

} // namespace kam
