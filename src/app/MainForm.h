#pragma once

#include "dose/ProgramPreference.h"
#include "dose/RadonData.h"
#include "dose/VELTRNData.h"
#include "dose/VELTRNList.h"
#include "nuclides/RNXNameList.h"

#include <QLockFile>
#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QTabWidget;
class QToolButton;

namespace kam {

class TAssessmentWindow;
class TMonitoringWindow;
class TDPUMView;
class THelpWindow;
class TMaterialsView;
class TMixtureView;
class TQSRNXPreference;
class TRadonView;
class TRNInfoXForm;

inline constexpr const char* ApplicationTitle = "Electronic Annex / KAM Data Viewer";
inline constexpr const char* HelpFileName = "KAMDataViewerHelp.chm";
inline constexpr const char* NamedLockName = "VELTKAMViewerElectronicAnnex";

// Help topic numbers of the window and its views.
namespace helptopic {
inline constexpr int LegalNotice = 1002;
inline constexpr int Radionuclides = 1003;
inline constexpr int Materials = 1004;
inline constexpr int DosePerContent = 1005;
inline constexpr int KeyTerms = 1006;
inline constexpr int MainWindow = 1007;
inline constexpr int DosePerIntake = 1008;
inline constexpr int TaskGroup = 1009;
inline constexpr int AddRadionuclides = 1010;
inline constexpr int Radon = 1011;
} // namespace helptopic

// The main window: start-up, the tabs of the four views, help and about, the end.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // What the window asks of the user; tests replace the modal dialogs.
    struct Dialogs {
        std::function<bool(TQSProgramPreference&)> EditDataFolder;
        std::function<void()> ShowAbout;
        std::function<void(const QString&)> ShowError;
        // The start failed with this text: true for "Choose another folder...", false to quit.
        std::function<bool(const QString&)> AskForAnotherFolder;
    };

    // `exeName` locates the INI file, the help file and the decay data beside the program.
    // `runDataFolder`, when given, is the dose data folder for this run; the INI file keeps its
    // own.
    explicit TMainForm(const std::filesystem::path& exeName, Dialogs dialogs = {},
                       const std::filesystem::path& runDataFolder = {});
    ~TMainForm() override;

    bool StartupFailed() const { return FStartupFailed; }
    TQSProgramPreference* ProgramPreference() const { return FProgramPreference.get(); }
    const std::vector<TRNXNameList::Entry>& AvailableRNList() const { return FAvailableRNList; }
    const std::vector<std::string>& AvailableElementList() const { return FAvailableElementList; }
    TVELTRNDosesData* DPUI_RNData() const { return FDPUI_RNData.get(); }
    TVELTRNData* DPUM_RNData() const { return FDPUM_RNData.get(); }
    TVELTRNList* MixtureRNList() const { return FMixtureRNList.get(); }
    QTabWidget* MainTabs() const { return FMainTabs; }
    QTabWidget* DosePerIntakeTabs() const { return FDosePerIntakeTabs; }
    QToolButton* HelpButton() const { return FHelpButton; }
    TMaterialsView* MaterialsView() const { return FMaterialsView; }
    TMixtureView* MixtureView() const { return FMixtureView; }
    TRadonView* RadonView() const { return FRadonView; }
    TDPUMView* DPUMView() const { return FDPUMView; }
    QAction* Action(const QString& objectName) const;
    THelpWindow* HelpWindow() const { return FHelpWindow.get(); }

    // Shows a page ("radionuclides", "materials", "bioassay", "radon"; empty for the first)
    // with a radionuclide chosen in it (empty for none); false with the reason when it cannot.
    // "decay" opens the decay data viewer on the radionuclide (or the materials page's);
    // "assessment" the intake assessment window on it (or on the bioassay page's intake).
    bool OpenAt(const QString& page, const std::string& radionuclide, QString& problem);

    // The decay data viewer, created on first use; none before.
    TRNInfoXForm* DecayViewer() const { return FDecayViewer; }
    // The intake assessment window, created on first use; none before.
    TAssessmentWindow* AssessmentWindow() const { return FAssessmentWindow; }
    TMonitoringWindow* MonitoringWindow() const { return FMonitoringWindow; }

public slots:
    // The "Decay chains & spectra" buttons: the decay data viewer on a radionuclide.
    void ShowDecayData(const QString& radionuclide);
    // "Assess intake...": the assessment window on the bioassay page's intake.
    void ShowAssessment();
    // "Monitoring programme...": the monitoring programme window on the same intake.
    void ShowMonitoring();

public:
    // Help: the contents, a topic number, or a locator such as "::HTML\KeyTerms.htm#b_AMAD".
    // A missing help file is reported, not fatal.
    void ShowHelpContents();
    void ShowHelpTopic(int topic);
    void ShowHelpLocator(const QString& locator);
    // The topic of the focused control (F1).
    int FocusedHelpTopic() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void BuildTabs();
    void BuildActions();
    void BuildHelpButton();
    // `hint` follows a failure's message.
    bool LoadDoseData(const QString& hint = {});
    void BuildMaterialsView();
    void BuildRadonView();
    void PlaceView(QWidget* page, QWidget* view, const char* copyAction);
    void ConnectMaterialsView();
    void BuildMixtureView();
    void ConnectMixtureView();
    bool OpenMixtureAt(const std::string& radionuclide, QString& problem);
    void BuildDPUMView();
    void ConnectDPUMView();
    void ChooseDataFolder();
    THelpWindow* OpenHelp();
    // The dose page's radionuclide when the index holds it, else the index's first.
    std::string DefaultDecayRadionuclide() const;
    bool OpenDecayViewerAt(const std::string& radionuclide, QString& problem);
    bool OpenAssessmentAt(const std::string& radionuclide, QString& problem);

    std::filesystem::path FExeName;
    std::filesystem::path FRunDataFolder;
    Dialogs FDialogs;
    bool FIsFormActivated = false;
    bool FStartupFailed = false;
    QString FStartupError; // why the dose data could not be loaded at the start
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<TQSProgramPreference> FProgramPreference;
    std::vector<TRNXNameList::Entry> FAvailableRNList;
    std::vector<std::string> FAvailableElementList;
    std::unique_ptr<TVELTRNDosesData> FDPUI_RNData;
    std::unique_ptr<TVELTRNData> FDPUM_RNData;
    std::unique_ptr<TRadonData> FRadonData;
    std::unique_ptr<TVELTRNList> FMixtureRNList;
    std::unique_ptr<THelpWindow> FHelpWindow;
    QTabWidget* FMainTabs = nullptr;
    QTabWidget* FDosePerIntakeTabs = nullptr;
    QToolButton* FHelpButton = nullptr;
    QWidget* FRadionuclidesPage = nullptr;
    TMixtureView* FMixtureView = nullptr;
    QWidget* FMaterialsPage = nullptr;
    TMaterialsView* FMaterialsView = nullptr;
    QWidget* FRadonPage = nullptr;
    TRadonView* FRadonView = nullptr;
    QWidget* FDPUMPage = nullptr;
    TDPUMView* FDPUMView = nullptr;
    std::unique_ptr<TQSRNXPreference> FRNXPreference;
    TRNInfoXForm* FDecayViewer = nullptr;
    TAssessmentWindow* FAssessmentWindow = nullptr;
    TMonitoringWindow* FMonitoringWindow = nullptr;
};

} // namespace kam
