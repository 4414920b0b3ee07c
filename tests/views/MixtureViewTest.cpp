/*
 * Drives a TMixtureView the way a user would, through its grid cells, buttons, actions and context
 * menu. Each test checks what the grid shows, what the TVELTRNList behind it holds and what the
 * preference stores. Each test builds its own Page, which writes four radionuclide files into a
 * temporary folder, creates the example list and sets the view on it. Page helpers such as
 * MakeRows, Choose, TypeIntake and Clipboard are combined into the user's steps. Copies are
 * compared with the output of `kamdata table radionuclides` for the same rows. initTestCase loads
 * the radionuclide index before any Page is built.
 */
#include "MixtureView.h"

#include "MaterialText.h"

#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "QSRNXPanel.h"
#include "common/FloatFormat.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNList.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "nuclides/RNXindex.h"
#include "text/QPainterTextSurface.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <map>

using namespace kam;
using namespace kam::testing_fixtures;
using T = TMixtureTable;

namespace {

// A data folder with H-3, Co-60, Cs-134 and Cs-137 (the materials of the Cs-137 fixture, each
// radionuclide's coefficients scaled apart), the list at start and the page on them.
class Page {
public:
    Page() {
        // The factor grows tenfold per file, so the coefficients are H-3 ×1, Co-60 ×10, Cs-134
        // ×100 and Cs-137 ×1000. An ingested H-3 coefficient of 1.3e-8 Sv/Bq therefore reads
        // 1.3e-5 Sv/Bq for Cs-137, which lets every test tell the rows apart by their doses.
        float factor = 1;
        for (const char* name : {"H-3", "Co-60", "Cs-134", "Cs-137"}) {
            // Every file starts from the same Cs-137 fixture and only gets a new radionuclide, so
            // all four offer the same routes and materials and differ only in name and scale.
            TVELTRNDosesData data(FFolder);
            FillCs137(data);
            data.FRNuclide = GetRNXRecByString(name);
            for (auto& compound : data.FIngestData)
                compound.FEffDose *= factor;
            for (auto& aerosol : data.FAerosolData)
                for (auto& compound : aerosol.FAerosolDataArr)
                    compound.FEffDose *= factor;
            // The file goes into the temporary folder, which both FFolder and the table command
            // read, so the page and the command see the same data.
            WriteIrd(FTemp.Path(), data);
            factor *= 10;
        }
        // The example list gives the single start row that theGridAtStart checks: Co-60, inhaled,
        // 5 µm.
        FList.CreateExample();
        // The order matters: FActions[0] is the copy action and FActions[1] the AMAD help, as they
        // are passed to TMixtureViewActions below. FOwner is the parent of both.
        for (const char* name : {"aMixtureCopyToClipboard", "aAMADHelpContext"})
            FActions.push_back(new QAction(QString::fromLatin1(name), &FOwner));
        View = std::make_unique<TMixtureView>(FPreference,
                                              TMixtureViewActions{FActions[0], FActions[1]});
        // Errors are collected rather than shown, so a test can count them and read their text.
        View->ShowError = [this](const QString& text) { Errors << text; };
        // At 1000 × 400 the title row keeps its designed height of 36, which several tests rely
        // on.
        View->resize(1000, 400);
        // These four names are what the add dialog's panel must offer in
        // addingTakesTheDialogsChoice.
        View->SetData(&FList, {"H-3", "Co-60", "Cs-134", "Cs-137"});
    }

    TQSStringGrid& Grid() const { return *View->Grid(); }
    // Row 0 holds the column titles, and radionuclide rows start at 1.
    std::string Cell(int col, int row) const { return Grid().Model().Cells(col, row); }

    // A choice in a cell's list, as the user makes it: the cell made current, its list opened
    // and the item picked.
    bool Choose(int col, int row, const std::string& text) {
        // Making the cell current first means OpenEditor opens the list of exactly this cell.
        Grid().SetCurrentCell(col, row);
        Grid().OpenEditor();
        auto* combo = qobject_cast<QComboBox*>(Grid().Editor());
        // A false result is also how tests show that a cell is not a list, for example the
        // particle size of a gas.
        if (!combo)
            return false;
        const int index = combo->findText(QString::fromStdString(text));
        if (index < 0)
            return false;
        // Emitting activated stands in for a user's pick; setting the current index alone would
        // not emit activated.
        emit combo->activated(index);
        return true;
    }

    // The rows of `kamdata table radionuclides` made on the page: added, the start row
    // removed, then each row's route, material (by its index) and particle size chosen.
    bool MakeRows(const QStringList& rows) {
        // The first field of each row string is the radionuclide name, e.g. "Co-60" from
        // "Co-60,inhalation,1,1".
        std::vector<std::string> names;
        for (const QString& row : rows)
            names.push_back(row.section(',', 0, 0).toStdString());
        // The new rows go after the example row. Removing the current row 1 afterwards makes row i
        // + 1 hold rows[i]. With no rows given, the removal would only reset the single row.
        View->AppendRadionuclides(names);
        Grid().SetCurrentCell(1, 1);
        View->RemoveSelected();
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList parts = rows[i].split(',');
            // A bare name, or one without a material index, keeps the route, material and size the
            // view gave it.
            if (parts.size() < 3)
                continue;
            const int row = i + 1;
            // "inhalation" becomes "Inhalation", the spelling of the list items.
            const QString route = parts[1].left(1).toUpper() + parts[1].mid(1);
            if (!Choose(T::colRoute, row, route.toStdString()))
                return false;
            // The material list is read only after the route is chosen, because it depends on it:
            // ingested Cs-134 shows "Type F , fA=1", inhaled shows "Aerosols Type F, fA=1". at()
            // throws if the index is past the end.
            const auto materials = View->Table()->DropDown(T::colMaterial, row);
            if (!Choose(T::colMaterial, row, materials.at(parts[2].toUInt())))
                return false;
            // An empty fourth field, as in "Cs-134,inhalation,2,,250", leaves the size as it is. A
            // fifth field, the intake, is not used here; it only reaches the table command.
            if (parts.size() >= 4 && !parts[3].isEmpty() &&
                !Choose(T::colAmad, row, parts[3].toStdString()))
                return false;
        }
        return true;
    }

