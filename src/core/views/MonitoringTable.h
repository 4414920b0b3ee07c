#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/MonitoringDesign.h"

#include <string>
#include <vector>

namespace kam {

// The texts of a monitoring programme design in the chosen units: a head naming the intake
// and the criteria, and one row per compartment and interval, each compartment closed by the
// row of its longest interval; and the text of their copy.
class MonitoringTable {
public:
    using Rows = std::vector<std::vector<std::string>>;
    enum class RowKind { Interval, Longest };

    MonitoringTable(const IntakeFunctions& functions,
                    const std::vector<CompartmentMonitoring>& design,
                    const MonitoringCriteria& criteria, const AssessmentUnits& units);

    // `source` describes the dose data file.
    Rows Head(const std::string& source) const;
    // The title row, then the rows of the compartments; Kinds() tells them apart.
    const Rows& Intervals() const { return FIntervals; }
    // The kind of each row of Intervals() after the title.
    const std::vector<RowKind>& Kinds() const { return FKinds; }
    // The two blocks, tab separated, each row ending in CR LF, a blank line between them.
    std::string ClipboardText(const std::string& source) const;

    static constexpr int MeetsColumn = 10;
    static constexpr const char* Yes = "yes";

private:
    std::vector<std::string> IntervalRow(const CompartmentMonitoring& compartment,
                                         const MonitoringInterval& interval,
                                         const std::string& days) const;
    std::string ActivityUnit() const;
    std::string DoseUnit() const;

    const IntakeFunctions& FFunctions;
    MonitoringCriteria FCriteria;
    AssessmentUnits FUnits;
    Rows FIntervals;
    std::vector<RowKind> FKinds;
};

} // namespace kam
