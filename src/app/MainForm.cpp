#include "MainForm.h"

#include "AboutBox.h"
#include "AssessmentWindow.h"
#include "BuiltInDecayData.h"
#include "DPUMView.h"
#include "MaterialsView.h"
#include "MixtureView.h"
#include "MonitoringWindow.h"
#include "ProgramOptionsForm.h"
#include "RNInfoXForm.h"
#include "RadonView.h"
#include "chart/ChartPicture.h"
#include "common/ExecutablePath.h"
#include "common/MessageSink.h"
#include "grid/QSStringGrid.h"
#include "help/HelpWindow.h"
#include "inputs/WheelFocusGuard.h"
#include "nuclides/IndexReadWarning.h"
#include "nuclides/RNXPreference.h"
#include "nuclides/RNXindex.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

constexpr const char* HelpTopicProperty = "helpTopic";
constexpr int MinimumWidth = 1024;
constexpr int MinimumHeight = 768;
constexpr const char* ExampleName = "Co-60";
const QString StartupHint = QStringLiteral(
    "\n\nReplace the file, or choose another data folder: here, or with --data FOLDER at the "
    "next start.");

struct ActionEntry {
    const char* Name;
    const char* Caption;
    const char* Hint;
};

constexpr const char* CopyCaption = "Copy to Clipboard";
constexpr const char* CopyHint = "Copy to Clipboard ";
constexpr const char* CopyHintForExcel =
    "Copy to Clipboard\r\nUse Excel as a destination for the best result";

constexpr ActionEntry ActionTable[] = {
    {"aAbout", "About", "About"},
    {"aKeyTerms", "Key Terms", "Key Terms"},
    {"aZOTTaskGrp", "ZOT Task Group", "ZOT Task Group"},
    {"aLicence", "Legal Notice", "Legal Notice"},
    {"aAMADHelpContext", "Help", "Help"},
    {"aDPUMDispDataHelp", "Help", "Help"},
    {"aShowEquivalentDoses", "Show Equivalent Doses", "Show Equivalent Doses"},
    {"aShowRadonEquivalentDoses", "Show Equivalent Doses", "Show Equivalent Doses"},
    {"aSelectAllAMAD", "Select all", "Select all"},
    {"aUnselectAllAMAD", "Unselect all", "Unselect all"},
    {"aMixtureCopyToClipboard", CopyCaption, CopyHintForExcel},
    {"aDPUICopyToClipboard", CopyCaption, CopyHintForExcel},
    {"aDPUMCopyToClipboard", CopyCaption, CopyHintForExcel},
    {"aRadonCopy2Clipboard", CopyCaption, CopyHint},
    {"aDataFolder", "Data folder...",
     "Choose the folder with the radionuclides data (*.ird files)"},
};

// A tab page that shows only its caption until its view is built.
QWidget* Page(const QString& caption, int topic) {
    auto* page = new QWidget;
    page->setProperty(HelpTopicProperty, topic);
    page->setFocusPolicy(Qt::ClickFocus); // a click on the page makes F1 name its topic
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(caption.trimmed().replace(QStringLiteral("&&"), QStringLiteral("&")));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}

} // namespace

