/*
 * Tests the DPUM view against a temporary data folder. Each test builds a Page, which writes full
 * Sr-90 data, Cs-137 with its Ba-137m progeny, and a truncated Cs-134 file. It then creates the
 * view with three actions, collects its errors in a list and selects Sr-90. Tests drive the view
 * through its own controls: route box, display buttons, dose edit and AMAD box. They compare its
 * clipboard copy with what `kamdata table bioassay` prints for the same folder. The chart tests
 * cover legend clicks, scaling, zooming, tips and picture saving, with the dialogs swapped for
 * lambdas. Screenshots go to the KAM_VIEWS_PICTURES folder.
 */
#include "DPUMView.h"

#include "BioassayFixtures.h"
#include "DPUMChart.h"
#include "DPUMPlot.h"
#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "QSRNXPanel.h"
#include "common/FloatFormat.h"
#include "dose/ProgramPreference.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSFloatEdit.h"
#include "nuclides/RNXindex.h"
#include "text/MarkupLabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

using B = TDPUMChartButton;

// A data folder with Sr-90 (all compartments), Cs-137 with Ba-137m, a damaged Cs-134, and the
// page on it.
class Page {
public:
    // Members are built in declaration order, so the temporary folder exists before the data
    // folder, the preferences and Data use its path. All files are written before the view opens
    // any of them.
    Page() {
        TVELTRNDosesData sr(FFolder);
        FillAllCompartments(sr);
        WriteIrd(FTemp.Path(), sr);
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
        // The Cs-137 data is written again under the Cs-134 name and cut to half its bytes. For
        // example, a 1000-byte file keeps 500, so loading it fails with the DataFileException that
        // the damaged-file test expects.
        cs.FRNuclide = TRNXRec(TRNXElement::_Cs, "134");
        auto bytes = WriteIrdBytes(cs);
        bytes.resize(bytes.size() / 2);
        WriteBytes(FTemp.Path() / "Cs-134.ird", bytes);
        // All three actions are owned by FOwner. TDPUMViewActions takes them by position, and
        // FActions[0] is the copy action that Clipboard triggers.
        for (const char* name : {"aDPUMCopyToClipboard", "aDPUMDispDataHelp", "aAMADHelpContext"})
            FActions.push_back(new QAction(QString::fromLatin1(name), &FOwner));
        View = std::make_unique<TDPUMView>(FPreference,
                                           TDPUMViewActions{FActions[0], FActions[1], FActions[2]});
        // Errors are collected instead of shown, so a test can count them and read their text.
        View->ShowError = [this](const QString& text) { Errors << text; };
        View->resize(1200, 760);
        View->SetAvailable({"Cs-134", "Cs-137", "Sr-90"});
        View->SetData(&Data);
        // Sr-90 is selected last, so every test starts from it. The damaged-file test checks that
        // it stays selected after Cs-134 fails to load.
        View->SelectRadionuclide("Sr-90");
    }

