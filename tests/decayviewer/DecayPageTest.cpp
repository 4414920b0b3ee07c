#include "DecayPage.h"
#include "DecayConditions.h"
#include "DecayInventoryList.h"
#include "RNInfoXForm.h"

#include "BuiltInDecayData.h"
#include "DecayFixtures.h"
#include "DemoDecayIndex.h"
#include "KamdataRunner.h"
#include "QSRNXDecayChainControl.h"
#include "chart/QSGraph.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSFloatEdit.h"
#include "inputs/QSTimeUnitComboBox.h"
#include "nuclides/RNXPreference.h"
#include "nuclides/RNXindex.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

void Type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Chooses a unit as a user would: the list's entry with that text.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

std::string Printed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "decay");
    const KamdataResult result = RunKamdata(arguments, "nowhere", "nowhere", [](CommandContext& c) {
        c.BuiltInDecayData = &BuiltInDecayData();
    });
    return result.ExitCode == 0 ? result.Out : "error: " + result.Err;
}

} // namespace

class DecayPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TRNInfoXForm> Make() {
        auto form = std::make_unique<TRNInfoXForm>(DemoIndex(), FPreference);
        form->show();
        form->activateWindow();
        QCoreApplication::processEvents();
        return form;
    }

    TQSRNXPreference FPreference{"/nowhere/kamdataviewer"};