TMainForm::TMainForm(const std::filesystem::path& exeName, Dialogs dialogs,
                     const std::filesystem::path& runDataFolder)
    : FExeName(exeName), FRunDataFolder(runDataFolder), FDialogs(std::move(dialogs)) {
    if (!FDialogs.EditDataFolder)
        FDialogs.EditDataFolder = [this](TQSProgramPreference& preference) {
            return ExecEditDlg(preference, TQSProgramOptionsDialogType::poVELTDataDir, FExeName,
                               this);
        };
    if (!FDialogs.ShowAbout)
        FDialogs.ShowAbout = [this] { TAboutBox(this).exec(); };
    if (!FDialogs.ShowError)
        FDialogs.ShowError = [this](const QString& text) {
            QMessageBox::critical(this, QStringLiteral("Error"), text);
        };
    if (!FDialogs.AskForAnotherFolder)
        FDialogs.AskForAnotherFolder = [this](const QString& text) {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text,
                            QMessageBox::NoButton, this);
            QPushButton* choose =
                box.addButton(QStringLiteral("Choose another folder..."), QMessageBox::AcceptRole);
            box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
            box.setDefaultButton(choose);
            box.exec();
            return box.clickedButton() == choose;
        };
    // A named lock, as the program has always held one; nothing waits on it.
    FLock =
        std::make_unique<QLockFile>(QDir::temp().filePath(NamedLockName + QStringLiteral(".lock")));
    FLock->tryLock(0);
    qApp->installEventFilter(new TWheelFocusGuard(this));
    // The designed minimum, but never more than the screen offers (large scale factors).
    const QSize available =
        screen() ? screen()->availableSize() : QSize(MinimumWidth, MinimumHeight);
    setMinimumSize(std::min(MinimumWidth, available.width()),
                   std::min(MinimumHeight, available.height()));
    setProperty(HelpTopicProperty, helptopic::MainWindow);
    BuildActions();
    BuildTabs();
    BuildHelpButton();
    FormCreate();
}

TMainForm::~TMainForm() {
    ChartPicture::OnSaveFolderChanged() = nullptr;
    delete FDecayViewer; // before the index registrations it holds go stale
    if (FProgramPreference && FProgramPreference->AutoSave())
        FProgramPreference->Write();
}

QAction* TMainForm::Action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void TMainForm::BuildActions() {
    for (const ActionEntry& entry : ActionTable) {
        auto* action = new QAction(QString::fromUtf8(entry.Caption), this);
        action->setObjectName(QString::fromLatin1(entry.Name));
        action->setToolTip(QString::fromUtf8(entry.Hint));
        action->setStatusTip(QString::fromUtf8(entry.Hint));
    }
    Action(QStringLiteral("aShowEquivalentDoses"))->setCheckable(true);
    // Ctrl+C in a grid copies its selection; the whole table of the page goes with Ctrl+Shift+C.
    for (const char* name : {"aMixtureCopyToClipboard", "aDPUICopyToClipboard",
                             "aDPUMCopyToClipboard", "aRadonCopy2Clipboard"}) {
        QAction* copy = Action(QString::fromLatin1(name));
        copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    Action(QStringLiteral("aShowRadonEquivalentDoses"))->setCheckable(true);
    connect(Action(QStringLiteral("aAbout")), &QAction::triggered, this,
            [this] { FDialogs.ShowAbout(); });
    connect(Action(QStringLiteral("aKeyTerms")), &QAction::triggered, this,
            [this] { ShowHelpTopic(helptopic::KeyTerms); });
    connect(Action(QStringLiteral("aZOTTaskGrp")), &QAction::triggered, this,
            [this] { ShowHelpTopic(helptopic::TaskGroup); });
    connect(Action(QStringLiteral("aLicence")), &QAction::triggered, this,
            [this] { ShowHelpTopic(helptopic::LegalNotice); });
    connect(Action(QStringLiteral("aAMADHelpContext")), &QAction::triggered, this,
            [this] { ShowHelpLocator(QStringLiteral("::HTML\\KeyTerms.htm#b_AMAD")); });
    connect(Action(QStringLiteral("aDPUMDispDataHelp")), &QAction::triggered, this,
            [this] { ShowHelpLocator(QStringLiteral("::HTML\\DPUM.htm#b_DispData")); });
    connect(Action(QStringLiteral("aDataFolder")), &QAction::triggered, this,
            &TMainForm::ChooseDataFolder);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { ShowHelpTopic(FocusedHelpTopic()); });
}

