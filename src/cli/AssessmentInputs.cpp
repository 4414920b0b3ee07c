#include "AssessmentInputs.h"

#include "CommandArguments.h"
#include "assessment/MeasurementFields.h"
#include "common/InputError.h"
#include "common/IsoDate.h"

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

// The fields after the time, common to both kinds of measurement option.
Measurement MeasurementFields(std::vector<std::string> fields, const AssessmentUnits& units,
                              const std::string& where, const std::string& form) {
    if (fields.size() < 3 || fields.size() > 5)
        throw UsageError(where + ": use " + form);
    Measurement measurement;
    measurement.Compartment = RequireCompartment(fields[0], where);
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

} // namespace

Measurement ParseMeasurementOption(const std::string& text, const AssessmentUnits& units) {
    const std::string where = "--measurement '" + text + "'";
    const std::vector<std::string> fields = SplitCommas(text);
    Measurement measurement = MeasurementFields(fields, units, where, "COMP,DAYS,VALUE[,SF][,<]");
    measurement.Days = units.Days(RequireNumber(fields[1], "time", where));
    return measurement;
}

Measurement ParseDatedMeasurementOption(const std::string& text, const AssessmentUnits& units) {
    const std::string where = "--measurement '" + text + "'";
    const std::vector<std::string> fields = SplitCommas(text);
    Measurement measurement =
        MeasurementFields(fields, units, where, "COMP,DATE,VALUE[,SF][,<] with intakes on dates");
    try {
        measurement.Days = ParseIsoDate(fields[1]);
    } catch (const InputError& error) {
        throw UsageError(where + ": " + error.what());
    }
    return measurement;
}

std::vector<DatedIntake> ParseIntakeOptions(const std::vector<std::string>& dates,
                                            const std::vector<std::string>& periods) {
    std::vector<DatedIntake> intakes;
    for (const std::string& date : dates)
        intakes.push_back({false, ParseIsoDate(date)});
    for (const std::string& period : periods) {
        const std::vector<std::string> fields = SplitCommas(period);
        if (fields.size() != 2)
            throw UsageError("'" + period + "': use DATE0,DATE1");
        intakes.push_back({true, ParseIsoDate(fields[0]), ParseIsoDate(fields[1])});
    }
    return intakes;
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
