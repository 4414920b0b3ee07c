/*
 * Keeps the element, mass and full-list boxes in step with the stored element and mass, and keeps
 * the undo and redo history. The Fill methods rebuild a box's items from the filter with signals
 * blocked, so the box change handlers ElementChanged, MassChanged and FullChanged run only for
 * picks made from outside these methods. Each handler updates the other boxes, may record the
 * previous choice, and reports the new record through Raise. The Old*Index fields hold each box's
 * last accepted index, and the handlers use them to tell a real change from a repeat.
 * FilterChanged reselects after the lists change, and UndoTo, RedoTo and RestoreChoice replay
 * history entries through the same box updates.
 */
#include "QSRNXPanel.h"

#include "QSRNXElementComboBox.h"
#include "QSRNXElementPopupMenu.h"
#include "QSRNXPanelTexts.h"

#include <QMenu>
#include <QToolButton>

#include <stdexcept>

// The panel's boxes: their lists, what a choice in one does to the others, and the history.
namespace kam {
namespace {

// A radionuclide object for an element and mass text; a mass text that is no number gives 0.
TBasicRNX MakeRNX(TRNXElement element, const std::string& amass) {
    TBasicRNX rnx;
    // When SetIdentity rejects the pair, the fields are filled by hand, so a mass that does not
    // parse still gives a named object with AMassInt 0.
    try {
        rnx.SetIdentity(element, amass);
    } catch (const std::invalid_argument&) {
        rnx.Element = element;
        rnx.AMass = amass;
        rnx.AMassInt = 0;
        rnx.RNXname = FormatRNXName(element, amass);
    }
    return rnx;
}

// The texts of list items, added to a box at once (one by one is slow for long lists).
template <typename TextOf>
QStringList ItemTexts(const std::vector<const TRNXnode*>& records, TextOf textOf) {
    QStringList texts;
    // The list is sized once and then filled, so the box can take all items in one addItems call.
    texts.reserve(static_cast<int>(records.size()));
    for (const TRNXnode* record : records)
        texts << QString::fromLatin1(textOf(record));
    return texts;
}

} // namespace

// ---- lists ----

void TQSRNXPanel::FillElementList() {
    FElementItems = BuildElementList(*FFilter, FElementsSortType, FLanguage);
    QStringList symbols;
    symbols.reserve(static_cast<int>(FElementItems.size()));
    for (TRNXElement element : FElementItems)
        symbols << FromUtf8(ElementSymbol(element));
    // Both element boxes get the same symbols, with each element's ordinal as item data. They are
    // left with no selection and OldElIndex is not touched, so callers must select an item and set
    // OldElIndex themselves.
    for (QComboBox* box : {static_cast<QComboBox*>(FElementBox), FElementTwin}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(symbols);
        for (int i = 0; i < box->count(); ++i)
            box->setItemData(i, ElementOrdinal(FElementItems[i]));
        box->setCurrentIndex(-1);
    }
}

void TQSRNXPanel::FillMassList() {
    FMassItems = BuildMassList(*FFilter, FElement);
    const QSignalBlocker blocker(FMassBox);
    FMassBox->clear();
    FMassBox->addItems(ItemTexts(FMassItems, [](const TRNXnode* r) { return r->AMass.str(); }));
    // ChooseMassItem picks the item for the current mass text. Its result, or -1, becomes both the
    // box index and OldMassIndex. FAMass is then replaced by that item's mass, or emptied when
    // nothing is chosen, so afterwards it names a listed mass or nothing.
    const int chosen = ChooseMassItem(FMassItems, FAMass.str());
    FMassBox->setCurrentIndex(chosen);
    OldMassIndex = chosen;
    FAMass = chosen >= 0 ? FMassItems[chosen]->AMass : TRNXAMass();
}

void TQSRNXPanel::FillFullList() {
    FFullItems = BuildFullList(*FFilter, FRNXSortType, FLanguage);
    const QSignalBlocker blocker(FFullBox);
    FFullBox->clear();
    FFullBox->addItems(ItemTexts(FFullItems, [](const TRNXnode* r) { return r->RNXname.str(); }));
    // No item is selected and OldFullIndex is not reset here; callers follow with SelectFullItem.
    FFullBox->setCurrentIndex(-1);
}

int TQSRNXPanel::ElementItemIndex(TRNXElement element) const {
    const auto found = std::find(FElementItems.begin(), FElementItems.end(), element);
    // The result is -1 when the filter left the element out of the list.
    return found == FElementItems.end() ? -1 : static_cast<int>(found - FElementItems.begin());
}

int TQSRNXPanel::FullItemIndex(std::string_view name) const {
    for (std::size_t i = 0; i < FFullItems.size(); ++i) {
        if (FFullItems[i]->RNXname.str() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void TQSRNXPanel::SelectElementItem(int index) {
    for (QComboBox* box : {static_cast<QComboBox*>(FElementBox), FElementTwin}) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(index);
    }
}

void TQSRNXPanel::SelectMassItem(int index) {
    const QSignalBlocker blocker(FMassBox);
    FMassBox->setCurrentIndex(index);
}

void TQSRNXPanel::SelectFullItem(int index) {
    const QSignalBlocker blocker(FFullBox);
    FFullBox->setCurrentIndex(index);
    // OldFullIndex follows the selection here, unlike in SelectElementItem and SelectMassItem,
    // because CurrentChoice and the handlers read the full item through it.
    OldFullIndex = index;
}

const TRNXnode* TQSRNXPanel::FullItem(int index) const {
    return index >= 0 && index < static_cast<int>(FFullItems.size()) ? FFullItems[index] : nullptr;
}

TBasicRNX TQSRNXPanel::CurrentChoice() const {
    // A selected full item is copied whole. Otherwise the choice is built from the element and
    // mass, and it is empty when either of them is missing.
    if (const TRNXnode* record = FullItem(OldFullIndex)) {
        TBasicRNX copy;
        copy.TBasicRNX::Assign(*record);
        return copy;
    }
    if (FElement == TRNXElement::_NoRNXElement || FAMass.empty())
        return TBasicRNX();
    return MakeRNX(FElement, FAMass.str());
}

bool TQSRNXPanel::AllBoxesSelected() const {
    return FElementBox->currentIndex() >= 0 && FMassBox->currentIndex() >= 0 &&
           FFullBox->currentIndex() >= 0;
}

// ---- changes ----

void TQSRNXPanel::Raise(const TRNXnode* record) {
    // While SetElementAndAMass runs, the notice is held back and only noted.
    if (FSettingPair) {
        FPairChanged = true; // told once, when the pair is set
        return;
    }
    if (record)
        emit OnRNXChanged(record);
}

void TQSRNXPanel::ElementChanged(ChangeSource source) {
    const int index = FElementBox->currentIndex();
    // A repeated pick, or a box that was just cleared, changes nothing.
    if (index == OldElIndex || index < 0)
        return;
    // Only user picks add a history entry, so a restore from the history does not push a new one.
    if (source == ChangeSource::User)
        RecordPrevious(CurrentChoice());
    {
        const QSignalBlocker blocker(FElementTwin);
        // The twin box shows the same element, with its own signal blocked so it does not call
        // back.
        FElementTwin->setCurrentIndex(index);
    }
    OldElIndex = index;
    FElement = FElementItems[index];
    FElementPopup->SetCurrentElement(FElement);
    FillMassList();
    // The full box follows the element and mass pair, and shows no selection when that name is not
    // in the full list.
    SelectFullItem(FullItemIndex(FormatRNXName(FElement, FAMass.str()).str()));
    // The change is raised only when a listed record exists and both boxes show a selection, and
    // never for a history restore.
    if (OldFullIndex != -1 && FElementBox->currentIndex() >= 0 && FMassBox->currentIndex() >= 0 &&
        source != ChangeSource::History)
        Raise(FullItem(OldFullIndex));
    UpdateElementHint();
}

void TQSRNXPanel::MassChanged() {
    const int index = FMassBox->currentIndex();
    if (index == OldMassIndex || index < 0)
        return;
    // Unlike ElementChanged, every mass pick is offered to the history.
    RecordPrevious(CurrentChoice());
    OldMassIndex = index;
    FAMass = FMassItems[index]->AMass;
    SelectFullItem(FullItemIndex(FormatRNXName(FElement, FAMass.str()).str()));
    if (OldFullIndex != -1)
        Raise(FullItem(OldFullIndex));
}

void TQSRNXPanel::FullChanged() {
    const int index = FFullBox->currentIndex();
    // An empty index has no records, so there is nothing to take.
    if (index == OldFullIndex || index < 0 || FIndex->RecordCount() == 0)
        return;
    const TRNXnode* record = FFullItems[index];
    // The previous choice is taken before FElement and FAMass change, because CurrentChoice falls
    // back to them when no full item was selected.
    const TBasicRNX previous = CurrentChoice();
    FElement = record->Element;
    FAMass = record->AMass;
    RecordPrevious(previous);
    const int elementIndex = ElementItemIndex(FElement);
    SelectElementItem(elementIndex);
    OldElIndex = elementIndex;
    FElementPopup->SetCurrentElement(FElement);
    FillMassList();
    OldFullIndex = index;
    // The change is raised only when all three boxes show a selection; an element missing from the
    // element box, for example, leaves that box empty.
    if (AllBoxesSelected())
        Raise(record);
    UpdateElementHint();
}

void TQSRNXPanel::FilterChanged() {
    UpdatePopupEnabled();
    // Before the boxes are built only the popup is updated, because the lists are filled later.
    if (FUpdateCount > 0)
        return;
    const TRNXElement oldElement = FElement;
    const TRNXAMass oldAMass = FAMass;
    FillElementList();
    FillFullList();
    // An empty filter leaves no element and no mass.
    if (FElementItems.empty()) {
        FElement = TRNXElement::_NoRNXElement;
        FAMass = "";
    } else if (ElementItemIndex(FElement) < 0) {
        // A current element that the filter removed is replaced by the smallest TRNXElement value
        // still listed.
        FElement = *std::min_element(FElementItems.begin(), FElementItems.end());
    }
    const int elementIndex = ElementItemIndex(FElement);
    SelectElementItem(elementIndex);
    OldElIndex = elementIndex;
    FillMassList();
    if (FElement == TRNXElement::_NoRNXElement)
        FAMass = "";
    SelectFullItem(FElement == TRNXElement::_NoRNXElement
                       ? -1
                       : FullItemIndex(FormatRNXName(FElement, FAMass.str()).str()));
    if (FElement != TRNXElement::_NoRNXElement)
        FElementPopup->SetCurrentElement(FElement);
    if (oldElement != FElement || oldAMass != FAMass) {
        if (oldElement != TRNXElement::_NoRNXElement && !oldAMass.empty())
            RecordPrevious(MakeRNX(oldElement, oldAMass.str()));
        if (AllBoxesSelected())
            Raise(FullItem(OldFullIndex));
    }
    // History entries whose names are no longer in the full list are marked disabled, so undo and
    // redo pass over them.
    FHistory.UpdateEnabled([this](const std::string& name) { return FullItemIndex(name) >= 0; });
    RefreshHistoryControls();
    UpdateElementHint();
    emit OnFilterChanged();
}

// ---- history ----

void TQSRNXPanel::RecordPrevious(const TBasicRNX& previous) {
    // While the buttons are hidden, no history is kept.
    if (!FShowUndoRedoButtons)
        return;
    if (FHistory.Record(previous))
        RefreshHistoryControls();
}

void TQSRNXPanel::RebuildHistoryMenu(QMenu* menu, const TQSRNXHistory::List& list, bool undo) {
    menu->clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        QAction* action = menu->addAction(FromUtf8(list[i].Name()));
        action->setEnabled(list[i].Enabled);
        const int k = static_cast<int>(i);
        // Each action captures its list position and direction, so choosing entry k replays up to
        // that entry.
        connect(action, &QAction::triggered, this, [this, k, undo] {
            if (undo)
                UndoTo(k);
            else
                RedoTo(k);
        });
    }
}

void TQSRNXPanel::RefreshHistoryControls() {
    const auto refresh = [this](QToolButton* button, QMenu* menu, const TQSRNXHistory::List& list,
                                bool undo) {
        RebuildHistoryMenu(menu, list, undo);
        const bool enabled = !list.empty();
        button->setEnabled(enabled);
        // The tooltip is cleared for an empty list. Otherwise it is the standard text, or the name
        // of the entry the button would restore.
        if (!enabled)
            button->setToolTip(QString());
        else if (FStandartUndoRedoHint)
            button->setToolTip(QString::fromUtf8(undo ? UndoHint : RedoHint));
        else
            button->setToolTip(FromUtf8(list.front().Name()));
    };
    refresh(FUndoButton, FUndoMenu, FHistory.UndoList(), true);
    refresh(FRedoButton, FRedoMenu, FHistory.RedoList(), false);
}

void TQSRNXPanel::UndoTo(int k) {
    const auto& list = FHistory.UndoList();
    if (!FShowUndoRedoButtons || k < 0 || k >= static_cast<int>(list.size()))
        return;
    // The button skips entries that the filter no longer offers.
    while (k < static_cast<int>(list.size()) && !list[k].Enabled)
        ++k;
    TBasicRNX restored;
    // For example, a k of 0 with entry 0 disabled and entry 1 enabled restores entry 1; with no
    // enabled entry from k onward, nothing happens. If the history refuses the step, the panel is
    // left as it is.
    if (k >= static_cast<int>(list.size()) || !FHistory.UndoTo(k, CurrentChoice(), restored))
        return;
    RestoreChoice(restored);
    RefreshHistoryControls();
}

void TQSRNXPanel::RedoTo(int k) {
    const auto& list = FHistory.RedoList();
    if (!FShowUndoRedoButtons || k < 0 || k >= static_cast<int>(list.size()))
        return;
    while (k < static_cast<int>(list.size()) && !list[k].Enabled)
        ++k;
    TBasicRNX restored;
    // This mirrors UndoTo, using the redo list.
    if (k >= static_cast<int>(list.size()) || !FHistory.RedoTo(k, CurrentChoice(), restored))
        return;
    RestoreChoice(restored);
    RefreshHistoryControls();
}

void TQSRNXPanel::RestoreChoice(const TBasicRNX& restored) {
    FElement = restored.Element;
    FAMass = restored.AMass;
    // The index is -1 when the filter hides the restored element, and the element boxes then show
    // nothing.
    const int elementIndex = ElementItemIndex(FElement);
    SelectElementItem(elementIndex);
    OldElIndex = elementIndex;
    FElementPopup->SetCurrentElement(FElement);
    // FillMassList runs after FAMass is set, so it selects the restored mass when that mass is
    // listed.
    FillMassList();
    SelectFullItem(FullItemIndex(restored.RNXname.str()));
    UpdateElementHint();
    // Raise ignores a null record, so a restored name missing from the full list raises nothing.
    Raise(FullItem(OldFullIndex));
}

} // namespace kam