void TMainForm::BuildTabs() {
    FMainTabs = new QTabWidget;
    FMainTabs->setObjectName(QStringLiteral("pcMain"));
    FDosePerIntakeTabs = new QTabWidget;
    FDosePerIntakeTabs->setObjectName(QStringLiteral("pcDosePerIntake"));
    FDosePerIntakeTabs->setProperty(HelpTopicProperty, helptopic::DosePerIntake);
    FRadionuclidesPage = Page(QStringLiteral("Radionuclides"), helptopic::Radionuclides);
    FDosePerIntakeTabs->addTab(FRadionuclidesPage, QStringLiteral("Radionuclides"));
    FMaterialsPage = Page(QStringLiteral("Materials"), helptopic::Materials);
    FDosePerIntakeTabs->addTab(FMaterialsPage, QStringLiteral("Materials"));
    auto* dosePerIntake = new QWidget;
    dosePerIntake->setProperty(HelpTopicProperty, helptopic::DosePerIntake);
    auto* layout = new QVBoxLayout(dosePerIntake);
    layout->addWidget(FDosePerIntakeTabs);
    FMainTabs->addTab(dosePerIntake, QStringLiteral("   Dose per Intake   "));
    const QString bioassay =
        QStringLiteral("   Dose per Content && Reference Bioassay Functions   ");
    FDPUMPage = Page(bioassay, helptopic::DosePerContent);
    FMainTabs->addTab(FDPUMPage, bioassay);
    FRadonPage = Page(QStringLiteral("   Radon   "), helptopic::Radon);
    FMainTabs->addTab(FRadonPage, QStringLiteral("   Radon   "));
    setCentralWidget(FMainTabs);
}

void TMainForm::BuildHelpButton() {
    FHelpButton = new QToolButton;
    FHelpButton->setObjectName(QStringLiteral("sbHelp"));
    FHelpButton->setText(QStringLiteral("Help"));
    FHelpButton->setToolTip(QStringLiteral("Help"));
    FHelpButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(FHelpButton);
    for (const char* name : {"aAbout", "aKeyTerms", "aZOTTaskGrp", "aLicence"})
        menu->addAction(Action(QString::fromLatin1(name)));
    // The demonstration data can be left for real ones at any time.
    menu->addSeparator();
    menu->addAction(Action(QStringLiteral("aDataFolder")));
    FHelpButton->setMenu(menu);
    connect(FHelpButton, &QToolButton::clicked, this, &TMainForm::ShowHelpContents);
    FMainTabs->setCornerWidget(FHelpButton, Qt::TopRightCorner);
}

void TMainForm::FormCreate() {
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    FIsFormActivated = false;
    FProgramPreference = std::make_unique<TQSProgramPreference>(FExeName);
    ChartPicture::SetSaveFolder(QString::fromStdString(FProgramPreference->PictureDir()));
    ChartPicture::OnSaveFolderChanged() = [this](const QString& folder) {
        FProgramPreference->WritePictureDir(folder.toStdString());
    };
    if (!FRunDataFolder.empty())
        FProgramPreference->SetRunIRDDir(FRunDataFolder.string());

    // The decay data: "Index.rnx" beside the program when there is one, else the built-in copy.
    TRNXindex& index = RNXIndex();
    index.SetBuiltInData(&BuiltInDecayData());
    index.LoadRNXIndex(FExeName.parent_path().string(), false);
    index.LoadRNXIndex("", true);
    WarnOfIncompleteIndex(index); // records past the damage are missing: say so, once
    index.SetLanguage(TQSLanguage::l_English);
    SetSymbolLanguage(TQSLanguage::l_English);

    if (!FProgramPreference->CheckDataFiles() && !FDialogs.EditDataFolder(*FProgramPreference)) {
        FStartupFailed = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }

    // A folder the views cannot start on is no dead end: another one may be chosen.
    while (!LoadDoseData(StartupHint)) {
        if (!FDialogs.AskForAnotherFolder(FStartupError) ||
            !FDialogs.EditDataFolder(*FProgramPreference)) {
            FStartupFailed = true;
            return;
        }
    }
    BuildMixtureView();
    BuildMaterialsView();
    BuildDPUMView();
    BuildRadonView();
    // The add dialog offers the radionuclides of the bioassay page's intake panel.
    FMixtureView->SetSourcePanel(FDPUMView->Panel());
    FMainTabs->setCurrentIndex(0);
    FDosePerIntakeTabs->setCurrentIndex(0);
}

