#include "QSRNXPanel.h"
#include "QSRNXElementPopupMenu.h"
#include "SelectorFixtures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

using namespace kam;
using namespace kam::testing_fixtures;
using E = TRNXElement;

Q_DECLARE_METATYPE(const kam::TBasicRNX*)

namespace {

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QString Name(const TRNXname& name) {
    return QString::fromStdString(name.str());
}

QString ArgName(const QList<QVariant>& arguments) {
    const auto* rnx = arguments.at(0).value<const kam::TBasicRNX*>();
    return rnx ? Name(rnx->RNXname) : QString();
}

} // namespace

class QSRNXPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaults();
    void layoutFollowsWidthsAndShifts();
    void filterLettingNothingThroughOffersNothing();
    void massChoiceAfterAnElementChange_data();
    void massChoiceAfterAnElementChange();
    void firstSelectionIsNotRecorded();
    void undoToTheThirdEntry();
    void redoFromTheMenuMirrorsUndo();
    void historyEntriesFollowAFilterChange();
    void historyButtonHints();
    void undoListIsCutToItsLimit();
    void choiceTypeIgnoredWithoutAMenu();
    void rnxNameWrite_data();
    void rnxNameWrite();
    void setElementAndAMassMakesOneHistoryEntry();
    void contextMenuCaptionsAndVisibility_data();
    void contextMenuCaptionsAndVisibility();
    void contextMenuSwitchesChoiceAndSort();
    void elementListOrders();
    void fullListChoiceSetsElementAndMass();
    void keyboardReachesAndMovesThroughTheBoxes();
    void ctrlClickOpensThePeriodicTable();
    void theReleaseOfTheOpeningClickKeepsThePeriodicTable();
    void listsShowTwelveItemsAndScroll();
    void twinBoxShownOnlyWhileTheListIsDown();
    void indexReloadRefillsTheLists();
    void elementGroupColours_data();
    void elementGroupColours();

private:
    std::unique_ptr<TQSRNXPanel> ShownPanel();
    TRNXindex index;
};

void QSRNXPanelTest::init() {
    qRegisterMetaType<const kam::TBasicRNX*>();
    index.ReadRecords(IndexBytes(SelectorNodes()));
}

void QSRNXPanelTest::cleanup() {
    index.Clear();
}

std::unique_ptr<TQSRNXPanel> QSRNXPanelTest::ShownPanel() {
    auto panel = std::make_unique<TQSRNXPanel>(index);
    panel->show();
    return panel;
}

void QSRNXPanelTest::defaults() {
    TQSRNXPanel panel(index);
    QCOMPARE(panel.size(), QSize(213, 38));
    QVERIFY(panel.AllowElementPopupMenu());
    QCOMPARE(panel.ChoiceType(), TQSRNXChoiceType::ctIndependent);
    QCOMPARE(panel.Element(), E::_H);
    QVERIFY(panel.AMass().empty());
    QCOMPARE(panel.Language(), TQSLanguage::l_English);
    QCOMPARE(panel.MaxUndoListCount(), 30);
    QVERIFY(panel.PathToRNXFile().empty());
    QCOMPARE(panel.PopupMenuOptions().ToBits(), std::uint8_t{0b111});
    QCOMPARE(panel.RNXSortType(), TQSRNXSortType::stxPeriodicTable);
    QCOMPARE(panel.ElementsSortType(), TQSRNXSortType::stxPeriodicTable);
    QVERIFY(panel.ShowUndoRedoButtons());
    QVERIFY(panel.StandartUndoRedoHint());
    QVERIFY(panel.WidthsNShifts() == TQSRNXWidthsNShiftsParams{});
    QCOMPARE(panel.ComboBoxDropDownSelColor(), QColor(0xF4, 0xF4, 0xF4));
    QCOMPARE(panel.ComboBoxSelFontColor(), QColor(0, 0, 0x80));
    QCOMPARE(panel.ComboBoxDropDownSelFontColor(), QColor(0, 0, 0x80));
    QVERIFY(!panel.HandleCreated());
    // The first showing selects H (the default element) and its only mass.
    panel.show();
    QVERIFY(panel.HandleCreated());
    QCOMPARE(Name(panel.RNXname()), QStringLiteral("H-3"));
    QCOMPARE(panel.GetBasicRNX(), index.FindRNX("H-3"));
    QCOMPARE(panel.ElementBox()->toolTip(), QStringLiteral("Hydrogen"));
}

