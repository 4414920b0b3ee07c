#pragma once

#include "AssessmentUnits.h"
#include "IntakeAssessment.h"

#include <optional>
#include <string>
#include <vector>

namespace kam {

// One row of a measurement table as a user types or pastes it, in the table's units.
struct MeasurementRowText {
    std::string Compartment; // a compartment name, optionally with " (measured radionuclide)"
    std::string Time;
    std::string Value;
    bool LessThan = false;
    std::string SF; // empty: the compartment's default

    friend bool operator==(const MeasurementRowText&, const MeasurementRowText&) = default;
};

// The compartment a row names: as the bioassay table titles it (with or without the measured
// radionuclide in brackets), or by its short key.
std::optional<TVELTSourceOrgan> RowCompartment(const std::string& text);
// The measurement of a row; InputError beginning with `where` for a field that cannot be read.
Measurement ReadMeasurementRow(const MeasurementRowText& row, const AssessmentUnits& units,
                               const std::string& where);
// Rows pasted from a spreadsheet: one per line, tab-separated in the order Compartment, Time,
// Value, "<", SF (later columns are ignored); blank lines are skipped. InputError naming the
// line ("line 3: ...") for the first that cannot be read, and no rows then.
std::vector<MeasurementRowText> ParsePastedRows(const std::string& text,
                                                const AssessmentUnits& units);

} // namespace kam