// The views' data objects read from the current data folder, with Co-60 as the example, or the
// first radionuclide the folder has when it has no Co-60 (a partial data set).
bool TMainForm::LoadDoseData(const QString& hint) {
    FDPUI_RNData = std::make_unique<TVELTRNDosesData>(*FProgramPreference);
    FDPUM_RNData = std::make_unique<TVELTRNData>(*FProgramPreference);
    FMixtureRNList = std::make_unique<TVELTRNList>(*FProgramPreference);
    FRadonData = std::make_unique<TRadonData>();
    FProgramPreference->GetRNList(RNXIndex(), FAvailableRNList);
    const bool hasExample =
        std::any_of(FAvailableRNList.begin(), FAvailableRNList.end(),
                    [](const TRNXNameList::Entry& entry) { return entry.Name == ExampleName; });
    const std::string start = hasExample || FAvailableRNList.empty()
                                  ? std::string(ExampleName)
                                  : FAvailableRNList.front().Name;
    try {
        if (start == ExampleName) {
            FMixtureRNList->CreateExample();
        } else {
            FMixtureRNList->Clear();
            FMixtureRNList->AssignRNuclide(0, start);
        }
        FDPUI_RNData->AssignRNuclide(start);
        FDPUM_RNData->AssignRNuclide(start);
    } catch (const std::exception& error) {
        FStartupError = QString::fromUtf8(error.what()) + hint;
        if (hint.isEmpty())
            FDialogs.ShowError(FStartupError);
        if (FMixtureView)
            FMixtureView->SetData(nullptr, {}); // its list is gone
        return false;
    }
    FAvailableElementList = BuildElementList(FAvailableRNList);
    if (FMaterialsView)
        ConnectMaterialsView();
    if (FMixtureView)
        ConnectMixtureView();
    if (FDPUMView)
        ConnectDPUMView();
    if (FRadonView)
        FRadonView->SetData(FRadonData.get());
    return true;
}

// A page's caption gives way to its view.
void TMainForm::PlaceView(QWidget* page, QWidget* view, const char* copyAction) {
    QLayout* layout = page->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    // A window smaller than the page's designed size scrolls it rather than squeezing it.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(view);
    layout->addWidget(scroll);
    view->addAction(Action(QString::fromLatin1(copyAction)));
}

void TMainForm::BuildRadonView() {
    FRadonView =
        new TRadonView(*FProgramPreference, Action(QStringLiteral("aShowRadonEquivalentDoses")),
                       Action(QStringLiteral("aRadonCopy2Clipboard")));
    PlaceView(FRadonPage, FRadonView, "aRadonCopy2Clipboard");
    FRadonView->SetData(FRadonData.get());
}

// The materials page takes the place of its caption once the data are there.
void TMainForm::BuildMaterialsView() {
    TMaterialsViewActions actions;
    actions.ShowEquivalentDoses = Action(QStringLiteral("aShowEquivalentDoses"));
    actions.CopyToClipboard = Action(QStringLiteral("aDPUICopyToClipboard"));
    actions.SelectAllAMAD = Action(QStringLiteral("aSelectAllAMAD"));
    actions.UnselectAllAMAD = Action(QStringLiteral("aUnselectAllAMAD"));
    actions.AMADHelp = Action(QStringLiteral("aAMADHelpContext"));
    FMaterialsView = new TMaterialsView(*FProgramPreference, actions);
    PlaceView(FMaterialsPage, FMaterialsView, "aDPUICopyToClipboard");
    connect(FMaterialsView, &TMaterialsView::DecayDataRequested, this, &TMainForm::ShowDecayData);
    ConnectMaterialsView();
}

