#include "DecayPage.h"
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
#include <QLabel>
#include <QTabWidget>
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
        Choose(page->ActivityUnitBox(), activityUnit);
        Type(page->TimeEdit(), time);
        Choose(page->TimeUnitBox(), timeUnit);
        QCOMPARE(page->TimeArgument(), timeWritten.toStdString());

        page->Grid()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(page->Grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const std::string expected =
            Printed({(radionuclide + "=" + activity).toStdString(), "--time", page->TimeArgument(),
                     "--activity-unit", activityUnit.toStdString(), "--ratio", "--cumulative"});
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(expected));
        // The grid shows the same header and cells; the number and the unit with a blank between.
        const std::string written = timeWritten.toStdString();
        const std::size_t unitAt = written.find_first_not_of("0123456789.e-");
        QCOMPARE(page->Grid()->Model().Cells(2, 0), "activity at " + written.substr(0, unitAt) +
                                                        " " + written.substr(unitAt) + ", " +
                                                        activityUnit.toStdString());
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
