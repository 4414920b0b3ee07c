/*
 * Drives the assessment window through its own controls as a user would, with mouse clicks, typed
 * keys, clipboard pastes and button presses, and checks what it shows against the text the kamdata
 * assess command prints for the same input. The Window helper builds a fresh window on
 * demonstration data in hours, kBq and mSv, collects error messages in a list rather than showing
 * them, and makes the window active so that shortcuts reach it. Its helpers build on one another:
 * Type and ChooseCompartment go through Click, and EnterThreeResults uses both, while ThreeResults
 * holds the same three results as command arguments. Each test slot makes its own Window, so the
 * clipboard and the nuclide index loaded once in initTestCase are all that tests share.
 */
#include "AssessmentWindow.h"
#include "AssessmentChart.h"
#include "AssessmentResultsPanel.h"
#include "IntakeChoiceGroup.h"
#include "KamdataRunner.h"
#include "MeasurementGrid.h"
#include "chart/QSGraph.h"
#include "dose/ProgramPreference.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSFloatEdit.h"
#include "nuclides/RNXindex.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

using C = TMeasurementColumn;

// The same folder goes to the window's preference and to every RunKamdata call, so both sides work
// from the same data.
const std::string DataFolder = KAM_DATA_FOLDER "/IRData";

// Col is only a cast, so grid column numbers follow the enum's values one for one.
int Col(C column) {
    return static_cast<int>(column);
}

// The window on the demonstration data, in hours, kBq and mSv, on ingested Cs-137.
class Window {
public:
    // The units are set in the preference before the window is built and applied after
    // SetAvailable. ShowIntake picks Cs-137 by ingestion with material 0, the same choice that
    // ThreeResults passes to the command as "--route ingestion --material 0".
    Window() {
        FPreference.SetRunIRDDir(DataFolder);
        FPreference.SetDPUMTimeUnit(TQSTimeUnit::tuHour);
        FPreference.SetDPUMContentActivityUnit(TQSActivityUnit::au_kBq);
        FPreference.SetDPUMDoseUnit(TQSDoseUnit::du_mSv);
        W = std::make_unique<TAssessmentWindow>(FPreference);
        // Messages are collected instead of shown, so tests can count them in Errors and read
        // their text.
        W->ShowError = [this](const QString& text) { Errors << text; };
        W->SetAvailable({"Co-60", "Cs-137", "I-131", "Sr-90"});
        W->ApplyUnitSettings();
        W->ShowIntake("Cs-137", TVELTIntakePath::ipIngestion, 0, DefaultAMADIndex);
        W->show();
        // Shortcuts go to the active window only.
        QApplication::setActiveWindow(W.get());
        // If the window never becomes active, QVERIFY marks the test failed and returns from the
        // constructor early.
        QVERIFY(QTest::qWaitForWindowActive(W.get()));
    }

    TQSStringGrid* Grid() const { return W->Measurements()->Grid(); }

    // The midpoint of the cell's rectangle, taken as viewport coordinates: Left 100 and Right 180
    // give x = 140.
    QPoint CellCentre(int col, int row) const {
        const TRect r = Grid()->Model().CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    // A left click in the viewport makes that cell current, which Type, ChooseCompartment and
    // Paste rely on.
    void Click(int col, int row) const {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(col, row));
    }

    // Clicks the cell and types into it as a user does: the first key opens the editor.
    void Type(int col, int row, const QString& text) const {
        // For "120", the "1" opens the editor (or goes into one the click already opened), "20" is
        // typed into it, and Tab commits the cell and moves on.
        Click(col, row);
        // A click on the current cell opens its editor; otherwise the first key does.
        QTest::keyClicks(Grid()->Editor() ? Grid()->Editor() : Grid(), text.left(1));
        // Without an editor the remaining characters would go nowhere, so the helper stops here
        // and the test fails.
        QVERIFY(Grid()->Editor());
        QTest::keyClicks(Grid()->Editor(), text.mid(1));
        QTest::keyClick(Grid()->Editor(), Qt::Key_Tab);
    }