    // The switch of intakes and doses, clicked.
    void ClickIntakes() { QTest::mouseClick(View->Button("sbMixtureIntakes"), Qt::LeftButton); }

    // An intake typed into a row's cell: a click opens its field, what it shows is replaced by
    // the typed text, and a click on the dose coefficient beside it ends the edit.
    bool TypeIntake(int row, const QString& text) {
        // This is the cell's centre in viewport coordinates, taken from the model's cell
        // rectangle.
        const auto centre = [this, row](int col) {
            const TRect r = Grid().Model().CellRect(col, row);
            return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        };
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, centre(T::colIntake));
        QWidget* field = Grid().Editor();
        if (!field)
            return false;
        // Select-all and Backspace clear whatever the field already shows, so the typed text
        // replaces it instead of being appended.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // The dose coefficient cell cannot be edited, so clicking it only ends the edit. The
        // result is true once no editor is left open.
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, centre(T::colDose));
        return !Grid().Editor();
    }

    // The command gets the same row strings, plus any extra options, and runs on the temporary
    // folder.
    std::string TableCommand(const QStringList& rows, const QStringList& extra = {}) const {
        std::vector<std::string> arguments{"table", "radionuclides"};
        for (const QString& argument : rows + extra)
            arguments.push_back(argument.toStdString());
        // ViewerExecutable points at the path the preference was built with, so the command reads
        // the same INI file the page writes.
        const KamdataResult result = RunKamdata(arguments, FTemp.Path(), {}, [this](auto& c) {
            c.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
        // A failed run returns text such as "exit 2". It then shows up in the comparison instead
        // of passing as empty output.
        return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
    }

    std::string Clipboard() const {
        // Clearing first keeps an earlier copy from passing for this one.
        QApplication::clipboard()->clear();
        FActions[0]->trigger(); // only a shown page copies through the action
        // The direct call covers pages that were never shown. For a shown page it copies the same
        // text again.
        View->CopyToClipboard();
        return QApplication::clipboard()->text().toStdString();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // This starts at row 1 to skip the titles. Comparing it with ListNames checks that the
        // grid and the list keep the same order.
        for (int row = 1; row < Grid().Model().RowCount(); ++row)
            names.push_back(Cell(T::colRadionuclide, row));
        return names;
    }
    std::vector<std::string> ListNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < FList.Count(); ++i)
            names.push_back(FList.GetRNDosesData(i)->FRNuclide.Name().str());
        return names;
    }
    bool Enabled(const char* button) const { return View->Button(button)->isEnabled(); }

    // FTemp is declared first, so it is built before the members that take its path and destroyed
    // after them. The directory is removed when the Page goes.
    struct Folder {
        QTemporaryDir Dir;
        std::filesystem::path Path() const { return Dir.path().toStdString(); }
    } FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TQSProgramPreference FPreference{FTemp.Path() / "kamdataviewer"};
    TVELTRNList FList{FFolder};
    QObject FOwner;
    std::vector<QAction*> FActions;
    // View is declared after the list, preference and actions it is given, so it is destroyed
    // before them.
    std::unique_ptr<TMixtureView> View;
    QStringList Errors;
};

using Names = std::vector<std::string>;

} // namespace

// Qt Test runs initTestCase first. Each *_data slot supplies the rows of the test of the same
// name.
class MixtureViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theCopyIsWhatTheTableCommandPrints_data();
    void theCopyIsWhatTheTableCommandPrints();
    void theGridAtStart();
    void cellsLookAndEditAsTheirRowAllows();
    void moveButtonsKeepGridAndListTogether();
    void removingAndClearing();
    void unitsAreStoredAndChangeTheHeader();
    void theAmadHelpIsOfferedOverItsColumnOnly();
    void addingTakesTheDialogsChoice();
    void aClickOpensTheListOfAnEditableCell();
    void pictureWithSeveralRows();
    void aNarrowWindowGivesTheTitlesTheLinesTheyWrapInto();
    void anIdleGridPaintsNoMore();
    void theIntakesSwitchShowsColumnsAndTotal();
    void theCopyWithIntakesIsWhatTheTableCommandPrints_data();
    void theCopyWithIntakesIsWhatTheTableCommandPrints();
    void intakesStayWithTheirRows();
    void aListIsSavedAndOpened();
    void pictureWithIntakes();
};