    // Runs the table command for the currently selected radionuclide in the same folder.
    // ViewerExecutable points at the same path as FPreference, so both read one INI file. A
    // non-zero exit returns "exit N", which then shows up in the QCOMPARE mismatch.
    std::string TableCommand(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"table", "bioassay", Data.FRNuclide.Name().str()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const KamdataResult result = RunKamdata(arguments, FTemp.Path(), {}, [this](auto& c) {
            c.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
        return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
    }

    // Triggers the copy action, calls CopyToClipboard, and then reads the system clipboard back as
    // text.
    std::string Clipboard() const {
        FActions[0]->trigger();
        View->CopyToClipboard();
        return QApplication::clipboard()->text().toStdString();
    }

    // Clicks the DisplayChoice button with the given id. The tests use 0, 1 and 2, and only 1
    // enables the dose edit.
    void Display(int display) const { View->DisplayChoice()->button(display)->click(); }
    void Route(TVELTIntakePath route) const {
        // Uses the enum value as the combo index, so this holds only while the route box lists
        // routes in enum order.
        View->RouteBox()->setCurrentIndex(static_cast<int>(route));
    }
    QToolButton* Button(B button) const { return View->ChartPanel()->Button(button); }

    // Declared first so it is destroyed last. The view is destroyed before FOwner deletes the
    // actions, and the temporary directory and its files go after everything that reads them.
    struct Folder {
        QTemporaryDir Dir;
        std::filesystem::path Path() const { return Dir.path().toStdString(); }
    } FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TQSProgramPreference FPreference{FTemp.Path() / "kamdataviewer"};
    TVELTRNData Data{FFolder};
    QObject FOwner;
    std::vector<QAction*> FActions;
    std::unique_ptr<TDPUMView> View;
    QStringList Errors;
};

// A real click on the legend entry of a series.
void ClickLegendEntry(TDPUMChart* chart, int series) {
    // Looks up the layout slot whose legend line is the series. It then clicks 4 px inside the
    // entry's left edge at half its text height, which is the check box part of the entry. If no
    // slot matches, the test fails.
    const TChartLayout layout = chart->Plot()->CurrentLayout();
    for (std::size_t i = 0; i < layout.LegendLines.size(); ++i)
        if (layout.LegendLines[i] == series) {
            const TLegendEntry& entry = layout.LegendEntries[i];
            QTest::mouseClick(chart->Plot(), Qt::LeftButton, {},
                              QPoint(layout.LegendRect.Left + entry.X + 4,
                                     layout.LegendRect.Top + entry.Y + entry.TextHeight / 2));
            return;
        }
    QFAIL("the series has no legend entry");
}

QPointF FirstPoint(const TQSLineData& line) {
    return {line.X(0), line.Y(0)};
}

// The texts of the labelled ticks.
QStringList Labels(const std::vector<TAxisTick>& ticks) {
    // Only ticks with HasLabel count; unlabelled minor ticks are skipped.
    QStringList labels;
    for (const TAxisTick& tick : ticks)
        if (tick.HasLabel)
            labels << QString::fromStdString(tick.Label.Text);
    return labels;
}

QString Pictures(const QString& name) {
    return QStringLiteral(KAM_VIEWS_PICTURES "/") + name;
}

} // namespace

class DPUMViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theCopyIsWhatTheTableCommandPrints_data();
    void theCopyIsWhatTheTableCommandPrints();
    void theControlsFollowTheDisplayAndTheMaterial();
    void theGridShowsTheTableWithItsHeaderHints();
    void aDamagedFileKeepsThePreviousRadionuclide();
    void theChartShowsTheShownCompartments();
    void legendClicksSwitchSeriesAndRescale();
    void axisLabelsFollowTheirPatterns();
    void aLogarithmicAxisStartsAboveZero();
    void zoomingStaysOnTheData();
    void chartPicturesAreSavedAndCopied();
    void aTypedExtensionChoosesThePictureType_data();
    void aTypedExtensionChoosesThePictureType();
    void theDecayDataButtonNamesTheRadionuclide();
    void screenshotsOfEachDisplay();
};

void DPUMViewTest::initTestCase() {
    // Loads the radionuclide index once for all tests; each Page needs it to resolve the names it
    // selects.
    RNXIndex().LoadRNXIndex(KAM_DATA_FOLDER, false);
    QVERIFY(RNXIndex().FindRNX("Sr-90"));
}

// Each row pairs a set-up keyword, applied through the view's controls, with the command arguments
// that describe the same state.
void DPUMViewTest::theCopyIsWhatTheTableCommandPrints_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("at start") << "" << QStringList{"--route", "inhalation"};
    QTest::newRow("content for 20 mSv")
        << "dose"
        << QStringList{"--route", "ingestion", "--display", "content-for-dose", "--dose", "20"};
    QTest::newRow("per intake, whole days, 1 µm")
        << "whole" << QStringList{"--route",   "inhalation",         "--amad",      "1",
                                  "--display", "content-per-intake", "--whole-days"};
    QTest::newRow("injection in other units") << "units" << QStringList{"--route", "injection"};
    QTest::newRow("Cs-137 with its progeny")
        << "progeny" << QStringList{"--route", "ingestion", "--display", "content-per-intake"};
}