    // Opens the compartment list of a row and picks the item that starts with `prefix`.
    void ChooseCompartment(int row, const QString& prefix) const {
        // F2 opens the cell's editor, which must be a combo box for the compartment column.
        Click(Col(C::Compartment), row);
        QTest::keyClick(Grid(), Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(Grid()->Editor());
        QVERIFY(combo);
        // Each item's index is the number of Down presses needed after Home: for an item at index
        // 2, Home, Down, Down and Return select it.
        const int index = combo->findText(prefix, Qt::MatchStartsWith);
        QVERIFY(index >= 0);
        QTest::qWait(20); // the list drops down once shown
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        // Escape leaves the grid with no editor open, so the next Click or Type starts from a
        // plain cell.
        QTest::keyClick(Grid(), Qt::Key_Escape);
    }

    // Three results: the whole body at 5 days, urine at 10 days and a urine limit at 30 days.
    void EnterThreeResults() const {
        // Row 0 holds the titles, so results start at row 1. The times are in hours: 120, 240 and
        // 720 are 5, 10 and 30 days.
        ChooseCompartment(1, "Whole Body");
        Type(Col(C::Time), 1, "120");
        Type(Col(C::Value), 1, "3");
        QTest::mouseClick(W->Measurements()->AddButton(), Qt::LeftButton);
        ChooseCompartment(2, "Urine");
        Type(Col(C::Time), 2, "240");
        Type(Col(C::Value), 2, "0.05");
        QTest::mouseClick(W->Measurements()->AddButton(), Qt::LeftButton);
        // Row 3 keeps whatever compartment the added row gets. The comparison with ThreeResults,
        // which lists urine for it, needs that to be urine.
        Type(Col(C::Time), 3, "720");
        Type(Col(C::Value), 3, "0.02");
        // Clicking the LessThan cell turns the third result into a limit, matching the "<" field
        // of the command's third measurement.
        Click(Col(C::LessThan), 3);
    }

    // Ctrl+V on the grid, its cell editor closed first (an open editor pastes into itself).
    void Paste(const std::string& block) const {
        // Any open editor is closed first, and the click lands on column 0, so the Ctrl+V that
        // follows goes to the grid itself.
        QApplication::clipboard()->setText(QString::fromStdString(block));
        if (Grid()->Editor())
            QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
        Click(0, 1); // the row numbers: into the grid without opening an editor
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    }

    // Uses the same data folder and units as the window, so the printed text can be compared with
    // the window's copy character for character.
    std::string Assess(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"assess",      "--data",      DataFolder,
                                           "--time-unit", "hours",       "--activity-unit",
                                           "kBq",         "--dose-unit", "mSv"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const KamdataResult result = RunKamdata(arguments, DataFolder, {});
        // A failed run gives "exit N" instead of its output, so the comparison that follows fails
        // and shows the exit code.
        return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
    }

    // Temp is declared before FPreference because FPreference's initializer reads Temp.path(), and
    // members are built in declaration order.
    QTemporaryDir Temp;
    TQSProgramPreference FPreference{std::filesystem::path(Temp.path().toStdString()) / "viewer"};
    std::unique_ptr<TAssessmentWindow> W;
    QStringList Errors;
};

// The command-line form of EnterThreeResults. The trailing "<" on the last measurement marks it as
// a limit, like the LessThan click.
const std::vector<std::string> ThreeResults = {
    "Cs-137",           "--route",          "ingestion",     "--material",     "0",
    "--measurement",    "whole-body,120,3", "--measurement", "urine,240,0.05", "--measurement",
    "urine,720,0.02,,<"};

QString Clipboard() {
    return QApplication::clipboard()->text();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string TwentyLines(int badLine) {
    std::string block;
    for (int line = 1; line <= 20; ++line) {
        const bool urine = line % 2 == 0;
        block += std::string(urine ? "Urine (24-hour sample) (Ba-137m)" : "Whole Body") + "\t" +
                 std::to_string(24 * line) + "\t" +
                 (line == badLine ? "n/a"
                  : urine         ? "0.04"
                                  : "2.5") +
                 "\t\t\r\n";
    }
    return block;
}

} // namespace

// Qt Test runs these slots in the order they are declared, and each _data slot supplies the rows
// for the test of the same name.
class AssessmentWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theCopyIsWhatTheAssessCommandPrints();
    void aTwentyLineBlockIsPasted();
    void aBlockWithABadLinePastesNothingAndNamesTheLine();
    void aSavedCaseOpensAndIsWhatTheCommandReadsBack();
    void aDamagedFileChangesNothing();
    void onlyLimitsGiveAnUpperBound();
    void aPoorFitIsColoured_data();
    void aPoorFitIsColoured();
    void theChartShowsTheFitAndTheLimits();
    void theOrganDosesOpenInTheirOwnGrid();
    void screenshotsOfAnAcuteAndAChronicCase();
    void aLimitFarBelowAResultIsFittedAndNamedNotFatal();
    void aRowThatIsNotANumberStopsTheAssessment();
    void aLongMessageWrapsInsideThePanel();
    void theFirstCompartmentOfferedCanBeAssessed_data();
    void theFirstCompartmentOfferedCanBeAssessed();
    void aChronicPeriodOfMoreThanFiftyYearsIsKeptAndShownWhole();
    void aCaseSavedWithoutAnExtensionGetsJson();
    void aUnitChangeWritesTheShortestText();
    void tabGoesThroughTheCellsThatTakeInputAndAddsARow();
    void ctrlTabLeavesTheGridAndTabOrderReachesEveryControl();
    void enterEscapeDeleteAndUndoWorkAsInASpreadsheet();
    void aSingleValueIsPastedIntoTheCurrentCell();
    void aCompartmentChosenWithTheKeysIsKeptAndTabStaysInTheGrid();
    void theWindowFitsTheScreenAndKeepsItsPartsReadable();
};

void AssessmentWindowTest::initTestCase() {
    // The whole test case needs Cs-137 in the index, since every Window shows it.
    RNXIndex().LoadRNXIndex(KAM_DATA_FOLDER, false);
    QVERIFY(RNXIndex().FindRNX("Cs-137"));
}

void AssessmentWindowTest::theCopyIsWhatTheAssessCommandPrints() {
    // The copy text, the Copy button and Ctrl+Shift+C on the grid must all give the same TSV that
    // the command prints for ThreeResults.
    Window window;
    window.EnterThreeResults();
    QVERIFY(window.W->Result());
    const std::string expected = window.Assess([] {
        auto arguments = ThreeResults;
        arguments.insert(arguments.end(), {"--format", "tsv"});
        return arguments;
    }());
    QCOMPARE(Text(window.W->CopyText()), Text(expected));
    // The clipboard is cleared before each copy, so text left from an earlier copy cannot pass the
    // next comparison.
    QApplication::clipboard()->clear();
    QTest::mouseClick(window.W->CopyButton(), Qt::LeftButton);
    QCOMPARE(Clipboard(), Text(expected));
    QApplication::clipboard()->clear();
    QTest::keyClick(window.Grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Clipboard(), Text(expected));
    QVERIFY(window.Errors.isEmpty());
}

