#include "MeasurementRows.h"

#include "Compartments.h"
#include "MeasurementFields.h"
#include "common/InputError.h"

#include <sstream>

namespace kam {
namespace {

enum PastedColumn { Compartment, Time, Value, LessThan, SF, PastedColumnCount };

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

MeasurementRowText PastedRow(std::vector<std::string> fields, const std::string& where) {
    if (fields.size() < Value + 1)
        throw InputError(where + ": give at least compartment, time and value");
    fields.resize(std::max<std::size_t>(fields.size(), PastedColumnCount));
    const auto lessThan = LessThanFlag(fields[LessThan]);
    if (!lessThan)
        throw InputError(where + ": '" + fields[LessThan] + "' is not <, 1, true, 0 or empty");
    return {TrimmedField(fields[Compartment]), TrimmedField(fields[Time]),
            TrimmedField(fields[Value]), *lessThan, TrimmedField(fields[SF])};
}

} // namespace

std::optional<TVELTSourceOrgan> RowCompartment(const std::string& text) {
    const std::string name = TrimmedField(text);
    if (const auto compartment = FindCompartment(name))
        return compartment;
    // "Urine (24-hour sample) (Ba-137m)": the measured radionuclide is no part of the name.
    const std::size_t open = name.rfind(" (");
    if (open == std::string::npos || !name.ends_with(')'))
        return std::nullopt;
    return FindCompartment(name.substr(0, open));
}

Measurement ReadMeasurementRow(const MeasurementRowText& row, const AssessmentUnits& units,
                               const std::string& where) {
    const auto compartment = RowCompartment(row.Compartment);
    if (!compartment)
        throw InputError(where + ": unknown compartment '" + row.Compartment + "'");
    Measurement measurement;
    measurement.Compartment = *compartment;
    measurement.Days = units.Days(RequireNumber(row.Time, "time", where));
    measurement.ValueBq = units.Bq(RequireNumber(row.Value, "value", where));
    measurement.LessThan = row.LessThan;
    measurement.SF = ScatteringFactor(row.SF, *compartment, where);
    return measurement;
}

std::vector<MeasurementRowText> ParsePastedRows(const std::string& text,
                                                const AssessmentUnits& units) {
    std::vector<MeasurementRowText> rows;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.ends_with('\r'))
            line.pop_back();
        if (TrimmedField(line).empty())
            continue;
        const std::string where = "line " + std::to_string(number);
        MeasurementRowText row = PastedRow(SplitTabs(line), where);
        ReadMeasurementRow(row, units, where); // every field must read, or nothing is pasted
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace kam
