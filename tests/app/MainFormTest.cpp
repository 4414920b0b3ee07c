#include "MainForm.h"

#include "AboutBox.h"
#include "ApplicationIcon.h"
#include "AssessmentWindow.h"
#include "DPUMView.h"
#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "IntakeChoiceGroup.h"
#include "MaterialsView.h"
#include "MeasurementGrid.h"
#include "MixtureView.h"
#include "MonitoringInputs.h"
#include "MonitoringWindow.h"
#include "ProgramOptionsForm.h"
#include "RNInfoXForm.h"
#include "RadonView.h"
#include "common/IniFile.h"
#include "grid/QSStringGrid.h"
#include "help/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

// A program folder in the temporary folder, with an optional data folder of dose data files.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& name) {
        FPath = std::filesystem::temp_directory_path() / ("kam_mainform_" + name.toStdString());
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath / "IRData");
    }
    ~ProgramFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    std::filesystem::path Exe() const { return FPath / "kamdataviewer"; }
    std::filesystem::path Data() const { return FPath / "IRData"; }
    std::filesystem::path Ini() const { return FPath / "kamdataviewer.ini"; }
    void AddHelpFile() const {
        std::filesystem::copy_file(std::filesystem::path(KAM_DATA_FOLDER) / HelpFileName,
                                   FPath / HelpFileName);
    }
    void AddDoseFile(const std::filesystem::path& folder, TRNXElement element,
                     const char* amass) const {
        const TFixedDoseDataFolder unused(folder);
        TVELTRNDosesData data(unused);
        data.FRNuclide = TRNXRec(element, amass);
        data.FIngestData.push_back(Compound("Type F", 0.1f, 3.4e-9f));
        WriteIrd(folder, data);
    }

private:
    std::filesystem::path FPath;
};

// Dialogs that record what the window asked.
struct RecordedDialogs {
    int EditCalls = 0;
    int AboutCalls = 0;
    QStringList Errors;
    QStringList StartFailures; // texts of the box that offers another folder or quitting
    bool ChooseAnotherFolder = false;
    std::function<bool(TQSProgramPreference&)> OnEdit = [](TQSProgramPreference&) { return false; };

    TMainForm::Dialogs Hooks() {
        return {[this](TQSProgramPreference& p) {
                    ++EditCalls;
                    return OnEdit(p);
                },
                [this] { ++AboutCalls; }, [this](const QString& text) { Errors << text; },
                [this](const QString& text) {
                    StartFailures << text;
                    return ChooseAnotherFolder;
                }};
    }
};

// Shows the window as the active one, as a user sees it.
bool ShowActive(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); });
}