void AssessmentWindowTest::aTwentyLineBlockIsPasted() {
    Window window;
    // The block replaces the single blank row rather than adding to it: 20 rows, not 21.
    window.Paste(TwentyLines(0));
    QVERIFY(window.Errors.isEmpty());
    const auto rows = window.W->Measurements()->Rows();
    QCOMPARE(rows.size(), std::size_t(20));
    QCOMPARE(rows[19].Compartment, std::string("Urine (24-hour sample) (Ba-137m)"));
    QCOMPARE(rows[19].Time, std::string("480"));
    QCOMPARE(rows[19].SF, std::string("1.8")); // the urine default, filled in
    QVERIFY(window.W->Result());
    QCOMPARE(window.W->Result()->Measurements.size(), std::size_t(20));
    // Grid rows sit one below their index in Rows() because of the title row, so row 20 is the
    // last result.
    QCOMPARE(window.Grid()->Model().Cells(Col(C::Predicted), 20).empty(), false);
    // Ctrl+C copies the selected cell.
    window.Click(Col(C::Value), 2);
    QApplication::clipboard()->clear();
    QTest::keyClick(window.Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard().trimmed(), QStringLiteral("0.04"));
}

void AssessmentWindowTest::aBlockWithABadLinePastesNothingAndNamesTheLine() {
    Window window;
    window.Type(Col(C::Time), 1, "24");
    window.Type(Col(C::Value), 1, "2");
    const auto before = window.W->Measurements()->Rows();
    window.Paste(TwentyLines(7));
    QCOMPARE(window.Errors.size(), 1);
    QVERIFY2(window.Errors.front().contains(QStringLiteral("line 7: value 'n/a' is not a number")),
             qPrintable(window.Errors.front()));
    QVERIFY(window.W->Measurements()->Rows() == before);
}

void AssessmentWindowTest::aSavedCaseOpensAndIsWhatTheCommandReadsBack() {
    Window window;
    window.EnterThreeResults();
    // Switching to chronic fills the period's end with its default, checked next.
    QTest::mouseClick(window.W->IntakeGroup()->ChronicButton(), Qt::LeftButton);
    // The period's default, one day, in the window's hours.
    QCOMPARE(window.W->IntakeGroup()->EndEdit()->Value(), 24.0);
    window.W->IntakeGroup()->EndEdit()->selectAll();
    QTest::keyClicks(window.W->IntakeGroup()->EndEdit(), "48");
    QTest::keyClick(window.W->IntakeGroup()->EndEdit(), Qt::Key_Return);
    // 48 hours typed in the window's unit come back as 2 days in the pattern.
    QCOMPARE(window.W->IntakeGroup()->Pattern(window.W->Units()).T1Days, 2.0);
    const std::string copy = window.W->CopyText();
    QVERIFY(copy.find("Chronic from 0 to 48 hours") != std::string::npos);

    const QString file = window.Temp.filePath(QStringLiteral("case.json"));
    // AskFile is replaced so Save and Open use this path without a file dialog.
    window.W->AskFile = [file](bool, const QString&) { return file; };
    QTest::mouseClick(window.W->SaveButton(), Qt::LeftButton);
    // Saving also records the folder of the saved file as the preference's assessment folder.
    QCOMPARE(QString::fromStdString(window.FPreference.AssessmentDir()), window.Temp.path());
    // The command reads the saved case back and must print exactly the window's copy text.
    QCOMPARE(Text(window.Assess({"--case", file.toStdString(), "--format", "tsv"})), Text(copy));

    QTest::mouseClick(window.W->Measurements()->ClearButton(), Qt::LeftButton);
    // After Clear, the first radio button in the intake group is clicked and the result must be
    // gone, so the Open that follows has a real change to put back.
    QTest::mouseClick(window.W->IntakeGroup()->findChild<QRadioButton*>(), Qt::LeftButton);
    QVERIFY(!window.W->Result());
    QCOMPARE(window.Grid()->Model().FixedRows(), 1); // the titles stay titles
    QCOMPARE(window.W->Measurements()->Rows().size(), std::size_t(1));
    // AskFile still returns case.json, so Open reads back the file just saved and must restore the
    // same copy text.
    QTest::mouseClick(window.W->OpenButton(), Qt::LeftButton);
    QVERIFY(window.Errors.isEmpty());
    QCOMPARE(Text(window.W->CopyText()), Text(copy));
}

void AssessmentWindowTest::aDamagedFileChangesNothing() {
    Window window;
    window.EnterThreeResults();
    const std::string copy = window.W->CopyText();
    const QString file = window.Temp.filePath(QStringLiteral("damaged.json"));
    QVERIFY(!window.W->SaveCase(file.toStdString()));
    std::string text;
    {
        std::ifstream in(file.toStdString());
        std::getline(in, text);
    }
    // Only the first half of the saved file's first line is written back, leaving a cut-off file.
    std::ofstream(file.toStdString()) << text.substr(0, text.size() / 2);
    window.W->AskFile = [file](bool, const QString&) { return file; };
    QTest::mouseClick(window.W->OpenButton(), Qt::LeftButton);
    // Opening the cut-off file gives one error that names it, and the copy text shows the case
    // already in the window is unchanged.
    QCOMPARE(window.Errors.size(), 1);
    QVERIFY2(window.Errors.front().contains(QStringLiteral("damaged.json")),
             qPrintable(window.Errors.front()));
    QCOMPARE(Text(window.W->CopyText()), Text(copy));
}

