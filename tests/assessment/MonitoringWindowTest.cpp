/*
 * Qt Test suite that drives the monitoring-design window the way a user would. Each test builds a
 * fresh Window fixture on the Cs-137 ingestion data in kBq and mSv. It types detection limits, an
 * annual dose and intervals into the input fields, then inspects the window's problem message,
 * design, grid cell formats, chart lines and copied text. The first test compares the copy with
 * what the command-line monitoring command prints for the same inputs, so the window and the
 * command must agree character for character. initTestCase loads the nuclide index once, before
 * any Window is built.
 */
#include "MonitoringWindow.h"
#include "KamdataRunner.h"
#include "MonitoringChart.h"
#include "MonitoringInputs.h"
#include "chart/QSGraph.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNData.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSDoseUnitComboBox.h"
#include "nuclides/RNXindex.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

using SO = TVELTSourceOrgan;

// Both the window and the monitoring command read this folder, so the copy and the printed table
// come from the same files.
const std::string DataFolder = KAM_DATA_FOLDER "/IRData";

// The window on the demonstration data of ingested Cs-137, in kBq and mSv.
class Window {
public:
    Window() {
        // The units are stored in the preference before the window is made from it and before
        // ApplyUnitSettings runs, so the fields start in kBq and mSv, the units that Monitoring
        // passes to the command.
        FPreference.SetRunIRDDir(DataFolder);
        FPreference.SetDPUMContentActivityUnit(TQSActivityUnit::au_kBq);
        FPreference.SetDPUMDoseUnit(TQSDoseUnit::du_mSv);
        FData.AssignRNuclide("Cs-137");
        W = std::make_unique<TMonitoringWindow>(FPreference);
        W->ApplyUnitSettings();
        // Ingestion with material 0 matches the command's --route ingestion --material 0, which
        // the copy comparison depends on.
        W->ShowIntake(FData, {FData.FRNuclide, TVELTIntakePath::ipIngestion, 0, DefaultAMADIndex});
        W->show();
        // QTest key clicks go to the focused widget of the active window, so the window must be
        // active before any Type call.
        QApplication::setActiveWindow(W.get());
        QVERIFY(QTest::qWaitForWindowActive(W.get()));
    }