// The widgets of a page squeezed below their minimum size or lying over a shown sibling.
QStringList Crowded(const QWidget& page) {
    QStringList found;
    const auto name = [](const QWidget* w) {
        return QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName());
    };
    // The radionuclide panel and the number fields place their parts themselves.
    const auto inPanel = [&page](const QWidget* w) {
        if (w->parentWidget() && w->parentWidget()->inherits("kam::TQSCustomNumberEdit"))
            return true;
        for (; w && w != &page; w = w->parentWidget())
            if (w->inherits("kam::TQSRNXPanel"))
                return true;
        return false;
    };
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&page) || w->objectName().startsWith("qt_") || inPanel(w))
            continue;
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (w->width() < least.width() || w->height() < least.height())
            found << QStringLiteral("%1 squeezed").arg(name(w));
        for (const QObject* other : w->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(other);
            if (sibling && sibling != w && sibling->isVisibleTo(&page) && !sibling->isWindow() &&
                !sibling->objectName().startsWith("qt_") && w < sibling &&
                w->geometry().intersects(sibling->geometry()))
                found << QStringLiteral("%1 over %2").arg(name(w), name(sibling));
        }
    }
    return found;
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void withoutDoseDataTheCancelledDialogEndsTheStart();
    void choosingADataFolderContinuesTheStart();
    void withoutCo60TheViewerStartsOnTheFirstAvailable();
    void aStartFileThatCannotBeReadOffersAnotherFolderOrQuit();
    void theFirstStartShowsTheAboutBoxOnce();
    void tabsActionsAndHelpMenu();
    void f1OpensTheTopicOfTheFocusedPage();
    void aMissingHelpFileIsReported();
    void optionsDialogOkNeedsAFolderWithDoseData();
    void aboutBoxNamesTheVersionAndTheDemonstrationData();
    void f1OnAPageOpensThatPagesHelp_data();
    void f1OnAPageOpensThatPagesHelp();
    void theDataFolderEntryReloadsTheViewsData();
    void aFolderForOneRunLeavesTheIniAlone();
    void optionsDialogWarnsOnlyWithoutData();
    void opensAtAPageWithARadionuclide();
    void opensTheRadionuclidesPageWithARadionuclide();
    void opensTheBioassayPageOnARadionuclide();
    void opensTheDecayDataViewerOnARadionuclide();
    void assessIntakeOpensOneWindowOnThePagesIntake();
    void monitoringProgrammeOpensOneWindowOnThePagesIntake();
    void aNameNotInTheDecayIndexShowsTheDefaultAndSaysSo();
    void theIconIsDrawnAtTheDesktopsSizes();
    void pagesFitTheSmallestWindow_data();
    void pagesFitTheSmallestWindow();
};

void MainFormTest::withoutDoseDataTheCancelledDialogEndsTheStart() {
    ProgramFolder folder("nodata");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QCOMPARE(dialogs.EditCalls, 1);
    QVERIFY(window.StartupFailed());
    QVERIFY(window.DPUI_RNData() == nullptr);
    QVERIFY(!std::filesystem::exists(folder.Ini()));
}

void MainFormTest::choosingADataFolderContinuesTheStart() {
    ProgramFolder folder("choose");
    const auto chosen = folder.Data().parent_path() / "chosen";
    std::filesystem::create_directory(chosen);
    folder.AddDoseFile(chosen, TRNXElement::_Co, "60");
    folder.AddDoseFile(chosen, TRNXElement::_H, "3");
    RecordedDialogs dialogs;
    // What the options dialog does on OK: the scratch copy writes the INI file, the live
    // preferences take its values.
    dialogs.OnEdit = [&](TQSProgramPreference& live) {
        TProgramOptionsForm form(live, TQSProgramOptionsDialogType::poVELTDataDir, folder.Exe());
        form.SetFolder(QString::fromStdString(chosen.string()));
        form.accept();
        if (form.result() != QDialog::Accepted)
            return false;
        live.Assign(form.Preference());
        return true;
    };
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(!window.StartupFailed());
    QCOMPARE(window.ProgramPreference()->IRDDir(), chosen.string());
    QCOMPARE(TIniFile(folder.Ini()).ReadString("Directories", "IRD", ""), chosen.string());
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_Co, "60"));
    QCOMPARE(window.AvailableRNList().size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(window.AvailableRNList()[0].Name), QString("H-3"));
    QCOMPARE(window.AvailableElementList(), (std::vector<std::string>{"H", "Co"}));
    QVERIFY(dialogs.Errors.isEmpty());
}

void MainFormTest::withoutCo60TheViewerStartsOnTheFirstAvailable() {
    ProgramFolder folder("noco60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Cs, "137");
    folder.AddDoseFile(folder.Data(), TRNXElement::_H, "3");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(!window.StartupFailed());
    QVERIFY(dialogs.Errors.isEmpty() && dialogs.StartFailures.isEmpty());
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_H, "3"));
    QCOMPARE(window.DPUM_RNData()->FRNuclide, TRNXRec(TRNXElement::_H, "3"));
    QCOMPARE(window.MixtureRNList()->GetRNDosesData(0)->FRNuclide, TRNXRec(TRNXElement::_H, "3"));
}