void AssessmentWindowTest::onlyLimitsGiveAnUpperBound() {
    Window window;
    // The only row is a limit, so the result is an upper bound, and the summary's labels say so.
    window.ChooseCompartment(1, "Whole Body");
    window.Type(Col(C::Time), 1, "120");
    window.Type(Col(C::Value), 1, "0.5");
    window.Click(Col(C::LessThan), 1);
    QVERIFY(window.W->Result() && window.W->Result()->UpperBound);
    const QString summary = window.W->ResultsPanel()->SummaryLabel()->text();
    QVERIFY2(summary.contains(QStringLiteral("Intake upper bound (95 %), kBq")),
             qPrintable(summary));
    QVERIFY(summary.contains(QStringLiteral("Committed effective dose upper bound, mSv")));
    // The data folder holds demonstration data, and the panel must say so whenever it shows a
    // result.
    QVERIFY(window.W->ResultsPanel()->DemonstrationLabel()->isVisible());
    QCOMPARE(window.W->ResultsPanel()->DemonstrationLabel()->text(),
             QStringLiteral("Demonstration data - not for dose assessment"));
}

void AssessmentWindowTest::aPoorFitIsColoured_data() {
    // Each row gives the second whole-body value, the colour expected in the fit label's style (""
    // when the label stays hidden) and the expected fit level.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("level");
    // The whole body at 5 and 10 days; the second result as far from the first as asked (p of
    // about 0.3, 0.02 and 1e-9 by `kamdata assess`).
    QTest::newRow("consistent") << "2.9"
                                << "" << static_cast<int>(TFitLevel::Good);
    QTest::newRow("doubtful") << "5"
                              << "#b36b00" << static_cast<int>(TFitLevel::Doubtful);
    QTest::newRow("poor") << "30"
                          << "#c00000" << static_cast<int>(TFitLevel::Poor);
}

void AssessmentWindowTest::aPoorFitIsColoured() {
    QFETCH(QString, second);
    QFETCH(QString, colour);
    QFETCH(int, level);
    Window window;
    window.ChooseCompartment(1, "Whole Body");
    window.Type(Col(C::Time), 1, "120");
    window.Type(Col(C::Value), 1, "3");
    QTest::mouseClick(window.W->Measurements()->AddButton(), Qt::LeftButton);
    window.Type(Col(C::Time), 2, "240");
    window.Type(Col(C::Value), 2, second);
    // Both results are in the whole body at 120 and 240 hours; only the second value changes
    // between rows.
    const auto& result = window.W->Result();
    QVERIFY(result && result->PValue);
    QCOMPARE(static_cast<int>(FitLevelOf(*result)), level);
    QLabel* fit = window.W->ResultsPanel()->FitLabel();
    // A good fit hides the label, so visibility must follow whether a colour is expected.
    QCOMPARE(fit->isVisible(), !colour.isEmpty());
    if (!colour.isEmpty()) {
        QVERIFY(fit->styleSheet().contains(colour));
        QVERIFY(fit->text().contains(QStringLiteral("the model")));
    }
}

void AssessmentWindowTest::theChartShowsTheFitAndTheLimits() {
    Window window;
    window.EnterThreeResults();
    // Lines are looked up by IdentName; a repeated name would keep only the last line with it.
    const TQSLinesList& lines = window.W->Chart()->Graph()->Chart().LinesList;
    std::map<std::string, const TQSLineData*> byName;
    for (int i = 0; i < lines.Count(); ++i)
        byName[lines[i].IdentName] = &lines[i];
    const std::string urine = "Urine (24-hour sample) (Ba-137m)";
    QVERIFY(byName.count(urine) && byName.count(urine + " fit") &&
            byName.count("Whole Body (Ba-137m) fit"));
    const TQSLineData& points = *byName[urine];
    // The urine series has two points, the result at 240 hours and the limit at 720 hours.
    QCOMPARE(points.PointsCount(), 2);
    // The limit at 720 hours is hollow, the result at 240 hours is not.
    QCOMPARE(points.X(1), 720.0);
    // The marker is the bioassay page's; the limit's is white inside its coloured frame.
    QCOMPARE(points.PointShape, TQSPointShape::ptTriangle1);
    QVERIFY(points.PointFrameWidth > 0);
    QVERIFY(points.Points()[1].PointData.OwnFillColor);
    QCOMPARE(points.Points()[1].PointData.FillColor, ChartColor::White);
    QVERIFY(!points.Points()[0].PointData.OwnFillColor);
    // Its arrow points down from below it.
    const auto arrow = std::find_if(byName.begin(), byName.end(), [&](const auto& entry) {
        return entry.first.starts_with(urine + " limit");
    });
    QVERIFY(arrow != byName.end());
    QCOMPARE(arrow->second->X(0), 720.0);
    QCOMPARE(arrow->second->PointsCount(), 2);
    // The arrow starts below the 0.02 limit and ends lower still; only its end point is drawn, as
    // a ptTriangle2 marker.
    QVERIFY(arrow->second->Y(1) < arrow->second->Y(0) && arrow->second->Y(0) < 0.02);
    QCOMPARE(arrow->second->PointShape, TQSPointShape::ptTriangle2);
    QVERIFY(arrow->second->Points()[0].HidePoint && !arrow->second->Points()[1].HidePoint);
    // The curve is the intake times m(t) from the decade of the intake's first hour, 0.1 to
    // 1000 hours.
    const TQSLineData& curve = *byName["Whole Body (Ba-137m) fit"];
    // The curve starts at 0.1 and ends at 1000 hours, so it spans four decades of time.
    QVERIFY(std::abs(curve.X(0) - 0.1) < 1e-12);
    QVERIFY(std::abs(curve.X(curve.PointsCount() - 1) - 1000.0) < 1e-9);
    const double intake = window.W->Units().ShownActivity(*window.W->Result()->IntakeBq);
    const double predicted =
        window.W->Units().ShownActivity(window.W->Result()->Measurements[0].PredictedBq);
    // Both values are in the window's shown activity unit. The predicted first result must lie
    // below the intake and inside the curve's range of values.
    QVERIFY(predicted < intake);
    QVERIFY(curve.Extremes().MinY < predicted && predicted < curve.Extremes().MaxY);
}