    // Types into a field as a user does, replacing its text.
    static void Type(QLineEdit* edit, const QString& text) {
        QVERIFY(edit);
        // Select-all and Delete clear the field through key events, then each character is typed.
        // The window therefore sees the same edits a user's keystrokes make, and not one
        // programmatic setText.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // As a user picks a unit from the list: a change made by the program is silent.
    static void Choose(QComboBox* box, const QString& unit) {
        const int index = box->findText(unit);
        QVERIFY(index >= 0);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user picks.
        // Emitting it by hand runs the window's handler for a user's choice, and that handler
        // rewrites the fields in the new unit.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    QLineEdit* Limit(SO compartment) const { return W->Inputs()->LimitEdit(compartment); }

    // The format the grid paints a cell with.
    TQSDrawCellFormat Format(int col, int row) const {
        // The cell is formatted from an empty rect and draw state and its own text, the same
        // inputs painting gives apart from geometry, so only the format's colour and font are
        // meaningful to the tests.
        TQSDrawCellFormat format;
        TRect rect{};
        TQSGridDrawState state{};
        std::string text = W->Grid()->Model().Cells(col, row);
        W->Grid()->OnGetInnerCellFormat(col, row, format, rect, state, text);
        return format;
    }

    // Members are built in declaration order: Temp exists before FPreference takes a path inside
    // it, and FFolder before FData. W, declared last, is destroyed first, before the preference
    // and data it was given.
    QTemporaryDir Temp;
    TQSProgramPreference FPreference{std::filesystem::path(Temp.path().toStdString()) / "viewer"};
    TFixedDoseDataFolder FFolder{DataFolder};
    TVELTRNData FData{FFolder};
    std::unique_ptr<TMonitoringWindow> W;
};

// Runs kamdata monitoring with the same nuclide, route, material, data and units as Window, plus
// `extra`. A failed run returns "exit N" instead of its output, so a comparison shows the code
// rather than an empty text.
std::string Monitoring(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{"monitoring",  "Cs-137", "--route",         "ingestion",
                                       "--material",  "0",      "--data",          DataFolder,
                                       "--dose-unit", "mSv",    "--activity-unit", "kBq"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const KamdataResult result = RunKamdata(arguments, DataFolder, {});
    return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

class MonitoringWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theCopyIsWhatTheMonitoringCommandPrints();
    void withoutALimitTheWindowSaysWhatToEnter();
    void aFieldThatIsNotANumberIsNamed();
    void aUnitChangeKeepsWhatTheLimitsMean();
    void meetsIsColouredAndTheLongestRowIsBold();
    void theChartHasALinePerCompartmentAndTheCriterion();
    void screenshot();
};

void MonitoringWindowTest::initTestCase() {
    // Loads the radionuclide index from the data folder once, before any test builds a Window.
    RNXIndex().LoadRNXIndex(KAM_DATA_FOLDER, false);
}

void MonitoringWindowTest::theCopyIsWhatTheMonitoringCommandPrints() {
    Window window;
    Window::Type(window.Limit(SO::soW_Body), "0.05");
    Window::Type(window.Limit(SO::soDailyUrine), "0.002");
    Window::Type(window.W->Inputs()->AnnualDoseEdit(), "0.5");
    Window::Type(window.W->Inputs()->IntervalsEdit(), "7, 30, 90");
    // An empty problem means every field was accepted; otherwise the copy would be empty and the
    // comparison below would fail for that reason.
    QCOMPARE(Text(window.W->Problem()), QString());
    // The command spells the intervals without spaces and names the compartments whole-body and
    // urine; the window's copy must still be identical to its tsv output.
    const std::string expected =
        Monitoring({"--limit", "whole-body=0.05,urine=0.002", "--annual-dose", "0.5", "--interval",
                    "7,30,90", "--format", "tsv"});
    QCOMPARE(Text(window.W->CopyText()), Text(expected));
    // The clipboard is cleared first, so a match proves that the button click wrote the text.
    QApplication::clipboard()->clear();
    QTest::mouseClick(window.W->CopyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), Text(expected));
}

void MonitoringWindowTest::withoutALimitTheWindowSaysWhatToEnter() {
    Window window;
    QCOMPARE(Text(window.W->Problem()),
             QStringLiteral("Enter the detection limit of at least one compartment."));
    // With no limit, nothing can be designed: the button is disabled, the copy is empty and the
    // chart has no lines.
    QVERIFY(!window.W->CopyButton()->isEnabled());
    QCOMPARE(window.W->CopyText(), std::string());
    QCOMPARE(window.W->Chart()->Graph()->Chart().LinesList.Count(), 0);
}

void MonitoringWindowTest::aFieldThatIsNotANumberIsNamed() {
    Window window;
    Window::Type(window.Limit(SO::soW_Body), "12x");
    QVERIFY(window.W->Problem().find("'12x' is not a number") != std::string::npos);
    QVERIFY(window.W->Problem().find("Whole Body") != std::string::npos);
    // The limit is made valid first, so the remaining problem comes from the intervals.
    Window::Type(window.Limit(SO::soW_Body), "12");
    Window::Type(window.W->Inputs()->IntervalsEdit(), "7, 0");
    QVERIFY(window.W->Problem().find("the interval 0 d must be greater than 0 days") !=
            std::string::npos);
    QVERIFY(!window.W->CopyButton()->isEnabled());
}

// 0.05 kBq is 50 Bq: the field is written again, the design does not change.
void MonitoringWindowTest::aUnitChangeKeepsWhatTheLimitsMean() {
    Window window;
    Window::Type(window.Limit(SO::soW_Body), "0.05");
    Window::Type(window.W->Inputs()->AnnualDoseEdit(), "0.3");
    // 0.05 typed in kBq is stored in the design as 0.05 × 1000 = 50 Bq.
    QCOMPARE(window.W->Design().at(0).LimitBq, 50.0);
    Window::Choose(window.W->Inputs()->ActivityUnitBox(), QStringLiteral("Bq"));
    Window::Choose(window.W->Inputs()->DoseUnitBox(), QStringLiteral("Sv"));
    // After switching units the fields are rewritten: 0.05 kBq shows as 50 Bq, and 0.3 mSv as 0.3
    // / 1000 = 3e-4 Sv.
    QCOMPARE(window.Limit(SO::soW_Body)->text(), QStringLiteral("50"));
    QCOMPARE(window.W->Inputs()->AnnualDoseEdit()->text().toDouble(), 3e-4);
    // The stored limit is the same 50 Bq, so a unit change rewrites text only.
    QCOMPARE(window.W->Design().at(0).LimitBq, 50.0);
    QVERIFY(window.W->CopyText().find("Detection limit, Bq") != std::string::npos);
}

void MonitoringWindowTest::meetsIsColouredAndTheLongestRowIsBold() {
    Window window;
    Window::Type(window.Limit(SO::soW_Body), "0.05");
    Window::Type(window.W->Inputs()->IntervalsEdit(), "7, 365");
    const auto& design = window.W->Design();
    QCOMPARE(design.size(), std::size_t(1));
    const TQSGridModel& m = window.W->Grid()->Model();
    QCOMPARE(m.RowCount(), 4); // titles, two intervals, the longest
    const int meets = MonitoringTable::MeetsColumn;
    // Rows 1 and 2 hold the intervals 7 d and 365 d in the order typed. The Meets cell reads yes
    // or no from the design, and its colour differs from the cell to its left whichever value it
    // has.
    for (int row = 1; row <= 2; ++row) {
        const bool met = design[0].Intervals[static_cast<std::size_t>(row - 1)].Meets;
        QCOMPARE(Text(m.Cells(meets, row)), QString::fromLatin1(met ? "yes" : "no"));
        QVERIFY(window.Format(meets, row).Color != window.Format(meets - 1, row).Color);
        QVERIFY(!window.Format(3, row).Font.Bold);
    }
    // LongestIntervalDays is optional; row 3 can only show it when it is set.
    QVERIFY(design[0].LongestIntervalDays);
    QCOMPARE(Text(m.Cells(3, 3)),
             QStringLiteral("Longest: %1").arg(*design[0].LongestIntervalDays));
    // Only the Longest row is bold, checked in columns 3 and 9.
    QVERIFY(window.Format(3, 3).Font.Bold);
    QVERIFY(window.Format(9, 3).Font.Bold);
}

void MonitoringWindowTest::theChartHasALinePerCompartmentAndTheCriterion() {
    Window window;
    Window::Type(window.Limit(SO::soW_Body), "0.05");
    Window::Type(window.Limit(SO::soDailyUrine), "0.002");
    Window::Type(window.W->Inputs()->AnnualDoseEdit(), "0.5");
    TQSChart& chart = window.W->Chart()->Graph()->Chart();
    // The axis title follows the dose unit, which is mSv here.
    QCOMPARE(chart.AxisY.Title.Text, std::string("Missed dose per year, mSv"));
    QCOMPARE(chart.AxisX.ViewStyle, TQSViewStyle::vsLogarithmic);
    QCOMPARE(chart.AxisY.ViewStyle, TQSViewStyle::vsLogarithmic);
    std::vector<std::string> legend;
    TQSLineData* criterion = nullptr;
    for (int i = 0; i < chart.LinesList.Count(); ++i) {
        TQSLineData& line = chart.LinesList[i];
        // Only lines flagged ShowInLegend are listed, while the criterion is found by its title
        // whether or not it is listed.
        if (line.ShowInLegend)
            legend.push_back(line.LineTitle.Text);
        if (line.LineTitle.Text == "Annual dose criterion")
            criterion = &line;
    }
    // Three entries are listed, the first two being the compartments, whole body before urine.
    QCOMPARE(legend.size(), std::size_t(3));
    QVERIFY(legend[0].starts_with("Whole Body"));
    QVERIFY(legend[1].starts_with("Urine"));
    QVERIFY(criterion);
    // The criterion is a horizontal line at the typed annual dose, 0.5 mSv, at both of its points.
    QCOMPARE(criterion->Point(0).Y, 0.5);
    QCOMPARE(criterion->Point(1).Y, 0.5);
}

void MonitoringWindowTest::screenshot() {
    Window window;
    // A fixed size keeps the picture the same from run to run; the short wait lets pending
    // repaints finish before the grab.
    window.W->resize(1300, 820);
    Window::Type(window.Limit(SO::soW_Body), "0.05");
    Window::Type(window.Limit(SO::soDailyUrine), "0.002");
    QTest::qWait(50);
    // The picture is written to the folder given at build time, and the test fails if it cannot be
    // saved.
    QVERIFY(window.W->grab().save(QStringLiteral(KAM_ASSESSMENT_PICTURES "/monitoring.png")));
}

QTEST_MAIN(MonitoringWindowTest)
#include "MonitoringWindowTest.moc"