void DPUMViewTest::theCopyIsWhatTheTableCommandPrints() {
    QFETCH(QString, setUp);
    QFETCH(QStringList, arguments);
    Page page;
    // Ingestion, display 1 and a dose of 20. The copy's header then carries "(20 mSv), Bq"
    // followed by a CRLF line end.
    if (setUp == "dose") {
        page.Route(TVELTIntakePath::ipIngestion);
        page.Display(1);
        page.View->DoseEdit()->SetValue(20);
        QVERIFY(page.Clipboard().find("(20 mSv), Bq\r\n") != std::string::npos);
    }
    if (setUp == "whole") {
        // AMAD index 6 is the state that this row's "--amad 1" describes.
        page.View->AmadBox()->setCurrentIndex(6);
        page.Display(2);
        page.View->WholeDaysAction()->trigger();
        QVERIFY(page.FPreference.DPUMIntDays());
        // With the preference turned back off, only --whole-days tells the command about whole
        // days. Dropping the day fractions leaves 245 grid rows.
        page.FPreference.SetDPUMIntDays(false); // the command is told by its option
        QCOMPARE(page.View->Grid()->Model().RowCount(), 245);
    }
    if (setUp == "units") {
        page.FPreference.SetDPUMDoseUnit(TQSDoseUnit::du_mSv);
        page.FPreference.SetDPUMContentActivityUnit(TQSActivityUnit::au_kBq);
        page.FPreference.SetDPUMTimeUnit(TQSTimeUnit::tuHour);
        // Write stores the units in the INI file, and ApplyUnitSettings makes the view use them.
        page.FPreference.Write(); // the table command reads the viewer's INI file
        page.View->ApplyUnitSettings();
        page.Route(TVELTIntakePath::ipInjection);
        QCOMPARE(page.View->Grid()->Model().Cells(0, 0), std::string("Time, hours"));
    }
    if (setUp == "progeny") {
        // For Cs-137 the urine column header of row 2 names the progeny Ba-137m.
        QVERIFY(page.View->SelectRadionuclide("Cs-137"));
        page.Route(TVELTIntakePath::ipIngestion);
        page.Display(2);
        QCOMPARE(page.View->Grid()->Model().Cells(2, 0),
                 std::string("Urine (24-hour sample) (Ba-137m)"));
    }
    std::vector<std::string> extra;
    for (const QString& argument : arguments)
        extra.push_back(argument.toStdString());
    // Compared as QString so that a failing comparison prints both texts.
    QCOMPARE(QString::fromStdString(page.Clipboard()),
             QString::fromStdString(page.TableCommand(extra)));
}