void QSRNXPanelTest::layoutFollowsWidthsAndShifts() {
    auto panel = ShownPanel();
    QCOMPARE(panel->ElementBox()->geometry().topLeft(), QPoint(8, 8));
    QCOMPARE(panel->ElementBox()->width(), 44);
    QCOMPARE(panel->BackgroundStrip()->geometry(), QRect(52, 8, 77, 22));
    QCOMPARE(panel->MassBox()->geometry().left(), 60);
    QCOMPARE(panel->MassBox()->width(), 54);
    QCOMPARE(panel->FullListBox()->geometry().left(), 8);
    QCOMPARE(panel->FullListBox()->width(), 87);
    QCOMPARE(panel->ToolBar()->geometry(), QRect(129, 8, 76, 22));
    TQSRNXWidthsNShiftsParams params;
    params.IndentLeft = -5;
    params.WidthElement = 50;
    params.ShiftToolbar = 4;
    panel->SetWidthsNShifts(params);
    QCOMPARE(panel->WidthsNShifts().IndentLeft, 0);
    QCOMPARE(panel->ElementBox()->geometry().left(), 0);
    QCOMPARE(panel->MassBox()->geometry().left(), 58);
    QCOMPARE(panel->ToolBar()->geometry().left(), 125);
    params.DefaultValues = true;
    panel->SetWidthsNShifts(params);
    QVERIFY(panel->WidthsNShifts() == TQSRNXWidthsNShiftsParams{});
}

void QSRNXPanelTest::filterLettingNothingThroughOffersNothing() {
    TQSRNXPanel panel(index);
    QSignalSpy changed(&panel, &TQSRNXPanel::OnRNXChanged);
    panel.Filter().SetElementSet({});
    panel.Filter().SetUseElementFilter(true);
    panel.show();
    QCOMPARE(panel.Element(), E::_NoRNXElement);
    QVERIFY(panel.AMass().empty());
    QVERIFY(panel.RNXname().empty());
    QCOMPARE(panel.ElementBox()->count(), 0);
    QCOMPARE(panel.FullListBox()->count(), 0);
    QCOMPARE(panel.GetBasicRNX(), nullptr);
    QCOMPARE(changed.count(), 0);
    // Opening the filter again offers the elements, starting with the first one.
    panel.Filter().SetUseElementFilter(false);
    QCOMPARE(Name(panel.RNXname()), QStringLiteral("H-3"));
    QCOMPARE(changed.count(), 1);
    // No previous choice to record.
    QVERIFY(panel.History().UndoList().empty());
}

void QSRNXPanelTest::massChoiceAfterAnElementChange_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("99m kept") << "Tc-99m"
                              << "Rh"
                              << "Rh-99m";
    QTest::newRow("131 to 131m") << "I-131"
                                 << "Xe"
                                 << "Xe-131m";
    QTest::newRow("isomer to ground state") << "Xe-131m"
                                            << "I"
                                            << "I-131";
    QTest::newRow("no match: first mass") << "Tc-99m"
                                          << "Co"
                                          << "Co-58";
}

void QSRNXPanelTest::massChoiceAfterAnElementChange() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    auto panel = ShownPanel();
    panel->SetRNXname(start.toStdString());
    QCOMPARE(Name(panel->RNXname()), start);
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    panel->ElementBox()->setFocus();
    QTest::keyClicks(panel->ElementBox(), typed); // typing a symbol jumps to it
    QCOMPARE(Name(panel->RNXname()), chosen);
    QCOMPARE(panel->MassBox()->currentText(), chosen.section('-', 1));
    QCOMPARE(panel->FullListBox()->currentText(), chosen);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(ArgName(changed.last()), chosen);
}

void QSRNXPanelTest::firstSelectionIsNotRecorded() {
    auto panel = ShownPanel();
    QVERIFY(panel->History().UndoList().empty());
    QVERIFY(!panel->UndoButton()->isEnabled());
    panel->SetRNXname("Co-60");
    QCOMPARE(panel->History().UndoList().size(), std::size_t{1});
    QCOMPARE(panel->History().UndoList().front().Name(), std::string("H-3"));
    QVERIFY(panel->UndoButton()->isEnabled());
}

