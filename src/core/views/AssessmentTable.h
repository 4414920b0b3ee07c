#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <string>
#include <vector>

namespace kam {

// The texts of an assessment in the chosen units: a head naming what was taken in, the table
// of measurements and the results, and the text of their copy.
class AssessmentTable {
public:
    using Rows = std::vector<std::vector<std::string>>;

    AssessmentTable(const IntakeFunctions& functions, const IntakePattern& pattern,
                    const AssessmentResult& result, const AssessmentUnits& units);

    // `source` describes the dose data file.
    Rows Head(const std::string& source) const;
    // A title row, then one row per measurement.
    Rows Measurements() const;
    Rows Results() const;
    // The three blocks, tab separated, each row ending in CR LF, a blank line between blocks.
    std::string ClipboardText(const std::string& source) const;

    // What a limit the fit contradicts says: the limit, where and when, and its p below it.
    std::string LimitNote(std::size_t measurement) const;

    static std::string PatternText(const IntakePattern& pattern, const AssessmentUnits& units);

private:
    std::string Activity(double bq) const;
    std::string Dose(double sv) const;
    std::string ActivityUnit() const;
    std::string DoseUnit() const;
    void AddOrganDoses(Rows& rows) const;

    const IntakeFunctions& FFunctions;
    const IntakePattern& FPattern;
    const AssessmentResult& FResult;
    AssessmentUnits FUnits;
};

} // namespace kam