void TMainForm::ConnectMaterialsView() {
    std::vector<std::string> names;
    for (const auto& entry : FAvailableRNList)
        names.push_back(entry.Name);
    FMaterialsView->SetAvailable(names);
    FMaterialsView->SetData(FDPUI_RNData.get());
    FMaterialsView->SelectRadionuclide(FDPUI_RNData->FRNuclide.Name().str());
}

void TMainForm::BuildMixtureView() {
    FMixtureView =
        new TMixtureView(*FProgramPreference, {Action(QStringLiteral("aMixtureCopyToClipboard")),
                                               Action(QStringLiteral("aAMADHelpContext"))});
    PlaceView(FRadionuclidesPage, FMixtureView, "aMixtureCopyToClipboard");
    ConnectMixtureView();
}

void TMainForm::ConnectMixtureView() {
    std::vector<std::string> names;
    for (const auto& entry : FAvailableRNList)
        names.push_back(entry.Name);
    FMixtureView->SetData(FMixtureRNList.get(), names);
}

bool TMainForm::OpenMixtureAt(const std::string& radionuclide, QString& problem) {
    FMixtureView->Grid()->setFocus();
    return radionuclide.empty() || FMixtureView->ShowRadionuclide(radionuclide, problem);
}

// The bioassay page; its decay data button only signals, for the decay data viewer to answer.
void TMainForm::BuildDPUMView() {
    TDPUMViewActions actions;
    actions.CopyToClipboard = Action(QStringLiteral("aDPUMCopyToClipboard"));
    actions.DisplayedDataHelp = Action(QStringLiteral("aDPUMDispDataHelp"));
    actions.AMADHelp = Action(QStringLiteral("aAMADHelpContext"));
    FDPUMView = new TDPUMView(*FProgramPreference, actions);
    PlaceView(FDPUMPage, FDPUMView, "aDPUMCopyToClipboard");
    connect(FDPUMView, &TDPUMView::helpLocatorRequested, this, &TMainForm::ShowHelpLocator);
    connect(FDPUMView, &TDPUMView::decayDataRequested, this, &TMainForm::ShowDecayData);
    connect(FDPUMView, &TDPUMView::assessIntakeRequested, this, &TMainForm::ShowAssessment);
    connect(FDPUMView, &TDPUMView::monitoringRequested, this, &TMainForm::ShowMonitoring);
    ConnectDPUMView();
}

void TMainForm::ConnectDPUMView() {
    std::vector<std::string> names;
    for (const auto& entry : FAvailableRNList)
        names.push_back(entry.Name);
    FDPUMView->SetAvailable(names);
    FDPUMView->SetData(FDPUM_RNData.get());
    FDPUMView->SelectRadionuclide(FDPUM_RNData->FRNuclide.Name().str());
}

void TMainForm::ChooseDataFolder() {
    if (FDialogs.EditDataFolder(*FProgramPreference))
        LoadDoseData();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FIsFormActivated)
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMainForm::FormActivate() {
    if (FStartupFailed) {
        close();
        return;
    }
    if (FIsFormActivated)
        return;
    FIsFormActivated = true;
    if (!FProgramPreference->NotFirstRun()) {
        FDialogs.ShowAbout();
        FProgramPreference->SetNotFirstRun(true);
    }
    if (FMaterialsView)
        FMaterialsView->CheckAllMaterials();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (FHelpWindow)
        FHelpWindow->close();
    QMainWindow::closeEvent(event);
}

THelpWindow* TMainForm::OpenHelp() {
    if (!FHelpWindow) {
        auto help = std::make_unique<THelpWindow>();
        const auto path = ProgramDataFolder(FExeName.parent_path()) / HelpFileName;
        if (!help->Open(path)) {
            FDialogs.ShowError(QStringLiteral("The help file %1 cannot be opened.")
                                   .arg(QString::fromStdString(path.string())));
            return nullptr;
        }
        FHelpWindow = std::move(help);
    }
    return FHelpWindow.get();
}

void TMainForm::ShowHelpContents() {
    if (THelpWindow* help = OpenHelp())
        help->ShowContents();
}