void QSRNXPanelTest::undoToTheThirdEntry() {
    auto panel = ShownPanel();
    for (const char* name : {"Co-60", "Sr-90", "I-131", "Cs-137"})
        panel->SetRNXname(name);
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"I-131", "Sr-90", "Co-60", "H-3"}));
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    panel->UndoMenu()->actions().at(2)->trigger();
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Co-60"));
    QCOMPARE(panel->MassBox()->currentText(), QStringLiteral("60"));
    QCOMPARE(panel->ElementBox()->currentText(), QStringLiteral("Co"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ArgName(changed.at(0)), QStringLiteral("Co-60"));
    QCOMPARE(MenuTexts(panel->RedoMenu()), (QStringList{"Sr-90", "I-131", "Cs-137"}));
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"H-3"}));
    QVERIFY(panel->RedoButton()->isEnabled());
    // The button undoes one step; the restored choice is not recorded again.
    QTest::mouseClick(panel->UndoButton(), Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("H-3"));
    QVERIFY(!panel->UndoButton()->isEnabled());
    QCOMPARE(panel->UndoButton()->toolTip(), QString());
    QCOMPARE(MenuTexts(panel->RedoMenu()), (QStringList{"Co-60", "Sr-90", "I-131", "Cs-137"}));
}

void QSRNXPanelTest::redoFromTheMenuMirrorsUndo() {
    auto panel = ShownPanel();
    for (const char* name : {"Co-60", "Sr-90", "I-131"})
        panel->SetRNXname(name);
    panel->UndoTo(2); // back to H-3
    QCOMPARE(MenuTexts(panel->RedoMenu()), (QStringList{"Co-60", "Sr-90", "I-131"}));
    panel->RedoMenu()->actions().at(1)->trigger();
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Sr-90"));
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"Co-60", "H-3"}));
    QCOMPARE(MenuTexts(panel->RedoMenu()), (QStringList{"I-131"}));
    // A new choice clears the redo list.
    panel->SetRNXname("Cs-137");
    QVERIFY(panel->RedoMenu()->actions().isEmpty());
    QVERIFY(!panel->RedoButton()->isEnabled());
}

void QSRNXPanelTest::historyEntriesFollowAFilterChange() {
    auto panel = ShownPanel();
    for (const char* name : {"Co-58", "Xe-133", "I-131", "Cs-137"})
        panel->SetRNXname(name);
    QSignalSpy filterChanged(panel.get(), &TQSRNXPanel::OnFilterChanged);
    QSignalSpy listsChanged(panel.get(), &TQSRNXPanel::OnFilterListsChanged);
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    TRNXElementSet set;
    set.Include(E::_Co);
    set.Include(E::_Xe);
    panel->Filter().SetElementSet(set);
    panel->Filter().SetUseElementFilter(true);
    QCOMPARE(filterChanged.count(), 2);
    QCOMPARE(listsChanged.count(), 2);
    // Cs left the filter: the first element of the new list, with its first mass.
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Co-58"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(Items(panel->ElementBox()), (QStringList{"Co", "Xe"}));
    // Cs-137 went into the history; entries no longer offered are disabled, Co-58 (the first
    // item of the new full list) and Xe-133 stay enabled.
    QCOMPARE(MenuTexts(panel->UndoMenu()),
             (QStringList{"Cs-137", "I-131", "Xe-133", "Co-58", "H-3"}));
    QList<bool> enabled;
    for (const QAction* action : panel->UndoMenu()->actions())
        enabled << action->isEnabled();
    QCOMPARE(enabled, (QList<bool>{false, false, true, true, false}));
    // The button skips the disabled entries.
    panel->UndoTo(0);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-133"));
}

void QSRNXPanelTest::historyButtonHints() {
    auto panel = ShownPanel();
    QCOMPARE(panel->UndoButton()->toolTip(), QString());
    panel->SetRNXname("Co-60");
    panel->SetRNXname("Cs-137");
    QCOMPARE(panel->UndoButton()->toolTip(),
             QStringLiteral("History: Undo the radionuclide choise"));
    panel->UndoTo(0);
    QCOMPARE(panel->RedoButton()->toolTip(),
             QStringLiteral("History: Redo the radionuclide choise"));
    panel->SetStandartUndoRedoHint(false);
    QCOMPARE(panel->UndoButton()->toolTip(), QStringLiteral("H-3"));
    QCOMPARE(panel->RedoButton()->toolTip(), QStringLiteral("Cs-137"));
}

