#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <QGroupBox>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace kam {

class TBasicRNX;
class TQSFloatEdit;
class TQSRNXPanel;
class TVELTRNData;

// What was taken in and how: the radionuclide panel and the lists of the bioassay page, and
// the intake pattern, acute or chronic over a period given in the window's time unit.
class TIntakeChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    // `data` is loaded with the chosen radionuclide; the window owns it.
    explicit TIntakeChoiceGroup(TVELTRNData& data, QWidget* parent = nullptr);

    void SetAvailable(const std::vector<std::string>& names);
    // False when the panel does not offer the radionuclide or its file cannot be read.
    bool SelectRadionuclide(const std::string& name);
    // The lists' choice; a material or particle size the data do not have is left as it is.
    void SetChoice(TVELTIntakePath route, int material, int amad);
    void SetPattern(const IntakePattern& pattern, const AssessmentUnits& units);
    // The period's unit changed: the fields show the same days in the new unit.
    void SetTimeUnit(const AssessmentUnits& before, const AssessmentUnits& after);

    IntakeSelection Selection() const;
    IntakePattern Pattern(const AssessmentUnits& units) const;

    TQSRNXPanel* Panel() const { return FPanel; }
    QComboBox* RouteBox() const { return FRoute; }
    QComboBox* MaterialBox() const { return FMaterial; }
    QComboBox* AmadBox() const { return FAmad; }
    QRadioButton* ChronicButton() const { return FChronic; }
    TQSFloatEdit* StartEdit() const { return FStart; }
    TQSFloatEdit* EndEdit() const { return FEnd; }

    std::function<void(const QString&)> ShowError;

signals:
    void changed();

private:
    void BuildLists(QGridLayout& grid);
    QWidget* BuildPattern();
    void RadionuclideChosen(const TBasicRNX* rnx);
    void FillMaterialList();
    void FillAmadList();
    void PatternChanged();
    void Changed();

    TVELTRNData& FData;
    bool FFilling = false;
    TQSRNXPanel* FPanel;
    QComboBox* FRoute;
    QComboBox* FMaterial;
    QComboBox* FAmad;
    QRadioButton* FAcute;
    QRadioButton* FChronic;
    TQSFloatEdit* FStart;
    TQSFloatEdit* FEnd;
    QLabel* FPeriodUnit;
};

} // namespace kam
