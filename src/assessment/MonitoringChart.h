#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/MonitoringDesign.h"

#include <QWidget>

namespace kam {

class TQSGraph;

// The dose a year that intakes just below the detection limit can miss, against the
// monitoring interval, on logarithmic axes: a line per compartment over every whole day, its
// listed intervals marked in the compartment's colour and shape, and the annual-dose criterion
// as a horizontal line.
class TMonitoringChart : public QWidget {
    Q_OBJECT
public:
    explicit TMonitoringChart(QWidget* parent = nullptr);

    void Show(const IntakeFunctions& functions, const std::vector<CompartmentMonitoring>& design,
              const MonitoringCriteria& criteria, const AssessmentUnits& units);
    void Clear(const AssessmentUnits& units);

    TQSGraph* Graph() const { return FGraph; }

private:
    void SetTitles(const AssessmentUnits& units);
    void AddCompartment(const IntakeFunctions& functions, const CompartmentMonitoring& compartment,
                        const MonitoringCriteria& criteria, const AssessmentUnits& units);

    TQSGraph* FGraph;
};

} // namespace kam
