#include "AddRNuclidesForm.h"

#include "ColumnsListBox.h"
#include "QSRNXPanel.h"
#include "nuclides/RNXindex.h"
#include "nuclides/RNXnode.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kam;

namespace {

using Names = QStringList;

// A source panel offering the radionuclides that have dose data, and the dialog on it.
class Dialog {
public:
    Dialog() {
        FPanel.CreateHandle();
        FPanel.Filter().SetRNXList({"Cs-137", "H-3", "Cs-134", "Co-60", "Sr-90"});
        FPanel.Filter().SetUseRNXFilter(true);
        Form = std::make_unique<TAddRNuclidesForm>(nullptr, FPanel);
    }

    static Names Texts(const QListWidget& list) {
        Names texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    Names Result() const {
        Names names;
        for (const TRNXnode* node : Form->Result())
            names << QString::fromStdString(node->RNXname.str());
        return names;
    }
    void SelectCandidates(const Names& names) const {
        QListWidget& list = *Form->Candidates();
        list.clearSelection();
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setSelected(names.contains(list.item(i)->text()));
    }
    QTreeWidgetItem* Root(const QString& text) const {
        const auto found = Form->ElementTree()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    TQSRNXPanel FPanel;
    std::unique_ptr<TAddRNuclidesForm> Form;
};

} // namespace

class AddRNuclidesFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void atOpening();
    void theElementTree();
    void anElementNodeAddsEveryRadionuclideOfIt();
    void theSameRadionuclideMayBeAddedTwice();
    void addAllAndTheSelectedLabel();
    void sortingByAtomicMassSortsBothLists();
    void removingAndMoving();
    void dropsFromTheCandidatesAdd();
    void picturesOfBothPages();
};

void AddRNuclidesFormTest::initTestCase() {
    RNXIndex().LoadRNXIndex(KAM_DATA_FOLDER, false);
    QVERIFY(RNXIndex().FindRNX("Cs-134"));
}

void AddRNuclidesFormTest::atOpening() {
    Dialog d;
    TAddRNuclidesForm& form = *d.Form;
    QCOMPARE(form.windowTitle(), QString("Add radionuclides"));
    QCOMPARE(form.property("helpTopic").toInt(), 1010);
    QCOMPARE(form.Pages()->tabText(0), QString("Elements"));
    QCOMPARE(form.Pages()->tabText(1), QString("Radionuclides"));
    QCOMPARE(form.Pages()->currentIndex(), 1);
    QCOMPARE(Dialog::Texts(*form.Candidates()),
             (Names{"H-3", "Co-60", "Sr-90", "Cs-134", "Cs-137"}));
    QVERIFY(form.Candidates()->item(0)->isSelected());
    QVERIFY(!form.OKButton()->isEnabled());
    QVERIFY(!form.UpButton()->isEnabled() && !form.DownButton()->isEnabled());
    QVERIFY(form.AddAllButton()->isEnabled());
    form.Pages()->setCurrentIndex(0);
    QVERIFY(!form.AddAllButton()->isEnabled());
    const auto items = form.SortMenu()->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->text(), QString("Sort by: ABC"));
    QCOMPARE(items[1]->text(), QString("              periodictable"));
    QCOMPARE(items[2]->text(), QString("              atomic mass"));
    QVERIFY(items[1]->isChecked() && !items[0]->isChecked());
}

void AddRNuclidesFormTest::theElementTree() {
    Dialog d;
    QTreeWidget& tree = *d.Form->ElementTree();
    Names roots;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        roots << tree.topLevelItem(i)->text(0);
    QCOMPARE(roots, (Names{"H   Hydrogen", "Co  Cobalt", "Sr  Strontium", "Cs  Caesium"}));
    QTreeWidgetItem* cs = d.Root("Cs  Caesium");
    QVERIFY(cs);
    QCOMPARE(cs->childCount(), 2);
    QCOMPARE(cs->child(0)->text(0), QString("134"));
    QCOMPARE(cs->child(1)->text(0), QString("137"));
}

void AddRNuclidesFormTest::anElementNodeAddsEveryRadionuclideOfIt() {
    Dialog d;
    d.Form->Pages()->setCurrentIndex(0);
    d.Root("Cs  Caesium")->setSelected(true);
    d.Form->AddButton()->click();
    QCOMPARE(Dialog::Texts(*d.Form->ResultList()), (Names{"Cs-134", "Cs-137"}));
    QCOMPARE(d.Result(), (Names{"Cs-134", "Cs-137"}));
    QVERIFY(d.Form->OKButton()->isEnabled());
    QVERIFY(d.Form->UpButton()->isEnabled());
    // A radionuclide node adds itself.
    d.Form->ElementTree()->clearSelection();
    d.Root("H   Hydrogen")->child(0)->setSelected(true);
    d.Form->AddButton()->click();
    QCOMPARE(d.Result(), (Names{"H-3", "Cs-134", "Cs-137"}));
}

void AddRNuclidesFormTest::theSameRadionuclideMayBeAddedTwice() {
    Dialog d;
    d.SelectCandidates({"Co-60"});
    QVERIFY(!d.Form->OKButton()->isEnabled());
    d.Form->AddButton()->click();
    d.Form->AddButton()->click();
    QCOMPARE(d.Result(), (Names{"Co-60", "Co-60"}));
    QVERIFY(d.Form->OKButton()->isEnabled());
}