void QSRNXPanelTest::undoListIsCutToItsLimit() {
    auto panel = ShownPanel();
    panel->SetMaxUndoListCount(2);
    for (const char* name : {"Co-60", "Sr-90", "I-131"})
        panel->SetRNXname(name);
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"Sr-90", "Co-60"}));
    panel->SetShowUndoRedoButtons(false);
    QVERIFY(panel->ToolBar()->isHidden());
    panel->SetRNXname("Cs-137");
    QVERIFY(panel->History().UndoList().empty());
}

void QSRNXPanelTest::choiceTypeIgnoredWithoutAMenu() {
    auto panel = std::make_unique<TQSRNXPanel>(index);
    panel->SetPopupMenuOptions({});
    panel->show();
    QCOMPARE(panel->ContextMenu(), nullptr);
    panel->SetChoiceType(TQSRNXChoiceType::ctFullList);
    QCOMPARE(panel->ChoiceType(), TQSRNXChoiceType::ctIndependent);
    QVERIFY(panel->FullListBox()->isHidden());
    // With a menu the write switches the boxes and checks the menu item.
    auto withMenu = ShownPanel();
    withMenu->SetChoiceType(TQSRNXChoiceType::ctFullList);
    QCOMPARE(withMenu->ChoiceType(), TQSRNXChoiceType::ctFullList);
    QVERIFY(withMenu->FullListBox()->isVisible());
    QVERIFY(withMenu->ElementBox()->isHidden());
    QVERIFY(withMenu->MassBox()->isHidden());
    QVERIFY(withMenu->BackgroundStrip()->isHidden());
    QVERIFY(withMenu->ContextMenu()->actions().at(1)->isChecked());
    // Written before the first showing, it is simply stored.
    TQSRNXPanel early(index);
    early.SetPopupMenuOptions({});
    early.SetChoiceType(TQSRNXChoiceType::ctFullList);
    QCOMPARE(early.ChoiceType(), TQSRNXChoiceType::ctFullList);
}

void QSRNXPanelTest::rnxNameWrite_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("element");
    QTest::newRow("isomer") << "Xe-133m"
                            << "Xe-133m" << int(E::_Xe);
    QTest::newRow("no dash") << "Xe133"
                             << "H-3" << int(E::_H);
    QTest::newRow("three letters") << "Xen-133"
                                   << "H-3" << int(E::_H);
    QTest::newRow("unknown name") << "Xe-135"
                                  << "H-3" << int(E::_H);
    QTest::newRow("not in index") << "Pu-239"
                                  << "H-3" << int(E::_H);
    QTest::newRow("letter case") << "xe-133M"
                                 << "Xe-133m" << int(E::_Xe);
}

void QSRNXPanelTest::rnxNameWrite() {
    QFETCH(QString, written);
    QFETCH(QString, name);
    QFETCH(int, element);
    auto panel = ShownPanel();
    panel->SetRNXname(written.toStdString());
    QCOMPARE(Name(panel->RNXname()), name);
    QCOMPARE(int(panel->Element()), element);
    QCOMPARE(panel->FullListBox()->currentText(), name);
}

void QSRNXPanelTest::setElementAndAMassMakesOneHistoryEntry() {
    auto panel = ShownPanel();
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    panel->SetElementAndAMass(E::_Xe, "133m");
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-133m"));
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"H-3"}));
    QCOMPARE(ArgName(changed.last()), QStringLiteral("Xe-133m"));
    // Another mass of the same element is an entry of its own.
    panel->SetElementAndAMass(E::_Xe, "133");
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"Xe-133m", "H-3"}));
    // A pair outside the filter's names is ignored.
    panel->SetElementAndAMass(E::_Xe, "135");
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-133"));
    // The next user change is recorded as usual.
    panel->MassBox()->setFocus();
    QTest::keyClick(panel->MassBox(), Qt::Key_Up);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-131m"));
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"Xe-133", "Xe-133m", "H-3"}));
}