void TMainForm::ShowHelpTopic(int topic) {
    if (THelpWindow* help = OpenHelp(); help && !help->ShowTopic(topic))
        help->ShowContents();
}

void TMainForm::ShowHelpLocator(const QString& locator) {
    if (THelpWindow* help = OpenHelp(); help && !help->ShowLocator(locator.toStdString()))
        help->ShowContents();
}

int TMainForm::FocusedHelpTopic() const {
    // The nearest control with a topic of its own; a tab control without one stands for its
    // current page.
    for (const QWidget* widget = QApplication::focusWidget(); widget;
         widget = widget->parentWidget()) {
        if (const QVariant topic = widget->property(HelpTopicProperty); topic.isValid())
            return topic.toInt();
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget);
            tabs && tabs->currentWidget()) {
            if (const QVariant topic = tabs->currentWidget()->property(HelpTopicProperty);
                topic.isValid())
                return topic.toInt();
        }
    }
    return helptopic::MainWindow;
}

bool TMainForm::OpenAt(const QString& page, const std::string& radionuclide, QString& problem) {
    struct PageEntry {
        const char* Name;
        int MainTab;
        int InnerTab;
    };
    static constexpr PageEntry Pages[] = {
        {"radionuclides", 0, 0}, {"materials", 0, 1}, {"bioassay", 1, -1}, {"radon", 2, -1}};
    if (page == QLatin1String("decay"))
        return OpenDecayViewerAt(radionuclide, problem);
    if (page == QLatin1String("assessment"))
        return OpenAssessmentAt(radionuclide, problem);
    const QString chosen =
        page.isEmpty() && !radionuclide.empty() ? QStringLiteral("materials") : page;
    const PageEntry* entry = nullptr;
    for (const PageEntry& candidate : Pages)
        if (chosen == QLatin1String(candidate.Name))
            entry = &candidate;
    if (!chosen.isEmpty() && !entry) {
        problem = QStringLiteral(
                      "unknown page '%1': use radionuclides, materials, bioassay, radon, decay or "
                      "assessment")
                      .arg(chosen);
        return false;
    }
    if (entry) {
        FMainTabs->setCurrentIndex(entry->MainTab);
        if (entry->InnerTab >= 0)
            FDosePerIntakeTabs->setCurrentIndex(entry->InnerTab);
    }
    if (FMainTabs->currentIndex() == 0 && FDosePerIntakeTabs->currentIndex() == 0 && FMixtureView)
        return OpenMixtureAt(radionuclide, problem);
    const bool onMaterials =
        FMainTabs->currentIndex() == 0 && FDosePerIntakeTabs->currentIndex() == 1 && FMaterialsView;
    if (onMaterials)
        FMaterialsView->Grid()->setFocus();
    if (FMainTabs->currentIndex() == 2 && FRadonView)
        FRadonView->Grid()->setFocus();
    const bool onBioassay = FMainTabs->currentIndex() == 1 && FDPUMView;
    if (onBioassay)
        FDPUMView->Grid()->setFocus();
    if (radionuclide.empty())
        return true;
    if (onBioassay) {
        if (FDPUMView->SelectRadionuclide(radionuclide))
            return true;
        problem = QStringLiteral("no dose data for %1 in the data folder")
                      .arg(QString::fromStdString(radionuclide));
        return false;
    }
    if (!onMaterials) {
        problem = QStringLiteral("the page '%1' does not choose a radionuclide yet").arg(chosen);
        return false;
    }
    if (!FMaterialsView->SelectRadionuclide(radionuclide)) {
        problem = QStringLiteral("no dose data for %1 in the data folder")
                      .arg(QString::fromStdString(radionuclide));
        return false;
    }
    return true;
}

