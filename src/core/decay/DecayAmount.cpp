#include "DecayAmount.h"

#include "common/InputError.h"
#include "dose/SelectionNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>

namespace kam {
namespace {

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
    const auto other = std::find_if(std::begin(OtherAmountUnits), std::end(OtherAmountUnits),
                                    [&](const TOtherAmountUnit& u) { return unit == u.Text; });
    if (other == std::end(OtherAmountUnits))
        return std::nullopt;
    return TDecayAmount{value * other->Factor, other->Kind};
}

// The number at the start of `text`, and what follows it.
std::pair<std::string, std::string> SplitNumber(const std::string& text) {
    double value = 0;
    const auto end = std::from_chars(text.data(), text.data() + text.size(), value).ptr;
    const auto at = static_cast<std::size_t>(end - text.data());
    return {text.substr(0, at), text.substr(at)};
}

std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '=' || c == ';' || c == '\r') {
            if (!field.empty())
                fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty())
        fields.push_back(std::move(field));
    return fields;
}

TInventoryLine LineOf(std::string_view line) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() > 3)
        throw InputError("'" + std::string(line) +
                         "' is not a radionuclide, an amount and a unit such as Co-60 2 MBq");
    TInventoryLine read{fields[0], "", ""};
    ParseRadionuclide(read.Name);
    if (fields.size() == 2)
        std::tie(read.Number, read.Unit) = SplitNumber(fields[1]);
    else if (fields.size() == 3)
        read = {fields[0], fields[1], fields[2]};
    if (!read.Number.empty() || !read.Unit.empty())
        ParseDecayAmount(read.Number + read.Unit, TQSActivityUnit::au_Bq, read.Name);
    return read;
}

} // namespace

std::vector<TInventoryLine> ParseInventoryLines(std::string_view text) {
    std::vector<TInventoryLine> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!Fields(line).empty())
            lines.push_back(LineOf(line));
    }
    return lines;
}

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
