/*
 * Tests the materials view against a temporary folder holding Cs-137, Co-60 written from the same
 * Cs-137 data, and a truncated Cs-134. Page creates the view with five actions, selects Co-60 and
 * ticks every material. Tests compare the clipboard copy with what `kamdata table materials`
 * prints, check that a failed load keeps the previous radionuclide, check unit storage and the
 * drawn header, and check the material list menus.
 */
#include "MaterialsView.h"

#include "DoseFixtures.h"
#include "KamdataRunner.h"
#include "QSRNXPanel.h"
#include "dose/ProgramPreference.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSDoseUnitComboBox.h"
#include "nuclides/RNXindex.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kam;
using namespace kam::testing_fixtures;

namespace {

// A data folder with Cs-137 and Co-60, a damaged Cs-134, and the page on it.
class Page {
public:
    Page() {
        TVELTRNDosesData cs(FFolder);
        FillCs137(cs);
        WriteIrd(FTemp.Path(), cs);
        // Co-60 gets the Cs-137 contents under another name.
        cs.FRNuclide = TRNXRec(TRNXElement::_Co, "60");
        WriteIrd(FTemp.Path(), cs);
        cs.FRNuclide = TRNXRec(TRNXElement::_Cs, "134");
        auto bytes = WriteIrdBytes(cs);
        bytes.resize(bytes.size() / 2);
        // Cut to half its bytes so that loading Cs-134 fails.
        WriteBytes(FTemp.Path() / "Cs-134.ird", bytes);
        for (const char* name : {"aShowEquivalentDoses", "aDPUICopyToClipboard", "aSelectAllAMAD",
                                 "aUnselectAllAMAD", "aAMADHelpContext"}) {
            auto* action = new QAction(QString::fromLatin1(name), &FOwner);
            FActions.push_back(action);
        }
        // The organ action is checkable, so each trigger toggles the organ columns.
        FActions[0]->setCheckable(true);
        // TMaterialsViewActions takes the five actions by position, in the order of the names
        // above.
        View = std::make_unique<TMaterialsView>(
            FPreference,
            TMaterialsViewActions{FActions[0], FActions[1], FActions[2], FActions[3], FActions[4]});
        View->ShowError = [this](const QString& text) { Errors << text; };
        View->resize(1000, 700);
        View->SetAvailable({"Co-60", "Cs-134", "Cs-137"});
        View->SetData(&Data);
        View->SelectRadionuclide("Co-60");
        // Every material starts ticked. The "nothing ticked" row and the list-menu test untick
        // from there.
        View->CheckAllMaterials();
    }

    QAction* ShowOrgans() const { return FActions[0]; }
    QAction* Copy() const { return FActions[1]; }

    // What `kamdata table materials` prints for the same folder and extra arguments.
    std::string TableCommand(const std::vector<std::string>& extra) const {
        std::vector<std::string> arguments{"table", "materials", Data.FRNuclide.Name().str()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const KamdataResult result = RunKamdata(arguments, FTemp.Path(), {}, [this](auto& c) {
            c.ViewerExecutable = FTemp.Path() / "kamdataviewer";
        });
        return result.ExitCode == 0 ? result.Out : "exit " + std::to_string(result.ExitCode);
    }

    std::string Clipboard() const {
        Copy()->trigger();
        View->CopyToClipboard();
        return QApplication::clipboard()->text().toStdString();
    }

    QImage Picture() const { return View->grab().toImage(); }

    struct Folder {
        QTemporaryDir Dir;
        std::filesystem::path Path() const { return Dir.path().toStdString(); }
    } FTemp;
    TFixedDoseDataFolder FFolder{FTemp.Path()};
    TQSProgramPreference FPreference{FTemp.Path() / "kamdataviewer"};
    TVELTRNDosesData Data{FFolder};
    QObject FOwner;
    std::vector<QAction*> FActions;
    std::unique_ptr<TMaterialsView> View;
    QStringList Errors;
};

} // namespace

class MaterialsViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theCopyIsWhatTheTableCommandPrints_data();
    void theCopyIsWhatTheTableCommandPrints();
    void aDamagedFileKeepsThePreviousRadionuclide();
    void unitsAreStoredInThePreferences();
    void headerAndMaterialTextsAreDrawn();
    void materialListMenusTickEveryItem();
};

void MaterialsViewTest::initTestCase() {
    RNXIndex().LoadRNXIndex(KAM_DATA_FOLDER, false);
    QVERIFY(RNXIndex().FindRNX("Cs-137"));
}

void MaterialsViewTest::theCopyIsWhatTheTableCommandPrints_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("at start") << "" << QStringList{};
    QTest::newRow("organs") << "organs" << QStringList{"--organs"};
    QTest::newRow("particle sizes and injection")
        << "amad" << QStringList{"--amad", "1,5,20", "--injection"};
    QTest::newRow("nothing ticked")
        << "none" << QStringList{"--ingestion", "none", "--inhalation", "none"};
    QTest::newRow("other units") << "units" << QStringList{};
}