void QSRNXPanelTest::contextMenuCaptionsAndVisibility_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("fullList");
    QTest::addColumn<QStringList>("visible");
    const QStringList english = {"&Independent choice of element and atomic mass",
                                 "&Radionuclides list",
                                 "",
                                 "Sort by: element &symbol",
                                 "              element &name",
                                 "              periodic &table",
                                 "              atomic &mass",
                                 "",
                                 "Filter...",
                                 "Element filter...",
                                 "Radionuclide filter..."};
    QTest::newRow("all, element mode")
        << 0 << 7 << false
        << QStringList{english[0], english[1], english[2], english[3], english[4],
                       english[5], english[7], english[8], english[9], english[10]};
    QTest::newRow("all, full list") << 0 << 7 << true << english;
    QTest::newRow("choice only") << 0 << 1 << false
                                 << QStringList{english[0], english[1], english[7]};
    QTest::newRow("sort only, full list")
        << 0 << 2 << true
        << QStringList{english[3], english[4], english[5], english[6], english[7]};
    QTest::newRow("filter only") << 0 << 4 << false
                                 << QStringList{english[8], english[9], english[10]};
    QTest::newRow("russian") << 1 << 5 << false
                             << QStringList{"&Независимый выбор элемента и атомной массы",
                                            "Список &радионуклидов",
                                            "",
                                            "Фильтр...",
                                            "Фильтр элементов...",
                                            "Фильтр радионуклидов..."};
    QTest::newRow("ukrainian") << 2 << 2 << false
                               << QStringList{"Сортування за: &позначеннями елементiв",
                                              "                           назвами &елементiв",
                                              "                           перiодичною &таблицею",
                                              ""};
}

void QSRNXPanelTest::contextMenuCaptionsAndVisibility() {
    QFETCH(int, language);
    QFETCH(int, options);
    QFETCH(bool, fullList);
    QFETCH(QStringList, visible);
    auto panel = ShownPanel();
    panel->SetLanguage(static_cast<TQSLanguage>(language));
    panel->SetPopupMenuOptions(
        TQSRNXPanelPopupMenuOptions::FromBits(static_cast<std::uint8_t>(options)));
    panel->SetChoiceType(fullList ? TQSRNXChoiceType::ctFullList : TQSRNXChoiceType::ctIndependent);
    QStringList shown;
    for (const QAction* action : panel->ContextMenu()->actions()) {
        if (action->isVisible())
            shown << (action->isSeparator() ? QString() : action->text());
    }
    QCOMPARE(shown, visible);
}

void QSRNXPanelTest::contextMenuSwitchesChoiceAndSort() {
    auto panel = ShownPanel();
    const QList<QAction*> items = panel->ContextMenu()->actions();
    QCOMPARE(items.size(), 11);
    QVERIFY(items.at(2)->isSeparator());
    QVERIFY(items.at(7)->isSeparator());
    QVERIFY(items.at(0)->isChecked());
    QVERIFY(items.at(5)->isChecked());
    items.at(3)->trigger(); // element mode: sorts the element list
    QCOMPARE(panel->ElementsSortType(), TQSRNXSortType::stxABC);
    QCOMPARE(panel->RNXSortType(), TQSRNXSortType::stxPeriodicTable);
    items.at(1)->trigger();
    QCOMPARE(panel->ChoiceType(), TQSRNXChoiceType::ctFullList);
    // The full list's own order is shown.
    QVERIFY(items.at(5)->isChecked());
    items.at(6)->trigger();
    QCOMPARE(panel->RNXSortType(), TQSRNXSortType::stxAMass);
    QCOMPARE(Items(panel->FullListBox()).mid(0, 4), (QStringList{"H-3", "C-14", "Co-58", "Co-60"}));
    QCOMPARE(panel->FullListBox()->currentText(), QStringLiteral("H-3"));
}