void MixtureViewTest::initTestCase() {
    // This fills the radionuclide index from KAM_DATA_FOLDER. The check below stops the run early
    // if Cs-137 is not found.
    RNXIndex().LoadRNXIndex(KAM_DATA_FOLDER, false);
    QVERIFY(RNXIndex().FindRNX("Cs-137"));
}

void MixtureViewTest::theCopyIsWhatTheTableCommandPrints_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("unit");
    // Cs-137 appears twice on purpose: a repeated radionuclide gets a row of its own.
    QTest::newRow("bare names") << QStringList{"Cs-137", "H-3", "Cs-137"} << "";
    QTest::newRow("chosen in the lists")
        << QStringList{"Co-60,inhalation,1,1", "Cs-134,inhalation,2", "H-3,injection,0",
                       "Cs-137,ingestion,1"}
        << "";
    // The material index 0 and size 0.3 apply to the Cs-137 row, while Co-60 keeps its defaults.
    QTest::newRow("other units") << QStringList{"Cs-137,inhalation,0,0.3", "Co-60"} << "mSv/kBq";
}

void MixtureViewTest::theCopyIsWhatTheTableCommandPrints() {
    QFETCH(QStringList, rows);
    QFETCH(QString, unit);
    Page page;
    // Only whether the unit is empty matters here. The units are set on the preference directly,
    // and the command learns them from the written INI file, not from an option.
    if (!unit.isEmpty()) {
        page.FPreference.SetMixtureDoseUnit(TQSDoseUnit::du_mSv);
        page.FPreference.SetMixtureActivityUnit(TQSActivityUnit::au_kBq);
        page.FPreference.Write(); // the table command reads the viewer's INI file
        page.View->ApplyUnitSettings();
    }
    QVERIFY(page.MakeRows(rows));
    // There is one grid row per input row, because the start row was removed.
    QCOMPARE(page.Names().size(), std::size_t(rows.size()));
    const std::string copy = page.Clipboard();
    // Checking the start ensures the copy has its title row, so an empty copy cannot match an
    // empty command output.
    QVERIFY(copy.starts_with("Element\tRadionuclide\t"));
    QCOMPARE(QString::fromStdString(copy), QString::fromStdString(page.TableCommand(rows)));
    QVERIFY(page.Errors.isEmpty());
}

void MixtureViewTest::theGridAtStart() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    const TQSGridModel& m = page.Grid().Model();
    // Two rows: the titles and the example row. There are nine columns, with column 0 holding the
    // current-row marker and an empty title.
    QCOMPARE(m.RowCount(), 2);
    QCOMPARE(m.ColCount(), 9);
    QCOMPARE(m.RowHeights(0), 36);
    QCOMPARE(m.RowHeights(1), 20);
    const Names headers{
        "",         "Element",       "Radionuclide", "Route of Intake",
        "Material", "AMTD/AMAD, µm", "Intake",       "Dose Coefficient e(50), Sv/Bq",
        "%"};
    for (int col = 0; col < 9; ++col)
        QCOMPARE(page.Cell(col, 0), headers[col]);
    QCOMPARE((Names{page.Cell(1, 1), page.Cell(2, 1), page.Cell(3, 1), page.Cell(5, 1)}),
             (Names{"Co", "Co-60", "Inhalation", "5"}));
    QCOMPARE(page.Cell(4, 1), std::string("Aerosols Type F, fA=1"));
    // The hidden columns take no room; material and dose columns share what the rest leave.
    QCOMPARE(m.ColWidths(T::colIntake), 0);
    QCOMPARE(m.ColWidths(T::colPercent), 0);
    QCOMPARE(m.ColWidths(T::colElement), 59);
    QVERIFY(m.ColWidths(T::colMaterial) > 3 * m.ColWidths(T::colDose));
    // The particle size explains itself; nothing else of the row has a hint.
    QVERIFY(m.GetCellHint(T::colAmad, 1) && m.GetCellHint(T::colAmad, 1)->Enabled);
    QCOMPARE(page.FList.Count(), 1);
    // With a single row, neither moving it up nor moving it down can be offered.
    QVERIFY(!page.Enabled("tbTop") && !page.Enabled("tbDown"));
}

