#include "SpectrumView.h"

#include "BuiltInDecayData.h"
#include "DecayFixtures.h"
#include "KamdataRunner.h"
#include "chart/QSGraph.h"
#include "chart/QSMainDialog.h"
#include "grid/QSStringGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

using T = TSpectrumTable;

// The view over a decay data index, the demonstration copy unless given another.
class Page {
public:
    explicit Page(const TBuiltInDecayData& data = BuiltInDecayData()) {
        Index.SetBuiltInData(&data);
        Index.LoadRNXIndex("", true);
        View.resize(760, 520);
    }

    bool Show(const char* name) {
        const TRNXnode* node = Index.FindRNX(name);
        if (!node)
            return false;
        View.SetChartTitle(*node, TQSRNXView::nvMassCharge);
        return View.ShowSpectrum(Index, *node);
    }

    void Picture(const QString& name, int page) {
        View.Pages()->setCurrentIndex(page);
        View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&View));
        QVERIFY(View.grab().save(QStringLiteral(KAM_PICTURES "/spectrum-view-") + name + ".png"));
    }

    RecordingSink Sink;
    TRNXindex Index;
    TSpectrumView View;
};

std::string TableCommand(const std::string& name) {
    const KamdataResult result =
        RunKamdata({"table", "spectrum", name}, "nowhere", "nowhere",
                   [](CommandContext& context) { context.BuiltInDecayData = &BuiltInDecayData(); });
    return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
}

template <typename Value> void Put(std::vector<std::uint8_t>& bytes, Value value) {
    std::uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// One radionuclide with a gamma and an X-ray line and two Auger lines.
struct AugerIndex {
    AugerIndex() {
        TRNXnode node = MakeNode("Fe-55", 2.744f, TQSTimeUnit::tuYear, {TRNXAllRadType::rtx_EC}, {},
                                 {{"Mn-55", 1}});
        node.NLines = 2;
        node.AugerLines = 2;
        Index = IndexBytes({node});
        for (const auto& [type, e, yield] :
             {std::tuple<std::uint8_t, float, float>{1, 0.1f, 0.01f}, {2, 0.0059f, 0.0014f}}) {
            Spectra.push_back(type);
            Put(Spectra, e);
            Put(Spectra, yield);
        }
        for (const float value : {0.00519f, 0.0031f, 0.0054f, 0.0002f})
            Put(Auger, value);
        Data = {Index, Spectra, {}, Auger, {}};
    }
    std::vector<std::uint8_t> Index, Spectra, Auger;
    TBuiltInDecayData Data;
};

} // namespace

class SpectrumViewTest : public QObject {
    Q_OBJECT
private slots:
    void theCopyIsWhatTheTableCommandPrints_data();
    void theCopyIsWhatTheTableCommandPrints();
    void theGridHidesEmptyPairsAndTheChoicesNeedTwoValues();
    void wholeListsPresentTypesAndAugerHidesTheLines();
    void withoutDataThePagesGiveWay();
    void theChartDialogCannotDeleteTheViewsLines();
    void anotherRadionuclideDropsTheZoomAndThePointBox();
};

void SpectrumViewTest::theCopyIsWhatTheTableCommandPrints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("choice");
    QTest::newRow("Cs-137") << "Cs-137" << 1;
    QTest::newRow("Am-241") << "Am-241" << 0;
    QTest::newRow("Cf-252") << "Cf-252" << 3;
    QTest::newRow("Y-90") << "Y-90" << 1;
    QTest::newRow("Ba-137m") << "Ba-137m" << 0;
    QTest::newRow("Bi-214") << "Bi-214" << 0;
}

void SpectrumViewTest::theCopyIsWhatTheTableCommandPrints() {
    QFETCH(QString, name);
    QFETCH(int, choice);
    Page page;
    const std::string text = name.toStdString();
    QVERIFY(page.Show(text.c_str()));
    QVERIFY(page.View.PagesShown());
    const std::string copy = page.View.Grid()->GridToStr(true);
    QCOMPARE(QString::fromStdString(copy), QString::fromStdString(TableCommand(text)));
    QCOMPARE(page.View.Grid()->Model().RowCount(), page.View.Table().RowCount());
    page.View.ChoiceGroup()->button(choice)->click();
    QCOMPARE(static_cast<int>(page.View.Choice()), choice);
    page.Picture(name + "-chart", 0);
    page.Picture(name + "-table", 1);
}

