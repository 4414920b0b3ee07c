#include "MainForm.h"
#include "AboutBox.h"
#include "DoseFixtures.h"
#include "ProgramOptionsForm.h"
#include "common/IniFile.h"
#include "help/HelpWindow.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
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
    std::function<bool(TQSProgramPreference&)> OnEdit = [](TQSProgramPreference&) { return false; };

    TMainForm::Dialogs Hooks() {
        return {[this](TQSProgramPreference& p) {
                    ++EditCalls;
                    return OnEdit(p);
                },
                [this] { ++AboutCalls; }, [this](const QString& text) { Errors << text; }};
    }
};

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void withoutDoseDataTheCancelledDialogEndsTheStart();
    void choosingADataFolderContinuesTheStart();
    void withoutCo60TheWindowClosesAtItsFirstActivation();
    void theFirstStartShowsTheAboutBoxOnce();
    void tabsActionsAndHelpMenu();
    void f1OpensTheTopicOfTheFocusedPage();
    void aMissingHelpFileIsReported();
    void optionsDialogOkNeedsAFolderWithDoseData();
    void aboutBoxNamesTheVersionAndTheDemonstrationData();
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

void MainFormTest::withoutCo60TheWindowClosesAtItsFirstActivation() {
    ProgramFolder folder("noco60");
    folder.AddDoseFile(folder.Data(), TRNXElement::_H, "3");
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    QVERIFY(window.StartupFailed());
    QCOMPARE(dialogs.Errors, QStringList{"DataFileException: Can not find file for Co-60"});
    window.show();
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(dialogs.AboutCalls, 0);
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
    QCOMPARE(window.minimumSize(), QSize(1024, 768));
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
    QCOMPARE(menu, (QStringList{"aAbout", "aKeyTerms", "aZOTTaskGrp", "aLicence"}));
    window.Action("aAbout")->trigger();
    QCOMPARE(dialogs.AboutCalls, 1);
}

void MainFormTest::f1OpensTheTopicOfTheFocusedPage() {
    ProgramFolder folder("f1");
    folder.AddDoseFile(folder.Data(), TRNXElement::_Co, "60");
    std::filesystem::copy_file(std::filesystem::path(KAM_DATA_FOLDER) / HelpFileName,
                               folder.Exe().parent_path() / HelpFileName);
    RecordedDialogs dialogs;
    TMainForm window(folder.Exe(), dialogs.Hooks());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    window.DosePerIntakeTabs()->setCurrentIndex(1);
    window.DosePerIntakeTabs()->setFocus();
    QCOMPARE(window.FocusedHelpTopic(), helptopic::Materials);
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
    QVERIFY(form.result() != QDialog::Accepted); // no data files: stays open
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
}

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