void MixtureViewTest::cellsLookAndEditAsTheirRowAllows() {
    Page page;
    TQSStringGrid& grid = page.Grid();
    auto canEdit = [&grid](int col) {
        // `can` starts true, so false means the grid's handler refused the edit.
        bool can = true;
        grid.OnCanEditShow(col, 1, can);
        return can;
    };
    auto cursor = [&grid](int col) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        grid.OnGetCellCursor(col, 1, shape);
        return shape;
    };
    auto colour = [&grid](int col, bool selected) {
        TQSDrawCellFormat format;
        TRect rect;
        // A selected cell is drawn through the selected-format handler with the qsgdSelected
        // state. Other cells use the inner-format handler with no state.
        TQSGridDrawState state = selected ? TQSGridDrawState(qsgdSelected) : 0;
        std::string text;
        (selected ? grid.OnGetSelectedCellFormat : grid.OnGetInnerCellFormat)(col, 1, format, rect,
                                                                              state, text);
        return format.Color;
    };
    QCOMPARE(colour(T::colRoute, false), TColor(0xCCFFFF));
    QCOMPARE(colour(T::colDose, false), ClWhite);
    QCOMPARE(colour(T::colRoute, true), TColor(0xFFFFCC));
    QVERIFY(canEdit(T::colAmad));
    QCOMPARE(grid.Model().GetCellHint(T::colAmad, 1)->Text, std::string(AmadHintText));
    QCOMPARE(cursor(T::colAmad), Qt::PointingHandCursor);
    QCOMPARE(cursor(T::colDose), Qt::ArrowCursor);
    QVERIFY(!canEdit(T::colDose));
    // A gas: no particle size, and the cell is no longer a list.
    QVERIFY(page.Choose(T::colMaterial, 1, "Gas or vapour Type V, "));
    QCOMPARE(page.Cell(T::colAmad, 1), std::string("-"));
    QVERIFY(!canEdit(T::colAmad));
    QCOMPARE(cursor(T::colAmad), Qt::ArrowCursor);
    QCOMPARE(cursor(T::colMaterial), Qt::PointingHandCursor);
    QVERIFY(!page.Choose(T::colAmad, 1, "5"));
    // The element list: the first of its radionuclides, ingested or inhaled as the row is.
    QVERIFY(page.Choose(T::colRoute, 1, "Ingestion"));
    QVERIFY(page.Choose(T::colElement, 1, "Cs"));
    // Cs-134 is the first Cs radionuclide in the order the page was given.
    QCOMPARE(page.Cell(T::colRadionuclide, 1), std::string("Cs-134"));
    QCOMPARE(page.Cell(T::colMaterial, 1), std::string("Type F , fA=1"));
    // The list follows the grid: its only entry is now Cs-134.
    QCOMPARE(page.ListNames(), Names{"Cs-134"});
    // Back to inhalation, the size comes back as 5 and its hint is offered again. Ingesting
    // removes both.
    QVERIFY(page.Choose(T::colRoute, 1, "Inhalation"));
    QCOMPARE(page.Cell(T::colAmad, 1), std::string("5"));
    QVERIFY(grid.Model().GetCellHint(T::colAmad, 1)->Enabled);
    QVERIFY(page.Choose(T::colRoute, 1, "Ingestion"));
    QCOMPARE(page.Cell(T::colAmad, 1), std::string("-"));
    QVERIFY(!grid.Model().GetCellHint(T::colAmad, 1)->Enabled);
    QVERIFY(!grid.Editor()); // a choice closes its list
}

void MixtureViewTest::moveButtonsKeepGridAndListTogether() {
    Page page;
    QVERIFY(page.MakeRows({"H-3", "Co-60", "Cs-137"}));
    // The map is keyed by name, which is enough because these three names differ.
    std::map<std::string, std::string> doses;
    for (int row = 1; row <= 3; ++row)
        doses[page.Cell(T::colRadionuclide, row)] = page.Cell(T::colDose, row);
    // Row 3 is the last row, so only the up and top moves are offered.
    page.Grid().SetCurrentCell(T::colRoute, 3);
    QVERIFY(page.Enabled("tbTop") && page.Enabled("tbUp"));
    QVERIFY(!page.Enabled("tbDown") && !page.Enabled("tbBottom"));
    // The current row, and its triangle, go with the moved radionuclide.
    const auto press = [&page](const char* button, const Names& names, int current) {
        QTest::mouseClick(page.View->Button(button), Qt::LeftButton);
        QCOMPARE(page.Names(), names);
        QCOMPARE(page.ListNames(), page.Names());
        QCOMPARE(page.Grid().Model().Row, current);
    };
    // Tracing the presses: top gives Cs-137,H-3,Co-60 with row 1 current. Down gives
    // H-3,Cs-137,Co-60 at row 2. Bottom gives H-3,Co-60,Cs-137 at row 3. Up gives H-3,Cs-137,Co-60
    // at row 2.
    press("tbTop", {"Cs-137", "H-3", "Co-60"}, 1);
    // Each dose cell moved with its radionuclide and did not stay in its row.
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(page.Cell(T::colDose, row), doses[page.Cell(T::colRadionuclide, row)]);
    QVERIFY(!page.Enabled("tbTop") && page.Enabled("tbBottom"));
    press("tbDown", {"H-3", "Cs-137", "Co-60"}, 2);
    press("tbBottom", {"H-3", "Co-60", "Cs-137"}, 3);
    press("tbUp", {"H-3", "Cs-137", "Co-60"}, 2);
}

void MixtureViewTest::removingAndClearing() {
    Page page;
    QVERIFY(page.MakeRows({"H-3", "Co-60", "Cs-137"}));
    page.Grid().SetCurrentCell(T::colRoute, 3);
    // Removing the last row makes the new last row, row 2, current, so moving down is no longer
    // offered.
    page.View->Button("tbRemoveSelectedRN")->click();
    QCOMPARE(page.Names(), (Names{"H-3", "Co-60"}));
    QCOMPARE(page.Grid().Model().Row, 2);
    QVERIFY(!page.Enabled("tbDown"));
    // Clearing leaves one H-3 row, in the grid and in the list alike.
    page.View->Button("tbClearList")->click();
    QCOMPARE(page.ListNames(), Names{"H-3"});
    QCOMPARE((Names{page.Cell(1, 1), page.Cell(2, 1), page.Cell(3, 1), page.Cell(5, 1)}),
             (Names{"H", "H-3", "Ingestion", "1"}));
    // The only row is reset, not removed.
    QVERIFY(page.Choose(T::colElement, 1, "Cs"));
    page.View->Button("tbRemoveSelectedRN")->click();
    // The row count stays at 2, titles plus one row, so the grid never ends up empty.
    QCOMPARE(page.Grid().Model().RowCount(), 2);
    QCOMPARE(page.ListNames(), Names{"H-3"});
    QCOMPARE(page.Cell(T::colAmad, 1), std::string("1"));
}

