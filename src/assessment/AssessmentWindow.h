#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"
#include "assessment/MeasurementRows.h"
#include "dose/DoseDataSource.h"
#include "dose/VELTRNData.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

namespace kam {

struct CaseInput;
class TAssessmentChart;
class TAssessmentResultsPanel;
class TIntakeChoiceGroup;
class TMeasurementGrid;
struct TMeasurementRowOutcome;
class TQSActivityUnitComboBox;
class TQSDoseUnitComboBox;
class TQSProgramPreference;

// The intake assessment window: the intake, the measurements a user enters, and the intake,
// committed dose and fit the engine computes from them at every edit, with the chart. Cases
// are saved and opened as the JSON of `kamdata assess`; the copy is its tab-separated output.
class TAssessmentWindow : public QWidget {
    Q_OBJECT
public:
    explicit TAssessmentWindow(TQSProgramPreference& preference, QWidget* parent = nullptr);
    ~TAssessmentWindow() override;

    void SetAvailable(const std::vector<std::string>& names);
    // Follows an intake chosen elsewhere; false when its radionuclide cannot be shown.
    bool ShowIntake(const std::string& radionuclide, TVELTIntakePath route, int material, int amad);
    bool SelectRadionuclide(const std::string& name);
    // The bioassay page's time unit and the preferences' units, for a window not yet edited.
    void ApplyUnitSettings();

    AssessmentUnits Units() const;
    const std::optional<AssessmentResult>& Result() const { return FResult; }
    void Recalc();

    // The tab-separated copy of the assessment; empty without a result.
    std::string CopyText() const;
    void CopyToClipboard() const;
    // The error text, or nothing when the file was written or read. A file that cannot be
    // read changes nothing.
    std::optional<std::string> SaveCase(const std::filesystem::path& file) const;
    std::optional<std::string> OpenCase(const std::filesystem::path& file);
    void Save();
    void Open();
    // Sizes and moves the window, frame included, into a screen's available area.
    void PlaceWithin(const QRect& available);

    TIntakeChoiceGroup* IntakeGroup() const { return FIntake; }
    TMeasurementGrid* Measurements() const { return FMeasurements; }
    TAssessmentResultsPanel* ResultsPanel() const { return FResults; }
    TAssessmentChart* Chart() const { return FChart; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    TQSDoseUnitComboBox* DoseUnitBox() const { return FDoseUnit; }
    QPushButton* CopyButton() const { return FCopy; }
    QPushButton* SaveButton() const { return FSave; }
    QPushButton* OpenButton() const { return FOpen; }

    // Hooks that dialogs go through; tests replace them.
    std::function<void(const QString&)> ShowError;
    // The file to save to or open, empty when cancelled.
    std::function<QString(bool save, const QString& folder)> AskFile;

private:
    void BuildLayout();
    QWidget* BuildUnits();
    QWidget* BuildFileButtons();
    bool LoadFunctions();
    std::vector<std::string> CompartmentTitles() const;
    void UnitsChanged();
    void RememberFolder(const std::filesystem::path& file) const;
    std::optional<std::string> CheckCase(const CaseInput& input) const;
    std::string Assess(const AssessmentUnits& units, std::vector<TMeasurementRowOutcome>& outcomes);

    TQSProgramPreference& FPreference;
    TVELTRNData FData;
    std::vector<std::string> FAvailable;
    std::optional<IntakeFunctions> FFunctions;
    std::string FFunctionsKey;
    std::string FProblem;
    DoseDataSource FSource;
    IntakePattern FPattern;
    std::optional<AssessmentResult> FResult;
    AssessmentUnits FShownUnits;
    bool FApplying = false;
    TIntakeChoiceGroup* FIntake;
    TMeasurementGrid* FMeasurements;
    TAssessmentResultsPanel* FResults;
    TAssessmentChart* FChart;
    TQSActivityUnitComboBox* FActivityUnit;
    TQSDoseUnitComboBox* FDoseUnit;
    QPushButton* FCopy;
    QPushButton* FSave;
    QPushButton* FOpen;
};

} // namespace kam
