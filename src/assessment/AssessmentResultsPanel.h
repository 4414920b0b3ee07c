#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <QGroupBox>

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace kam {

// How well the model explains the measurements, by the p-value of the chi-square.
enum class TFitLevel : std::uint8_t { Good, Doubtful, Poor };
TFitLevel FitLevelOf(const AssessmentResult& result);

// The intake with its interval (or its upper bound), the committed effective dose and the
// goodness of fit, the texts of the copy; the organ doses in a small window on request.
class TAssessmentResultsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TAssessmentResultsPanel(QWidget* parent = nullptr);

    void ShowResult(const IntakeFunctions& functions, const IntakePattern& pattern,
                    const AssessmentResult& result, const AssessmentUnits& units);
    // No result: why.
    void ShowProblem(const QString& text);
    void SetDemonstration(bool demonstration);
    void ShowOrganDoses();

    QLabel* SummaryLabel() const { return FSummary; }
    QLabel* FitLabel() const { return FFit; }
    QLabel* DemonstrationLabel() const { return FDemonstration; }
    QPushButton* OrganDosesButton() const { return FOrganDoses; }
    QWidget* OrganDosesWindow() const { return FOrganWindow; }

private:
    void ShowFit(const AssessmentResult& result);

    QLabel* FSummary;
    QLabel* FFit;
    QLabel* FDemonstration;
    QPushButton* FOrganDoses;
    QWidget* FOrganWindow = nullptr;
    std::vector<std::vector<std::string>> FOrganRows;
};

} // namespace kam