void DPUMViewTest::theControlsFollowTheDisplayAndTheMaterial() {
    Page page;
    QCOMPARE(page.View->RouteBox()->currentText(), QString("Inhalation"));
    QCOMPARE(page.View->AmadBox()->count(), AMADCount);
    QCOMPARE(page.View->AmadBox()->currentText(), QString("5"));
    for (int display : {0, 1, 2}) {
        page.Display(display);
        // Only display 1 enables the dose edit and its unit label.
        QCOMPARE(page.View->DoseEdit()->isEnabled(), display == 1);
        QCOMPARE(page.View->DoseUnitLabel()->isEnabled(), display == 1);
    }
    QStringList messages;
    page.View->DoseEdit()->MessageHandler = [&messages](const QString&, const QString& text) {
        messages << text;
    };
    page.Display(1);
    page.View->DoseEdit()->setFocus();
    page.View->DoseEdit()->selectAll();
    // Typing 250 is clamped to 100 and reported through MessageHandler exactly once.
    QTest::keyClicks(page.View->DoseEdit(), QStringLiteral("250")); // above the bound
    QCOMPARE(page.View->DoseEdit()->Value(), 100.0);
    QCOMPARE(messages.size(), 1);
    // The AMAD index is moved to 2 before leaving inhalation. Ingestion then offers 3 materials
    // and a single "-" AMAD entry, and returning to inhalation shows 5 rather than the earlier
    // choice.
    page.View->AmadBox()->setCurrentIndex(2);
    page.Route(TVELTIntakePath::ipIngestion);
    QCOMPARE(page.View->MaterialBox()->count(), 3);
    QCOMPARE(page.View->AmadBox()->count(), 1);
    QCOMPARE(page.View->AmadBox()->currentText(), QString("-"));
    page.Route(TVELTIntakePath::ipInhalation); // a material chosen again: 5 µm
    QCOMPARE(page.View->AmadBox()->currentText(), QString("5"));
    QVERIFY(page.View->CaptionLabel()->Text().contains(
        QString::fromStdString(TDPUMTable::CaptionText(page.View->Choice()))));
    // Activating the help link emits helpLocatorRequested once.
    QSignalSpy help(page.View.get(), &TDPUMView::helpLocatorRequested);
    emit page.View->LinkLabel()->linkActivated(
        QStringLiteral("::HTML\\KeyTerms.htm#b_predcontent"));
    QCOMPARE(help.size(), 1);
}

void DPUMViewTest::theGridShowsTheTableWithItsHeaderHints() {
    Page page;
    page.Route(TVELTIntakePath::ipInjection);
    const TQSGridModel& m = page.View->Grid()->Model();
    // An expected shown column width is the text width of "Skeleton*" plus 16 px; hidden columns
    // have width 0.
    const int width =
        page.View->Grid()->fontMetrics().horizontalAdvance(QStringLiteral("Skeleton*")) + 16;
    for (int col = 0; col < TDPUMTable::ColCount; ++col) {
        QCOMPARE(m.ColWidths(col), page.View->Table().ColHidden(col) ? 0 : width);
        // Checks the first two rows, row 100 and the last row against the table.
        for (int row : {0, 1, 100, m.RowCount() - 1})
            QCOMPARE(m.Cells(col, row), page.View->Table().Cell(col, row));
    }
    QCOMPARE(m.ColWidths(2), width); // urine
    QCOMPARE(m.ColWidths(7), 0);     // no skeleton after an injection
    QCOMPARE(m.GetCellHint(6, 0)->Text,
             std::string("Sum of the content in thyroid and thyroid blood fraction"));
    QVERIFY(!m.GetCellHint(1, 0)); // the whole body has none
    // "Exclude fractions of the day" sits in the grid's menu beside the copy.
    QCOMPARE(page.View->Grid()->actions().size(), 2);
    QVERIFY(page.View->WholeDaysAction()->isCheckable());
}

void DPUMViewTest::aDamagedFileKeepsThePreviousRadionuclide() {
    Page page;
    page.View->Panel()->SetRNXname("Cs-134");
    QCOMPARE(page.Errors.size(), 1);
    QVERIFY(page.Errors[0].startsWith("DataFileException: "));
    // After the failure, Data, the panel name and the table all stay on Sr-90.
    QCOMPARE(page.Data.FRNuclide, TRNXRec(TRNXElement::_Sr, "90"));
    QCOMPARE(QString::fromStdString(page.View->Panel()->RNXname().str()), QString("Sr-90"));
    QCOMPARE(page.View->Table().RowCount(), BioassayTimeCount);
}

