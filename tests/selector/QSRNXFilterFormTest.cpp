#include "QSRNXFilterForm.h"
#include "QSRNXPanel.h"
#include "SelectorFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kam;
using namespace kam::testing_fixtures;
using E = TRNXElement;

namespace {

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

void Select(QListWidget* list, const QStringList& texts) {
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row) {
        if (texts.contains(list->item(row)->text()))
            list->item(row)->setSelected(true);
    }
}

// Runs `work` on the filter dialog once it is shown modally.
void WhenDialogShown(std::function<void(TQSRNXFilterForm&)> work) {
    QTimer::singleShot(0, [work] {
        auto* form = qobject_cast<TQSRNXFilterForm*>(QApplication::activeModalWidget());
        QVERIFY(form);
        work(*form);
    });
}

} // namespace

class QSRNXFilterFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pagesAndLists();
    void moveButtons_data();
    void moveButtons();
    void dropsAcceptedOnlyFromThePartner();
    void okAppliesThePagesShown();
    void cancelChangesNothing();
    void turningTheNameFilterOffKeepsTheList();
    void contextMenuOpensThePages_data();
    void contextMenuOpensThePages();
    void aPanelWithCandidatesOffersOnlyThem();

private:
    TRNXindex index;
};

void QSRNXFilterFormTest::init() {
    index.ReadRecords(IndexBytes(SelectorNodes()));
}

void QSRNXFilterFormTest::pagesAndLists() {
    TQSRNXFilter filter(index);
    filter.SetUseElementFilter(true);
    TRNXElementSet set;
    for (E e : {E::_Xe, E::_H, E::_Fm, E::_Md})
        set.Include(e);
    filter.SetElementSet(set);
    filter.SetRNXList({"Xe-133", "Co-60"});
    TQSRNXFilterForm form(filter, true, true);
    QCOMPARE(form.windowTitle(), QStringLiteral("Filter dialog"));
    QCOMPARE(form.size(), QSize(452, 373));
    QCOMPARE(form.Pages()->count(), 2);
    QCOMPARE(form.Pages()->tabText(0), QStringLiteral("Elements"));
    QCOMPARE(form.Pages()->tabText(1), QStringLiteral("Radionuclides"));
    QCOMPARE(form.UseElementFilterBox()->text(), QStringLiteral("Use element filter"));
    QVERIFY(form.UseElementFilterBox()->isChecked());
    QCOMPARE(form.UseRNXFilterBox()->text(), QStringLiteral("Use radionuclide filter"));
    QVERIFY(!form.UseRNXFilterBox()->isChecked());
    QCOMPARE(Texts(form.ElementsIn()), (QStringList{"H", "Xe", "Fm"}));
    QCOMPARE(form.ElementsOut()->count(), 97);
    QCOMPARE(form.ElementsOut()->item(0)->text(), QStringLiteral("He"));
    QCOMPARE(form.ElementsIn()->Columns(), 7);
    QCOMPARE(form.ElementsOut()->Columns(), 6);
    QCOMPARE(Texts(form.NamesIn()), (QStringList{"Co-60", "Xe-133"}));
    QCOMPARE(form.NamesOut()->count(), 15);
    QVERIFY(!Texts(form.NamesOut()).contains("Xe-133"));
    QCOMPARE(form.ElementsIn()->selectionMode(), QAbstractItemView::ExtendedSelection);
    TQSRNXFilterForm elementsOnly(filter, true, false);
    QCOMPARE(elementsOnly.Pages()->count(), 1);
    QCOMPARE(elementsOnly.Pages()->tabText(0), QStringLiteral("Elements"));
    TQSRNXFilterForm namesOnly(filter, false, true);
    QCOMPARE(namesOnly.Pages()->count(), 1);
    QCOMPARE(namesOnly.Pages()->tabText(0), QStringLiteral("Radionuclides"));
}

void QSRNXFilterFormTest::moveButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<int>("outCount");
    // The left list starts with H, C and Xe; Co and Fe are selected on the right.
    QTest::newRow("<") << "<" << QStringList{"H", "C", "Fe", "Co", "Xe"} << 95;
    QTest::newRow("<<") << "<<" << QStringList() << 0;
    QTest::newRow(">") << ">" << QStringList{"H"} << 99;
    QTest::newRow(">>") << ">>" << QStringList() << 100;
}

