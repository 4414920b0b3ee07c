#pragma once

#include "QSRNXElementGroups.h"
#include "nuclides/RNXFilter.h"
#include "nuclides/RNXHistory.h"
#include "nuclides/RNXPanelLists.h"

#include <QColor>
#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QMenu;
class QAction;
class QToolButton;

namespace kam {

class TQSRNXElementComboBox;
class TQSRNXElementPopupMenu;

enum class TQSRNXChoiceType : std::uint8_t { ctIndependent, ctFullList };

enum class TQSRNXPanelPopupMenuOption : std::uint8_t { pmoChoice, pmoSort, pmoFilter };
using TQSRNXPanelPopupMenuOptions = EnumSet<TQSRNXPanelPopupMenuOption, std::uint8_t>;

// Geometry of the panel's inner boxes, in pixels.
struct TQSRNXWidthsNShiftsParams {
    bool DefaultValues = false;
    int IndentLeft = 8;
    int IndentTop = 8;
    int WidthElement = 44;
    int WidthElementDropDown = 121;
    int WidthAMass = 54;
    int WidthRNuclide = 87;
    int WidthToolbar = 76;
    int WidthToolbarButtons = 76;
    int ShiftAMass = 8;
    int ShiftToolbar = 0;

    // Negative values are stored as 0; DefaultValues set to true restores the defaults.
    TQSRNXWidthsNShiftsParams Normalised() const;
    friend bool operator==(const TQSRNXWidthsNShiftsParams&,
                           const TQSRNXWidthsNShiftsParams&) = default;
};

// The compound control that picks one radionuclide of the decay data index: an element box
// and a mass box, or one full list box; a history with undo and redo; a periodic-table popup
// on Ctrl+click of the element box; a context menu for the choice type, the sort orders and
// the filter dialog.
class TQSRNXPanel : public QFrame {
    Q_OBJECT
public:
    explicit TQSRNXPanel(QWidget* parent = nullptr);
    // A panel on its own index (tests and tools); the index must outlive the panel.
    TQSRNXPanel(TRNXindex& index, QWidget* parent = nullptr);
    ~TQSRNXPanel() override;

    // ---- stored properties ----
    bool AllowElementPopupMenu() const { return FAllowElementPopupMenu; }
    void SetAllowElementPopupMenu(bool allow) { FAllowElementPopupMenu = allow; }
    TQSRNXChoiceType ChoiceType() const { return FChoiceType; }
    void SetChoiceType(TQSRNXChoiceType type);
    TRNXElement Element() const { return FElement; }
    void SetElement(TRNXElement element);
    const TRNXAMass& AMass() const { return FAMass; }
    void SetAMass(const std::string& amass);
    TQSRNXElementGroups& ElementGroups() { return FElementGroups; }
    TQSRNXFilter& Filter() { return *FFilter; }
    const TQSRNXFilter& Filter() const { return *FFilter; }
    TQSLanguage Language() const { return FLanguage; }
    void SetLanguage(TQSLanguage language);
    int MaxUndoListCount() const { return FHistory.MaxCount(); }
    void SetMaxUndoListCount(int count);
    const std::string& PathToRNXFile() const { return FPathToRNXFile; }
    void SetPathToRNXFile(const std::string& path);
    TQSRNXPanelPopupMenuOptions PopupMenuOptions() const { return FPopupMenuOptions; }
    void SetPopupMenuOptions(TQSRNXPanelPopupMenuOptions options);
    TRNXname RNXname() const;
    void SetRNXname(const std::string& name);
    TQSRNXSortType RNXSortType() const { return FRNXSortType; }
    void SetRNXSortType(TQSRNXSortType sortType);
    TQSRNXElementsSortType ElementsSortType() const { return FElementsSortType; }
    void SetElementsSortType(TQSRNXElementsSortType sortType);
    bool ShowUndoRedoButtons() const { return FShowUndoRedoButtons; }
    void SetShowUndoRedoButtons(bool show);
    const TQSRNXWidthsNShiftsParams& WidthsNShifts() const { return FWidthsNShifts; }
    void SetWidthsNShifts(const TQSRNXWidthsNShiftsParams& params);
    bool StandartUndoRedoHint() const { return FStandartUndoRedoHint; }
    void SetStandartUndoRedoHint(bool standard);

    QColor ComboBoxColor() const { return FComboBoxColor; }
    void SetComboBoxColor(const QColor& color);
    QColor ComboBoxDropDownColor() const { return FComboBoxDropDownColor; }
    void SetComboBoxDropDownColor(const QColor& color);
    QColor ComboBoxDropDownSelColor() const { return FComboBoxDropDownSelColor; }
    void SetComboBoxDropDownSelColor(const QColor& color);
    QColor ComboBoxDropDownSelFontColor() const { return FComboBoxDropDownSelFontColor; }
    void SetComboBoxDropDownSelFontColor(const QColor& color);
    QColor ComboBoxSelFontColor() const { return FComboBoxSelFontColor; }
    void SetComboBoxSelFontColor(const QColor& color);
    Qt::CursorShape ComboBoxCursor() const { return FComboBoxCursor; }
    void SetComboBoxCursor(Qt::CursorShape cursor);
    Qt::CursorShape ToolButtonCursor() const { return FToolButtonCursor; }
    void SetToolButtonCursor(Qt::CursorShape cursor);

    // ---- operations ----
    void SetElementAndAMass(TRNXElement AElement, const std::string& AAMass);
    // The index record of the current full-list item; none without a selection.
    const TRNXnode* GetBasicRNX();
    // The names of the full list box, in its order.
    void FullRNXList(std::vector<std::string>& ARNXList);
    // Opens the filter dialog with the pages asked for; true when it was confirmed.
    bool EditFilter(bool showElementPage, bool showRNuclPage);
    // Builds the inner boxes now instead of at the first showing.
    void CreateHandle();
    bool HandleCreated() const { return FUpdateCount == 0; }