void QSRNXPanelTest::elementListOrders() {
    auto panel = ShownPanel();
    panel->SetRNXname("Tc-99m");
    QCOMPARE(Items(panel->ElementBox()),
             (QStringList{"H", "C", "Co", "Sr", "Y", "Tc", "Rh", "I", "Xe", "Cs", "U"}));
    panel->SetElementsSortType(TQSRNXSortType::stxABC);
    QCOMPARE(Items(panel->ElementBox()),
             (QStringList{"C", "Co", "Cs", "H", "I", "Rh", "Sr", "Tc", "U", "Xe", "Y"}));
    QCOMPARE(panel->ElementBox()->currentText(), QStringLiteral("Tc"));
    QCOMPARE(Items(panel->ElementTwinBox()), Items(panel->ElementBox()));
    panel->SetElementsSortType(TQSRNXSortType::stxABCElement);
    // Caesium, Carbon, Cobalt, Hydrogen, Iodine, Rhodium, Strontium, Technetium, Uranium, ...
    QCOMPARE(Items(panel->ElementBox()),
             (QStringList{"Cs", "C", "Co", "H", "I", "Rh", "Sr", "Tc", "U", "Xe", "Y"}));
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Tc-99m"));
}

void QSRNXPanelTest::fullListChoiceSetsElementAndMass() {
    auto panel = ShownPanel();
    panel->SetChoiceType(TQSRNXChoiceType::ctFullList);
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    panel->FullListBox()->setFocus();
    QTest::keyClick(panel->FullListBox(), Qt::Key_Down);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("C-14"));
    QCOMPARE(panel->Element(), E::_C);
    QCOMPARE(panel->ElementBox()->currentText(), QStringLiteral("C"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"H-3"}));
    std::vector<std::string> names;
    panel->FullRNXList(names);
    QCOMPARE(names.size(), std::size_t{17});
    QCOMPARE(names.front(), std::string("H-3"));
}

void QSRNXPanelTest::keyboardReachesAndMovesThroughTheBoxes() {
    auto panel = ShownPanel();
    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    panel->ElementBox()->setFocus();
    QVERIFY(panel->ElementBox()->hasFocus());
    QTest::keyClick(panel->ElementBox(), Qt::Key_Tab);
    QVERIFY(panel->MassBox()->hasFocus());
    QTest::keyClick(panel->MassBox(), Qt::Key_Backtab);
    QVERIFY(panel->ElementBox()->hasFocus());
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    QTest::keyClick(panel->ElementBox(), Qt::Key_Down);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("C-14"));
    QTest::keyClick(panel->ElementBox(), Qt::Key_Down);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Co-58"));
    QTest::keyClick(panel->ElementBox(), Qt::Key_Tab);
    QTest::keyClick(panel->MassBox(), Qt::Key_Down);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Co-60"));
    QCOMPARE(changed.count(), 3);
    QTest::keyClicks(panel->ElementBox(), "X");
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-131m"));
}

void QSRNXPanelTest::ctrlClickOpensThePeriodicTable() {
    auto panel = ShownPanel();
    QTest::mouseClick(panel->ElementBox(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    TQSRNXElementPopupMenu* popup = panel->ElementPopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->CurrentElement(), E::_H);
    QVERIFY(popup->IsElementEnabled(E::_Xe));
    QVERIFY(!popup->IsElementEnabled(E::_Pu));
    // A disabled cell cannot be chosen.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->ElementRect(E::_Pu).center());
    QCOMPARE(panel->Element(), E::_H);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->ElementRect(E::_Xe).center());
    QVERIFY(!popup->isVisible());
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-131m"));
    QCOMPARE(MenuTexts(panel->UndoMenu()), (QStringList{"H-3"}));
    // Without permission Ctrl+click opens the ordinary list.
    panel->SetAllowElementPopupMenu(false);
    QTest::mouseClick(panel->ElementBox(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    QVERIFY(!popup->isVisible());
    QVERIFY(panel->ElementBox()->view()->isVisible());
    panel->ElementBox()->hidePopup();
}

// As a user clicks: the press opens the table, the release reaches it through the window.
void QSRNXPanelTest::theReleaseOfTheOpeningClickKeepsThePeriodicTable() {
    auto panel = ShownPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QPoint at(10, 10);
    QTest::mousePress(panel->ElementBox(), Qt::LeftButton, Qt::ControlModifier, at);
    TQSRNXElementPopupMenu* popup = panel->ElementPopup();
    QVERIFY(popup->isVisible());
    QTest::mouseRelease(panel->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
                        panel->ElementBox()->mapTo(panel.get(), at));
    QVERIFY(popup->isVisible());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->ElementRect(E::_Xe).center());
    QVERIFY(!popup->isVisible());
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("Xe-131m"));
}