void AssessmentWindowTest::theOrganDosesOpenInTheirOwnGrid() {
    Window window;
    window.EnterThreeResults();
    QTest::mouseClick(window.W->ResultsPanel()->OrganDosesButton(), Qt::LeftButton);
    QWidget* organs = window.W->ResultsPanel()->OrganDosesWindow();
    QVERIFY(organs && organs->isVisible());
    const auto* grid = organs->findChild<TQSStringGrid*>();
    // One title row and one row for each target organ.
    QCOMPARE(grid->Model().RowCount(), 1 + TargetOrganCount);
    QCOMPARE(grid->Model().Cells(1, 0), std::string("Male, mSv"));
    // The same texts as the copy's organ table.
    const std::string copy = window.W->CopyText();
    // The first organ row is joined with tabs and ended with CR LF, so it can be found as it
    // stands in the copy text.
    const std::string first = grid->Model().Cells(0, 1) + "\t" + grid->Model().Cells(1, 1) + "\t" +
                              grid->Model().Cells(2, 1) + "\r\n";
    QVERIFY(copy.find(first) != std::string::npos);
}

void AssessmentWindowTest::screenshotsOfAnAcuteAndAChronicCase() {
    Window window;
    // A fixed size gives pictures of the same size from run to run; the waits let the layout and
    // painting settle before each grab.
    window.W->resize(1400, 860);
    window.EnterThreeResults();
    QTest::qWait(50);
    QVERIFY(window.W->grab().save(QStringLiteral(KAM_ASSESSMENT_PICTURES "/assessment-acute.png")));
    // The second picture is of Sr-90 by inhalation, taken in chronically over 720 hours (30 days).
    window.W->ShowIntake("Sr-90", TVELTIntakePath::ipInhalation, 0, DefaultAMADIndex);
    QTest::mouseClick(window.W->IntakeGroup()->ChronicButton(), Qt::LeftButton);
    window.W->IntakeGroup()->EndEdit()->selectAll();
    QTest::keyClicks(window.W->IntakeGroup()->EndEdit(), "720");
    QTest::keyClick(window.W->IntakeGroup()->EndEdit(), Qt::Key_Return);
    QTest::mouseClick(window.W->Measurements()->ClearButton(), Qt::LeftButton);
    // These lines end in LF alone rather than CR LF and include a faeces limit; the compartment
    // names have no "(Ba-137m)" part.
    window.Paste(
        "Urine (24-hour sample)\t1000\t0.004\t\t\nUrine (24-hour sample)\t2000\t0.003\t\t\n"
        "Faeces (24-hour sample)\t1500\t0.01\t<\t\nWhole Body\t3000\t1\t\t\n");
    QVERIFY2(window.Errors.isEmpty(), qPrintable(window.Errors.join('\n')));
    QVERIFY(window.W->Result());
    QTest::qWait(50);
    QVERIFY(
        window.W->grab().save(QStringLiteral(KAM_ASSESSMENT_PICTURES "/assessment-chronic.png")));
}

// 1,200 kBq at 7 days and then "< 1" at 8 days: the limit lies some 39 widths below the first
// fit, where the normal density underflows; typing it once ended the program.
void AssessmentWindowTest::aLimitFarBelowAResultIsFittedAndNamedNotFatal() {
    Window window;
    // The second line is first pasted as a limit of 900, then its value is typed over with 1.
    window.Paste("Whole Body\t168\t1200\t\t\r\nWhole Body\t192\t900\t<\t\r\n");
    QVERIFY(window.W->Result());
    window.Type(Col(C::Value), 2, "1");
    const auto& result = window.W->Result();
    QVERIFY(result && result->IntakeBq);
    // A probability this small must still be shown in E notation, while the result in row 1, which
    // is not a limit, shows "-".
    QVERIFY(*result->Measurements[1].PBelowLimit < 1e-50);
    QVERIFY(window.Grid()->Model().Cells(Col(C::PBelowLimit), 2).find("E-") != std::string::npos);
    QCOMPARE(window.Grid()->Model().Cells(Col(C::PBelowLimit), 1), std::string("-"));
    const QString notes = window.W->ResultsPanel()->FitLabel()->text();
    // The note is rich text, so "<" appears escaped as "&lt;", and the note is coloured red.
    QVERIFY2(notes.contains(QStringLiteral("The limit &lt; 1.000E+0 kBq of Whole Body at 192 "
                                           "hours lies below what the fit predicts")),
             qPrintable(notes));
    QVERIFY(notes.contains(QStringLiteral("#c00000")));
    QVERIFY(window.W->ResultsPanel()->FitLabel()->isVisible());
}

