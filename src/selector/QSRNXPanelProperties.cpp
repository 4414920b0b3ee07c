/*
 * Holds the panel's property setters and operations, and its response to a reload of the index.
 * While FUpdateCount is above zero the boxes are not built yet, and several setters then only
 * store the value. Once the boxes exist, those setters refill or reselect the affected box and go
 * through the change handlers, so the history and OnRNXChanged behave as for a pick in a box.
 * IndexUpdating empties every list and box, and IndexUpdated then refilters the lists and rebuilds
 * them through FilterChanged.
 */
#include "QSRNXPanel.h"

#include "QSRNXCenteredComboBox.h"
#include "QSRNXElementComboBox.h"
#include "QSRNXElementPopupMenu.h"
#include "QSRNXFilterForm.h"
#include "QSRNXPanelTexts.h"
#include "common/TextCompare.h"

#include <QToolButton>

// The panel's properties, its operations, and the reload of its index.
namespace kam {
namespace {

bool SameMassText(const std::string& a, const std::string& b) {
    // ASCII letters compare without case, so "137M" matches "137m".
    return AsciiLower(a) == AsciiLower(b);
}

} // namespace

// ---- properties ----

void TQSRNXPanel::SetChoiceType(TQSRNXChoiceType type) {
    if (FUpdateCount == 0 && FPopupMenuOptions.Empty())
        return;
    FChoiceType = type;
    // The boxes, the menu items and the menu checks are brought in line with the new type.
    UpdateChoiceVisibility();
    UpdateMenuVisibility();
    UpdateMenuChecks();
}

void TQSRNXPanel::SetElement(TRNXElement element) {
    // Before the boxes are built, the element is stored without any check.
    if (FUpdateCount > 0) {
        FElement = element;
        return;
    }
    // An element outside the filter's set, or missing from the element list, is ignored.
    if (!FFilter->FullElementSet().Contains(element))
        return;
    const int index = ElementItemIndex(element);
    if (index < 0)
        return;
    SelectElementItem(index);
    // This runs as a user change: the previous choice is recorded and the new record is raised.
    ElementChanged(ChangeSource::User);
}

void TQSRNXPanel::SetAMass(const std::string& amass) {
    if (FUpdateCount > 0) {
        FAMass = amass;
        return;
    }
    // With no elements or no masses, the mass is cleared.
    if (FFilter->FullElementSet().Empty() || FMassItems.empty()) {
        FAMass = "";
        return;
    }
    // With no match the first mass is used, and when several items match, the last one wins. For
    // example, with masses 134 and 137, asking for 137 gives index 1 and asking for 140 gives
    // index 0.
    int index = 0;
    for (std::size_t i = 0; i < FMassItems.size(); ++i) {
        if (SameMassText(FMassItems[i]->AMass.str(), amass))
            index = static_cast<int>(i);
    }
    SelectMassItem(index);
    // MassChanged does nothing when the index equals OldMassIndex.
    MassChanged();
}

void TQSRNXPanel::SetElementAndAMass(TRNXElement AElement, const std::string& AAMass) {
    // The masses compare without case, so the same pair in other letter case is a no-op.
    if (AElement == FElement && SameMassText(AAMass, FAMass.str()))
        return;
    if (FUpdateCount > 0) {
        FElement = AElement;
        FAMass = AAMass;
        return;
    }
    if (!FFilter->FullElementSet().Contains(AElement))
        return;
    // The formatted name must be in the filter's full list, otherwise nothing changes.
    if (FFilter->FullRNXList().IndexOf(FormatRNXName(AElement, AAMass).str()) < 0)
        return;
    // The old index shows whether SetElement really moved the element.
    const int elementBefore = OldElIndex;
    // The owner hears of the pair alone, not of the element with a mass it did not ask for
    // (whose data might not even load).
    FSettingPair = true;
    FPairChanged = false;
    SetElement(AElement);
    // One history entry for the pair: the mass change after an element change is not recorded.
    if (OldElIndex != elementBefore)
        FHistory.UndoListEnabled = false;
    SetAMass(AAMass);
    FHistory.UndoListEnabled = true;
    FSettingPair = false;
    // At most one notice is raised for the pair, with the full box's current record.
    if (FPairChanged)
        Raise(GetBasicRNX());
}

TRNXname TQSRNXPanel::RNXname() const {
    // A mass of a single space counts as no mass.
    if (FElement == TRNXElement::_NoRNXElement || FAMass.empty() || FAMass == " ")
        return TRNXname();
    return FormatRNXName(FElement, FAMass.str());
}

void TQSRNXPanel::SetRNXname(const std::string& name) {
    if (name == RNXname().str())
        return;
    const std::size_t dash = name.find('-');
    // The symbol must be one or two characters long. For example, "U-235" has its dash at 1,
    // giving "U" and "235", and "Cs-137" has its dash at 2; no dash, or a dash later in the name,
    // is rejected.
    if (dash != 1 && dash != 2)
        return;
    const TRNXElement element = GetElementBySymbol(std::string_view(name).substr(0, dash));
    if (!FFilter->FullElementSet().Contains(element))
        return;
    SetElementAndAMass(element, name.substr(dash + 1));
}

void TQSRNXPanel::SetLanguage(TQSLanguage language) {
    if (FLanguage == language)
        return;
    FLanguage = language;
    RetranslateMenu();
    FElementBox->SetLanguage(language);
    FElementPopup->SetLanguage(language);
    // The element and full lists are built with the language, so the alphabetical orders are
    // refilled; the full list's selection is restored by name.
    if (FUpdateCount == 0) {
        if (FElementsSortType == TQSRNXSortType::stxABCElement)
            SetElementsSortType(FElementsSortType);
        if (FRNXSortType == TQSRNXSortType::stxABCElement) {
            const std::string name = RNXname().str();
            FillFullList();
            SelectFullItem(FullItemIndex(name));
        }
    }
    UpdateElementHint();
}

void TQSRNXPanel::SetMaxUndoListCount(int count) {
    // Changing the limit may shorten the history, so the buttons and menus are rebuilt.
    FHistory.SetMaxCount(count);
    RefreshHistoryControls();
}

void TQSRNXPanel::SetPathToRNXFile(const std::string& path) {
    if (path == FPathToRNXFile)
        return;
    FPathToRNXFile = path;
    // An empty path is stored but triggers no reload.
    if (!path.empty())
        FIndex->ReloadRNXIndex(path, false);
}

void TQSRNXPanel::SetPopupMenuOptions(TQSRNXPanelPopupMenuOptions options) {
    FPopupMenuOptions = options;
    if (FUpdateCount > 0)
        return;
    if (options.Empty()) {
        // Without options the context menu is deleted and its action list emptied.
        delete FContextMenu;
        FContextMenu = nullptr;
        FMenuItems.clear();
        return;
    }
    BuildContextMenu();
    UpdateMenuVisibility();
}

void TQSRNXPanel::SetRNXSortType(TQSRNXSortType sortType) {
    FRNXSortType = sortType;
    if (FUpdateCount == 0) {
        const int current = OldFullIndex;
        // The current name is read before the refill and found again afterwards; with no
        // selection, the refilled box stays unselected.
        const std::string name = current >= 0 ? FFullItems[current]->RNXname.str() : std::string();
        FillFullList();
        SelectFullItem(name.empty() ? -1 : FullItemIndex(name));
    }
    UpdateMenuChecks();
}

void TQSRNXPanel::SetElementsSortType(TQSRNXElementsSortType sortType) {
    // A mass order is refused and the old order is kept.
    if (sortType == TQSRNXSortType::stxAMass)
        return; // elements have no mass order
    FElementsSortType = sortType;
    if (FUpdateCount == 0) {
        FillElementList();
        // The refill moves the items, so OldElIndex is worked out again from FElement.
        OldElIndex = ElementItemIndex(FElement);
        SelectElementItem(OldElIndex);
    }
    UpdateMenuChecks();
}

void TQSRNXPanel::SetShowUndoRedoButtons(bool show) {
    FShowUndoRedoButtons = show;
    FToolBar->setVisible(show);
    if (!show) {
        // Hiding the buttons drops the whole history.
        FHistory.Clear();
        RefreshHistoryControls();
    }
}

void TQSRNXPanel::SetWidthsNShifts(const TQSRNXWidthsNShiftsParams& params) {
    // Negative sizes become 0 before the layout is redone.
    FWidthsNShifts = params.Normalised();
    Layout();
}

void TQSRNXPanel::SetStandartUndoRedoHint(bool standard) {
    FStandartUndoRedoHint = standard;
    RefreshHistoryControls();
}

void TQSRNXPanel::SetComboBoxColor(const QColor& color) {
    FComboBoxColor = color;
    ApplyLook();
}

void TQSRNXPanel::SetComboBoxDropDownColor(const QColor& color) {
    FComboBoxDropDownColor = color;
    ApplyLook();
}

void TQSRNXPanel::SetComboBoxDropDownSelColor(const QColor& color) {
    FComboBoxDropDownSelColor = color;
    ApplyLook();
}

void TQSRNXPanel::SetComboBoxDropDownSelFontColor(const QColor& color) {
    FComboBoxDropDownSelFontColor = color;
    ApplyLook();
}

void TQSRNXPanel::SetComboBoxSelFontColor(const QColor& color) {
    FComboBoxSelFontColor = color;
    ApplyLook();
}

void TQSRNXPanel::SetComboBoxCursor(Qt::CursorShape cursor) {
    FComboBoxCursor = cursor;
    ApplyLook();
}

void TQSRNXPanel::SetToolButtonCursor(Qt::CursorShape cursor) {
    FToolButtonCursor = cursor;
    ApplyLook();
}

// ---- operations ----

const TRNXnode* TQSRNXPanel::GetBasicRNX() {
    // The boxes are built first if needed, and the result is null when the full box has no
    // selection.
    CreateHandle();
    return FullItem(FFullBox->currentIndex());
}

void TQSRNXPanel::FullRNXList(std::vector<std::string>& ARNXList) {
    ARNXList.clear();
    for (const TRNXnode* record : FFullItems)
        ARNXList.push_back(record->RNXname.str());
}

bool TQSRNXPanel::EditFilter(bool showElementPage, bool showRNuclPage) {
    return EditDlg(*FFilter, showElementPage, showRNuclPage, this);
}

void TQSRNXPanel::PopupElementMenu() {
    CreateHandle();
    FElementPopup->SetLanguage(FLanguage);
    FElementPopup->SetCurrentElement(FElement);
    // The popup opens at the element box's bottom-left corner, in global coordinates.
    FElementPopup->Popup(FElementBox->mapToGlobal(QPoint(0, FElementBox->height())));
}

void TQSRNXPanel::UpdateElementHint() {
    FElementBox->setToolTip(FElement == TRNXElement::_NoRNXElement
                                ? QString()
                                : FromUtf8(ElementName(FElement, FLanguage)));
}

void TQSRNXPanel::UpdatePopupEnabled() {
    TQSRNXElementFilter filter;
    // The popup is given the filter's element set as a custom set.
    filter.EnableElementType = TQSRNXEnableElementType::eeCustom;
    filter.CustomSet = FFilter->FullElementSet();
    FElementPopup->SetElementFilter(filter);
}

// ---- index reload ----

void TQSRNXPanel::IndexUpdating() {
    FReloading = true;
    // The item lists and all four boxes are emptied with their signals blocked, so no handler runs
    // while the index is being reloaded.
    FFullItems.clear();
    FMassItems.clear();
    FElementItems.clear();
    for (QComboBox* box :
         {static_cast<QComboBox*>(FElementBox), FElementTwin, FMassBox, FFullBox}) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    // With every old index at -1, the next selection in each refilled box counts as a new one.
    OldElIndex = OldMassIndex = OldFullIndex = -1;
}

void TQSRNXPanel::IndexUpdated() {
    FReloading = false;
    // FElement and FAMass survive the reload, so FilterChanged selects them again where the
    // updated filter still lists them.
    FFilter->UpdateFilter();
    FilterChanged();
}

} // namespace kam