void SpectrumViewTest::theGridHidesEmptyPairsAndTheChoicesNeedTwoValues() {
    Page page;
    QVERIFY(page.Show("Am-241"));
    const TQSGridModel& m = page.View.Grid()->Model();
    QCOMPARE(m.ColCount(), 35);
    QCOMPARE(m.ColWidths(0), T::NumberColWidth);
    QCOMPARE(m.Cells(0, 0), std::string("№"));
    // Alpha particles (pair 1) and gamma rays (pair 6) shown, no beta spectrum.
    for (const int col : {1, 2, 11, 12})
        QVERIFY2(m.ColWidths(col) > 0 && m.ColEnabled(col), std::to_string(col).c_str());
    for (const int col : {3, 4, 29, 30, 31, 32, 33, 34})
        QVERIFY2(m.ColWidths(col) <= 0 && !m.ColEnabled(col), std::to_string(col).c_str());
    QCOMPARE(m.MergeCellColRow(2, 0), (TQSCellBlock{1, 0, 2, 0}));
    QVERIFY(page.View.ChoiceGroup()->button(0)->isEnabled());
    for (int choice = 1; choice < SpectrumChoiceCount; ++choice)
        QVERIFY(!page.View.ChoiceGroup()->button(choice)->isEnabled());

    // A chosen detailed spectrum that the next radionuclide lacks falls back to the whole.
    QVERIFY(page.Show("Cf-252"));
    QVERIFY(page.View.ChoiceGroup()->button(3)->isEnabled());
    page.View.ChoiceGroup()->button(3)->click();
    QVERIFY(page.View.Graph()->Chart().LinesList[T::NeutronPair - 1].PointsVisible);
    QCOMPARE(page.View.Graph()->Chart().LinesList[T::NeutronPair - 1].PointsCount(), 52);
    QVERIFY(page.Show("Cs-137"));
    QCOMPARE(page.View.Choice(), TSpectrumChoice::scWhole);
    QVERIFY(page.View.ChoiceGroup()->button(0)->isChecked());
    QVERIFY(page.View.ChoiceGroup()->button(1)->isEnabled());
    QVERIFY(!page.View.ChoiceGroup()->button(3)->isEnabled());
}

void SpectrumViewTest::wholeListsPresentTypesAndAugerHidesTheLines() {
    AugerIndex data;
    Page page(data.Data);
    QVERIFY(page.Show("Fe-55"));
    page.View.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.View));
    TQSChart& c = page.View.Graph()->Chart();
    TChartLayout layout = page.View.Graph()->CurrentLayout();
    QVERIFY(layout.LegendShown);
    // Gamma rays at position 6 and X-rays at 7, nothing else.
    QCOMPARE(layout.LegendLines, (std::vector<int>{5, 6}));
    QCOMPARE(QString::fromStdString(c.AxisY.Title.Text), QString("MeV • Transformations -1"));
    QVERIFY(page.View.ChoiceGroup()->button(2)->isEnabled());
    page.View.ChoiceGroup()->button(2)->click();
    layout = page.View.Graph()->CurrentLayout();
    QVERIFY(!layout.LegendShown);
    for (int series = 1; series <= T::PairCount; ++series) {
        const TQSLineData& line = c.LinesList[series - 1];
        QCOMPARE(line.PointsVisible || line.LineVisible, series == T::AugerPair);
    }
    QCOMPARE(c.LinesList[T::AugerPair - 1].PointsCount(), 2);
    page.View.ChoiceGroup()->button(0)->click();
    QVERIFY(page.View.Graph()->CurrentLayout().LegendShown);
    QVERIFY(c.LinesList[5].PointsVisible);
    QVERIFY(page.View.Graph()->ToolBarButton(TQSToolBarOption::tbLegend));
    QVERIFY(!page.View.Graph()->ToolBarButton(TQSToolBarOption::tbSaveChart) ||
            page.View.Graph()->ToolBarButton(TQSToolBarOption::tbSaveChart)->isHidden());
    page.Picture("auger-chart", 0);
}