void DPUMViewTest::theChartShowsTheShownCompartments() {
    Page page;
    // The chart is shown and exposed first, so its layout and the mouse clicks have real geometry.
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    page.Route(TVELTIntakePath::ipInjection);
    TDPUMChart* chart = page.View->ChartPanel();
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k) {
        QCOMPARE(chart->SeriesShown(k), page.View->Table().SeriesActive(k));
        QCOMPARE(chart->Series(k).PointsCount(),
                 static_cast<int>(page.View->Table().Points(k).size()));
    }
    // Series 2 has 39 chart points, because the table's faeces points start from time index 1.
    QCOMPARE(chart->Series(2).PointsCount(), 39); // the 40 faeces points from time index 1
    QVERIFY(chart->Button(B::AutoScale)->isChecked());
    QVERIFY(chart->IsLog(true) && chart->IsLog(false));
    // Auto-scaled to whole decades around the data: 1 hour .. 50 years.
    QCOMPARE(chart->Range(true), (TAxisRange{0.01, 100000}));
    QCOMPARE(chart->Plot()->Chart().AxisX.Title.Text, std::string("Time, days"));
    // The legend's check box hides a series and shows it again.
    ClickLegendEntry(chart, 1);
    QVERIFY(!chart->SeriesShown(1));
    ClickLegendEntry(chart, 1);
    QVERIFY(chart->SeriesShown(1));
    const QPointF first = FirstPoint(chart->Series(1));
    // The first time is 1 hour, printed as X 0.041667. Y uses FormatExp with 2 digits.
    QCOMPARE(chart->TipText(1, first),
             QString("<p align=\"center\"><b>Urine (24-hour sample)</b></p><p align=\"center\">X: "
                     "<b>0.041667</b>; Y: <b>%1</b></p>")
                 .arg(QString::fromStdString(FormatExp(2, first.y()))));
    // Lines join the points only with "Show lines" down.
    QVERIFY(!chart->Series(1).LineVisible);
    chart->Button(B::ShowLines)->click();
    QVERIFY(chart->Series(1).LineVisible);
}

// With auto-scaling down the axes follow the series left shown: here the urine alone.
void DPUMViewTest::legendClicksSwitchSeriesAndRescale() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TDPUMChart* chart = page.View->ChartPanel();
    // Every series except 1 is hidden by a legend click.
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k)
        if (k != 1)
            ClickLegendEntry(chart, k);
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k)
        QCOMPARE(chart->SeriesShown(k), k == 1);
    QVERIFY(chart->Button(B::AutoScale)->isChecked());
    // Starting high at 0 assumes the urine values are positive, as they must be for a log axis.
    double low = 1e300, high = 0;
    for (const TDPUMPoint& point : page.View->Table().Points(1)) {
        low = std::min(low, point.Y);
        high = std::max(high, point.Y);
    }
    // Auto-scaling then fits the urine values alone. For example, a minimum of 3.2e-4 and a
    // maximum of 47 give 1e-4 to 100.
    QCOMPARE(chart->Range(false), (TAxisRange{FloorDecade(low), CeilDecade(high)}));
    // A hidden series offers no point to click.
    const QPoint at = chart->PixelOf(FirstPoint(chart->Series(6)));
    // The pixel of a hidden series' point yields either nothing or a point of the only shown
    // series, 1.
    QVERIFY(!chart->PointAt(at) || chart->PointAt(at)->first == 1);
}

void DPUMViewTest::axisLabelsFollowTheirPatterns() {
    Page page;
    TDPUMChart* chart = page.View->ChartPanel();
    chart->SetRange(true, {0.01, 10000});
    chart->SetRange(false, {1e-5, 100});
    TChartLayout layout = chart->Plot()->CurrentLayout();
    // On log axes, X labels stay decimal up to 1000 and switch to E form at 1E4, while every Y
    // label uses E form.
    QCOMPARE(Labels(layout.XTicks), (QStringList{"0.01", "0.1", "1", "10", "100", "1000", "1E4"}));
    QCOMPARE(Labels(layout.YTicks),
             (QStringList{"1E-5", "1E-4", "1E-3", "1E-2", "1E-1", "1E0", "1E1", "1E2"}));
    // Linear axes through 0: zero reads "0", not a rounding remainder or "0E0".
    chart->Button(B::AutoScale)->click(); // up
    chart->Button(B::HorizontalLog)->click();
    chart->Button(B::VerticalLog)->click();
    chart->SetRange(true, {-4000, 16000});
    chart->SetRange(false, {-0.3, 0.7});
    layout = chart->Plot()->CurrentLayout();
    for (const QStringList& labels : {Labels(layout.XTicks), Labels(layout.YTicks)}) {
        QVERIFY2(labels.contains("0"), qPrintable(labels.join('|')));
        for (const QString& label : labels)
            QVERIFY2(!label.contains(QRegularExpression("E-\\d\\d")) && label != "0E0",
                     qPrintable(label));
    }
}