void MainFormTest::aStartFileThatCannotBeReadOffersAnotherFolderOrQuit() {
    ProgramFolder folder("damagedco60");
    {
        std::ofstream damaged(folder.Data() / "Co-60.ird", std::ios::binary);
        damaged << "not a dose data file";
    }
    const auto chosen = folder.Data().parent_path() / "chosen";
    std::filesystem::create_directory(chosen);
    folder.AddDoseFile(chosen, TRNXElement::_Co, "60");

    RecordedDialogs quitting;
    {
        TMainForm window(folder.Exe(), quitting.Hooks());
        QVERIFY(window.StartupFailed());
        QCOMPARE(quitting.StartFailures.size(), 1);
        QVERIFY(quitting.StartFailures[0].contains("Co-60.ird"));
        QVERIFY(quitting.StartFailures[0].contains("choose another data folder"));
        QCOMPARE(quitting.EditCalls, 0); // "Quit" asks nothing more
    }

    RecordedDialogs choosing;
    choosing.ChooseAnotherFolder = true;
    choosing.OnEdit = [&](TQSProgramPreference& live) {
        live.SetRunIRDDir(chosen.string());
        return true;
    };
    TMainForm window(folder.Exe(), choosing.Hooks());
    QVERIFY(!window.StartupFailed());
    QCOMPARE(choosing.StartFailures.size(), 1);
    QCOMPARE(choosing.EditCalls, 1);
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_Co, "60"));
    QVERIFY(choosing.Errors.isEmpty());
}

void MainFormTest::theFirstStartShowsTheAboutBoxOnce() {
    ProgramFolder folder("firststart");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    {
        RecordedDialogs dialogs;
        TMainForm window(folder.Exe(), dialogs.Hooks());
        QVERIFY(!window.StartupFailed());
        window.show();
        QTRY_COMPARE(dialogs.AboutCalls, 1);
        QVERIFY(TIniFile(folder.Ini()).ReadBool("General", "Initialized", false));
        window.show();
        QTest::qWait(20);
        QCOMPARE(dialogs.AboutCalls, 1);
    }
    RecordedDialogs again;
    TMainForm window(folder.Exe(), again.Hooks());
    window.show();
    QTest::qWait(50);
    QCOMPARE(again.AboutCalls, 0);
    QCOMPARE(again.EditCalls, 0);
}

void MainFormTest::tabsActionsAndHelpMenu() {
    ProgramFolder folder("tabs");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QCOMPARE(window.windowTitle(), QString("Electronic Annex / KAM Data Viewer"));
    // The designed minimum, held to the screen (the offscreen one is smaller than 1024).
    const QSize available = window.screen()->availableSize();
    QCOMPARE(window.minimumSize(),
             QSize(std::min(1024, available.width()), std::min(768, available.height())));
    QTabWidget* tabs = window.MainTabs();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("   Dose per Intake   "));
    QCOMPARE(tabs->tabText(1), QString("   Dose per Content && Reference Bioassay Functions   "));
    QCOMPARE(tabs->tabText(2), QString("   Radon   "));
    QCOMPARE(window.DosePerIntakeTabs()->tabText(0), QString("Radionuclides"));
    QCOMPARE(window.DosePerIntakeTabs()->tabText(1), QString("Materials"));
    QCOMPARE(window.Action("aKeyTerms")->text(), QString("Key Terms"));
    QCOMPARE(window.Action("aSelectAllAMAD")->text(), QString("Select all"));
    QCOMPARE(window.Action("aDPUICopyToClipboard")->toolTip(),
             QString("Copy to Clipboard\r\nUse Excel as a destination for the best result"));
    QStringList menu;
    for (QAction* action : window.HelpButton()->menu()->actions())
        menu << action->objectName();
    QCOMPARE(menu,
             (QStringList{"aAbout", "aKeyTerms", "aZOTTaskGrp", "aLicence", "", "aDataFolder"}));
    QVERIFY(window.HelpButton()->menu()->actions()[4]->isSeparator());
    QCOMPARE(window.Action("aDataFolder")->text(), QString("Data folder..."));
    for (const char* copy : {"aMixtureCopyToClipboard", "aDPUICopyToClipboard",
                             "aDPUMCopyToClipboard", "aRadonCopy2Clipboard"})
        QCOMPARE(window.Action(copy)->text(), QString("Copy to Clipboard"));
    QCOMPARE(window.Action("aRadonCopy2Clipboard")->toolTip(), QString("Copy to Clipboard "));
    window.Action("aAbout")->trigger();
    QCOMPARE(dialogs.AboutCalls, 1);
}

