#include "RadonView.h"

#include "DecayFixtures.h"
#include "KamdataRunner.h"
#include "RadonFixtures.h"
#include "dose/DoseDataFolder.h"
#include "dose/DoseTypes.h"
#include "grid/QSStringGrid.h"
#include "text/MarkupLabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fstream>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

// A radon data file of `lines` lines (all of them when 0) and the page on it.
class Page {
public:
    explicit Page(std::size_t lines = 0) {
        auto all = RadonLines();
        if (lines > 0)
            all.resize(lines);
        std::ofstream out(Path() / RadonDataFileName, std::ios::binary);
        for (const auto& line : all)
            out << line << "\r\n";
        out.close();
        FShowOrgans.setCheckable(true);
        View = std::make_unique<TRadonView>(FFolder, &FShowOrgans, &FCopy);
        View->resize(1100, 520);
        View->SetData(&Data);
    }

    std::filesystem::path Path() const { return FDir.path().toStdString(); }

    std::string Clipboard() const {
        View->CopyToClipboard();
        return QApplication::clipboard()->text().toStdString();
    }

    std::string TableCommand(int display, bool organs) const {
        std::vector<std::string> arguments{"table", "radon", "--display", std::to_string(display)};
        if (organs)
            arguments.push_back("--organs");
        const KamdataResult result = RunKamdata(arguments, Path(), {});
        return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
    }

    QTemporaryDir FDir;
    TFixedDoseDataFolder FFolder{Path()};
    QAction FShowOrgans{"aShowRadonEquivalentDoses"};
    QAction FCopy{"aRadonCopy2Clipboard"};
    TRadonData Data;
    std::unique_ptr<TRadonView> View;
};

} // namespace

class RadonViewTest : public QObject {
    Q_OBJECT
private slots:
    void theCopyIsWhatTheTableCommandPrints_data();
    void theCopyIsWhatTheTableCommandPrints();
    void theGridFollowsTheLayout();
    void aShortFileFailsTheLastDisplaysOnly();
    void ctrlCCopiesTheClickedNumber();
    void theFirstOrganStaysInViewAcrossDisplays();
};

void RadonViewTest::theCopyIsWhatTheTableCommandPrints_data() {
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("organs");
    QTest::newRow("gas") << 0 << false;
    QTest::newRow("gas with organs") << 0 << true;
    QTest::newRow("cave") << 3 << false;
    QTest::newRow("cave with organs") << 3 << true;
}

void RadonViewTest::theCopyIsWhatTheTableCommandPrints() {
    QFETCH(int, display);
    QFETCH(bool, organs);
    Page page;
    page.View->DisplayChoice()->button(display)->click();
    if (organs)
        page.FShowOrgans.trigger();
    QCOMPARE(page.View->Table().Display(), static_cast<TRadonDataType>(display));
    QCOMPARE(QString::fromStdString(page.Clipboard()),
             QString::fromStdString(page.TableCommand(display, organs)));
    // A spreadsheet splits rows at line breaks and shows markup as it is.
    const QStringList lines = QString::fromStdString(page.Clipboard()).split("\r\n");
    QCOMPARE(lines.size(), 1 + page.View->Table().RowCount + 1); // the head, the rows, ""
    const QString& head = lines.front();
    QVERIFY2(!head.contains('<') && !head.contains(QRegularExpression("\\.\\S")), qPrintable(head));
    const QStringList rows = lines.mid(1, page.View->Table().RowCount);
    for (const QString& row : rows) {
        QCOMPARE(row.count('\t'), rows.front().count('\t'));
        QVERIFY2(!row.contains('<') && !row.contains('\r') && !row.contains('\n'), qPrintable(row));
    }
    const QString name =
        QStringLiteral("/radon-view-%1%2.png").arg(display).arg(organs ? "-organs" : "");
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    QVERIFY(page.View->grab().save(QStringLiteral(KAM_VIEWS_PICTURES) + name));
}

void RadonViewTest::theGridFollowsTheLayout() {
    Page page;
    TQSGridModel& m = page.View->Grid()->Model();
    QCOMPARE(m.FixedCols(), 2);
    QCOMPARE(m.ColWidths(2), 0);
    // The route labels are blocks of two rows.
    QCOMPARE(m.MergeCellColRow(0, 2), (TQSCellBlock{0, 1, 0, 2}));
    page.View->DisplayChoice()->button(3)->click();
    page.FShowOrgans.trigger();
    QCOMPARE(m.ColCount(), 33);
    QCOMPARE(m.FixedCols(), 4);
    QCOMPARE(m.Cells(6, 3), page.View->Table().Cell(6, 3));
    QCOMPARE(m.MergeCellColRow(2, 5), (TQSCellBlock{2, 4, 2, 6}));
    QCOMPARE(m.MergeCellColRow(1, 6), (TQSCellBlock{1, 1, 1, 6}));
    QVERIFY(page.View->CaptionLabel()->Text().contains("Contributions to total dose"));
    page.FShowOrgans.trigger(); // hidden again: only the layout changes
    QCOMPARE(m.FixedCols(), 2);
    QCOMPARE(m.Cells(6, 3), page.View->Table().Cell(6, 3));
}

void RadonViewTest::aShortFileFailsTheLastDisplaysOnly() {
    RecordingSink sink;
    Page page(150);
    for (int display = 0; display < RadonDataTypeCount; ++display) {
        page.View->SetDisplay(static_cast<TRadonDataType>(display));
        QCOMPARE(page.View->Table().Loaded(), display <= 3);
    }
    QCOMPARE(int(sink.Messages.size()), 2);
    QCOMPARE(QString::fromStdString(sink.Messages[0].Text),
             QString("Can not load radon data\nthe file has 150 lines; the display needs 155"));
    QCOMPARE(sink.Messages[0].Buttons, MessageButtons::Cancel);
    // The layout of display 3 stays, with an empty table under the red caption.
    QCOMPARE(page.View->Table().Display(), TRadonDataType::rdtRadonCave);
    QVERIFY(page.View->CaptionLabel()->Text().contains("clRed"));
    QCOMPARE(page.View->Grid()->Model().Cells(1, 1), std::string());
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    QVERIFY(page.View->grab().save(QStringLiteral(KAM_VIEWS_PICTURES "/radon-view-failed.png")));
}

namespace {

void Click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

void ClickCell(TQSStringGrid& grid, int col, int row) {
    const TRect r = grid.Model().CellRect(col, row);
    Click(grid.viewport(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

} // namespace

void RadonViewTest::ctrlCCopiesTheClickedNumber() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TQSStringGrid& grid = *page.View->Grid();
    ClickCell(grid, 1, 1); // e(50) of radon, ingested
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().toStdString(),
             page.View->Table().Cell(1, 1) + "\r\n");
}

void RadonViewTest::theFirstOrganStaysInViewAcrossDisplays() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    Click(page.View->findChild<QToolButton*>("sbPlusRadon"));
    for (int display : {3, 0}) { // on the round box, where a radio button takes the click
        QAbstractButton* button = page.View->DisplayChoice()->button(display);
        Click(button, QPoint(8, button->height() / 2));
        QVERIFY(button->isChecked());
    }
    const TQSGridModel& m = page.View->Grid()->Model();
    QCOMPARE(m.FixedCols(), 3);
    QCOMPARE(m.LeftCol(), m.FixedCols());
    QCOMPARE(m.Cells(m.LeftCol(), 0), std::string(TargetOrganNames[0])); // Bone marrow
}

QTEST_MAIN(RadonViewTest)
#include "RadonViewTest.moc"