void AssessmentWindowTest::aRowThatIsNotANumberStopsTheAssessment() {
    Window window;
    // Two results give an assessment before one of them is spoilt.
    window.Paste("Whole Body\t120\t3\t\t\r\nWhole Body\t240\t2\t\t\r\n");
    QVERIFY(window.W->Result());
    window.Type(Col(C::Time), 2, "abc");
    QVERIFY(!window.W->Result());
    const QString summary = window.W->ResultsPanel()->SummaryLabel()->text();
    // Either form is accepted, with the apostrophes escaped as "&#x27;" or left as they are.
    QVERIFY2(summary.contains(QStringLiteral("row 2: time &#x27;abc&#x27; is not a number")) ||
                 summary.contains(QStringLiteral("row 2: time 'abc' is not a number")),
             qPrintable(summary));
    // With no result, Copy is disabled.
    QVERIFY(!window.W->CopyButton()->isEnabled());
    // A blank row is no error.
    window.Type(Col(C::Time), 2, "240");
    QTest::mouseClick(window.W->Measurements()->AddButton(), Qt::LeftButton);
    QVERIFY(window.W->Result());
}

void AssessmentWindowTest::aLongMessageWrapsInsideThePanel() {
    Window window;
    // A negative time lies outside the range the compartment's function covers, which gives a long
    // message.
    window.Type(Col(C::Time), 1, "-5");
    window.Type(Col(C::Value), 1, "3");
    QLabel* summary = window.W->ResultsPanel()->SummaryLabel();
    QVERIFY2(summary->text().contains(QStringLiteral("lies outside the function, which runs")),
             qPrintable(summary->text()));
    // A minimum width smaller than the panel shows that the label wraps its text rather than
    // widening the panel.
    QVERIFY(summary->minimumSizeHint().width() < window.W->ResultsPanel()->width());
}

void AssessmentWindowTest::theFirstCompartmentOfferedCanBeAssessed_data() {
    // The route is stored as an int so it can go through QTest's data table, and is cast back in
    // the test.
    QTest::addColumn<int>("route");
    QTest::newRow("inhalation") << static_cast<int>(TVELTIntakePath::ipInhalation);
    QTest::newRow("ingestion") << static_cast<int>(TVELTIntakePath::ipIngestion);
    QTest::newRow("injection") << static_cast<int>(TVELTIntakePath::ipInjection);
}

// A new row's compartment has a function that is not 0: a time and a value give an intake.
void AssessmentWindowTest::theFirstCompartmentOfferedCanBeAssessed() {
    QFETCH(int, route);
    Window window;
    window.W->ShowIntake("Cs-137", static_cast<TVELTIntakePath>(route), 0, DefaultAMADIndex);
    // A new row gets the first compartment offered for the route, and for each route listed it
    // must be the whole body.
    const std::string first = window.W->Measurements()->Rows().front().Compartment;
    QVERIFY2(first.starts_with("Whole Body"), first.c_str());
    std::vector<std::string> offered;
    window.Grid()->Model().GetStringList(Col(C::Compartment), offered);
    QCOMPARE(offered.front(), first);
    window.Type(Col(C::Time), 1, "24");
    window.Type(Col(C::Value), 1, "3");
    QVERIFY2(window.W->Result(), qPrintable(window.W->ResultsPanel()->SummaryLabel()->text()));
    // Every compartment offered can be assessed.
    for (const std::string& compartment : offered) {
        // Each compartment in turn becomes the only row, with the same time 24 and value 3 typed
        // above.
        window.W->Measurements()->SetRows({{compartment, "24", "3", false, ""}});
        QVERIFY2(window.W->Result(), compartment.c_str());
    }
}

void AssessmentWindowTest::aChronicPeriodOfMoreThanFiftyYearsIsKeptAndShownWhole() {
    Window window;
    // The unit is switched to days and applied before the period is typed, so 40000 means days.
    window.FPreference.SetDPUMTimeUnit(TQSTimeUnit::tuDay);
    window.W->ApplyUnitSettings();
    TIntakeChoiceGroup* intake = window.W->IntakeGroup();
    QTest::mouseClick(intake->ChronicButton(), Qt::LeftButton);
    intake->EndEdit()->selectAll();
    QTest::keyClicks(intake->EndEdit(), "40000");
    QTest::keyClick(intake->EndEdit(), Qt::Key_Return);
    // 40000 days is about 110 years, well over 50.
    QCOMPARE(intake->Pattern(window.W->Units()).T1Days, 40000.0);
    QLineEdit* edit = intake->EndEdit();
    QCOMPARE(edit->text(), QStringLiteral("40000"));
    // Six digits fit inside the edit, so the five-digit period is shown whole.
    QVERIFY(edit->fontMetrics().horizontalAdvance(QStringLiteral("400000")) <
            edit->contentsRect().width());
    // The command takes the same period.
    window.Type(Col(C::Time), 1, "12000");
    window.Type(Col(C::Value), 1, "3");
    QVERIFY2(window.W->Result(), qPrintable(window.W->ResultsPanel()->SummaryLabel()->text()));
    QVERIFY(window.W->CopyText().find("Chronic from 0 to 40000 days") != std::string::npos);
}

