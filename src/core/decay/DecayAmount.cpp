#include "DecayAmount.h"

#include "common/InputError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace kam {
namespace {

struct OtherUnit {
    const char* Text;
    TAmountKind Kind;
    double Factor; // base units per unit
};
constexpr OtherUnit OtherUnits[] = {
    {"g", TAmountKind::Grams, 1},     {"mg", TAmountKind::Grams, 1e-3},
    {"µg", TAmountKind::Grams, 1e-6}, {"ug", TAmountKind::Grams, 1e-6},
    {"kg", TAmountKind::Grams, 1e3},  {"atoms", TAmountKind::Atoms, 1},
    {"mol", TAmountKind::Moles, 1},
};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<TQSActivityUnit> ActivityUnitOf(std::string_view text) {
    const std::string micro = text.starts_with('u') ? "µ" + std::string(text.substr(1)) : "";
    for (int i = 0; i < ActivityUnitCount; ++i) {
        const auto unit = static_cast<TQSActivityUnit>(i);
        const std::string_view written = ActivityUnitText(unit, TQSLanguage::l_English);
        if (written == text || (!micro.empty() && written == micro))
            return unit;
    }
    return std::nullopt;
}

// The amount of `value` in `unit`, or nothing for a unit not known.
std::optional<TDecayAmount> InUnit(double value, std::string_view unit) {
    if (const auto activity = ActivityUnitOf(unit))
        return TDecayAmount{value * ActivityUnitFactor(*activity), TAmountKind::ActivityBq};
    const auto other = std::find_if(std::begin(OtherUnits), std::end(OtherUnits),
                                    [&](const OtherUnit& u) { return unit == u.Text; });
    if (other == std::end(OtherUnits))
        return std::nullopt;
    return TDecayAmount{value * other->Factor, other->Kind};
}

} // namespace

TDecayAmount ParseDecayAmount(std::string_view text, TQSActivityUnit bareUnit,
                              const std::string& of) {
    const std::string_view trimmed = Trimmed(text);
    const std::string quoted = "'" + std::string(text) + "' of " + of;
    double value = 0;
    const auto [end, error] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        throw InputError("bad amount " + quoted +
                         ": a number and an optional unit such as 2.5uCi, 1g or 1e20atoms");
    if (value < 0)
        throw InputError("negative amount " + quoted);
    const std::string_view unit = Trimmed({end, trimmed.data() + trimmed.size()});
    const auto amount =
        unit.empty() ? TDecayAmount{value * ActivityUnitFactor(bareUnit), TAmountKind::ActivityBq}
                     : InUnit(value, unit);
    if (!amount)
        throw InputError("unknown unit '" + std::string(unit) + "' in amount " + quoted +
                         ": use an activity unit such as Bq, kBq or uCi, or " +
                         OtherAmountUnitsText);
    if (!std::isfinite(amount->Value))
        throw InputError(of + "=" + std::string(text) + " is too large for a double");
    return *amount;
}

} // namespace kam
