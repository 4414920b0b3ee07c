#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <QWidget>

namespace kam {

class TQSGraph;

// The fit on logarithmic axes: for each compartment with measurements, the curve the intake
// predicts from just after the intake to past the last measurement, and the measurements as
// points in the compartment's colour and shape; a result below its limit is the same shape hollow
// with a short arrow down.
class TAssessmentChart : public QWidget {
    Q_OBJECT
public:
    explicit TAssessmentChart(QWidget* parent = nullptr);

    void Show(const IntakeFunctions& functions, const IntakePattern& pattern,
              const AssessmentResult& result, const AssessmentUnits& units);
    void Clear();
    void SetTitles(const AssessmentUnits& units);

    TQSGraph* Graph() const { return FGraph; }

private:
    void SetUpAxes();
    void AddCompartment(const IntakeFunctions& functions, TVELTSourceOrgan compartment,
                        const IntakePattern& pattern, const AssessmentResult& result,
                        const AssessmentUnits& units, std::pair<double, double> decades);

    TQSGraph* FGraph;
};

} // namespace kam