void MainFormTest::f1OpensTheTopicOfTheFocusedPage() {
    ProgramFolder folder("f1");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddHelpFile();
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    window.DosePerIntakeTabs()->setCurrentIndex(1);
    window.DosePerIntakeTabs()->setFocus();
    // The inner tab strip has a topic of its own, the general page of dose per intake.
    QCOMPARE(window.FocusedHelpTopic(), helptopic::DosePerIntake);
    window.DosePerIntakeTabs()->tabBar()->setFocus();
    QCOMPARE(window.FocusedHelpTopic(), helptopic::DosePerIntake);
    window.MainTabs()->setCurrentIndex(2);
    window.MainTabs()->setFocus();
    QCOMPARE(window.FocusedHelpTopic(), helptopic::Radon);
    window.ShowHelpTopic(helptopic::KeyTerms);
    QVERIFY(window.HelpWindow() != nullptr);
    QVERIFY(dialogs.Errors.isEmpty());
    window.HelpWindow()->close();
}

void MainFormTest::aMissingHelpFileIsReported() {
    ProgramFolder folder("nohelp");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    window.ShowHelpTopic(helptopic::KeyTerms);
    QCOMPARE(dialogs.Errors.size(), 1);
    QVERIFY(dialogs.Errors[0].contains("KAMDataViewerHelp.chm"));
}

void MainFormTest::optionsDialogOkNeedsAFolderWithDoseData() {
    ProgramFolder folder("options");
    const auto empty = folder.Data().parent_path() / "empty";
    std::filesystem::create_directory(empty);
    TQSProgramPreference live(folder.Exe());
    TProgramOptionsForm form(live, TQSProgramOptionsDialogType::poVELTDataDir, folder.Exe());
    QCOMPARE(form.FolderText(), QString::fromStdString(live.IRDDir()));
    form.SetFolder(QString::fromStdString(empty.string()));
    form.accept();
    QVERIFY(form.result() != QDialog::Accepted); // no data files: stays open, says why
    QCOMPARE(form.MessageText(), "No .ird files in " + QString::fromStdString(empty.string()));
    QVERIFY(!std::filesystem::exists(folder.Ini()));
    form.SetFolder("/no/such/folder");
    QCOMPARE(form.FolderText(), QString::fromStdString(folder.Data().string())); // fallback
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    form.accept();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(std::filesystem::exists(folder.Ini()));
    QCOMPARE(live.IRDDir(), folder.Data().string()); // the live copy is untouched until Assign
}

void MainFormTest::aboutBoxNamesTheVersionAndTheDemonstrationData() {
    QCOMPARE(TAboutBox::VersionLine(), QString("Version 3.01.05.18"));
    QVERIFY(TAboutBox::DescriptionText().contains("demonstration data"));
    // It names the ways to real data that the window offers.
    QVERIFY(TAboutBox::DescriptionText().contains("\"Data folder...\""));
    QVERIFY(TAboutBox::DescriptionText().contains("--data"));
    QVERIFY(!TAboutBox::DescriptionText().contains("in the options"));
    // The whole text shows.
    TAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto* description = box.findChild<QLabel*>("lDescription");
    QVERIFY(description);
    QVERIFY(description->height() >= description->heightForWidth(description->width()));
    QVERIFY(description->geometry().bottom() <
            box.findChild<QLabel*>("lVersion")->geometry().top());
}

