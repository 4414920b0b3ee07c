#pragma once

#include "dose/DoseTypes.h"

#include <optional>
#include <string_view>

namespace kam {

// The short key of a compartment ("whole-body", "urine", "alimentary-tract" ...).
std::string_view CompartmentKey(TVELTSourceOrgan compartment);
// A compartment by its short key or its name in the bioassay table (with or without the
// asterisk; case does not matter).
std::optional<TVELTSourceOrgan> FindCompartment(std::string_view text);
// The lognormal scattering factor of a result when none is given: in-vivo counts scatter
// less than excreta samples, faeces most.
double DefaultScatteringFactor(TVELTSourceOrgan compartment);

} // namespace kam