void MixtureViewTest::unitsAreStoredAndChangeTheHeader() {
    Page page;
    // This is the start row's coefficient in the shown unit, Sv/Bq.
    const double before = *page.View->Table()->Value(T::colDose, 1);
    page.View->ActivityUnitBox()->SetValue(TQSActivityUnit::au_kBq);
    // SetValue is followed by the box's change signal, so the view reacts as it would to a user's
    // choice.
    emit page.View->ActivityUnitBox()->OnChange();
    QCOMPARE(page.FPreference.MixtureActivityUnit(), TQSActivityUnit::au_kBq);
    QCOMPARE(page.Cell(T::colDose, 0), std::string("Dose Coefficient e(50), Sv/kBq"));
    // Per kBq the coefficient is 1000 times its value per Bq: 1.3e-8 Sv/Bq reads 1.3e-5 Sv/kBq.
    QCOMPARE(*page.View->Table()->Value(T::colDose, 1), before * 1000);
    QCOMPARE(page.Cell(T::colDose, 1), FormatExp(2, before * 1000));
}

void MixtureViewTest::theAmadHelpIsOfferedOverItsColumnOnly() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    const TQSGridModel& m = page.Grid().Model();
    auto centre = [&m](int col) {
        const TRect r = m.CellRect(col, 1);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    // 1 with the help entry, 0 without, -1 when the copy is missing.
    auto offersHelp = [&page](std::optional<QPoint> at) {
        // With a position, the cell under it decides the menu; without one, the current cell does.
        // The menu is deleted when the pointer goes out of scope.
        std::unique_ptr<QMenu> menu(page.View->ContextMenu(at));
        const auto actions = menu->actions();
        if (!actions.contains(page.FActions[0]))
            return -1;
        return actions.contains(page.FActions[1]) ? 1 : 0;
    };
    QCOMPARE(offersHelp(centre(T::colAmad)), 1);
    QCOMPARE(offersHelp(centre(T::colMaterial)), 0);
    page.Grid().SetCurrentCell(T::colAmad, 1); // from the keyboard: the current cell counts
    QCOMPARE(offersHelp(std::nullopt), 1);
    page.Grid().SetCurrentCell(T::colRoute, 1);
    QCOMPARE(offersHelp(std::nullopt), 0);
    // The menu key on the grid opens the page's menu.
    page.Grid().SetCurrentCell(T::colAmad, 1);
    // A keyboard context menu event at (5, 5) stands in for the menu key. The menu opens as a
    // popup, which activePopupWidget finds.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          page.Grid().mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(page.View->Grid(), &key);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(page.FActions[1]));
    // Closing the menu keeps the popup from staying open.
    menu->close();
}

void MixtureViewTest::addingTakesTheDialogsChoice() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    int asked = 0;
    // The hook replaces the dialog. It returns nothing if the panel offers anything other than the
    // page's four names, and then the row count below fails.
    page.View->RunAddDialog = [&](TQSRNXPanel& panel) -> std::optional<Names> {
        ++asked;
        std::vector<std::string> offered;
        panel.FullRNXList(offered);
        if (offered != Names{"H-3", "Co-60", "Cs-134", "Cs-137"})
            return std::nullopt;
        // Co-60 twice shows that repeats are kept. With the start row this makes three Co-60 rows.
        return Names{"Co-60", "Co-60"};
    };
    page.View->Button("tbAddRN")->click();
    QCOMPARE(asked, 1);
    QCOMPARE(page.Names(), (Names{"Co-60", "Co-60", "Co-60"}));
    // An added row is ingested, and so its size reads "-".
    QCOMPARE(page.Cell(T::colRoute, 3), std::string("Ingestion"));
    QCOMPARE(page.Cell(T::colAmad, 3), std::string("-"));
    QVERIFY(page.Enabled("tbDown"));
    // A file that cannot be read is named in one message and gets no row; the others are added.
    page.View->AppendRadionuclides({"Cs-137", "Xe-133", "H-3"});
    QCOMPARE(page.Errors.size(), 1);
    QVERIFY2(page.Errors[0].contains("Can not find file for Xe-133"), qPrintable(page.Errors[0]));
    QCOMPARE(page.Names(), (Names{"Co-60", "Co-60", "Co-60", "Cs-137", "H-3"}));
    QCOMPARE(page.ListNames(), page.Names());
}

void MixtureViewTest::aClickOpensTheListOfAnEditableCell() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TQSStringGrid& grid = page.Grid();
    auto click = [&grid](int col) {
        const TRect r = grid.Model().CellRect(col, 1);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    };
    // The coefficient cell cannot be edited, so clicking it opens nothing.
    click(T::colDose);
    QVERIFY(!grid.Editor());
    click(T::colRoute);
    auto* list = qobject_cast<QComboBox*>(grid.Editor());
    QVERIFY(list);
    // The route list offers three routes, with the start row's route current.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QString("Inhalation"));
}