void QSRNXPanelTest::listsShowTwelveItemsAndScroll() {
    auto panel = ShownPanel();
    QComboBox* box = panel->FullListBox();
    QVERIFY(box->count() > 12);
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->viewport()->height() / list->sizeHintForRow(0), 12);
    QVERIFY(list->verticalScrollBar()->isVisible());
    box->hidePopup();
}

void QSRNXPanelTest::twinBoxShownOnlyWhileTheListIsDown() {
    auto panel = ShownPanel();
    QVERIFY(panel->ElementTwinBox()->isHidden());
    QCOMPARE(Items(panel->ElementTwinBox()), Items(panel->ElementBox()));
    panel->ElementBox()->showPopup();
    QVERIFY(panel->ElementTwinBox()->isVisible());
    QCOMPARE(panel->ElementTwinBox()->geometry(), panel->ElementBox()->geometry());
    QCOMPARE(panel->ElementTwinBox()->currentText(), panel->ElementBox()->currentText());
    QVERIFY(panel->ElementBox()->view()->width() >= 121);
    panel->ElementBox()->hidePopup();
    QVERIFY(panel->ElementTwinBox()->isHidden());
}

void QSRNXPanelTest::indexReloadRefillsTheLists() {
    const auto folder = std::filesystem::temp_directory_path() / "kam-rnxpanel-reload";
    std::filesystem::create_directories(folder);
    std::vector<TRNXnode> nodes = SelectorNodes();
    std::erase_if(nodes, [](const TRNXnode& n) { return n.Element == E::_Xe; });
    const auto bytes = IndexBytes(nodes);
    std::ofstream(folder / "Index.rnx", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    auto panel = ShownPanel();
    panel->SetRNXname("Xe-133");
    QSignalSpy changed(panel.get(), &TQSRNXPanel::OnRNXChanged);
    QSignalSpy filterChanged(panel.get(), &TQSRNXPanel::OnFilterChanged);
    panel->SetPathToRNXFile(folder.string());
    QCOMPARE(index.RecordCount(), 14);
    QVERIFY(!Items(panel->ElementBox()).contains("Xe"));
    QCOMPARE(panel->FullListBox()->count(), 14);
    QCOMPARE(Name(panel->RNXname()), QStringLiteral("H-3"));
    QCOMPARE(panel->GetBasicRNX(), index.FindRNX("H-3"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(filterChanged.count(), 1);
    std::filesystem::remove_all(folder);
}

void QSRNXPanelTest::elementGroupColours_data() {
    QTest::addColumn<int>("element");
    QTest::addColumn<uint>("colour");
    QTest::newRow("Cs alkali") << int(E::_Cs) << 0x0099CCFFu;
    QTest::newRow("Ra alkaline earth") << int(E::_Ra) << 0x00CCFFCCu;
    QTest::newRow("Po other metal") << int(E::_Po) << 0x008080FFu;
    QTest::newRow("H non-metal") << int(E::_H) << 0x00CCFFFFu;
    QTest::newRow("Rn noble gas") << int(E::_Rn) << 0x00CC99FFu;
    QTest::newRow("Lu lanthanide") << int(E::_Lu) << 0x00FFFFCCu;
    QTest::newRow("Lr actinide") << int(E::_Lr) << 0x00FFCC99u;
    QTest::newRow("Tc transition") << int(E::_Tc) << 0x0000CC99u;
    QTest::newRow("Db transition") << int(E::_Db) << 0x0000CC99u;
}

void QSRNXPanelTest::elementGroupColours() {
    QFETCH(int, element);
    QFETCH(uint, colour);
    TQSRNXPanel panel(index);
    QCOMPARE(panel.ElementGroups().GetElementColor(static_cast<E>(element)), colour);
    int changes = 0;
    panel.ElementGroups().OnChange = [&changes] { ++changes; };
    panel.ElementGroups().SetColor(TQSRNXElementGroups::NonMetals, 0x00123456);
    panel.ElementGroups().SetColor(TQSRNXElementGroups::NonMetals, 0x00123456);
    QCOMPARE(changes, 1);
    QCOMPARE(ColorFromBGR(0x00123456), QColor(0x56, 0x34, 0x12));
}

QTEST_MAIN(QSRNXPanelTest)
#include "QSRNXPanelTest.moc"
