#include "MeasurementFields.h"

#include "Compartments.h"
#include "common/InputError.h"
#include "common/ShortestDecimal.h"
#include "common/TextCompare.h"

#include <charconv>
#include <cmath>

namespace kam {

std::string TrimmedField(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos
               ? std::string()
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

namespace {

std::optional<double> Number(const std::string& text) {
    const std::string trimmed = TrimmedField(text);
    double value = 0;
    const auto [end, error] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value + 0.0; // -0 reads as 0
}

} // namespace

double RequireNumber(const std::string& text, const std::string& what, const std::string& where) {
    if (const auto value = Number(text))
        return *value;
    throw InputError(where + ": " + what + " '" + text + "' is not a number");
}

TVELTSourceOrgan RequireCompartment(const std::string& text, const std::string& where) {
    if (const auto compartment = FindCompartment(TrimmedField(text)))
        return *compartment;
    throw InputError(where + ": unknown compartment '" + text +
                     "': use whole-body, urine, faeces, thyroid, skeleton, liver, lungs or "
                     "alimentary-tract");
}

// "<", "lt", "1", "true" mark a result below its detection limit; "", "0", "false" do not.
std::optional<bool> LessThanFlag(const std::string& text) {
    const std::string flag = AsciiLower(TrimmedField(text));
    if (flag == "<" || flag == "lt" || flag == "1" || flag == "true")
        return true;
    if (flag.empty() || flag == "0" || flag == "false")
        return false;
    return std::nullopt;
}

bool IsLessThanMark(const std::string& text) {
    const std::string flag = AsciiLower(TrimmedField(text));
    return flag == "<" || flag == "lt";
}

// An empty SF takes the compartment's default.
double ScatteringFactor(const std::string& text, TVELTSourceOrgan compartment,
                        const std::string& where) {
    return TrimmedField(text).empty() ? DefaultScatteringFactor(compartment)
                                      : RequireNumber(text, "SF", where);
}

std::string ConvertedNumberText(const std::string& text, double before, double after) {
    const auto value = Number(text);
    return value ? ShortestText(DecimalScaled(*value, before, after)) : text;
}

} // namespace kam
