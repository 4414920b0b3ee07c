#pragma once

#include "DoseCommandSupport.h"
#include "assessment/AssessmentUnits.h"
#include "assessment/MonitoringDesign.h"
#include "dose/DoseDataSource.h"

#include <ostream>
#include <vector>

namespace kam {

// What `kamdata monitoring` was asked.
struct MonitoringInput {
    IntakeSelection Selection;
    std::vector<DetectionLimit> Limits;
    std::vector<double> Intervals;
    MonitoringCriteria Criteria;
};

// What it prints: the question, the functions it was answered from and the answer.
struct MonitoringReport {
    const MonitoringInput& Input;
    const IntakeFunctions& Functions;
    const std::vector<CompartmentMonitoring>& Design;
    DoseDataSource Source;
};

// tsv: the window's copy in the chosen units; csv: one line per compartment and interval with
// full-precision numbers in the chosen units; json: days, Bq and Sv.
void PrintMonitoring(std::ostream& out, TableFormat format, const MonitoringReport& report,
                     const AssessmentUnits& units);

} // namespace kam