// A small window with large titles (a desktop's larger font) narrows the dose column until its
// title wraps into three lines: the title row grows so that none is cut, and shrinks back to
// the design when the titles fit again.
void MixtureViewTest::aNarrowWindowGivesTheTitlesTheLinesTheyWrapInto() {
    Page page;
    page.View->resize(420, 300);
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TQSGridModel& m = page.Grid().Model();
    // The designed height is kept so it can be restored for the second half.
    const int designedHeight = m.FixedCellsFormat.Normal.Font.Height;
    m.FixedCellsFormat.Normal.Font.Height = 2 * designedHeight;
    // Repainting lets the grid fit its title row to the doubled font.
    page.Grid().viewport()->update();
    const QFontMetrics metrics(
        TQPainterTextSurface::FontOf(m.FixedCellsFormat.Normal.Font.ToSurfaceFont()));
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("Dose Coefficient")) >
            m.ColWidths(T::colDose)); // the title cannot take fewer than three lines
    // QTRY_VERIFY waits, because the row grows only after the repaint.
    QTRY_VERIFY(m.RowHeights(0) >= 3 * metrics.height());

    m.FixedCellsFormat.Normal.Font.Height = designedHeight;
    page.View->resize(1000, 400);
    // The original font and the 1000-wide window bring the title row back to its designed 36.
    QTRY_COMPARE(m.RowHeights(0), 36);
}

// Fitting the title row to its text must not set off a paint after every paint.
void MixtureViewTest::anIdleGridPaintsNoMore() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    // Paints caused by the first layouts are not counted.
    QTest::qWait(100); // the first layouts settle
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // The filter only counts paints and returns false, so every paint still happens.
            Paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    page.Grid().viewport()->installEventFilter(&counter);
    // One update may cause up to two paints. A paint that keeps asking for another would go far
    // past that in 300 ms.
    page.Grid().viewport()->update();
    QTest::qWait(300);
    QVERIFY2(counter.Paints <= 2, qPrintable(QString::number(counter.Paints)));
}

void MixtureViewTest::pictureWithSeveralRows() {
    Page page;
    QVERIFY(page.MakeRows({"Co-60,inhalation,1,1", "Cs-134,inhalation,2", "H-3,injection,0",
                           "Cs-137,ingestion,1", "Cs-137,inhalation,0,0.3"}));
    // The current row is row 2, which the marker check below expects.
    page.Grid().SetCurrentCell(T::colMaterial, 2);
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    const QImage picture = page.View->grab().toImage();
    QVERIFY(picture.save(QStringLiteral(KAM_VIEWS_PICTURES "/mixture-view.png")));
    // The current row's marker: dark pixels in the first column of row 2 only.
    const QImage grid = page.Grid().grab().toImage();
    // This counts pixels darker than gray 80 inside the marker cell. The cell is inset by two
    // pixels, so its borders are not counted.
    auto dark = [&grid, &page](int row) {
        const TRect r = page.Grid().Model().CellRect(T::colCurrent, row);
        int count = 0;
        for (int y = r.Top + 2; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 2; x < r.Right - 1; ++x)
                count += qGray(grid.pixel(x, y)) < 80;
        return count;
    };
    QVERIFY(dark(2) > 10);
    QCOMPARE(dark(1), 0);
    QCOMPARE(dark(3), 0);
    // The material list of a row, open: light yellow, the A of fA= smaller.
    page.Grid().SetCurrentCell(T::colMaterial, 1);
    page.Grid().OpenEditor();
    auto* list = qobject_cast<QComboBox*>(page.Grid().Editor());
    QVERIFY(list);
    // The inhaled Co-60 row offers three materials.
    QCOMPARE(list->count(), 3);
    list->showPopup();
    QVERIFY(list->view()->window()->grab().save(
        QStringLiteral(KAM_VIEWS_PICTURES "/mixture-view-materials-list.png")));
    list->hidePopup();
}