private slots:
    void copyIsTheDecayCommandsTsv_data() {
        QTest::addColumn<QString>("radionuclide");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("activityUnit");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("timeUnit");
        QTest::addColumn<QString>("timeWritten"); // as kamdata takes and prints it
        QTest::newRow("Ra-226 30 d") << "Ra-226"
                                     << "2.5"
                                     << "kBq"
                                     << "30"
                                     << "d"
                                     << "30d";
        QTest::newRow("Cs-137 1 h") << "Cs-137"
                                    << "1"
                                    << "Bq"
                                    << "1"
                                    << "h"
                                    << "1h";
        QTest::newRow("U-238 1e6 y") << "U-238"
                                     << "7"
                                     << "MBq"
                                     << "1000000"
                                     << "y"
                                     << "1e6y";
        QTest::newRow("Mo-99 90 min") << "Mo-99"
                                      << "0.5"
                                      << "GBq"
                                      << "90"
                                      << "m"
                                      << "90min";
        QTest::newRow("Th-232 1.5e-5 s") << "Th-232"
                                         << "3"
                                         << "Bq"
                                         << "0.000015"
                                         << "s"
                                         << "1.5e-5s";
    }

    void copyIsTheDecayCommandsTsv() {
        QFETCH(QString, radionuclide);
        QFETCH(QString, activity);
        QFETCH(QString, activityUnit);
        QFETCH(QString, time);
        QFETCH(QString, timeUnit);
        QFETCH(QString, timeWritten);
        auto form = Make();
        form->SetRNName(radionuclide);
        form->ShowDecayPage();
        TDecayPage* page = form->DecayPage();
        QCOMPARE(page->RootName(), radionuclide.toStdString());
        Type(page->ActivityEdit(), activity);
        QTest::keyClick(page->ActivityEdit(), Qt::Key_Return);
        Choose(page->Inventory()->UnitBox(0), activityUnit);
        Choose(page->ActivityUnitBox(), activityUnit);
        Type(page->TimeEdit(), time);
        Choose(page->TimeUnitBox(), timeUnit);
        QCOMPARE(page->TimeArgument(), timeWritten.toStdString());

        page->Grid()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(page->Grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const std::string expected =
            Printed({(radionuclide + "=" + activity + activityUnit).toStdString(), "--time",
                     page->TimeArgument(), "--activity-unit", activityUnit.toStdString(), "--ratio",
                     "--cumulative", "--mass", "--kerma-distance", "1"});
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(expected));
        // The grid shows the same header and cells; the number and the unit with a blank between.
        const std::string written = timeWritten.toStdString();
        const std::size_t unitAt = written.find_first_not_of("0123456789.e-");
        QCOMPARE(page->Grid()->Model().Cells(2, 0), "activity at " + written.substr(0, unitAt) +
                                                        " " + written.substr(unitAt) + ", " +
                                                        activityUnit.toStdString());
    }

    // Three radionuclides (the chosen one, one added by hand, one pasted), two dates and a
    // distance: the copy is kamdata's table for the same inputs, with mass and air kerma rate.
    void inventoryOfThreeCopiesAsKamdataPrintsIt() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Cs-137"));
        form->ShowDecayPage();
        TDecayPage* page = form->DecayPage();
        TDecayInventoryList* list = page->Inventory();
        Type(list->AmountEdit(0), QStringLiteral("1"));
        QTest::keyClick(list->AmountEdit(0), Qt::Key_Return);
        Choose(list->UnitBox(0), QStringLiteral("g"));
        QTest::mouseClick(list->AddButton(), Qt::LeftButton);
        QCOMPARE(list->RowCount(), 2);
        QCOMPARE(QApplication::focusWidget(), list->NameEdit(1));
        QTest::keyClicks(list->NameEdit(1), QStringLiteral("Co-60"));
        Type(list->AmountEdit(1), QStringLiteral("2"));
        QTest::keyClick(list->AmountEdit(1), Qt::Key_Return);
        Choose(list->UnitBox(1), QStringLiteral("MBq"));
        QApplication::clipboard()->setText(QStringLiteral("Am-241\t2.5\tuCi\r\n"));
        list->Table()->setFocus();
        QTest::keyClick(list->Table(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list->RowCount(), 3);

        TDecayConditions* conditions = page->Conditions();
        conditions->ChooseDates(true);
        conditions->FromEdit()->setDateTime(QDateTime(QDate(2015, 3, 1), QTime(0, 0), Qt::UTC));
        conditions->ToEdit()->setDateTime(QDateTime(QDate(2025, 9, 1), QTime(12, 0), Qt::UTC));
        Type(conditions->DistanceEdit(), QStringLiteral("2.5"));
        Choose(page->ActivityUnitBox(), QStringLiteral("GBq"));
        page->ActivityEdit()->setFocus();

        const std::string expected =
            Printed({"Cs-137=1g,Co-60=2MBq,Am-241=2.5uCi", "--from", "2015-03-01", "--to",
                     "2025-09-01T12:00", "--activity-unit", "GBq", "--ratio", "--cumulative",
                     "--mass", "--kerma-distance", "2.5"});
        QVERIFY2(!expected.starts_with("error"), expected.c_str());
        QApplication::clipboard()->clear();
        QTest::keyClick(page->ActivityEdit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(expected));
        const TQSGridModel& grid = page->Grid()->Model();
        QCOMPARE(grid.Cells(5, 0), std::string("mass at 2025-09-01T12:00, g"));
        QCOMPARE(grid.Cells(6, 0),
                 std::string("air kerma rate at 2025-09-01T12:00 (2.5 m), µGy/h"));
        QCOMPARE(grid.Cells(0, grid.RowCount() - 1), std::string("total"));
        QVERIFY(page->Graph()->Chart().ChartTitle.Text.starts_with("Cs-137, Co-60, Am-241 chains"));
    }

    // Remove takes the selected rows but never the radionuclide on display; a pasted name
    // already listed takes the pasted amount; a paste that cannot be read says why.
    void listKeepsTheChosenRadionuclideFirst() {
        TDecayPage page(DemoIndex());
        page.show();
        page.ShowRNX(*DemoIndex().FindRNX("Cs-137"));
        TDecayInventoryList* list = page.Inventory();
        list->AddLines({{"Co-60", "2", "MBq"}, {"Sr-90", "", ""}});
        QCOMPARE(list->RowCount(), 3);
        list->Table()->selectRow(1);
        QTest::mouseClick(list->RemoveButton(), Qt::LeftButton);
        QCOMPARE(list->RowCount(), 2);
        QCOMPARE(list->NameEdit(1)->text(), QStringLiteral("Sr-90"));
        list->Table()->selectRow(0);
        QTest::mouseClick(list->RemoveButton(), Qt::LeftButton);
        QCOMPARE(list->RowCount(), 2);
        QCOMPARE(list->NameEdit(0)->text(), QStringLiteral("Cs-137"));

        QApplication::clipboard()->setText(QStringLiteral("cs-137 5 kBq\n"));
        list->Table()->setFocus();
        QTest::keyClick(list->Table(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list->RowCount(), 2);
        QCOMPARE(list->AmountEdit(0)->text(), QStringLiteral("5"));
        QCOMPARE(list->UnitBox(0)->currentText(), QStringLiteral("kBq"));
        QCOMPARE(page.Request().Items[0].Amount, std::string("5kBq"));

        QApplication::clipboard()->setText(QStringLiteral("Co-60 2 furlongs\n"));
        QTest::keyClick(list->Table(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list->RowCount(), 2);
        QVERIFY(page.Message()->isVisibleTo(&page));
        QVERIFY2(page.Message()->text().contains(QStringLiteral("unknown unit 'furlongs'")),
                 qPrintable(page.Message()->text()));
    }

    // A second date before the first corrects the inventory back, each radionuclide alone,
    // and the page says so.
    void datesBackwardsCorrectEachRadionuclideAlone() {
        TDecayPage page(DemoIndex());
        page.show();
        page.ShowRNX(*DemoIndex().FindRNX("I-131"));
        page.Conditions()->FromEdit()->setDateTime(
            QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
        page.Conditions()->ToEdit()->setDateTime(
            QDateTime(QDate(2024, 2, 20), QTime(0, 0), Qt::UTC));
        page.Conditions()->ChooseDates(true);
        QVERIFY(page.Message()->isVisibleTo(&page));
        QVERIFY2(page.Message()->text().contains(QStringLiteral("decay corrected back")),
                 qPrintable(page.Message()->text()));
        QCOMPARE(page.Grid()->Model().RowCount(), 3); // I-131 alone, and the total
        QCOMPARE(page.Grid()->Model().Cells(0, 1), std::string("I-131"));
        QCOMPARE(page.Grid()->Model().Cells(0, 2), std::string("total"));
        const std::string expected = Printed({"I-131=1Bq", "--from", "2024-03-01T12:00", "--to",
                                              "2024-02-20", "--activity-unit", "Bq", "--ratio",
                                              "--cumulative", "--mass", "--kerma-distance", "1"});
        QCOMPARE(QString::fromStdString(page.TableText()), QString::fromStdString(expected));
        // 1 Bq back 10.5 days: inventory_references.py gives 2.47663047086578532 Bq.
        QCOMPARE(page.Grid()->Model().Cells(2, 1), std::string("2.47663"));
    }

    void followsAChainBoxClick() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Cs-137"));
        QCOMPARE(form->DecayPage()->RootName(), std::string("Cs-137"));
        emit form->Diagram()->OnRNBoxClick(*DemoIndex().FindRNX("Ba-137m"));
        QCOMPARE(form->DecayPage()->RootName(), std::string("Ba-137m"));
        QCOMPARE(form->DecayPage()->Grid()->Model().Cells(0, 1), std::string("Ba-137m"));
        QCOMPARE(form->DecayPage()->Grid()->Model().Cells(0, 2), std::string("Ba-137"));
    }

    void theDecayPageIsBesideTheSpectrumForEveryRadionuclide() {
        auto form = Make();
        QCOMPARE(form->RightPages()->count(), 2);
        QCOMPARE(form->RightPages()->tabText(1), QStringLiteral("Decay"));
        form->ShowDecayPage();
        QCOMPARE(form->RightPages()->currentWidget(), form->DecayPage());
    }

    // Twenty members of the U-238 series: every legend entry lies inside the chart.
    void theLegendOfALongChainIsWhole() {
        TDecayPage page(DemoIndex());
        page.resize(900, 640);
        page.show();
        page.ShowRNX(*DemoIndex().FindRNX("U-238"));
        QCoreApplication::processEvents();
        const TChartLayout layout = page.Graph()->CurrentLayout();
        QVERIFY(layout.LegendShown);
        QCOMPARE(layout.LegendEntries.size(), std::size_t{20});
        QVERIFY2(layout.LegendRect.Top >= layout.Bounds.Top &&
                     layout.LegendRect.Bottom <= layout.Bounds.Bottom,
                 qPrintable(QStringLiteral("legend %1..%2 in chart %3..%4")
                                .arg(layout.LegendRect.Top)
                                .arg(layout.LegendRect.Bottom)
                                .arg(layout.Bounds.Top)
                                .arg(layout.Bounds.Bottom)));
    }

    // The copy belongs to the page: whichever of its fields has the focus, Ctrl+Shift+C copies
    // the table, and the page says so.
    void copyKeyWorksFromEveryFieldOfThePage() {
        auto form = Make();
        form->SetRNName(QStringLiteral("Cs-137"));
        form->ShowDecayPage();
        TDecayPage* page = form->DecayPage();
        QVERIFY(page->toolTip().contains(QStringLiteral("Ctrl+Shift+C")));
        for (QWidget* field : std::initializer_list<QWidget*>{page->ActivityEdit(),
                                                              page->TimeEdit(), page->Graph()}) {
            field->setFocus();
            QApplication::clipboard()->clear();
            QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(page->TableText()));
        }
    }

    // Every line of the copy ends in CR LF, as every other page's copy does.
    void copyEndsLinesInCrLf() {
        TDecayPage page(DemoIndex());
        page.ShowRNX(*DemoIndex().FindRNX("Ra-226"));
        const std::string text = page.TableText();
        QVERIFY(text.size() > 2 && text.ends_with("\r\n"));
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1))
            QVERIFY2(at > 0 && text[at - 1] == '\r', qPrintable(QString::number(at)));
    }

    // A time far past the chain's own scale: the axis reaches it, and the header writes the
    // number as kamdata does.
    void chartAxisReachesTheChosenTime() {
        TDecayPage page(DemoIndex());
        page.resize(900, 640);
        page.show();
        page.ShowRNX(*DemoIndex().FindRNX("U-238"));
        Type(page.TimeEdit(), QStringLiteral("1e12"));
        Choose(page.TimeUnitBox(), QStringLiteral("y"));
        QCOMPARE(page.TimeArgument(), std::string("1e12y"));
        QCOMPARE(page.Grid()->Model().Cells(2, 0), std::string("activity at 1e12 y, Bq"));
        page.Graph()->CurrentLayout();
        const TQSAxis& x = page.Graph()->Chart().AxisX;
        QVERIFY2(x.DrawMaxVal >= 1e12, qPrintable(QString::number(x.DrawMaxVal)));
        QVERIFY(x.DrawMinVal < 1e12);
    }

    // The largest activity lies below the top of the plot, not on its frame.
    void topLineHasRoomAboveIt() {
        TDecayPage page(DemoIndex());
        page.resize(900, 640);
        page.show();
        page.ShowRNX(*DemoIndex().FindRNX("Cs-137"));
        page.Graph()->CurrentLayout();
        const TQSChart& chart = page.Graph()->Chart();
        double largest = 0;
        for (int i = 0; i < chart.LinesList.Count(); ++i)
            if (chart.LinesList[i].Extremes().Valid)
                largest = std::max(largest, chart.LinesList[i].Extremes().MaxY);
        QVERIFY(largest > 0);
        QVERIFY2(chart.AxisY.DrawMaxVal >= 1.5 * largest,
                 qPrintable(QStringLiteral("%1 over %2").arg(chart.AxisY.DrawMaxVal).arg(largest)));
    }

    // The legend's frame, drawn around its rectangle, lies inside the chart.
    void legendFrameIsInsideTheChart() {
        TDecayPage page(DemoIndex());
        page.resize(900, 640);
        page.show();
        page.ShowRNX(*DemoIndex().FindRNX("Ra-226"));
        QCoreApplication::processEvents();
        const TChartLayout layout = page.Graph()->CurrentLayout();
        const TQSBorderArea& area = page.Graph()->Chart().Legend.Area;
        QVERIFY(layout.LegendShown && area.BorderVisible);
        QVERIFY2(layout.LegendRect.Bottom + area.BorderWidth <= layout.Bounds.Bottom,
                 qPrintable(QStringLiteral("legend %1 + %2, chart %3")
                                .arg(layout.LegendRect.Bottom)
                                .arg(area.BorderWidth)
                                .arg(layout.Bounds.Bottom)));
    }

    // The chart title says "demonstration" for the demonstration decay data only: built in, or
    // the same index in a folder; not for another index.
    void titleSaysDemonstrationOnlyForTheDemonstrationData() {
        TDecayPage demo(DemoIndex());
        demo.ShowRNX(*DemoIndex().FindRNX("Cs-137"));
        QVERIFY(demo.Graph()->Chart().ChartTitle.Text.ends_with("(demonstration decay data)"));

        TRNXindex folder;
        folder.SetBuiltInData(&BuiltInDecayData());
        folder.LoadRNXIndex(KAM_DATA_FOLDER, false);
        QVERIFY(!folder.LoadFromResource() && folder.RecordCount() > 0);
        TDecayPage fromFolder(folder);
        fromFolder.ShowRNX(*folder.FindRNX("Cs-137"));
        QVERIFY(
            fromFolder.Graph()->Chart().ChartTitle.Text.ends_with("(demonstration decay data)"));

        const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
        TRNXindex other;
        other.SetBuiltInData(&BuiltInDecayData());
        other.ReadRecords(
            IndexBytes({MakeNode("Ce-210", 3, TQSTimeUnit::tuDay, beta, {}, {{"Pr-210", 1}})}));
        TDecayPage notDemo(other);
        notDemo.ShowRNX(*other.FindRNX("Ce-210"));
        const std::string title = notDemo.Graph()->Chart().ChartTitle.Text;
        QVERIFY2(title.starts_with("Ce-210") && title.find("demonstration") == std::string::npos,
                 title.c_str());
    }

    // A damaged index may hold a member without a half-life: the page says so and shows no
    // table, and the next radionuclide is computed as ever.
    void aMemberWithoutHalfLifeIsNamedAndNothingIsComputed() {
        const TRNXAllRadTypeSet beta{TRNXAllRadType::rtx_BetaMinus};
        TRNXindex index;
        index.ReadRecords(IndexBytes({
            MakeNode("Ce-210", 3, TQSTimeUnit::tuDay, beta, {{"Pr-210", 1}}),
            MakeNode("Pr-210", 0, TQSTimeUnit::tuDay, beta, {}, {{"Nd-210", 1}}),
            MakeNode("Pm-210", 2, TQSTimeUnit::tuDay, beta, {}, {{"Sm-210", 1}}),
        }));
        TDecayPage page(index);
        page.show();
        page.ShowRNX(*index.FindRNX("Ce-210"));
        QVERIFY(page.TableText().empty());
        QVERIFY(page.Message()->isVisibleTo(&page));
        QVERIFY2(page.Message()->text().contains(QStringLiteral("Pr-210")),
                 qPrintable(page.Message()->text()));
        QCOMPARE(page.Grid()->Model().Cells(0, 1), std::string());

        page.ShowRNX(*index.FindRNX("Pm-210"));
        QVERIFY(!page.Message()->isVisibleTo(&page));
        QCOMPARE(page.Grid()->Model().Cells(0, 1), std::string("Pm-210"));
        QVERIFY(!page.TableText().empty());
    }
};

QTEST_MAIN(DecayPageTest)
#include "DecayPageTest.moc"
