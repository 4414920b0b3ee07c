#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/MonitoringDesign.h"

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace kam {

class TQSActivityUnitComboBox;
class TQSDoseUnitComboBox;

// What a monitoring programme is designed from: a detection limit per compartment (left empty
// for one not measured), the units, the two criteria and the intervals. Typed numbers keep
// their meaning when a unit changes: they are written again in the new unit.
class TMonitoringInputs : public QWidget {
    Q_OBJECT
public:
    explicit TMonitoringInputs(QWidget* parent = nullptr);

    // One limit field per compartment and its title, in this order; a limit typed for a
    // compartment that is offered again stays.
    void SetCompartments(const std::vector<std::pair<TVELTSourceOrgan, std::string>>& titles);
    void SetUnits(TQSActivityUnit activity, TQSDoseUnit dose);
    AssessmentUnits Units() const;

    // Each raises InputError naming the field that cannot be read.
    std::vector<DetectionLimit> Limits() const;
    MonitoringCriteria Criteria() const;
    std::vector<double> Intervals() const;

    QLineEdit* LimitEdit(TVELTSourceOrgan compartment) const;
    QLineEdit* AnnualDoseEdit() const { return FAnnualDose; }
    QLineEdit* FactorEdit() const { return FFactor; }
    QLineEdit* IntervalsEdit() const { return FIntervals; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    TQSDoseUnitComboBox* DoseUnitBox() const { return FDoseUnit; }

signals:
    void changed();

private:
    struct LimitField {
        TVELTSourceOrgan Compartment;
        QLabel* Title;
        QLineEdit* Edit;
        QLabel* Unit;
    };

    QWidget* BuildLimits();
    QWidget* BuildCriteria();
    QLineEdit* NewEdit(const QString& name);
    void UnitsChanged();
    void ShowUnitTexts();

    std::vector<LimitField> FLimits;
    QGridLayout* FLimitsLayout = nullptr;
    TQSActivityUnitComboBox* FActivityUnit;
    TQSDoseUnitComboBox* FDoseUnit;
    QLineEdit* FAnnualDose;
    QLabel* FAnnualDoseUnit;
    QLineEdit* FFactor;
    QLineEdit* FIntervals;
    AssessmentUnits FShownUnits;
    bool FApplying = false;
};

} // namespace kam