void DPUMViewTest::aLogarithmicAxisStartsAboveZero() {
    Page page;
    page.Display(2);
    TDPUMChart* chart = page.View->ChartPanel();
    // Auto-scaling is turned off and the Y axis made linear, so a range below zero can be set.
    chart->Button(B::AutoScale)->click(); // up
    chart->Button(B::VerticalLog)->click();
    QVERIFY(!chart->IsLog(false));
    chart->RememberRanges();
    chart->SetRange(false, {-0.5, 0.2});
    // Going back to log cannot keep -0.5. The minimum becomes the floor decade of the smallest
    // value, and the maximum is 0.2 ceiled to 1.
    chart->Button(B::VerticalLog)->click();
    QVERIFY(chart->IsLog(false));
    // The smallest plotted value, the thyroid's last one shown, widened to its decade.
    double smallest = 1e300;
    for (int k = 0; k < TDPUMTable::SeriesCount; ++k)
        for (const TDPUMPoint& point : page.View->Table().Points(k))
            smallest = std::min(smallest, point.Y);
    QCOMPARE(chart->Range(false).Min, FloorDecade(smallest));
    QCOMPARE(chart->Range(false).Max, 1.0);
}

void DPUMViewTest::zoomingStaysOnTheData() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TDPUMChart* chart = page.View->ChartPanel();
    // Saves the current ranges before the zoom.
    chart->RememberRanges();
    const TAxisRange before = chart->Range(true);
    const QRect plot = chart->PlotRect();
    // Zooms into a rectangle from the centre to 60 px left and 40 px up. This turns auto-scaling
    // off, narrows the X range and keeps its minimum on a whole decade.
    chart->ZoomToRect(QRect(plot.center(), plot.center() + QPoint(-60, -40))); // up-left
    QVERIFY(!chart->Button(B::AutoScale)->isChecked());
    const TAxisRange zoomed = chart->Range(true);
    QVERIFY(zoomed.Max - zoomed.Min < before.Max - before.Min);
    QCOMPARE(zoomed.Min, FloorDecade(zoomed.Min)); // whole decades
    // A scroll far beyond the data is refused.
    chart->ScrollBy(QPoint(-100000, 0));
    // The scroll is limited: the X minimum stays at or below 18250 days, which is 50 × 365.
    QVERIFY(chart->Range(true).Min <= 18250);
    // Turning auto-scaling back on restores the range from before the zoom.
    chart->Button(B::AutoScale)->click();
    QCOMPARE(chart->Range(true), before);
    // With the mouse: a rectangle dragged up and to the left zooms, a right click undoes it.
    QWidget* viewport = chart->Plot();
    const QPoint centre = plot.center();
    const TAxisRange beforeY = chart->Range(false);
    // The same zoom done by a mouse drag on the plot widget.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseMove(viewport, centre + QPoint(-30, -20));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre + QPoint(-60, -40));
    QVERIFY(!chart->Button(B::AutoScale)->isChecked());
    QVERIFY(chart->Range(true).Max - chart->Range(true).Min < before.Max - before.Min);
    // The log Y axis is compared by the ratio of Max to Min, not by their difference.
    QVERIFY(chart->Range(false).Max / chart->Range(false).Min < beforeY.Max / beforeY.Min);
    QVERIFY(chart->Range(true).Max < before.Max); // towards the upper left
    // A right click turns auto-scaling back on and restores the original X range.
    QTest::mouseClick(viewport, Qt::RightButton, {}, centre);
    QVERIFY(chart->Button(B::AutoScale)->isChecked());
    QCOMPARE(chart->Range(true), before);
    // A click beside a point finds it for the tip; a click in empty space finds nothing.
    const QPointF point = FirstPoint(chart->Series(6)); // apart from its neighbours
    // A click 1 px off the point still finds it, and found->second is the point itself.
    const auto found = chart->PointAt(chart->PixelOf(point) + QPoint(1, 1));
    QVERIFY(found);
    QCOMPARE(found->second, point);
    // A spot 3 px inside the plot's top-left corner has no point near it.
    QVERIFY(!chart->PointAt(chart->PlotRect().topLeft() + QPoint(3, 3)));
}

