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
        QTest::addColumn<QString>("timeSymbol");
        QTest::newRow("Ra-226 30 d") << "Ra-226"
                                     << "2.5"
                                     << "kBq"
                                     << "30"
                                     << "d"
                                     << "d";
        QTest::newRow("Cs-137 1 h") << "Cs-137"
                                    << "1"
                                    << "Bq"
                                    << "1"
                                    << "h"
                                    << "h";
        QTest::newRow("U-238 1e6 y") << "U-238"
                                     << "7"
                                     << "MBq"
                                     << "1000000"
                                     << "y"
                                     << "y";
        QTest::newRow("Mo-99 90 min") << "Mo-99"
                                      << "0.5"
                                      << "GBq"
                                      << "90"
                                      << "m"
                                      << "min";
    }

    void copyIsTheDecayCommandsTsv() {
        QFETCH(QString, radionuclide);
        QFETCH(QString, activity);
        QFETCH(QString, activityUnit);
        QFETCH(QString, time);
        QFETCH(QString, timeUnit);
        QFETCH(QString, timeSymbol);
        auto form = Make();
        form->SetRNName(radionuclide);
        form->ShowDecayPage();
        TDecayPage* page = form->DecayPage();
        QCOMPARE(page->RootName(), radionuclide.toStdString());
        Type(page->ActivityEdit(), activity);
        Choose(page->ActivityUnitBox(), activityUnit);
        Type(page->TimeEdit(), time);
        Choose(page->TimeUnitBox(), timeUnit);
        QCOMPARE(page->TimeArgument(), (time + timeSymbol).toStdString());

        page->Grid()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(page->Grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const std::string expected =
            Printed({(radionuclide + "=" + activity).toStdString(), "--time", page->TimeArgument(),
                     "--activity-unit", activityUnit.toStdString(), "--ratio", "--cumulative"});
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(expected));
        // The grid shows the same header and cells.
        QCOMPARE(page->Grid()->Model().Cells(2, 0), "activity at " + time.toStdString() + " " +
                                                        timeSymbol.toStdString() + ", " +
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
