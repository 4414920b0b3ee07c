#include "Compartments.h"

#include "common/TextCompare.h"

#include <array>

namespace kam {
namespace {

struct CompartmentEntry {
    std::string_view Key;
    double ScatteringFactor;
};

// In the order of TVELTSourceOrgan.
constexpr std::array<CompartmentEntry, SourceOrganCount> Entries = {{
    {"skeleton", 1.2},
    {"thyroid", 1.2},
    {"liver", 1.2},
    {"lungs", 1.2},
    {"alimentary-tract", 1.2},
    {"whole-body", 1.2},
    {"urine", 1.8},
    {"faeces", 3.0},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    return CompareTextCI(a, b) == 0;
}

} // namespace

std::string_view CompartmentKey(TVELTSourceOrgan compartment) {
    return Entries[static_cast<std::size_t>(compartment)].Key;
}

std::optional<TVELTSourceOrgan> FindCompartment(std::string_view text) {
    for (int c = 0; c < SourceOrganCount; ++c) {
        std::string_view name = SourceOrganNames[static_cast<std::size_t>(c)];
        if (SameLetters(text, Entries[static_cast<std::size_t>(c)].Key) ||
            SameLetters(text, name) ||
            (name.ends_with('*') && SameLetters(text, name.substr(0, name.size() - 1))))
            return static_cast<TVELTSourceOrgan>(c);
    }
    return std::nullopt;
}

double DefaultScatteringFactor(TVELTSourceOrgan compartment) {
    return Entries[static_cast<std::size_t>(compartment)].ScatteringFactor;
}

} // namespace kam