void MainFormTest::f1OnAPageOpensThatPagesHelp_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("helpPage");
    QTest::newRow("radionuclides") << 0 << "/HTML/Radionuclides.htm";
    QTest::newRow("materials") << 1 << "/HTML/Materials.htm";
}

void MainFormTest::f1OnAPageOpensThatPagesHelp() {
    QFETCH(int, page);
    QFETCH(QString, helpPage);
    ProgramFolder folder("f1page");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddHelpFile();
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    // As a user does it: pick the page by its tab, click into the page, press F1.
    QTabBar* bar = window.DosePerIntakeTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QWidget* shown = window.DosePerIntakeTabs()->currentWidget();
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(window.HelpWindow());
    QCOMPARE(window.HelpWindow()->Browser()->source().path(), helpPage);
    QVERIFY(dialogs.Errors.isEmpty());
    window.HelpWindow()->close();
}

void MainFormTest::theDataFolderEntryReloadsTheViewsData() {
    ProgramFolder folder("datafolder");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    const auto real = folder.Data().parent_path() / "real";
    std::filesystem::create_directory(real);
    folder.AddDoseFile(real, TRNXElement::_Co, "60");
    folder.AddDoseFile(real, TRNXElement::_Cs, "137");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QCOMPARE(window.AvailableRNList().size(), std::size_t(1));
    dialogs.OnEdit = [&](TQSProgramPreference& live) {
        live.SetIRDDir(real.string());
        return true;
    };
    window.Action("aDataFolder")->trigger();
    QCOMPARE(dialogs.EditCalls, 1);
    QCOMPARE(window.AvailableRNList().size(), std::size_t(2));
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_Co, "60"));
    // Cancel changes nothing.
    dialogs.OnEdit = [&](TQSProgramPreference& live) {
        live.SetIRDDir(folder.Data().string());
        return false;
    };
    const TVELTRNDosesData* before = window.DPUI_RNData();
    window.Action("aDataFolder")->trigger();
    QCOMPARE(window.DPUI_RNData(), before);
    QVERIFY(dialogs.Errors.isEmpty());
}

void MainFormTest::aFolderForOneRunLeavesTheIniAlone() {
    ProgramFolder folder("runfolder");
    const auto real = folder.Data().parent_path() / "real";
    std::filesystem::create_directory(real);
    folder.AddDoseFile(real, TRNXElement::_Co, "60");
    folder.AddDoseFile(real, TRNXElement::_H, "3");
    RecordedDialogs dialogs;
    {
        TMainForm window(folder.Exe(), dialogs.Hooks(), real);
        QVERIFY(!window.StartupFailed());
        QCOMPARE(dialogs.EditCalls, 0); // the stored folder is empty, the run's is not
        QCOMPARE(window.AvailableRNList().size(), std::size_t(2));
        window.show();
        QTRY_COMPARE(dialogs.AboutCalls, 1); // the first start writes the INI file
        window.ProgramPreference()->SetAutoSave(true);
    }
    QCOMPARE(TIniFile(folder.Ini()).ReadString("Directories", "IRD", ""), folder.Data().string());
}

void MainFormTest::optionsDialogWarnsOnlyWithoutData() {
    ProgramFolder folder("optionsmessage");
    TQSProgramPreference live(folder.Exe());
    TProgramOptionsForm form(live, TQSProgramOptionsDialogType::poVELTDataDir, folder.Exe());
    QVERIFY(form.MessageText().contains("are not found!"));
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    form.SetFolder(QString::fromStdString(folder.Data().string()));
    QCOMPARE(form.MessageText(), QString("Folder with the radionuclides data (*.ird files)"));
    // Given a folder for the run, the dialog shows the folder in use.
    const auto real = folder.Data().parent_path() / "real";
    std::filesystem::create_directory(real);
    folder.AddDoseFile(real, TRNXElement::_Co, "60");
    live.SetRunIRDDir(real.string());
    TProgramOptionsForm runForm(live, TQSProgramOptionsDialogType::poVELTDataDir, folder.Exe());
    QCOMPARE(runForm.FolderText(), QString::fromStdString(real.string()));
}