void DPUMViewTest::chartPicturesAreSavedAndCopied() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TDPUMChart* chart = page.View->ChartPanel();
    QTemporaryDir dir;
    // Saved under a name without extension: the type's extension is appended.
    const std::pair<QString, TChartPictureType> files[] = {
        {dir.filePath("dose"), TChartPictureType::ptSvg},
        {dir.filePath("dose"), TChartPictureType::ptPng},
        {dir.filePath("dose.BMP"), TChartPictureType::ptBmp}};
    QStringList asked;
    // The confirmation is always refused and recorded. The three saves write distinct files, so
    // none of them should ask.
    chart->Dialogs.AskConfirm = [&asked](const QString& text) {
        asked << text;
        return false;
    };
    for (const auto& file : files) {
        chart->Dialogs.AskSaveFile = [&file] { return std::optional(file); };
        chart->SaveToFile();
    }
    QSvgRenderer svg(dir.filePath("dose.svg"));
    QVERIFY(svg.isValid());
    // Markers are vector shapes, not embedded images.
    QFile svgFile(dir.filePath("dose.svg"));
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(svgFile.readAll()));
    // The SVG holds no embedded images and more than 1000 polygon or path elements.
    QCOMPARE(document.elementsByTagName("image").size(), 0);
    QVERIFY(document.elementsByTagName("polygon").size() +
                document.elementsByTagName("path").size() >
            1000);
    const QImage png(dir.filePath("dose.png"));
    // The PNG is rendered at twice PictureSize.
    QCOMPARE(png.size(), chart->PictureSize() * 2); // twice the density, for print
    QVERIFY(!QImage(dir.filePath("dose.BMP")).isNull());
    QVERIFY(asked.isEmpty());
    // Copies the SVG and PNG into the pictures folder, replacing any earlier copies.
    for (const char* extension : {".svg", ".png"}) {
        QFile::remove(Pictures("dpum-chart") + extension);
        QFile::copy(dir.filePath("dose") + extension, Pictures("dpum-chart") + extension);
    }
    // An existing file is replaced only when the user agrees.
    const auto sizeBefore = QFileInfo(dir.filePath("dose.png")).size();
    chart->Dialogs.AskSaveFile = [&dir] {
        return std::optional(std::make_pair(dir.filePath("dose.png"), TChartPictureType::ptPng));
    };
    chart->SaveToFile();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath("dose.png")).size(), sizeBefore);
    // A file that cannot be written is reported with its name.
    QStringList errors;
    chart->Dialogs.ShowError = [&errors](const QString& text) { errors << text; };
    // A folder that does not exist makes SavePicture return false and report an error naming the
    // file.
    QVERIFY(!chart->SavePicture(dir.filePath("missing/dose.svg"), TChartPictureType::ptSvg));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains("dose.svg"));
    // Copy: cancelled leaves the clipboard; the vector choice carries SVG and an image.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // An empty optional cancels the copy and leaves the clipboard text unchanged. true asks for
    // the vector copy, which carries SVG data and an image.
    chart->Dialogs.AskCopyFormat = [] { return std::optional<bool>(); };
    chart->CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    chart->Dialogs.AskCopyFormat = [] { return std::optional<bool>(true); };
    chart->CopyToClipboard();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasFormat("image/svg+xml"));
    QVERIFY(copied->hasImage());
}