void AssessmentWindowTest::aCaseSavedWithoutAnExtensionGetsJson() {
    Window window;
    window.EnterThreeResults();
    const QString name = window.Temp.filePath(QStringLiteral("worker"));
    window.W->AskFile = [name](bool, const QString&) { return name; };
    QTest::mouseClick(window.W->SaveButton(), Qt::LeftButton);
    QVERIFY(window.Errors.isEmpty());
    // The ".json" is added to the name, and no file is written under the bare name.
    QVERIFY(QFileInfo::exists(name + QStringLiteral(".json")));
    QVERIFY(!QFileInfo::exists(name));
}

void AssessmentWindowTest::aUnitChangeWritesTheShortestText() {
    Window window;
    // As a user picks a unit from the list.
    const auto choose = [&window](const QString& unit) {
        QComboBox* box = window.W->ActivityUnitBox();
        const int index = box->findText(unit);
        QVERIFY(index >= 0);
        // setCurrentIndex alone does not emit activated, which QComboBox emits only on a user's
        // choice, so the signal is sent by hand as a pick from the list would send it.
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // The value is typed in Bq, then rewritten at each unit change: 9 Bq → 0.009 kBq → 9e-06 MBq →
    // 9 Bq again, each time the shortest text for the number.
    choose(QStringLiteral("Bq"));
    window.Type(Col(C::Time), 1, "24");
    window.Type(Col(C::Value), 1, "9");
    choose(QStringLiteral("kBq"));
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("0.009"));
    choose(QStringLiteral("MBq"));
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("9e-06"));
    choose(QStringLiteral("Bq"));
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("9"));
}

void AssessmentWindowTest::tabGoesThroughTheCellsThatTakeInputAndAddsARow() {
    Window window;
    // SF is the last column that takes input, so Tab from row 1, the last row, adds row 2 and goes
    // to its compartment.
    window.Click(Col(C::SF), 1);
    QTest::keyClick(window.Grid(), Qt::Key_Tab); // past the last row: a new one
    QCOMPARE(window.W->Measurements()->Rows().size(), std::size_t(2));
    QCOMPARE(window.Grid()->Model().Col, Col(C::Compartment));
    QCOMPARE(window.Grid()->Model().Row, 2);
    QTest::keyClick(window.Grid(), Qt::Key_Tab);
    QCOMPARE(window.Grid()->Model().Col, Col(C::Time));
    // The first Backtab goes back from Time to Compartment in row 2; the second goes up to SF in
    // row 1, skipping the read-only columns.
    QTest::keyClick(window.Grid(), Qt::Key_Backtab);
    QTest::keyClick(window.Grid(), Qt::Key_Backtab); // back over the read-only columns
    QCOMPARE(window.Grid()->Model().Col, Col(C::SF));
    QCOMPARE(window.Grid()->Model().Row, 1);
    // Typing and Tab commit the cell and go on to the next.
    window.Click(Col(C::Time), 1);
    // A key on the grid opens the editor with it, so "2" then "4" make "24". Tab commits it and
    // hands focus back to the grid.
    QTest::keyClick(window.Grid(), Qt::Key_2);
    QTest::keyClicks(window.Grid()->Editor(), "4");
    QTest::keyClick(window.Grid()->Editor(), Qt::Key_Tab);
    QCOMPARE(window.W->Measurements()->Rows().front().Time, std::string("24"));
    QCOMPARE(window.Grid()->Model().Col, Col(C::Value));
    QVERIFY(window.Grid()->hasFocus());
}

void AssessmentWindowTest::ctrlTabLeavesTheGridAndTabOrderReachesEveryControl() {
    Window window;
    window.EnterThreeResults(); // Save and Copy are enabled with a result
    window.Click(Col(C::Time), 1);
    // Ctrl+Tab moves focus out of the grid, while a plain Tab stays among its cells.
    QTest::keyClick(window.Grid(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(!window.Grid()->hasFocus());
    // Tab from the first control visits the grid, Add row and every button.
    QSet<QWidget*> visited;
    window.W->IntakeGroup()->RouteBox()->setFocus();
    // Sixty presses is a fixed bound on how many Tabs the walk through the window's controls
    // takes.
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        visited.insert(focus);
        // The grid keeps Tab for its cells: Ctrl+Tab leaves it.
        QTest::keyClick(focus, Qt::Key_Tab,
                        focus == window.Grid() ? Qt::ControlModifier : Qt::NoModifier);
    }
    TMeasurementGrid* grid = window.W->Measurements();
    for (QWidget* control : std::initializer_list<QWidget*>{
             window.Grid(), grid->AddButton(), grid->RemoveButton(), grid->ClearButton(),
             window.W->OpenButton(), window.W->SaveButton(), window.W->CopyButton()})
        QVERIFY2(visited.contains(control),
                 qPrintable(control->property("text").toString() + QStringLiteral(" ") +
                            control->metaObject()->className()));
}

// In one row, Enter commits and stays put because the row is the last one; Escape puts back the
// value from before the edit.
void AssessmentWindowTest::enterEscapeDeleteAndUndoWorkAsInASpreadsheet() {
    Window window;
    window.Type(Col(C::Time), 1, "24");
    window.Type(Col(C::Value), 1, "3");
    // Enter commits and moves down; Escape puts back the value from before the edit.
    window.Click(Col(C::Value), 1);
    QTest::keyClicks(window.Grid(), "5");
    QTest::keyClick(window.Grid()->Editor(), Qt::Key_Return);
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("5"));
    QCOMPARE(window.Grid()->Model().Row, 1); // the last row: it stays
    QVERIFY(!window.Grid()->Editor());
    window.Click(Col(C::Value), 1);
    QTest::keyClicks(window.Grid(), "77");
    QTest::keyClick(window.Grid()->Editor(), Qt::Key_Escape);
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("5"));
    QVERIFY(window.W->Result());
    // Delete clears the selected cells; Ctrl+Z brings them back, then the edits one by one.
    window.Click(Col(C::Time), 1);
    // Shift+click extends the selection from Time to Value, so Delete clears both cells and the
    // result goes with them.
    QTest::mouseClick(window.Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      window.CellCentre(Col(C::Value), 1));
    QTest::keyClick(window.Grid(), Qt::Key_Delete);
    QCOMPARE(window.W->Measurements()->Rows().front().Time, std::string());
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string());
    QVERIFY(!window.W->Result());
    // The first undo brings back both deleted cells together; the next two undo the edits one by
    // one, 5 back to 3 and 3 back to empty.
    QTest::keyClick(window.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("5"));
    QCOMPARE(window.W->Measurements()->Rows().front().Time, std::string("24"));
    QTest::keyClick(window.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("3"));
    QTest::keyClick(window.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string());
    // A paste and an added row are undone as one step each.
    window.Paste(TwentyLines(0));
    QTest::mouseClick(window.W->Measurements()->AddButton(), Qt::LeftButton);
    QCOMPARE(window.W->Measurements()->Rows().size(), std::size_t(22));
    QTest::keyClick(window.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.W->Measurements()->Rows().size(), std::size_t(21));
    QTest::keyClick(window.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.W->Measurements()->Rows().size(), std::size_t(1));
    QVERIFY(window.W->Measurements()->Rows().front().Time == "24");
}