void QSRNXFilterFormTest::moveButtons() {
    QFETCH(QString, button);
    QFETCH(QStringList, in);
    QFETCH(int, outCount);
    TQSRNXFilter filter(index);
    TRNXElementSet set;
    for (E e : {E::_Xe, E::_H, E::_C})
        set.Include(e);
    filter.SetElementSet(set);
    filter.SetRNXList({"Xe-133"});
    TQSRNXFilterForm form(filter, true, true);
    form.show();
    Select(form.ElementsOut(), {"Co", "Fe"});
    Select(form.ElementsIn(), {"C", "Xe"});
    QPushButton* move = form.MoveButton(button);
    QVERIFY(move);
    QTest::mouseClick(move, Qt::LeftButton);
    if (button == "<<")
        QCOMPARE(form.ElementsIn()->count(), 100);
    else
        QCOMPARE(Texts(form.ElementsIn()), in);
    QCOMPARE(form.ElementsOut()->count(), outCount);
    // The right list stays in atomic-number order.
    for (int row = 1; row < form.ElementsOut()->count(); ++row)
        QVERIFY(GetElementBySymbol(form.ElementsOut()->item(row - 1)->text().toStdString()) <
                GetElementBySymbol(form.ElementsOut()->item(row)->text().toStdString()));
    // The name page's buttons act on that page.
    form.Pages()->setCurrentIndex(1);
    Select(form.NamesOut(), {"I-131", "Cs-137"});
    QTest::mouseClick(form.MoveButton("<"), Qt::LeftButton);
    QCOMPARE(Texts(form.NamesIn()), (QStringList{"Cs-137", "I-131", "Xe-133"}));
    QCOMPARE(form.ElementsIn()->count(), button == "<<" ? 100 : in.size());
}

void QSRNXFilterFormTest::dropsAcceptedOnlyFromThePartner() {
    TQSRNXFilter filter(index);
    filter.SetRNXList({"Xe-133"});
    TQSRNXFilterForm form(filter, true, true);
    form.show();
    form.Pages()->setCurrentIndex(1);
    QVERIFY(form.NamesIn()->AcceptsDropFrom(form.NamesOut()));
    QVERIFY(form.NamesOut()->AcceptsDropFrom(form.NamesIn()));
    QVERIFY(!form.NamesIn()->AcceptsDropFrom(form.ElementsOut()));
    QVERIFY(!form.NamesIn()->AcceptsDropFrom(form.NamesIn()));
    QVERIFY(!form.NamesIn()->AcceptsDropFrom(nullptr));
    // A drop from the partner moves the partner's selected items, as "<" does.
    Select(form.NamesOut(), {"Co-60", "I-131"});
    emit form.NamesIn()->DroppedFromPartner();
    QCOMPARE(Texts(form.NamesIn()), (QStringList{"Co-60", "I-131", "Xe-133"}));
    QVERIFY(!Texts(form.NamesOut()).contains("Co-60"));
}

void QSRNXFilterFormTest::okAppliesThePagesShown() {
    TQSRNXPanel panel(index);
    panel.show();
    int changes = 0;
    connect(&panel, &TQSRNXPanel::OnFilterChanged, [&changes] { ++changes; });
    WhenDialogShown([](TQSRNXFilterForm& form) {
        QCOMPARE(form.Pages()->count(), 1);
        form.UseElementFilterBox()->setChecked(true);
        QTest::mouseClick(form.MoveButton(">>"), Qt::LeftButton);
        Select(form.ElementsOut(), {"Sr", "Y"});
        QTest::mouseClick(form.MoveButton("<"), Qt::LeftButton);
        form.accept();
    });
    QVERIFY(panel.EditFilter(true, false));
    QCOMPARE(changes, 1);
    QVERIFY(panel.Filter().UseElementFilter());
    QCOMPARE(panel.Filter().ElementSet().Count(), 2);
    QCOMPARE(panel.ElementBox()->count(), 2);
    QCOMPARE(QString::fromStdString(panel.RNXname().str()), QStringLiteral("Sr-90"));
    // The name page was not shown.
    QVERIFY(!panel.Filter().UseRNXFilter());
}