// A typed extension decides the format over the chosen type. Without one, the chosen type's
// lower-case extension is appended.
void DPUMViewTest::aTypedExtensionChoosesThePictureType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png typed, svg chosen")
        << "chart2.png" << int(TChartPictureType::ptSvg) << "chart2.png" << QByteArray("png");
    QTest::newRow("svg typed, bmp chosen")
        << "chart3.SVG" << int(TChartPictureType::ptBmp) << "chart3.SVG" << QByteArray("svg");
    QTest::newRow("nothing typed")
        << "chart4" << int(TChartPictureType::ptBmp) << "chart4.bmp" << QByteArray("bmp");
}

void DPUMViewTest::aTypedExtensionChoosesThePictureType() {
    QFETCH(QString, name);
    QFETCH(int, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TDPUMChart* chart = page.View->ChartPanel();
    QTemporaryDir dir;
    chart->Dialogs.AskSaveFile = [&] {
        return std::optional(
            std::make_pair(dir.filePath(name), static_cast<TChartPictureType>(chosen)));
    };
    chart->SaveToFile();
    // Exactly one file is written, under the expected name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QFile file(dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (format == "svg") {
        // The legend names the series; the screen keeps its check boxes.
        QVERIFY(bytes.contains("<svg"));
        // The SVG legend contains the title of series 0, and the on-screen legend still shows
        // check boxes after the export.
        QVERIFY(bytes.contains(chart->Series(0).LineTitle.Text.c_str()));
        QVERIFY(chart->Plot()->Chart().Legend.CheckBoxes);
    } else {
        QCOMPARE(QImageReader::imageFormat(dir.filePath(written)), format);
    }
    // The next save dialog opens there.
    QCOMPARE(ChartPicture::SaveFolder(), QFileInfo(dir.filePath(written)).absolutePath());
}

void DPUMViewTest::theDecayDataButtonNamesTheRadionuclide() {
    Page page;
    // The decay data button emits decayDataRequested with the selected radionuclide's name.
    QSignalSpy requested(page.View.get(), &TDPUMView::decayDataRequested);
    page.View->DecayDataButton()->click();
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested[0][0].toString(), QString("Sr-90"));
    QCOMPARE(page.View->DecayDataButton()->toolTip(), QString("Decay chains & spectra"));
}

void DPUMViewTest::screenshotsOfEachDisplay() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    for (int display : {0, 1, 2}) {
        page.Display(display);
        for (bool log : {true, false}) {
            TDPUMChart* chart = page.View->ChartPanel();
            // The vertical-log button is clicked only when the axis is not yet in the wanted mode.
            // processEvents lets the repaint finish before grab.
            if (chart->IsLog(false) != log)
                chart->Button(B::VerticalLog)->click();
            QApplication::processEvents();
            QVERIFY(page.View->grab().save(Pictures(
                QStringLiteral("dpum-view-%1-%2.png").arg(display).arg(log ? "log" : "linear"))));
        }
    }
    // The other tool bar settings: minor grid lines, lines, the legend over the plot.
    TDPUMChart* chart = page.View->ChartPanel();
    // The loop ends on linear, so this click makes the Y axis log again.
    chart->Button(B::VerticalLog)->click();
    chart->Button(B::HorizontalMinorGrid)->click();
    // Checking the minor grid unchecks the major grid button, because the two work as a pair.
    QVERIFY(!chart->Button(B::HorizontalMajorGrid)->isChecked()); // one of the pair
    QVERIFY(chart->Plot()->Chart().AxisY.MinorTick.GridLines);
    chart->Button(B::ShowLines)->click();
    chart->Button(B::LegendOverPlot)->click();
    QVERIFY(chart->Plot()->Chart().Legend.OverPlotArea);
    QApplication::processEvents();
    QVERIFY(page.View->grab().save(Pictures(QStringLiteral("dpum-view-options.png"))));
}

QTEST_MAIN(DPUMViewTest)
#include "DPUMViewTest.moc"