void MainFormTest::opensAtAPageWithARadionuclide() {
    ProgramFolder folder("openat");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Cs, "137");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    QString problem;
    QVERIFY(window.OpenAt("materials", "Cs-137", problem));
    QCOMPARE(window.DosePerIntakeTabs()->currentIndex(), 1);
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    // The page's table has the keyboard focus; Ctrl+Shift+C copies the whole table.
    QWidget* grid = window.MaterialsView()->Grid();
    QTRY_VERIFY(grid->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith("Radionuclide\tCs-137\r\n"));
    // A radionuclide without dose data, or an unknown page, is reported.
    QVERIFY(!window.OpenAt("materials", "Xe-133", problem));
    QVERIFY(problem.contains("Xe-133"));
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    QVERIFY(!window.OpenAt("charts", "", problem));
    QVERIFY(problem.contains("charts"));
    QVERIFY(window.OpenAt("radon", "", problem));
    QCOMPARE(window.MainTabs()->currentIndex(), 2);
    QTRY_VERIFY(window.RadonView()->Grid()->hasFocus());
}

void MainFormTest::opensTheRadionuclidesPageWithARadionuclide() {
    ProgramFolder folder("openmixture");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Cs, "137");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    const TQSGridModel& rows = window.MixtureView()->Grid()->Model();
    auto row = [&rows] {
        return QStringList{
            QString::fromStdString(rows.Cells(1, 1)), QString::fromStdString(rows.Cells(2, 1)),
            QString::fromStdString(rows.Cells(3, 1)), QString::fromStdString(rows.Cells(5, 1))};
    };
    QCOMPARE(row(), (QStringList{"Co", "Co-60", "Inhalation", "5"}));
    QString problem;
    QVERIFY(window.OpenAt("radionuclides", "Cs-137", problem));
    QCOMPARE(window.MainTabs()->currentIndex(), 0);
    QCOMPARE(window.DosePerIntakeTabs()->currentIndex(), 0);
    QCOMPARE(rows.RowCount(), 2);
    QCOMPARE(row(), (QStringList{"Cs", "Cs-137", "Inhalation", "5"}));
    QCOMPARE(window.MixtureRNList()->Count(), 1);
    QCOMPARE(window.MixtureRNList()->GetRNDosesData(0)->FRNuclide,
             TRNXRec(TRNXElement::_Cs, "137"));
    // The page's table has the keyboard focus; Ctrl+Shift+C copies the whole table.
    QWidget* grid = window.MixtureView()->Grid();
    QTRY_VERIFY(grid->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith("Element\tRadionuclide\t"));
    QVERIFY(QApplication::clipboard()->text().contains("\r\nCs\tCs-137\tInhalation\t"));
    // A radionuclide without dose data is reported and changes nothing.
    QVERIFY(!window.OpenAt("radionuclides", "Xe-133", problem));
    QVERIFY(problem.contains("Xe-133"));
    QCOMPARE(row(), (QStringList{"Cs", "Cs-137", "Inhalation", "5"}));
}