void SpectrumViewTest::withoutDataThePagesGiveWay() {
    // No lines at all, and lines the spectrum source does not hold.
    for (const std::uint16_t lines : {0, 3}) {
        TRNXnode node = MakeNode("H-3", 12.32f, TQSTimeUnit::tuYear,
                                 {TRNXAllRadType::rtx_BetaMinus}, {}, {{"He-3", 1}});
        node.NLines = lines;
        const auto bytes = IndexBytes({node});
        const TBuiltInDecayData data{bytes, {}, {}, {}, {}};
        Page page(data);
        page.View.show();
        QVERIFY(!page.Show("H-3"));
        QVERIFY(!page.View.PagesShown());
        QVERIFY(page.View.NoDataLabel()->isVisible());
        QCOMPARE(page.View.NoDataLabel()->text(), QString("Нет данных!"));
        QCOMPARE(page.View.Grid()->GridToStr(true).substr(0, 5), std::string("№\r\n"));
    }
    Page page;
    page.View.show();
    QVERIFY(page.Show("Cs-137"));
    QVERIFY(page.View.PagesShown());
    QVERIFY(!page.View.NoDataLabel()->isVisible());
}

void SpectrumViewTest::theChartDialogCannotDeleteTheViewsLines() {
    Page page;
    QVERIFY(page.Show("Cs-137"));
    TQSLinesList& lines = page.View.Graph()->Chart().LinesList;
    {
        TQSMainDialog dialog(*page.View.Graph(), TChartPage::Lines);
        QWidget* linesPage = dialog.Page(TChartPage::Lines);
        auto* list = linesPage->findChild<QListWidget*>("lines");
        auto* deleteLine = linesPage->findChild<QPushButton*>("deleteLine");
        QVERIFY(list && deleteLine);
        list->setCurrentRow(0);
        QVERIFY(!deleteLine->isEnabled());
        QTest::mouseClick(deleteLine, Qt::LeftButton);
        QCOMPARE(lines.Count(), T::PairCount);
    }
    // Lines taken away some other way are built anew by the next radionuclide.
    lines.DelLine(&lines[0]);
    lines.DelLine(&lines[0]);
    QVERIFY(page.Show("Ba-137m"));
    QCOMPARE(lines.Count(), T::PairCount);
    QVERIFY(lines[0].IdentName == T::SeriesName(1, TQSLanguage::l_English));
    int points = 0;
    for (int i = 0; i < lines.Count(); ++i)
        points += lines[i].PointsCount();
    QVERIFY(points > 0);
}

void SpectrumViewTest::anotherRadionuclideDropsTheZoomAndThePointBox() {
    Page page;
    page.View.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.View));
    QVERIFY(page.Show("Cs-137"));
    TQSGraph* graph = page.View.Graph();
    const TChartLayout layout = graph->CurrentLayout();
    const TQSChart& c = graph->Chart();
    int shown = 0;
    while (!(c.LinesList[shown].PointsVisible && c.LinesList[shown].PointsCount() > 0))
        ++shown;
    const TQSLineData& line = c.LinesList[shown];
    const QPoint point(c.ScreenX(layout, line.X(0)), c.ScreenY(layout, line.Y(0)));
    QTest::mouseDClick(graph, Qt::LeftButton, {}, point);
    QVERIFY(!graph->PointBoxText().isEmpty());
    graph->ZoomTo({line.X(0) * 0.9, line.Y(0) * 0.5, line.X(0) * 1.1, line.Y(0) * 2});
    QVERIFY(graph->ZoomHistory().Count() > 0);

    QVERIFY(page.Show("Ba-137m"));
    QCOMPARE(graph->PointBoxText(), QString());
    QCOMPARE(graph->ZoomHistory().Count(), 0);
    QVERIFY(c.AxisX.AutoMin().Auto && c.AxisX.AutoMax().Auto);
    QVERIFY(c.AxisY.AutoMin().Auto && c.AxisY.AutoMax().Auto);
}

QTEST_MAIN(SpectrumViewTest)
#include "SpectrumViewTest.moc"
