#include "AssessmentInputs.h"

#include "CommandArguments.h"
#include "assessment/MeasurementFields.h"

namespace kam {
namespace {

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
}

} // namespace

Measurement ParseMeasurementOption(const std::string& text, const AssessmentUnits& units) {
    const std::string where = "--measurement '" + text + "'";
    std::vector<std::string> fields = SplitCommas(text);
    if (fields.size() < 3 || fields.size() > 5)
        throw UsageError(where + ": use COMP,DAYS,VALUE[,SF][,<]");
    Measurement measurement;
    measurement.Compartment = RequireCompartment(fields[0], where);
    measurement.Days = units.Days(RequireNumber(fields[1], "time", where));
    measurement.ValueBq = units.Bq(RequireNumber(fields[2], "value", where));
    if (fields.size() > 3 && IsLessThanMark(fields.back())) {
        measurement.LessThan = true;
        fields.pop_back();
    } else if (fields.size() == 5) {
        throw UsageError(where + ": the last field must be < or lt");
    }
    measurement.SF =
        ScatteringFactor(fields.size() > 3 ? fields[3] : "", measurement.Compartment, where);
    return measurement;
}

IntakePattern ParseChronicOption(const std::string& text, const AssessmentUnits& units) {
    const std::vector<std::string> fields = SplitCommas(text);
    const std::string where = "--chronic '" + text + "'";
    if (fields.size() != 2)
        throw UsageError(where + ": use T0,T1");
    return {true, units.Days(RequireNumber(fields[0], "T0", where)),
            units.Days(RequireNumber(fields[1], "T1", where))};
}

} // namespace kam