void MainFormTest::opensTheBioassayPageOnARadionuclide() {
    ProgramFolder folder("openbioassay");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Cs, "137");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    QCOMPARE(window.DPUM_RNData()->FRNuclide, TRNXRec(TRNXElement::_Co, "60"));
    QString problem;
    QVERIFY(window.OpenAt("bioassay", "Cs-137", problem));
    QCOMPARE(window.MainTabs()->currentIndex(), 1);
    QCOMPARE(window.DPUM_RNData()->FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    // The materials page keeps its own radionuclide.
    QCOMPARE(window.DPUI_RNData()->FRNuclide, TRNXRec(TRNXElement::_Co, "60"));
    QWidget* grid = window.DPUMView()->Grid();
    QTRY_VERIFY(grid->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(
        "Radionuclide\tCs-137\r\nRoute of Intake\tInhalation\r\n"));
    QVERIFY(!window.OpenAt("bioassay", "Xe-133", problem));
    QVERIFY(problem.contains("Xe-133"));
    QCOMPARE(window.DPUM_RNData()->FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    // Its decay data button opens the decay data viewer on the page's radionuclide.
    window.DPUMView()->DecayDataButton()->click();
    QVERIFY(window.DecayViewer() && window.DecayViewer()->isVisible());
    QCOMPARE(window.DecayViewer()->RNName(), QStringLiteral("Cs-137"));
}

void MainFormTest::monitoringProgrammeOpensOneWindowOnThePagesIntake() {
    ProgramFolder folder("monitoring");
    {
        const TFixedDoseDataFolder unused(folder.Data());
        TVELTRNDosesData cs(unused);
        FillCs137(cs); // bioassay functions for ingestion only
        WriteIrd(folder.Data(), cs);
    }
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    QString problem;
    QVERIFY(window.OpenAt("bioassay", "Cs-137", problem));
    window.DPUMView()->RouteBox()->setCurrentIndex(static_cast<int>(TVELTIntakePath::ipIngestion));
    auto* button = window.DPUMView()->findChild<QPushButton*>("btDPUMMonitoring");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Monitoring programme..."));
    QVERIFY(!window.MonitoringWindow());
    QTest::mouseClick(button, Qt::LeftButton);
    TMonitoringWindow* monitoring = window.MonitoringWindow();
    QVERIFY(monitoring && monitoring->isVisible());
    QLineEdit* limit = monitoring->Inputs()->LimitEdit(TVELTSourceOrgan::soW_Body);
    QVERIFY(limit);
    QTest::keyClicks(limit, "50");
    QVERIFY2(monitoring->Problem().empty(), monitoring->Problem().c_str());
    QVERIFY(monitoring->CopyText().find("Radionuclide\tCs-137\r\nRoute of Intake\tIngestion\r\n") !=
            std::string::npos);
    // The one window follows the page, to an intake without bioassay functions too.
    window.DPUMView()->RouteBox()->setCurrentIndex(static_cast<int>(TVELTIntakePath::ipInhalation));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window.MonitoringWindow(), monitoring);
    QCOMPARE(monitoring->CopyText(), std::string());
    QVERIFY2(monitoring->Problem() == "No bioassay functions for this intake.",
             monitoring->Problem().c_str());
}

void MainFormTest::assessIntakeOpensOneWindowOnThePagesIntake() {
    ProgramFolder folder("assessment");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Cs, "137");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    QVERIFY(!window.AssessmentWindow());
    QString problem;
    QVERIFY(window.OpenAt("bioassay", "Cs-137", problem));
    window.DPUMView()->RouteBox()->setCurrentIndex(static_cast<int>(TVELTIntakePath::ipIngestion));
    auto* button = window.DPUMView()->findChild<QPushButton*>("btDPUMAssessIntake");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Assess intake..."));
    QTest::mouseClick(button, Qt::LeftButton);
    TAssessmentWindow* assessment = window.AssessmentWindow();
    QVERIFY(assessment && assessment->isVisible());
    IntakeSelection selection = assessment->IntakeGroup()->Selection();
    QCOMPARE(selection.Radionuclide, TRNXRec(TRNXElement::_Cs, "137"));
    QCOMPARE(selection.Route, TVELTIntakePath::ipIngestion);
    // The one window follows the page again; the command line opens it on a radionuclide.
    QVERIFY(window.OpenAt("assessment", "Co-60", problem));
    QCOMPARE(window.AssessmentWindow(), assessment);
    QCOMPARE(assessment->IntakeGroup()->Selection().Radionuclide, TRNXRec(TRNXElement::_Co, "60"));
    QVERIFY(!window.OpenAt("assessment", "Xe-133", problem));
    QVERIFY(problem.contains("Xe-133"));

    // Its error boxes belong to it: the main window is not brought over it.
    QApplication::clipboard()->setText(QStringLiteral("Kidney\t1\t2"));
    QWidget* boxOwner = nullptr;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxOwner = box->parentWidget() ? box->parentWidget()->window() : box;
            box->close();
        }
    });
    closer.start(10);
    assessment->Measurements()->PasteFromClipboard();
    closer.stop();
    QVERIFY(dialogs.Errors.isEmpty());
    QCOMPARE(boxOwner, static_cast<QWidget*>(assessment));
}