void TMainForm::ShowDecayData(const QString& radionuclide) {
    if (!FDecayViewer) {
        if (!FRNXPreference)
            FRNXPreference = std::make_unique<TQSRNXPreference>(FExeName);
        FRNXPreference->SetLanguage(TQSLanguage::l_English);
        FDecayViewer = new TRNInfoXForm(RNXIndex(), *FRNXPreference, this);
    }
    FDecayViewer->show();
    FDecayViewer->raise();
    FDecayViewer->activateWindow();
    FDecayViewer->SetRNName(radionuclide);
}

std::string TMainForm::DefaultDecayRadionuclide() const {
    if (FDPUI_RNData && RNXIndex().FindRNX(FDPUI_RNData->FRNuclide.Name().str()))
        return FDPUI_RNData->FRNuclide.Name().str();
    return RNXIndex().RecordCount() > 0 ? RNXIndex().Record(0).RNXname.str() : std::string();
}

bool TMainForm::OpenDecayViewerAt(const std::string& radionuclide, QString& problem) {
    const std::string name = radionuclide.empty() ? DefaultDecayRadionuclide() : radionuclide;
    ShowDecayData(QString::fromStdString(name));
    FDecayViewer->ShowDecayPage();
    if (FDecayViewer->RNName().toStdString() == name)
        return true;
    // A window with every panel blank would say nothing: show the default and tell why.
    const std::string shown = DefaultDecayRadionuclide();
    ShowDecayData(QString::fromStdString(shown));
    problem = QStringLiteral("%1 is not in the decay data index").arg(QString::fromStdString(name));
    ShowErrorMessage("Error", problem.toStdString() + "; " + shown + " is shown instead.");
    return false;
}

// One window per process; it follows the bioassay page's intake whenever it is asked for.
void TMainForm::ShowAssessment() {
    if (!FDPUMView || !FDPUM_RNData)
        return;
    if (!FAssessmentWindow) {
        FAssessmentWindow = new TAssessmentWindow(*FProgramPreference, this);
        std::vector<std::string> names;
        for (const auto& entry : FAvailableRNList)
            names.push_back(entry.Name);
        FAssessmentWindow->SetAvailable(names);
        if (const QScreen* screen = this->screen())
            FAssessmentWindow->PlaceWithin(screen->availableGeometry());
    }
    FAssessmentWindow->ApplyUnitSettings();
    const TDPUMChoice choice = FDPUMView->Choice();
    FAssessmentWindow->ShowIntake(FDPUM_RNData->FRNuclide.Name().str(), choice.Route,
                                  choice.MaterialIndex, choice.AmadIndex);
    FAssessmentWindow->show();
    FAssessmentWindow->raise();
    FAssessmentWindow->activateWindow();
}

// One window per process, like the assessment's; it follows the page's intake when asked.
void TMainForm::ShowMonitoring() {
    if (!FDPUMView || !FDPUM_RNData || !FDPUM_RNData->IsLoaded())
        return;
    if (!FMonitoringWindow) {
        FMonitoringWindow = new TMonitoringWindow(*FProgramPreference, this);
        if (const QScreen* screen = this->screen())
            FMonitoringWindow->PlaceWithin(screen->availableGeometry());
    }
    FMonitoringWindow->ApplyUnitSettings();
    const TDPUMChoice choice = FDPUMView->Choice();
    FMonitoringWindow->ShowIntake(*FDPUM_RNData, {FDPUM_RNData->FRNuclide, choice.Route,
                                                  choice.MaterialIndex, choice.AmadIndex});
    FMonitoringWindow->show();
    FMonitoringWindow->raise();
    FMonitoringWindow->activateWindow();
}

bool TMainForm::OpenAssessmentAt(const std::string& radionuclide, QString& problem) {
    if (!FDPUMView) {
        problem = QStringLiteral("no dose data to assess an intake with");
        return false;
    }
    FMainTabs->setCurrentIndex(1);
    if (!radionuclide.empty() && !FDPUMView->SelectRadionuclide(radionuclide)) {
        problem = QStringLiteral("no dose data for %1 in the data folder")
                      .arg(QString::fromStdString(radionuclide));
        return false;
    }
    ShowAssessment();
    return true;
}

} // namespace kam