void MixtureViewTest::theIntakesSwitchShowsColumnsAndTotal() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    QVERIFY(page.MakeRows({"H-3", "Cs-137"}));
    // The copy without intakes is kept to compare with the copy once the switch is off again.
    const std::string plain = page.Clipboard();
    const TQSGridModel& m = page.Grid().Model();
    QVERIFY(page.View->TotalLabel()->isHidden());
    page.ClickIntakes();
    // The switch adds the committed dose column and shows the intake and percent columns.
    QCOMPARE(m.ColCount(), 10);
    QCOMPARE(page.Cell(T::colIntake, 0), std::string("Intake, Bq"));
    QCOMPARE(page.Cell(T::colPercent, 0), std::string("%"));
    QCOMPARE(page.Cell(T::colCommittedDose, 0), std::string("Committed dose, Sv"));
    for (int col : {T::colIntake, T::colPercent, T::colCommittedDose})
        QVERIFY(m.ColWidths(col) > 30);
    // A narrow page keeps every column's own width; a wide one widens the material and the
    // committed dose, never the coefficient.
    page.View->resize(800, 400);
    // QTRY_COMPARE waits for the layout after the resize.
    QTRY_COMPARE(m.ColWidths(T::colMaterial), T::DesignWidthsWithIntakes[T::colMaterial]);
    QCOMPARE(m.ColWidths(T::colDose), T::DesignWidths[T::colDose]);
    page.View->resize(1600, 400);
    QTRY_VERIFY(m.ColWidths(T::colMaterial) > T::DesignWidthsWithIntakes[T::colMaterial]);
    QVERIFY(m.ColWidths(T::colCommittedDose) > T::DesignWidthsWithIntakes[T::colCommittedDose]);
    QCOMPARE(m.ColWidths(T::colDose), T::DesignWidths[T::colDose]);
    page.View->resize(1000, 400);
    QVERIFY(page.View->TotalLabel()->isVisible());
    // Typed in like the lists are chosen: light yellow.
    TQSDrawCellFormat format;
    TRect rect;
    TQSGridDrawState state = 0;
    std::string text;
    page.Grid().OnGetInnerCellFormat(T::colIntake, 1, format, rect, state, text);
    QCOMPARE(format.Color, TColor(0xCCFFFF));
    QVERIFY(page.FPreference.MixtureIntakes());
    // A new preference read from the file already has the switch on, so the click stored it right
    // away.
    QVERIFY(TQSProgramPreference(page.FTemp.Path() / "kamdataviewer").MixtureIntakes());
    // Ingested Type F: H-3 1.3e-8 and Cs-137 1.3e-5 Sv/Bq; 2000 Bq and 0.5 Bq give 2.6e-5 Sv
    // and 6.5e-6 Sv of 3.25e-5 Sv, 80 % and 20 %.
    QVERIFY(page.TypeIntake(1, "2000"));
    QVERIFY(page.TypeIntake(2, "0.5"));
    QCOMPARE(page.Cell(T::colIntake, 1), std::string("2000"));
    QCOMPARE(page.Cell(T::colCommittedDose, 1), std::string("2.60E-5"));
    QCOMPARE(page.Cell(T::colCommittedDose, 2), std::string("6.50E-6"));
    QCOMPARE((Names{page.Cell(T::colPercent, 1), page.Cell(T::colPercent, 2)}),
             (Names{"80.0", "20.0"}));
    // Non-breaking spaces are turned into plain ones before comparing. The ingestion intake is
    // 2000 + 0.5 = 2000.5 Bq, and the other routes are 0.
    QCOMPARE(page.View->TotalLabel()->text().replace(QChar(0xA0), ' '),
             QString("Total committed effective dose: 3.25E-5 Sv    Intakes: Ingestion 2000.5 "
                     "Bq, Inhalation 0 Bq, Injection 0 Bq"));
    // An emptied field is no intake.
    QVERIFY(page.TypeIntake(2, ""));
    // The emptied field was row 2, which is list entry 1. H-3 now carries the whole dose, 100 %.
    QCOMPARE(page.FList.IntakeBq(1), 0.0);
    QCOMPARE(page.Cell(T::colPercent, 1), std::string("100.0"));
    // The activity unit converts what is shown, never what is held.
    page.View->ActivityUnitBox()->SetValue(TQSActivityUnit::au_kBq);
    emit page.View->ActivityUnitBox()->OnChange();
    QCOMPARE(page.Cell(T::colIntake, 0), std::string("Intake, kBq"));
    // 2000 Bq is shown as 2 kBq.
    QCOMPARE(page.Cell(T::colIntake, 1), std::string("2"));
    page.View->ActivityUnitBox()->SetValue(TQSActivityUnit::au_Bq);
    emit page.View->ActivityUnitBox()->OnChange();
    // After going back to Bq, the held 2000 Bq is unchanged.
    QCOMPARE(page.FList.IntakeBq(0), 2000.0);
    // Off again: the page and its copy as before.
    page.ClickIntakes();
    QCOMPARE(m.ColCount(), 9);
    // Switched off, the columns are hidden again, the copy matches the earlier one and the INI
    // file records the switch as off.
    QCOMPARE(m.ColWidths(T::colIntake), 0);
    QCOMPARE(page.Clipboard(), plain);
    QVERIFY(page.View->TotalLabel()->isHidden());
    QVERIFY(!TQSProgramPreference(page.FTemp.Path() / "kamdataviewer").MixtureIntakes());
}

void MixtureViewTest::theCopyWithIntakesIsWhatTheTableCommandPrints_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("unit");
    // The fifth field is each row's intake in Bq, as the command reads it. The typed lists hold
    // the same intakes in the shown unit: 1000 Bq is 1 kBq, 3e6 Bq is 3000 kBq and 0.125 Bq is
    // 0.000125 kBq.
    const QStringList rows{"Co-60,inhalation,1,1,1000", "Cs-134,inhalation,2,,250",
                           "H-3,injection,0,,3e6", "Cs-137,ingestion,1,,0.125"};
    QTest::newRow("Sv and Bq") << rows << QStringList{"1000", "250", "3e6", "0.125"} << "";
    QTest::newRow("mSv and kBq") << rows << QStringList{"1", "0.25", "3000", "0.000125"}
                                 << "mSv/kBq";
}