void AssessmentWindowTest::aSingleValueIsPastedIntoTheCurrentCell() {
    Window window;
    window.Type(Col(C::Time), 1, "24");
    window.Click(Col(C::Value), 1);
    // A single value with a trailing CR LF goes into the current cell and adds no row.
    QApplication::clipboard()->setText(QStringLiteral("2.5\r\n"));
    QTest::keyClick(window.Grid(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(window.Errors.isEmpty());
    QCOMPARE(window.W->Measurements()->Rows().size(), std::size_t(1));
    QCOMPARE(window.W->Measurements()->Rows().front().Value, std::string("2.5"));
    QVERIFY(window.W->Result());
}

// The list's highlighted item is the cell's when the list closes by a click elsewhere, and
// Tab from the list goes to the next cell, never to the intake panel.
void AssessmentWindowTest::aCompartmentChosenWithTheKeysIsKeptAndTabStaysInTheGrid() {
    Window window;
    const std::string before = window.W->Measurements()->Rows().front().Compartment;
    window.Click(Col(C::Compartment), 1);
    QTest::keyClick(window.Grid(), Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(window.Grid()->Editor());
    QVERIFY(combo);
    QTest::qWait(20);
    QVERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    const QString highlighted = combo->view()->currentIndex().data().toString();
    QVERIFY(highlighted.toStdString() != before);
    // The popup is hidden without Return, and the click on Time then keeps the highlighted item as
    // the cell's compartment.
    combo->hidePopup(); // as a click outside the list closes it
    window.Click(Col(C::Time), 1);
    QCOMPARE(Text(window.W->Measurements()->Rows().front().Compartment), highlighted);

    // If Tab had moved focus to the intake panel, the "C" typed next could change its
    // radionuclide, so the panel's selection is recorded first.
    const std::string panelBefore = window.W->IntakeGroup()->Selection().Radionuclide.Name().str();
    window.Click(Col(C::Compartment), 1);
    QTest::keyClick(window.Grid(), Qt::Key_F2);
    combo = qobject_cast<QComboBox*>(window.Grid()->Editor());
    QVERIFY(combo);
    QTest::qWait(20);
    QTest::keyClick(combo->view(), Qt::Key_Tab);
    QCOMPARE(window.Grid()->Model().Col, Col(C::Time));
    QTest::keyClicks(QApplication::focusWidget(), "C");
    QCOMPARE(window.W->IntakeGroup()->Selection().Radionuclide.Name().str(), panelBefore);
    QVERIFY(window.Grid()->Editor()); // the key began an edit of the time
}

void AssessmentWindowTest::theWindowFitsTheScreenAndKeepsItsPartsReadable() {
    Window window;
    // A 1280 × 760 area starting 40 px down stands in for the screen's free area.
    const QRect available(0, 40, 1280, 760);
    window.W->PlaceWithin(available);
    QVERIFY(available.contains(window.W->frameGeometry()));
    // Before it is first shown its frame is taken as a usual one: 8 px at the sides and below,
    // 36 px of title.
    TAssessmentWindow hidden(window.FPreference);
    hidden.PlaceWithin(available);
    QVERIFY(available.contains(QRect(hidden.pos(), hidden.size().grownBy({8, 36, 8, 8}))));
    QCOMPARE(hidden.width(), 1280 - 16);
    window.EnterThreeResults();
    // At its minimum size, the window must still give the chart at least 320 × 220 px and the grid
    // at least 460 px of width.
    window.W->resize(window.W->minimumSizeHint());
    QTest::qWait(20);
    QVERIFY(window.W->Chart()->width() >= 320 && window.W->Chart()->height() >= 220);
    QVERIFY(window.W->Measurements()->width() >= 460);
}

QTEST_MAIN(AssessmentWindowTest)
#include "AssessmentWindowTest.moc"