void AddRNuclidesFormTest::addAllAndTheSelectedLabel() {
    Dialog d;
    QCOMPARE(d.Form->SelectedLabel()->text(), QString());
    d.SelectCandidates({"Co-60", "Cs-137"});
    QCOMPARE(d.Form->SelectedLabel()->text(), QString("Selected radionuclides - 2"));
    d.Form->AddAllButton()->click();
    QCOMPARE(d.Result(), (Names{"H-3", "Co-60", "Sr-90", "Cs-134", "Cs-137"}));
    QCOMPARE(d.Form->SelectedLabel()->text(), QString("Selected radionuclides - 5"));
}

void AddRNuclidesFormTest::sortingByAtomicMassSortsBothLists() {
    Dialog d;
    d.SelectCandidates({"Cs-137", "Co-60", "H-3"});
    d.Form->AddButton()->click();
    d.Form->SetSortTag(0);
    QCOMPARE(d.Result(), (Names{"Co-60", "Cs-137", "H-3"}));
    d.Form->SortMenu()->actions()[2]->trigger();
    QVERIFY(d.Form->SortMenu()->actions()[2]->isChecked());
    QCOMPARE(d.Form->RNListSortType(), TQSRNXSortType::stxAMass);
    QCOMPARE(d.Result(), (Names{"H-3", "Co-60", "Cs-137"}));
    QCOMPARE(Dialog::Texts(*d.Form->Candidates()),
             (Names{"H-3", "Co-60", "Sr-90", "Cs-134", "Cs-137"}));
    // The selection stays with its texts.
    QCOMPARE(d.Form->Candidates()->selectedItems().size(), 3);
}

void AddRNuclidesFormTest::removingAndMoving() {
    Dialog d;
    d.Form->AddAllButton()->click(); // H-3, Co-60, Sr-90, Cs-134, Cs-137
    QListWidget& result = *d.Form->ResultList();
    result.clearSelection();
    result.item(1)->setSelected(true);
    result.item(3)->setSelected(true);
    d.Form->UpButton()->click();
    QCOMPARE(d.Result(), (Names{"Co-60", "H-3", "Cs-134", "Sr-90", "Cs-137"}));
    d.Form->UpButton()->click(); // the first is selected: nothing moves
    QCOMPARE(d.Result(), (Names{"Co-60", "H-3", "Cs-134", "Sr-90", "Cs-137"}));
    d.Form->DownButton()->click();
    QCOMPARE(d.Result(), (Names{"H-3", "Co-60", "Sr-90", "Cs-134", "Cs-137"}));
    // Several selected: all go; one: the current goes and the next one is selected.
    d.Form->findChild<QPushButton*>("bbDel")->click();
    QCOMPARE(d.Result(), (Names{"H-3", "Sr-90", "Cs-137"}));
    result.clearSelection();
    result.setCurrentRow(2);
    d.Form->findChild<QPushButton*>("bbDel")->click();
    QCOMPARE(d.Result(), (Names{"H-3", "Sr-90"}));
    QCOMPARE(result.currentRow(), 1);
    d.Form->findChild<QPushButton*>("bbDel")->click();
    QVERIFY(!d.Form->UpButton()->isEnabled());
    d.Form->findChild<QPushButton*>("bbDel")->click();
    QCOMPARE(result.count(), 0);
    QVERIFY(!d.Form->OKButton()->isEnabled());
}

void AddRNuclidesFormTest::dropsFromTheCandidatesAdd() {
    Dialog d;
    auto* result = qobject_cast<TColumnsListBox*>(d.Form->ResultList());
    QVERIFY(result && result->acceptDrops());
    // Drops are taken from the candidates and the tree only, and add as "<" does.
    QVERIFY(result->AcceptsDropFrom(d.Form->Candidates()));
    QVERIFY(result->AcceptsDropFrom(d.Form->ElementTree()));
    QVERIFY(!result->AcceptsDropFrom(result));
    QVERIFY(!result->AcceptsDropFrom(nullptr));
    QVERIFY(d.Form->Candidates()->dragEnabled());
    d.SelectCandidates({"Sr-90", "H-3"});
    result->OnDropFrom(d.Form->Candidates());
    QCOMPARE(d.Result(), (Names{"H-3", "Sr-90"}));
}

void AddRNuclidesFormTest::picturesOfBothPages() {
    Dialog d;
    d.SelectCandidates({"Co-60", "Cs-137"});
    d.Form->AddButton()->click();
    d.Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.Form.get()));
    QVERIFY(d.Form->grab().save(QStringLiteral(KAM_VIEWS_PICTURES "/add-radionuclides.png")));
    d.Form->Pages()->setCurrentIndex(0);
    d.Form->ElementTree()->expandAll();
    QVERIFY(
        d.Form->grab().save(QStringLiteral(KAM_VIEWS_PICTURES "/add-radionuclides-elements.png")));
}

QTEST_MAIN(AddRNuclidesFormTest)
#include "AddRNuclidesFormTest.moc"