void MixtureViewTest::theCopyWithIntakesIsWhatTheTableCommandPrints() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, typed);
    QFETCH(QString, unit);
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    // The preference is not written here. The command gets the unit through --unit instead.
    if (!unit.isEmpty()) {
        page.FPreference.SetMixtureDoseUnit(TQSDoseUnit::du_mSv);
        page.FPreference.SetMixtureActivityUnit(TQSActivityUnit::au_kBq);
        page.View->ApplyUnitSettings();
    }
    // The switch is on before the rows are made, so the intake cells are there to type into.
    page.ClickIntakes();
    QVERIFY(page.MakeRows(rows));
    for (int i = 0; i < typed.size(); ++i)
        QVERIFY(page.TypeIntake(i + 1, typed[i]));
    const std::string copy = page.Clipboard();
    // With intakes, the copy ends in a Total row, with lines separated by CRLF.
    QVERIFY(copy.find("\r\nTotal\t") != std::string::npos);
    QStringList extra{"--intakes"};
    if (!unit.isEmpty())
        extra << "--unit" << unit;
    QCOMPARE(QString::fromStdString(copy), QString::fromStdString(page.TableCommand(rows, extra)));
    QVERIFY(page.Errors.isEmpty());
}

void MixtureViewTest::intakesStayWithTheirRows() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    page.ClickIntakes();
    QVERIFY(page.MakeRows({"H-3", "Co-60", "Cs-137"}));
    for (int row = 1; row <= 3; ++row)
        QVERIFY(page.TypeIntake(row, QString::number(row * 100)));
    const auto intakes = [&page] {
        Names texts;
        for (int row = 1; row < page.Grid().Model().RowCount(); ++row)
            texts.push_back(page.Cell(T::colRadionuclide, row) + "=" +
                            page.Cell(T::colIntake, row));
        return texts;
    };
    page.Grid().SetCurrentCell(T::colRoute, 3);
    QTest::mouseClick(page.View->Button("tbTop"), Qt::LeftButton);
    QCOMPARE(intakes(), (Names{"Cs-137=300", "H-3=100", "Co-60=200"}));
    // After the move, Cs-137 is the current row 1, and this click removes it.
    QTest::mouseClick(page.View->Button("tbRemoveSelectedRN"), Qt::LeftButton);
    QCOMPARE(intakes(), (Names{"H-3=100", "Co-60=200"}));
    // 1.3e-8 × 100 and 1.3e-7 × 200 Sv: 1.3e-6 of 2.73e-5 Sv.
    QCOMPARE(page.Cell(T::colPercent, 1), std::string("4.8"));
    QVERIFY(page.View->TotalLabel()
                ->text()
                .replace(QChar(0xA0), ' ')
                .startsWith("Total committed effective dose: 2.73E-5 Sv"));
    QTest::mouseClick(page.View->Button("tbClearList"), Qt::LeftButton);
    QCOMPARE(intakes(), (Names{"H-3=0"}));
    // After clearing, the single H-3 row has no intake, and so no share of a zero total.
    QCOMPARE(page.Cell(T::colPercent, 1), std::string("-"));
}

void MixtureViewTest::aListIsSavedAndOpened() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    page.ClickIntakes();
    QVERIFY(page.MakeRows({"Co-60,inhalation,1,1", "Cs-137,ingestion,1"}));
    QVERIFY(page.TypeIntake(1, "40"));
    const QString file = QString::fromStdString((page.FTemp.Path() / "mixture.csv").string());
    // The hook replaces the file dialog, so saving and opening both use this path.
    page.View->AskListFile = [&file](bool) { return file; };
    page.View->SaveList();
    // The copy serves as a fingerprint of the saved state, intake included.
    const std::string saved = page.Clipboard();
    QTest::mouseClick(page.View->Button("tbClearList"), Qt::LeftButton);
    QVERIFY(page.Clipboard() != saved);
    // The open button reads the file back through the same hook, which must restore the same copy.
    QTest::mouseClick(page.View->Button("sbOpenList"), Qt::LeftButton);
    QCOMPARE(page.Clipboard(), saved);
    QVERIFY(page.Errors.isEmpty());

    // This appends a row for Xe-133, which has no data file.
    std::ofstream(file.toStdString(), std::ios::app) << "Xe,Xe-133,Ingestion,Type F,-,1\r\n";
    page.View->OpenList();
    // The row that fails is reported once, by its line and name. The rows before it still open.
    QCOMPARE(page.Names(), (Names{"Co-60", "Cs-137"}));
    QCOMPARE(page.Errors.size(), 1);
    QVERIFY(page.Errors[0].contains("line 4 (Xe-133)"));
}

void MixtureViewTest::pictureWithIntakes() {
    Page page;
    page.View->resize(1100, 330);
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    page.ClickIntakes();
    // "Cs-137,ingestion" has fewer than three fields, so MakeRows leaves that row as the view
    // added it.
    QVERIFY(page.MakeRows({"Co-60,inhalation,1,1", "Cs-134,inhalation,2", "Cs-137,ingestion"}));
    for (int row = 1; row <= 3; ++row)
        QVERIFY(page.TypeIntake(row, QString::number(row * 1500)));
    QVERIFY(page.View->grab().toImage().save(
        QStringLiteral(KAM_VIEWS_PICTURES "/mixture-view-intakes.png")));
    // The total sits under the grid, inside the page.
    QLabel* total = page.View->TotalLabel();
    const QRect label(total->mapTo(page.View.get(), QPoint(0, 0)), total->size());
    // The label's top edge, in page coordinates, is below the grid's bottom edge and the label
    // lies fully within the page.
    QVERIFY(label.top() >= page.Grid().geometry().bottom());
    QVERIFY(page.View->rect().contains(label));
}

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need, then runs the
// slots.
QTEST_MAIN(MixtureViewTest)
#include "MixtureViewTest.moc"