void QSRNXFilterFormTest::cancelChangesNothing() {
    TQSRNXPanel panel(index);
    panel.show();
    int changes = 0;
    panel.Filter().OnChange = [&changes] { ++changes; };
    WhenDialogShown([](TQSRNXFilterForm& form) {
        form.UseElementFilterBox()->setChecked(true);
        form.UseRNXFilterBox()->setChecked(true);
        QTest::mouseClick(form.MoveButton(">>"), Qt::LeftButton);
        form.reject();
    });
    QVERIFY(!panel.EditFilter(true, true));
    QCOMPARE(changes, 0);
    QVERIFY(!panel.Filter().UseElementFilter());
    QVERIFY(!panel.Filter().UseRNXFilter());
    QCOMPARE(panel.Filter().FullRNXList().Count(), 17);
}

void QSRNXFilterFormTest::turningTheNameFilterOffKeepsTheList() {
    TQSRNXPanel panel(index);
    panel.Filter().Advanced().SetEnabled(true); // as in the decay data viewer
    panel.Filter().SetRNXList({"Xe-133", "Xe-133m", "Cs-137"});
    panel.Filter().SetUseRNXFilter(true);
    panel.show();
    QCOMPARE(panel.ElementBox()->count(), 2);
    WhenDialogShown([](TQSRNXFilterForm& form) {
        form.UseRNXFilterBox()->setChecked(false);
        Select(form.NamesIn(), {"Cs-137"});
        QTest::mouseClick(form.MoveButton(">"), Qt::LeftButton);
        form.accept();
    });
    QVERIFY(panel.EditFilter(false, true));
    QVERIFY(!panel.Filter().UseRNXFilter());
    QCOMPARE(panel.Filter().RNXList().Names(), (std::vector<std::string>{"Xe-133", "Xe-133m"}));
    // Every element is listed again, but the panel still offers only the kept names.
    QCOMPARE(panel.ElementBox()->count(), 11);
    std::vector<std::string> names;
    panel.FullRNXList(names);
    QCOMPARE(names, (std::vector<std::string>{"Xe-133", "Xe-133m"}));
}

void QSRNXFilterFormTest::contextMenuOpensThePages_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("Filter") << 8 << QStringList{"Elements", "Radionuclides"};
    QTest::newRow("Element filter") << 9 << QStringList{"Elements"};
    QTest::newRow("Radionuclide filter") << 10 << QStringList{"Radionuclides"};
}

void QSRNXFilterFormTest::contextMenuOpensThePages() {
    QFETCH(int, item);
    QFETCH(QStringList, pages);
    TQSRNXPanel panel(index);
    panel.show();
    QStringList shown;
    WhenDialogShown([&shown](TQSRNXFilterForm& form) {
        for (int page = 0; page < form.Pages()->count(); ++page)
            shown << form.Pages()->tabText(page);
        form.reject();
    });
    panel.ContextMenu()->actions().at(item)->trigger();
    QCOMPARE(shown, pages);
}

// A dose page's panel: only the radionuclides with a dose file can ever be offered.
void QSRNXFilterFormTest::aPanelWithCandidatesOffersOnlyThem() {
    TQSRNXPanel panel(index);
    panel.show();
    panel.Filter().SetCandidates({"Co-60", "Cs-137", "Xe-133"});
    panel.Filter().SetRNXList({"Co-60", "Xe-133"});
    panel.Filter().SetUseRNXFilter(true);
    WhenDialogShown([](TQSRNXFilterForm& form) {
        QCOMPARE(Texts(form.NamesOut()), QStringList{"Cs-137"});
        QTest::mouseClick(form.MoveButton("<<"), Qt::LeftButton);
        form.UseRNXFilterBox()->setChecked(false);
        form.accept();
    });
    QVERIFY(panel.EditFilter(false, true));
    std::vector<std::string> names;
    panel.FullRNXList(names);
    QStringList offered;
    for (const std::string& name : names)
        offered << QString::fromStdString(name);
    offered.sort(); // the panel lists them in its own order
    QCOMPARE(offered, (QStringList{"Co-60", "Cs-137", "Xe-133"}));
}

QTEST_MAIN(QSRNXFilterFormTest)
#include "QSRNXFilterFormTest.moc"