void MainFormTest::opensTheDecayDataViewerOnARadionuclide() {
    ProgramFolder folder("decayviewer");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Cs, "137");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    QVERIFY(!window.DecayViewer());
    QString problem;
    QVERIFY(window.OpenAt("decay", "U-238", problem));
    TRNInfoXForm* viewer = window.DecayViewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->parentWidget(), &window);
    QCOMPARE(viewer->Language(), TQSLanguage::l_English);
    QCOMPARE(viewer->RNName(), QStringLiteral("U-238"));
    // Without a name the materials page's radionuclide is shown; an unknown one is reported.
    QVERIFY(window.OpenAt("decay", "", problem));
    QCOMPARE(viewer->RNName(), QStringLiteral("Co-60"));
    QVERIFY(!window.OpenAt("decay", "Xx-1", problem));
    QVERIFY(problem.contains("Xx-1"));
    // Closing hides the one viewer; the materials page's button shows it again on its choice.
    viewer->close();
    QVERIFY(viewer->isHidden());
    QVERIFY(window.OpenAt("materials", "Cs-137", problem));
    window.MaterialsView()->DecayDataButton()->click();
    QCOMPARE(window.DecayViewer(), viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->RNName(), QStringLiteral("Cs-137"));
    QCOMPARE(window.MaterialsView()->DecayDataButton()->toolTip(),
             QStringLiteral("Decay chains & spectra"));
}

void MainFormTest::aNameNotInTheDecayIndexShowsTheDefaultAndSaysSo() {
    ProgramFolder folder("decayunknown");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(ShowActive(window));
    testing_fixtures::RecordingSink sink;
    QString problem;
    QVERIFY(!window.OpenAt("decay", "Am-242m", problem));
    QVERIFY(problem.contains("Am-242m"));
    QCOMPARE(window.DecayViewer()->RNName(), QStringLiteral("Co-60"));
    QVERIFY(window.DecayViewer()->SelRNX());
    QCOMPARE(sink.Messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(sink.Messages[0].Text),
             QStringLiteral("Am-242m is not in the decay data index; Co-60 is shown instead."));
}

void MainFormTest::theIconIsDrawnAtTheDesktopsSizes() {
    const QIcon icon = ApplicationIcon();
    QCOMPARE(icon.availableSizes().size(), 6);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) == 255); // drawn, not transparent
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);                  // the rounded corner
    }
}

void MainFormTest::pagesFitTheSmallestWindow_data() {
    QTest::addColumn<QString>("page");
    for (const char* page : {"materials", "radionuclides", "bioassay", "radon"})
        QTest::newRow(page) << page;
}

// 800 x 500: a 1600 x 1000 screen at scale 2.
void MainFormTest::pagesFitTheSmallestWindow() {
    QFETCH(QString, page);
    ProgramFolder folder("smallest");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    window.setMinimumSize(0, 0);
    window.resize(800, 500);
    QVERIFY(ShowActive(window));
    QString problem;
    QVERIFY2(window.OpenAt(page, "", problem), qPrintable(problem));
    QWidget* view = page == "materials"       ? static_cast<QWidget*>(window.MaterialsView())
                    : page == "radionuclides" ? static_cast<QWidget*>(window.MixtureView())
                    : page == "bioassay"      ? static_cast<QWidget*>(window.DPUMView())
                                              : static_cast<QWidget*>(window.RadonView());
    QTest::qWait(50);
    QCOMPARE(window.size(), QSize(800, 500));
    const QStringList crowded = Crowded(*view);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join("; ")));
}

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