void MaterialsViewTest::theCopyIsWhatTheTableCommandPrints() {
    QFETCH(QString, setUp);
    QFETCH(QStringList, arguments);
    Page page;
    if (setUp == "organs")
        page.ShowOrgans()->trigger();
    if (setUp == "amad") {
        // Clicking AMAD boxes 6 and 10 and the injection box gives the state that "--amad 1,5,20
        // --injection" describes.
        page.View->AmadBox(6)->click();
        page.View->AmadBox(10)->click();
        page.View->InjectionBox()->click();
    }
    if (setUp == "none") {
        // Unticks every item in both material lists.
        for (QListWidget* list : {page.View->IngestionList(), page.View->InhalationList()})
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Unchecked);
    }
    if (setUp == "units") {
        page.FPreference.SetDPUIDoseUnit(TQSDoseUnit::du_mkSv);
        page.FPreference.SetDPUIActivityUnit(TQSActivityUnit::au_kBq);
        page.FPreference.Write(); // the table command reads the viewer's INI file
        page.View->ApplyUnitSettings();
        page.View->Rebuild();
        // The copy's Units row shows the written units, µSv per kBq.
        QVERIFY(page.Clipboard().find("Units\tµSv per kBq\r\n") != std::string::npos);
    }
    std::vector<std::string> extra;
    for (const QString& argument : arguments)
        extra.push_back(argument.toStdString());
    QCOMPARE(QString::fromStdString(page.Clipboard()),
             QString::fromStdString(page.TableCommand(extra)));
}

void MaterialsViewTest::aDamagedFileKeepsThePreviousRadionuclide() {
    Page page;
    // Switching to Cs-137 first means the failure must keep Cs-137, not the Co-60 chosen at start.
    page.View->SelectRadionuclide("Cs-137");
    QCOMPARE(page.Data.FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    page.View->Panel()->SetRNXname("Cs-134");
    QCOMPARE(page.Errors.size(), 1);
    QVERIFY(page.Errors[0].startsWith("DataFileException: "));
    QCOMPARE(page.Data.FRNuclide, TRNXRec(TRNXElement::_Cs, "137"));
    QCOMPARE(QString::fromStdString(page.View->Panel()->RNXname().str()), QString("Cs-137"));
    QVERIFY(page.View->Table().Pairs().size() > 0);
}

void MaterialsViewTest::unitsAreStoredInThePreferences() {
    Page page;
    page.View->DoseUnitBox()->SetValue(TQSDoseUnit::du_mSv);
    // SetValue alone does not notify. Emitting OnChange makes the view store the unit and update
    // the table text.
    emit page.View->DoseUnitBox()->OnChange();
    QCOMPARE(page.FPreference.DPUIDoseUnit(), TQSDoseUnit::du_mSv);
    QCOMPARE(QString::fromStdString(page.View->Table().UnitText()), QString("mSv per Bq"));
}

void MaterialsViewTest::headerAndMaterialTextsAreDrawn() {
    Page page;
    page.View->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.View.get()));
    TQSStringGrid* grid = page.View->Grid();
    QCOMPARE(grid->Model().Cells(0, 0), std::string("Material"));
    const QImage hidden = page.Picture();
    QVERIFY(hidden.save(QStringLiteral(KAM_VIEWS_PICTURES "/materials-view.png")));
    page.ShowOrgans()->trigger();
    QVERIFY(grid->Model().ColWidths(5) > 0);
    QVERIFY(page.Picture().save(QStringLiteral(KAM_VIEWS_PICTURES "/materials-view-organs.png")));
    // The header row holds dark text pixels over its title cells.
    const QImage image = grid->grab().toImage();
    // Counts pixels with a gray level below 100 inside the header cell. CellRect is in viewport
    // coordinates, so the viewport offset is added when reading the grid image.
    const TRect header = grid->Model().CellRect(0, 0);
    int dark = 0;
    for (int y = header.Top; y < header.Bottom; ++y)
        for (int x = header.Left; x < header.Right; ++x)
            dark += qGray(image.pixel(x + grid->viewport()->x(), y + grid->viewport()->y())) < 100;
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
}

void MaterialsViewTest::materialListMenusTickEveryItem() {
    Page page;
    QListWidget* ingested = page.View->IngestionList();
    // The two ingestion materials give a menu of two actions. Unselecting them leaves 3 pairs, and
    // selecting all adds both back.
    QCOMPARE(ingested->count(), 2);
    std::unique_ptr<QMenu> menu(page.View->MaterialListMenu(*ingested));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    menu->actions()[1]->trigger(); // "Unselect all"
    const std::size_t inhaledOnly = page.View->Table().Pairs().size();
    QCOMPARE(inhaledOnly, std::size_t(3)); // two aerosols at 5 µm and the gas
    menu->actions()[0]->trigger();         // "Select all"
    QCOMPARE(page.View->Table().Pairs().size(), inhaledOnly + 2);
    // A list of one item has no menu.
    while (ingested->count() > 1)
        delete ingested->takeItem(0);
    QVERIFY(!page.View->MaterialListMenu(*ingested));
}

QTEST_MAIN(MaterialsViewTest)
#include "MaterialsViewTest.moc"
