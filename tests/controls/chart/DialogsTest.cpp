/*
 * Drives the chart's option dialogs, the new-line and new-point forms, the internal popup menu and
 * the caption toolbar through their widgets, then checks what reaches the graph's chart. Most
 * tests build a Fixture, a TQSGraph with one line of five points on y = x², and open a dialog on
 * it. They find fields by object name with Field and finish with PressOk or a reject. Option edits
 * are read from the chart only after OK, and a rejected dialog must leave the chart untouched.
 * Callbacks such as AskNewLine, AskNewPoint and OpenOptions are replaced by lambdas, so no second
 * window opens.
 */
#include "chart/QSGraph.h"
#include "chart/QSGraphToolBarForm.h"
#include "chart/QSInternalPopupMenu.h"
#include "chart/QSMainDialog.h"
#include "chart/QSNewLineForm.h"
#include "chart/QSNewPointForm.h"
#include "inputs/QSFloatEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace kam;

namespace {

// Points (0,0) to (4,16); the lines page test expects row 3 of the table to show 9.
struct Fixture {
    TQSGraph graph;
    Fixture() {
        TQSLineData& line = graph.Chart().AddLine("Set:Line");
        for (int x = 0; x <= 4; ++x)
            line.AddPoint(x, x * x);
    }
};

// Collects the tab captions in order, so a page set can be compared with one QCOMPARE.
QStringList TabTexts(const QTabWidget* tabs) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// Finds a child by object name; when none matches, the name is logged before null is returned, so
// the log shows which field a test asked for.
template <typename W> W* Field(QWidget* page, const char* name) {
    W* widget = page->findChild<W*>(name);
    if (!widget)
        qWarning("no field %s", name);
    return widget;
}

// Clicks the OK button rather than calling accept, so whatever the dialog connected to its button
// box runs as it would for a user.
void PressOk(QDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void fullDialogHasThePageSets();
    void oneElementsPageLeadsToTheFullDialog();
    void axisPageChangesTheAxisOnOk();
    void cancelChangesNothing();
    void titleLegendAndMousePages();
    void linesPageInsertsLinesAndPoints();
    void newLineForm();
    void newPointFormFormats_data();
    void newPointFormFormats();
    void propertiesOfThePopupMenuOpenTheElementsPage();
    void dialogTextsFollowTheLanguage();
    void captionEditorFormatsTheSelection();
};

void DialogsTest::fullDialogHasThePageSets() {
    Fixture f;
    TQSMainDialog dialog(f.graph);
    // The full dialog holds a tab widget of six page sets. The first two sets are nested tab
    // widgets, one for the axes and one for the titles. The fullOptions button exists only in the
    // one-page form.
    QCOMPARE(dialog.windowTitle(), QString("Chart options"));
    const auto* sets = dialog.findChild<QTabWidget*>();
    QCOMPARE(TabTexts(sets),
             (QStringList{"Axes", "Titles", "Lines", "Legend", "Areas", "Mouse actions"}));
    QCOMPARE(TabTexts(qobject_cast<QTabWidget*>(sets->widget(0))),
             (QStringList{"Axis X", "Axis Y"}));
    QCOMPARE(TabTexts(qobject_cast<QTabWidget*>(sets->widget(1))),
             (QStringList{"Chart title", "Axis X title", "Axis Y title"}));
    QVERIFY(!dialog.findChild<QPushButton*>("fullOptions"));
}

void DialogsTest::oneElementsPageLeadsToTheFullDialog() {
    Fixture f;
    // Opened on one page, the dialog has no tabs, and Page returns null for every page that was
    // not built.
    TQSMainDialog dialog(f.graph, TChartPage::Legend);
    QCOMPARE(dialog.windowTitle(), QString("Legend properties"));
    QVERIFY(!dialog.findChild<QTabWidget*>());
    QVERIFY(dialog.Page(TChartPage::Legend));
    QVERIFY(!dialog.Page(TChartPage::AxisX));
    QPushButton* full = dialog.findChild<QPushButton*>("fullOptions");
    QCOMPARE(full->text(), QString("Full chart options dialog"));
    // The button records the request and closes the dialog as rejected, so nothing from this page
    // is applied before the caller opens the full dialog.
    full->click();
    QVERIFY(dialog.FullRequested());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void DialogsTest::axisPageChangesTheAxisOnOk() {
    Fixture f;
    TQSMainDialog dialog(f.graph, TChartPage::AxisY);
    QWidget* page = dialog.Page(TChartPage::AxisY);
    // Index 1 of "scale" is the logarithmic scale, as IsLog shows below. autoMax is turned off so
    // that the typed maximum is applied, and AutoMaxLog is the flag read back because the axis is
    // now logarithmic.
    Field<QComboBox>(page, "scale")->setCurrentIndex(1);
    Field<QCheckBox>(page, "autoMax")->setChecked(false);
    Field<TQSFloatEdit>(page, "maximum")->SetValue(50);
    Field<QCheckBox>(page, "majorGrid")->setChecked(true);
    PressOk(dialog);
    const TQSAxis& y = f.graph.Chart().AxisY;
    QVERIFY(y.IsLog());
    QVERIFY(!y.AutoMaxLog.Auto);
    QCOMPARE(y.ValMax, 50.0);
    QVERIFY(y.MajorTick.GridLines);
    QVERIFY(!f.graph.Chart().AxisX.IsLog());
    // OK also updates the toolbar: the vertical log-axis button becomes checked.
    QVERIFY(f.graph.ToolBarButton(TQSToolBarOption::tbVertLogAxis)->isChecked());
}

void DialogsTest::cancelChangesNothing() {
    Fixture f;
    TQSMainDialog dialog(f.graph);
    // Pages from different sets are edited in one dialog; reject must drop every one of those
    // edits.
    Field<QComboBox>(dialog.Page(TChartPage::AxisX), "scale")->setCurrentIndex(1);
    Field<QCheckBox>(dialog.Page(TChartPage::Legend), "visible")->setChecked(false);
    dialog.reject();
    QVERIFY(!f.graph.Chart().AxisX.IsLog());
    QVERIFY(f.graph.Chart().Legend.Visible);
}

void DialogsTest::titleLegendAndMousePages() {
    Fixture f;
    TQSMainDialog dialog(f.graph);
    Field<QLineEdit>(dialog.Page(TChartPage::ChartTitle), "caption")->setText("Spectrum");
    Field<QComboBox>(dialog.Page(TChartPage::AxisXTitle), "place")->setCurrentIndex(2);
    Field<QSpinBox>(dialog.Page(TChartPage::Legend), "columns")->setValue(2);
    Field<QCheckBox>(dialog.Page(TChartPage::Legend), "fullNames")->setChecked(true);
    Field<QCheckBox>(dialog.Page(TChartPage::MouseActions), "popupMenu")->setChecked(false);
    Field<QCheckBox>(dialog.Page(TChartPage::MouseActions), "scanning")->setChecked(true);
    PressOk(dialog);
    const TQSChart& c = f.graph.Chart();
    QCOMPARE(c.ChartTitle.Text, std::string("Spectrum"));
    // Setting the caption resizes CaptionFormat to one entry per character of the new text.
    QCOMPARE(c.ChartTitle.CaptionFormat.size(), c.ChartTitle.Text.size());
    // Index 2 of the title's "place" box stands for haRight.
    QCOMPARE(c.AxisX.Title.Place, TQSHorzPlace::haRight);
    QCOMPARE(c.Legend.Columns, 2);
    QVERIFY(c.Legend.FullNames);
    QVERIFY(!c.MouseActions.AllowPopupMenu);
    QVERIFY(c.MouseActions.Scan.Enabled);
}

void DialogsTest::linesPageInsertsLinesAndPoints() {
    Fixture f;
    TQSMainDialog dialog(f.graph, TChartPage::Lines);
    QWidget* page = dialog.Page(TChartPage::Lines);
    // The list has one row per chart line and the table one row per point of the current line,
    // with Y in column 1.
    auto* lines = Field<QListWidget>(page, "lines");
    auto* points = Field<QTableWidget>(page, "points");
    QCOMPARE(lines->count(), 1);
    QCOMPARE(points->rowCount(), 5);
    QCOMPARE(points->item(3, 1)->text(), QString("9"));

    // AskNewLine stands in for the name-and-type form. insertLine adds the line to the chart at
    // once, not on OK, and selects the new row.
    dialog.AskNewLine = [] { return std::make_pair(QString("Limit"), TQSLineType::ltXConst); };
    Field<QPushButton>(page, "insertLine")->click();
    QCOMPARE(f.graph.Chart().LinesList.Count(), 2);
    QCOMPARE(f.graph.Chart().LinesList[1].LineType, TQSLineType::ltXConst);
    QCOMPARE(lines->currentRow(), 1);
    // The new ltXConst line receives its first point at X 7.5, and the table switches to that
    // line's single row.
    dialog.AskNewPoint = [] { return std::make_pair(7.5, 0.0); };
    Field<QPushButton>(page, "insertPoint")->click();
    QCOMPARE(f.graph.Chart().LinesList[1].X(0), 7.5);
    QCOMPARE(points->rowCount(), 1);

    lines->setCurrentRow(0);
    // Inserted into the line with X 0..4, the point 2.5 lands at row 3 after 0, 1 and 2, so points
    // stay in X order. The table grows to 6 rows and selects the new one.
    dialog.AskNewPoint = [] { return std::make_pair(2.5, 1.0); };
    Field<QPushButton>(page, "insertPoint")->click();
    QCOMPARE(points->rowCount(), 6);
    QCOMPARE(points->currentRow(), 3);
    // Deleting the selected point acts on the chart immediately, bringing the line back to 5
    // points.
    Field<QPushButton>(page, "deletePoint")->click();
    QCOMPARE(f.graph.Chart().LinesList[0].PointsCount(), 5);

    // Edits of a line are kept while another is shown and written on OK.
    Field<QCheckBox>(page, "bars")->setChecked(true);
    lines->setCurrentRow(1);
    lines->setCurrentRow(0);
    QVERIFY(Field<QCheckBox>(page, "bars")->isChecked());
    // Until OK the chart line keeps psPoint; OK writes the kept edit as psBar.
    QCOMPARE(f.graph.Chart().LinesList[0].PointStyle, TQSPointStyle::psPoint);
    PressOk(dialog);
    QCOMPARE(f.graph.Chart().LinesList[0].PointStyle, TQSPointStyle::psBar);
}

void DialogsTest::newLineForm() {
    TQSNewLineForm form(TQSLanguage::l_English);
    QCOMPARE(form.windowTitle(), QString("Insert New Line"));
    // The name is limited to 300 characters, and the type box lists ten line types.
    QCOMPARE(form.NameEdit()->maxLength(), 300);
    QCOMPARE(form.TypeBox()->count(), 10);
    QPushButton* ok = form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // OK stays disabled while the name is empty and enables after typing.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(form.NameEdit(), "Frame");
    QVERIFY(ok->isEnabled());
    // Types are looked up by their shown text, so the box's items and the LineType mapping are
    // checked together.
    form.TypeBox()->setCurrentIndex(form.TypeBox()->findText("Rectangle"));
    QCOMPARE(form.LineType(), TQSLineType::ltRectangle);
    form.TypeBox()->setCurrentIndex(form.TypeBox()->findText("Non smooth"));
    QCOMPARE(form.LineType(), TQSLineType::ltNonSmooth);
}

// Rows pair a value with the text the X edit shows: 0.05 as 5e-2 and 5000 as 5e3 in exponent form,
// while 12.5 stays in plain form.
void DialogsTest::newPointFormFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 0.05 << "5e-2";
    QTest::newRow("middle") << 12.5 << "12.5";
    QTest::newRow("large") << 5000.0 << "5e3";
}

void DialogsTest::newPointFormFormats() {
    QFETCH(double, value);
    QFETCH(QString, text);
    TQSNewPointForm form(TQSLanguage::l_English);
    QCOMPARE(form.windowTitle(), QString("Insert New Point"));
    form.XEdit()->SetValue(value);
    QCOMPARE(form.XEdit()->text(), text);
    // X must return the value that was set, whatever form its text takes.
    QCOMPARE(form.X(), value);
}

void DialogsTest::propertiesOfThePopupMenuOpenTheElementsPage() {
    Fixture f;
    std::optional<TChartPage> opened;
    // The starting values, -2 and an empty optional, show whether the callback ran and what it
    // received.
    int openedLine = -2;
    f.graph.OpenOptions = [&](std::optional<TChartPage> page, int line) {
        opened = page;
        openedLine = line;
    };
    const TChartLayout layout = f.graph.CurrentLayout();
    // The menu picks its target from the point it is built at. Three pixels into the legend
    // rectangle gives the legend; the screen position of point (2, 4) gives its line, index 0, on
    // the Lines page.
    TQSInternalPopupMenu legend(f.graph, layout,
                                QPoint(layout.LegendRect.Left + 3, layout.LegendRect.Top + 3));
    legend.Entry("&Properties")->trigger();
    QCOMPARE(opened, std::optional<TChartPage>(TChartPage::Legend));
    const TQSChart& c = f.graph.Chart();
    TQSInternalPopupMenu point(f.graph, layout, QPoint(c.ScreenX(layout, 2), c.ScreenY(layout, 4)));
    point.Entry("&Properties")->trigger();
    QCOMPARE(opened, std::optional<TChartPage>(TChartPage::Lines));
    QCOMPARE(openedLine, 0);
}

void DialogsTest::dialogTextsFollowTheLanguage() {
    Fixture f;
    // Dialogs built after SetLanguage take the graph's language, while the new-line form takes its
    // language as an argument.
    f.graph.SetLanguage(TQSLanguage::l_Ukrainian);
    TQSMainDialog dialog(f.graph);
    QCOMPARE(dialog.windowTitle(), QString("Параметри дiаграми"));
    TQSMainDialog legend(f.graph, TChartPage::Legend);
    QCOMPARE(legend.windowTitle(), QString("Легенда - властивостi"));
    TQSNewLineForm form(TQSLanguage::l_Russian);
    QCOMPARE(form.windowTitle(), QString("Вставить новую линию"));
}

void DialogsTest::captionEditorFormatsTheSelection() {
    Fixture f;
    TQSGraphToolBarForm form(f.graph);
    QCOMPARE(form.windowTitle(), QString("ToolBar"));
    TQSTitle& title = f.graph.Chart().ChartTitle;
    // The editor starts with the chart title's text, and setSelection(0, 5) covers its first five
    // characters, "Chart".
    QCOMPARE(form.CaptionEdit()->text(), QString("Chart Title"));
    form.CaptionEdit()->setSelection(0, 5);
    // Superscript reaches characters 0 to 4 only; character 5 stays normal.
    form.Button(TQSGraphToolBarForm::Superscript)->click();
    QCOMPARE(title.GetVertPlace(0), TQSVertPlace::vpSuperscript);
    QCOMPARE(title.GetVertPlace(4), TQSVertPlace::vpSuperscript);
    QCOMPARE(title.GetVertPlace(5), TQSVertPlace::vpNormal);
    // Subscript replaces superscript on the same characters, and the superscript button is
    // unchecked, so the two exclude each other.
    form.Button(TQSGraphToolBarForm::Subscript)->click();
    QCOMPARE(title.GetVertPlace(0), TQSVertPlace::vpSubscript);
    QVERIFY(!form.Button(TQSGraphToolBarForm::Superscript)->isChecked());
    form.Button(TQSGraphToolBarForm::Bold)->click();
    // Bold reaches character 2, which is inside the selection, and not character 7, which is
    // outside it.
    QCOMPARE(title.CaptionFormat[2].FontStyle, std::uint8_t(fs_Bold));
    QCOMPARE(title.CaptionFormat[7].FontStyle, std::uint8_t(fs_Unspecified));

    // Typing keeps the formats of the characters that stay.
    form.CaptionEdit()->setCursorPosition(11);
    // Position 11 is the end of "Chart Title". Typing "s" appends a character, and CaptionFormat
    // grows by one while the earlier characters keep their formats.
    QTest::keyClicks(form.CaptionEdit(), "s");
    QCOMPARE(title.Text, std::string("Chart Titles"));
    QCOMPARE(title.CaptionFormat.size(), title.Text.size());
    QCOMPARE(title.GetVertPlace(1), TQSVertPlace::vpSubscript);
    QCOMPARE(title.GetVertPlace(11), TQSVertPlace::vpNormal);

    // Without a selection a size is the whole title's.
    form.CaptionEdit()->deselect();
    form.SizeBox()->setCurrentText("14");
    // The chosen size lands on the whole title's Font.Height, stored as -18.
    QCOMPARE(title.Font.Height, -18);

    // Index 1 of the element box switches the editor to the X axis title, whose text is "Axis X".
    form.ElementBox()->setCurrentIndex(1);
    QCOMPARE(form.CaptionEdit()->text(), QString("Axis X"));
    f.graph.SetLanguage(TQSLanguage::l_Russian);
    // A form built after the language change shows Russian texts.
    TQSGraphToolBarForm russian(f.graph);
    QCOMPARE(russian.windowTitle(), QString("Панель инструментов"));
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