    // ---- inner parts, for the host's look and for tests ----
    QComboBox* ElementBox() const;
    QComboBox* ElementTwinBox() const { return FElementTwin; }
    QComboBox* MassBox() const { return FMassBox; }
    QComboBox* FullListBox() const { return FFullBox; }
    QWidget* BackgroundStrip() const { return FBackground; }
    QWidget* ToolBar() const { return FToolBar; }
    QToolButton* UndoButton() const { return FUndoButton; }
    QToolButton* RedoButton() const { return FRedoButton; }
    QMenu* UndoMenu() const { return FUndoMenu; }
    QMenu* RedoMenu() const { return FRedoMenu; }
    // The context menu; none while no menu options are set.
    QMenu* ContextMenu() const { return FContextMenu; }
    TQSRNXElementPopupMenu* ElementPopup() const { return FElementPopup; }
    const TQSRNXHistory& History() const { return FHistory; }
    // Undo or redo to entry k of the list (0: what the button does).
    void UndoTo(int k);
    void RedoTo(int k);
    // Opens the periodic-table popup below the element box.
    void PopupElementMenu();

signals:
    void OnRNXChanged(const kam::TBasicRNX* ARNX);
    void OnFilterChanged();
    void OnFilterListsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class ChangeSource { User, History, Filter };

    void Construct();
    void BuildBoxes();
    void BuildContextMenu();
    void BuildToolBar();
    void ApplyLook();
    void Layout();
    void UpdateChoiceVisibility();
    void UpdateMenuChecks();
    void UpdateMenuVisibility();
    void RetranslateMenu();

    void FillElementList();
    void FillMassList();
    void FillFullList();
    int ElementItemIndex(TRNXElement element) const;
    int FullItemIndex(std::string_view name) const;
    void SelectElementItem(int index);
    void SelectMassItem(int index);
    void SelectFullItem(int index);
    TBasicRNX CurrentChoice() const;
    const TRNXnode* FullItem(int index) const;
    bool AllBoxesSelected() const;

    void ElementChanged(ChangeSource source);
    void MassChanged();
    void FullChanged();
    void FilterChanged();
    void RecordPrevious(const TBasicRNX& previous);
    void RefreshHistoryControls();
    void RebuildHistoryMenu(QMenu* menu, const TQSRNXHistory::List& list, bool undo);
    void RestoreChoice(const TBasicRNX& restored);
    void UpdateElementHint();
    void UpdatePopupEnabled();

    void IndexUpdating();
    void IndexUpdated();
    void Raise(const TRNXnode* record);

    TRNXindex* FIndex;
    std::unique_ptr<TQSRNXFilter> FFilter;
    TQSRNXElementGroups FElementGroups;
    TQSRNXHistory FHistory;

    bool FAllowElementPopupMenu = true;
    TQSRNXChoiceType FChoiceType = TQSRNXChoiceType::ctIndependent;
    TRNXElement FElement = TRNXElement::_H;
    TRNXAMass FAMass;
    TQSLanguage FLanguage = TQSLanguage::l_English;
    std::string FPathToRNXFile;
    TQSRNXPanelPopupMenuOptions FPopupMenuOptions = {TQSRNXPanelPopupMenuOption::pmoChoice,
                                                     TQSRNXPanelPopupMenuOption::pmoSort,
                                                     TQSRNXPanelPopupMenuOption::pmoFilter};
    TQSRNXSortType FRNXSortType = TQSRNXSortType::stxPeriodicTable;
    TQSRNXElementsSortType FElementsSortType = TQSRNXSortType::stxPeriodicTable;
    bool FShowUndoRedoButtons = true;
    TQSRNXWidthsNShiftsParams FWidthsNShifts;
    bool FStandartUndoRedoHint = true;
    QColor FComboBoxColor;
    QColor FComboBoxDropDownColor;
    QColor FComboBoxDropDownSelColor{0xF4, 0xF4, 0xF4};
    QColor FComboBoxDropDownSelFontColor{Qt::darkBlue};
    QColor FComboBoxSelFontColor{Qt::darkBlue};
    Qt::CursorShape FComboBoxCursor = Qt::ArrowCursor;
    Qt::CursorShape FToolButtonCursor = Qt::ArrowCursor;

    // Items of the three boxes.
    std::vector<TRNXElement> FElementItems;
    std::vector<const TRNXnode*> FMassItems;
    std::vector<const TRNXnode*> FFullItems;
    int OldElIndex = -1;
    int OldMassIndex = -1;
    int OldFullIndex = -1;
    int FUpdateCount = 1;
    bool FReloading = false;
    bool FSettingPair = false;
    bool FPairChanged = false;

    TQSRNXElementComboBox* FElementBox = nullptr;
    QComboBox* FElementTwin = nullptr;
    QComboBox* FMassBox = nullptr;
    QComboBox* FFullBox = nullptr;
    QWidget* FBackground = nullptr;
    QWidget* FToolBar = nullptr;
    QToolButton* FUndoButton = nullptr;
    QToolButton* FRedoButton = nullptr;
    QMenu* FUndoMenu = nullptr;
    QMenu* FRedoMenu = nullptr;
    QMenu* FContextMenu = nullptr;
    std::vector<QAction*> FMenuItems;
    TQSRNXElementPopupMenu* FElementPopup = nullptr;
};

// Colours of the panel properties are 0x00BBGGRR values where they are stored.
QColor ColorFromBGR(std::uint32_t bgr);

} // namespace kam
