// The saved inputs of an assessment, read with typed values: a value of the wrong type, a word
// the program does not know or a number that is not finite is an error naming its key.
#include "AssessmentCases.h"

#include "MeasurementFields.h"
#include "common/FileBytes.h"
#include "common/InputError.h"
#include "common/TextCompare.h"
#include "common/Utf8Text.h"
#include "dose/SelectionNames.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace kam {
namespace {

using Json = nlohmann::json;

// A saved assessment is four levels deep. Far deeper input is no saved case; it is refused
// before anything walks a tree of it.
constexpr int MaxDepth = 64;

Json Parse(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    std::string whyNot;
    if (!ReadFileBytes(file, bytes, &whyNot))
        throw FileContentError("cannot read " + file.string() + ": " + whyNot);
    bool tooDeep = false;
    // The parser itself keeps its nesting in a list, not on the stack; what lies deeper than
    // the limit is dropped as it is read.
    const auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= MaxDepth)
            tooDeep = true;
        return !(opens && depth >= MaxDepth);
    };
    Json json;
    try {
        json = Json::parse(bytes.begin(), bytes.end(), limitDepth);
    } catch (const Json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 1, ...": the part after the tag,
        // whose quote of the input may hold the very bytes that are not UTF-8.
        const std::string text = error.what();
        const auto tagEnd = text.find("] ");
        throw FileContentError(
            file.string() + ": " +
            ValidUtf8(tagEnd == std::string::npos ? text : text.substr(tagEnd + 2)));
    }
    if (tooDeep)
        throw FileContentError(file.string() + ": values are nested more than " +
                               std::to_string(MaxDepth) + " levels deep");
    return json;
}

// The members of one object of the file, each checked for its type as it is taken.
class JsonFields {
public:
    JsonFields(const Json& object, std::string where) : FObject(object), FWhere(std::move(where)) {
        if (!object.is_object())
            throw FileContentError(FWhere + ": expected an object, found " + TypeName(object));
    }

    const std::string& Where() const { return FWhere; }

    // Absent and null are the same: the key does not apply.
    const Json* Find(const char* key) const {
        const auto found = FObject.find(key);
        return found == FObject.end() || found->is_null() ? nullptr : &*found;
    }

    std::optional<std::string> Text(const char* key) const {
        const Json* value = Find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_string())
            Wrong(key, "a text", *value);
        return value->get<std::string>();
    }

    std::optional<double> Number(const char* key) const {
        const Json* value = Find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_number())
            Wrong(key, "a number", *value);
        const double number = value->get<double>();
        if (!std::isfinite(number))
            throw FileContentError(FWhere + ": '" + key + "' is not a finite number");
        return number + 0.0; // -0 reads as 0
    }

    double RequiredNumber(const char* key) const {
        if (const auto number = Number(key))
            return *number;
        throw FileContentError(FWhere + ": '" + key + "' is missing");
    }

    std::optional<int> WholeNumber(const char* key) const {
        const Json* value = Find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_number_unsigned() ||
            value->get<std::uint64_t>() > std::numeric_limits<int>::max())
            Wrong(key, "a whole number from 0", *value);
        return static_cast<int>(value->get<std::uint64_t>());
    }

    std::optional<bool> Boolean(const char* key) const {
        const Json* value = Find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_boolean())
            Wrong(key, "true or false", *value);
        return value->get<bool>();
    }

    // A member that must be an array or an object when it is given.
    const Json* Container(const char* key, Json::value_t type) const {
        const Json* value = Find(key);
        if (value && value->type() != type)
            Wrong(key, type == Json::value_t::array ? "an array" : "an object", *value);
        return value;
    }

private:
    static std::string TypeName(const Json& value) {
        const std::string name = value.type_name();
        return (name == "array" || name == "object" ? "an " : "a ") + name;
    }

    [[noreturn]] void Wrong(const char* key, const char* expected, const Json& value) const {
        const std::string found =
            value.is_number() || value.is_boolean() ? value.dump() : TypeName(value);
        throw FileContentError(FWhere + ": '" + key + "' must be " + expected + ", not " + found);
    }

    const Json& FObject;
    std::string FWhere;
};

// The words of a saved case name what they mean exactly; a word the program does not know is
// not taken for another.
IntakePattern SavedPattern(const JsonFields& pattern) {
    const auto type = pattern.Text("type");
    if (type == "chronic")
        return {true, pattern.RequiredNumber("t0_days"), pattern.RequiredNumber("t1_days")};
    if (type == "acute")
        return {};
    throw FileContentError(pattern.Where() + ": 'type' must be \"acute\" or \"chronic\", not " +
                           (type ? "\"" + *type + "\"" : std::string("missing")));
}

Measurement SavedMeasurement(const JsonFields& fields) {
    Measurement measurement;
    measurement.Compartment =
        RequireCompartment(fields.Text("compartment").value_or(""), fields.Where());
    measurement.Days = fields.RequiredNumber("days");
    measurement.ValueBq = fields.RequiredNumber("value_bq");
    const auto sf = fields.Number("sf");
    measurement.SF = sf ? *sf : ScatteringFactor("", measurement.Compartment, fields.Where());
    measurement.LessThan = fields.Boolean("less_than").value_or(false);
    return measurement;
}

CaseInput SavedCase(const JsonFields& fields) {
    CaseInput input;
    input.Name = fields.Text("case").value_or("");
    if (const auto text = fields.Text("radionuclide"))
        input.Radionuclide = ParseRadionuclide(*text);
    if (const auto text = fields.Text("route"))
        input.Route = ParseRoute(AsciiLower(*text));
    if (const auto index = fields.WholeNumber("material_index"))
        input.Material = ParseMaterialIndex(std::to_string(*index));
    if (const auto text = fields.Text("amad"))
        input.Amad = ParseAmadIndex(*text);
    if (const Json* pattern = fields.Container("intake_pattern", Json::value_t::object))
        input.Pattern = SavedPattern(JsonFields(*pattern, fields.Where() + ", intake_pattern"));
    if (const Json* measurements = fields.Container("measurements", Json::value_t::array)) {
        for (const Json& measurement : *measurements) {
            const std::string where =
                fields.Where() + ", measurement " + std::to_string(input.Measurements.size() + 1);
            input.Measurements.push_back(SavedMeasurement(JsonFields(measurement, where)));
        }
    }
    return input;
}

// Errors of the selection's own readers name the case too.
CaseInput ReadCase(const Json& object, const std::string& where) {
    try {
        return SavedCase(JsonFields(object, where));
    } catch (const FileContentError&) {
        throw;
    } catch (const InputError& error) {
        const std::string text = error.what();
        throw FileContentError(text.starts_with(where) ? text : where + ": " + text);
    }
}

} // namespace

std::vector<CaseInput> ReadCaseJson(const std::filesystem::path& file) {
    const Json json = Parse(file);
    if (!json.is_array())
        return {ReadCase(json, file.string())};
    std::vector<CaseInput> cases;
    for (const Json& element : json)
        cases.push_back(
            ReadCase(element, file.string() + ", case " + std::to_string(cases.size() + 1)));
    return cases;
}

} // namespace kam
