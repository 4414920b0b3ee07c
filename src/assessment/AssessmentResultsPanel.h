#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"

#include <QGroupBox>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace kam {

// How well the model explains the measurements, by the p-value of the chi-square.
enum class TFitLevel : std::uint8_t { Good, Doubtful, Poor };
TFitLevel FitLevelOf(const AssessmentResult& result);
// The same levels for any probability the fit gives: a p-value, or a limit's p below it.
TFitLevel ProbabilityLevel(const std::optional<double>& p);
// The warning colour of a level, "" for a good one.
const char* FitLevelColour(TFitLevel level);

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
    void ShowFit(const IntakeFunctions& functions, const AssessmentResult& result,
                 const AssessmentUnits& units);

    QLabel* FSummary;
    QLabel* FFit;
    QLabel* FDemonstration;
    QPushButton* FOrganDoses;
    QWidget* FOrganWindow = nullptr;
    std::vector<std::vector<std::string>> FOrganRows;
};

} // namespace kam
