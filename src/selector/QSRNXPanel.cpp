#include "QSRNXPanel.h"

#include "QSRNXCenteredComboBox.h"
#include "QSRNXElementComboBox.h"
#include "QSRNXElementPopupMenu.h"
#include "QSRNXFilterForm.h"
#include "QSRNXPanelTexts.h"
#include "common/TextCompare.h"
#include "nuclides/RNXnode.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <qdrawutil.h>

#include <stdexcept>

namespace kam {
namespace {

using Option = TQSRNXPanelPopupMenuOption;

constexpr int StripHeight = 22;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A radionuclide object for an element and mass text; a mass text that is no number gives 0.
TBasicRNX MakeRNX(TRNXElement element, const std::string& amass) {
    TBasicRNX rnx;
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

// The toolbar images: an arrow bent to the left (undo) or to the right (redo).
QIcon HistoryIcon(bool undo) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x00, 0x40, 0x90), 2));
    QPainterPath path;
    path.moveTo(undo ? 13 : 3, 13);
    path.cubicTo(undo ? 14 : 2, 5, undo ? 8 : 8, 4, undo ? 4 : 12, 6);
    painter.drawPath(path);
    const QPolygonF head =
        undo ? QPolygonF{{1, 6}, {7, 2}, {7, 10}} : QPolygonF{{15, 6}, {9, 2}, {9, 10}};
    painter.setBrush(QColor(0x00, 0x40, 0x90));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(head);
    return QIcon(pixmap);
}

// The texts of list items, added to a box at once (one by one is slow for long lists).
template <typename TextOf>
QStringList ItemTexts(const std::vector<const TRNXnode*>& records, TextOf textOf) {
    QStringList texts;
    texts.reserve(static_cast<int>(records.size()));
    for (const TRNXnode* record : records)
        texts << QString::fromLatin1(textOf(record));
    return texts;
}

bool SameMassText(const std::string& a, const std::string& b) {
    return AsciiLower(a) == AsciiLower(b);
}

} // namespace

QColor ColorFromBGR(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

TQSRNXWidthsNShiftsParams TQSRNXWidthsNShiftsParams::Normalised() const {
    if (DefaultValues)
        return {};
    TQSRNXWidthsNShiftsParams p = *this;
    for (int* value : {&p.IndentLeft, &p.IndentTop, &p.WidthElement, &p.WidthElementDropDown,
                       &p.WidthAMass, &p.WidthRNuclide, &p.WidthToolbar, &p.WidthToolbarButtons,
                       &p.ShiftAMass, &p.ShiftToolbar})
        *value = std::max(*value, 0);
    return p;
}

// ---- construction ----

TQSRNXPanel::TQSRNXPanel(QWidget* parent) : TQSRNXPanel(RNXIndex(), parent) {}

TQSRNXPanel::TQSRNXPanel(TRNXindex& index, QWidget* parent) : QFrame(parent), FIndex(&index) {
    Construct();
}

TQSRNXPanel::~TQSRNXPanel() {
    FIndex->UnregisterRNXControl(this);
}

void TQSRNXPanel::Construct() {
    resize(213, 38);
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(2, 2, 2, 2);
    FIndex->RegisterRNXControl(
        this, [this](TRNXindex&) { IndexUpdating(); }, [this](TRNXindex&) { IndexUpdated(); });
    FIndex->LoadRNXIndex("", false);
    FFilter = std::make_unique<TQSRNXFilter>(*FIndex);
    FFilter->OnChange = [this] { FilterChanged(); };
    FFilter->OnFilterListsChanged = [this] { emit OnFilterListsChanged(); };
    FElementPopup = new TQSRNXElementPopupMenu(FIndex, this);
    FElementPopup->SetElementGroups(&FElementGroups);
    FElementGroups.OnChange = [this] { FElementPopup->SetElementGroups(&FElementGroups); };
    connect(FElementPopup, &TQSRNXElementPopupMenu::OnChoiceElement, this,
            [this](TRNXElement element) { SetElement(element); });
    FComboBoxColor = palette().color(QPalette::Button);
    FComboBoxDropDownColor = palette().color(QPalette::Button);
    BuildBoxes();
    BuildToolBar();
    ApplyLook();
    Layout();
    UpdateChoiceVisibility();
}

void TQSRNXPanel::BuildBoxes() {
    FBackground = new QWidget(this);
    FBackground->setAutoFillBackground(true);
    FElementTwin = new TQSRNXCenteredComboBox(true, this);
    FElementTwin->setFocusPolicy(Qt::NoFocus);
    FElementTwin->hide();
    FElementBox = new TQSRNXElementComboBox(this);
    FMassBox = new TQSRNXCenteredComboBox(true, this);
    FFullBox = new TQSRNXCenteredComboBox(false, this);
    connect(FElementBox, &QComboBox::activated, this,
            [this] { ElementChanged(ChangeSource::User); });
    connect(FMassBox, &QComboBox::activated, this, [this] { MassChanged(); });
    connect(FFullBox, &QComboBox::activated, this, [this] { FullChanged(); });
    connect(FElementBox, &TQSRNXElementComboBox::PopupShown, this, [this] {
        FElementTwin->setCurrentIndex(FElementBox->currentIndex());
        if (FChoiceType == TQSRNXChoiceType::ctIndependent)
            FElementTwin->show();
    });
    connect(FElementBox, &TQSRNXElementComboBox::PopupHidden, FElementTwin, &QWidget::hide);
    connect(FElementBox, &TQSRNXElementComboBox::ElementMenuRequested, this, [this] {
        if (FAllowElementPopupMenu)
            PopupElementMenu();
        else
            FElementBox->showPopup();
    });
    for (QComboBox* box : {static_cast<QComboBox*>(FElementBox), FMassBox, FFullBox}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            if (FContextMenu)
                FContextMenu->popup(box->mapToGlobal(at));
        });
    }
    setTabOrder(FElementBox, FMassBox);
    setTabOrder(FMassBox, FFullBox);
}

void TQSRNXPanel::BuildToolBar() {
    // A flat strip of two buttons; a tool bar would hide the second behind an overflow mark.
    FToolBar = new QWidget(this);
    auto* layout = new QHBoxLayout(FToolBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const auto makeButton = [this, layout](bool undo, QMenu*& menu) {
        auto* button = new QToolButton(FToolBar);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(34, StripHeight);
        button->setIcon(HistoryIcon(undo));
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        menu = new QMenu(button);
        button->setMenu(menu);
        button->setEnabled(false);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, undo] {
            if (undo)
                UndoTo(0);
            else
                RedoTo(0);
        });
        return button;
    };
    FUndoButton = makeButton(true, FUndoMenu);
    FRedoButton = makeButton(false, FRedoMenu);
    layout->addStretch();
    setTabOrder(FFullBox, FUndoButton);
    setTabOrder(FUndoButton, FRedoButton);
    FToolBar->setVisible(FShowUndoRedoButtons);
}

void TQSRNXPanel::BuildContextMenu() {
    if (FContextMenu || FPopupMenuOptions.Empty())
        return;
    FContextMenu = new QMenu(this);
    FMenuItems.clear();
    auto* choiceGroup = new QActionGroup(FContextMenu);
    auto* sortGroup = new QActionGroup(FContextMenu);
    for (int item = 0; item < PanelMenuItemCount; ++item) {
        QAction* action = FContextMenu->addAction(QString());
        if (item == 2 || item == 7) {
            action->setSeparator(true);
        } else if (item <= 1) {
            action->setCheckable(true);
            choiceGroup->addAction(action);
            connect(action, &QAction::triggered, this, [this, item] {
                SetChoiceType(item == 0 ? TQSRNXChoiceType::ctIndependent
                                        : TQSRNXChoiceType::ctFullList);
            });
        } else if (item <= 6) {
            action->setCheckable(true);
            sortGroup->addAction(action);
            connect(action, &QAction::triggered, this, [this, item] {
                const auto sort = static_cast<TQSRNXSortType>(item - 3);
                if (FChoiceType == TQSRNXChoiceType::ctFullList)
                    SetRNXSortType(sort);
                else
                    SetElementsSortType(sort);
            });
        } else {
            connect(action, &QAction::triggered, this,
                    [this, item] { EditFilter(item != 10, item != 9); });
        }
        FMenuItems.push_back(action);
    }
    RetranslateMenu();
    UpdateMenuVisibility();
    UpdateMenuChecks();
}

void TQSRNXPanel::RetranslateMenu() {
    for (std::size_t item = 0; item < FMenuItems.size(); ++item) {
        if (!FMenuItems[item]->isSeparator())
            FMenuItems[item]->setText(
                QString::fromUtf8(PanelMenuCaptions[LanguageIndex(FLanguage)][item]));
    }
}

void TQSRNXPanel::UpdateMenuVisibility() {
    if (FMenuItems.empty())
        return;
    const bool choice = FPopupMenuOptions.Contains(Option::pmoChoice);
    const bool sort = FPopupMenuOptions.Contains(Option::pmoSort);
    const bool filter = FPopupMenuOptions.Contains(Option::pmoFilter);
    const bool visible[PanelMenuItemCount] = {choice,
                                              choice,
                                              choice && sort,
                                              sort,
                                              sort,
                                              sort,
                                              sort && FChoiceType == TQSRNXChoiceType::ctFullList,
                                              choice || sort,
                                              filter,
                                              filter,
                                              filter};
    for (int item = 0; item < PanelMenuItemCount; ++item)
        FMenuItems[item]->setVisible(visible[item]);
}

void TQSRNXPanel::UpdateMenuChecks() {
    if (FMenuItems.empty())
        return;
    FMenuItems[FChoiceType == TQSRNXChoiceType::ctIndependent ? 0 : 1]->setChecked(true);
    const TQSRNXSortType sort =
        FChoiceType == TQSRNXChoiceType::ctFullList ? FRNXSortType : FElementsSortType;
    FMenuItems[3 + static_cast<int>(sort)]->setChecked(true);
}

void TQSRNXPanel::ApplyLook() {
    for (QComboBox* box :
         {static_cast<QComboBox*>(FElementBox), FElementTwin, FMassBox, FFullBox}) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Button, FComboBoxColor);
        box->setPalette(pal);
        QPalette list = box->view()->palette();
        list.setColor(QPalette::Base, FComboBoxDropDownColor);
        list.setColor(QPalette::Highlight, FComboBoxDropDownSelColor);
        list.setColor(QPalette::HighlightedText, FComboBoxDropDownSelFontColor);
        box->view()->setPalette(list);
        static_cast<TQSRNXCenteredComboBox*>(box)->SetSelFontColor(FComboBoxSelFontColor);
        box->setCursor(FComboBoxCursor);
    }
    FUndoButton->setCursor(FToolButtonCursor);
    FRedoButton->setCursor(FToolButtonCursor);
}

void TQSRNXPanel::Layout() {
    const TQSRNXWidthsNShiftsParams& w = FWidthsNShifts;
    const int height = std::max(StripHeight, FElementBox->sizeHint().height());
    FElementBox->setGeometry(w.IndentLeft, w.IndentTop, w.WidthElement, height);
    FElementBox->SetDropDownWidth(w.WidthElementDropDown);
    FElementTwin->setGeometry(FElementBox->geometry());
    FElementTwin->view()->setMinimumWidth(w.WidthElementDropDown);
    FBackground->setGeometry(w.IndentLeft + w.WidthElement, w.IndentTop,
                             std::max(w.WidthElementDropDown - w.WidthElement, 0), StripHeight);
    FMassBox->setGeometry(w.IndentLeft + w.WidthElement + w.ShiftAMass, w.IndentTop, w.WidthAMass,
                          height);
    FFullBox->setGeometry(w.IndentLeft, w.IndentTop, w.WidthRNuclide, height);
    FToolBar->setGeometry(w.IndentLeft + w.WidthElementDropDown + w.ShiftToolbar, w.IndentTop,
                          w.WidthToolbar, StripHeight);
}

void TQSRNXPanel::UpdateChoiceVisibility() {
    const bool independent = FChoiceType == TQSRNXChoiceType::ctIndependent;
    FElementBox->setVisible(independent);
    FMassBox->setVisible(independent);
    FBackground->setVisible(independent);
    FFullBox->setVisible(!independent);
    if (!independent)
        FElementTwin->hide();
}

void TQSRNXPanel::CreateHandle() {
    if (FUpdateCount == 0)
        return;
    FFilter->UpdateFilter(); // the index may have been loaded after the filter was made
    BuildContextMenu();
    OldElIndex = OldMassIndex = OldFullIndex = -1;
    Layout();
    FillElementList();
    FillFullList();
    FUpdateCount = 0;
    UpdatePopupEnabled();
    UpdateChoiceVisibility();
    UpdateMenuChecks();
    FHistory.UndoListEnabled = false; // the first selection is no history entry
    if (FElementItems.empty()) {
        FElement = TRNXElement::_NoRNXElement;
        FAMass = "";
        return;
    }
    const int index = ElementItemIndex(FElement);
    SelectElementItem(index >= 0 ? index : 0);
    ElementChanged(ChangeSource::User);
}

void TQSRNXPanel::showEvent(QShowEvent* event) {
    CreateHandle();
    QFrame::showEvent(event);
}

void TQSRNXPanel::paintEvent(QPaintEvent*) {
    // A lowered outer bevel around a raised inner one.
    QPainter painter(this);
    const QRect outer = rect();
    qDrawShadePanel(&painter, outer, palette(), true, 1);
    qDrawShadePanel(&painter, outer.adjusted(1, 1, -1, -1), palette(), false, 1);
}

void TQSRNXPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Layout();
}

QComboBox* TQSRNXPanel::ElementBox() const {
    return FElementBox;
}

// ---- lists ----

void TQSRNXPanel::FillElementList() {
    FElementItems = BuildElementList(*FFilter, FElementsSortType, FLanguage);
    QStringList symbols;
    symbols.reserve(static_cast<int>(FElementItems.size()));
    for (TRNXElement element : FElementItems)
        symbols << Text(ElementSymbol(element));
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
    FFullBox->setCurrentIndex(-1);
}

int TQSRNXPanel::ElementItemIndex(TRNXElement element) const {
    const auto found = std::find(FElementItems.begin(), FElementItems.end(), element);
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
    OldFullIndex = index;
}

const TRNXnode* TQSRNXPanel::FullItem(int index) const {
    return index >= 0 && index < static_cast<int>(FFullItems.size()) ? FFullItems[index] : nullptr;
}

TBasicRNX TQSRNXPanel::CurrentChoice() const {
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
    if (FSettingPair) {
        FPairChanged = true; // told once, when the pair is set
        return;
    }
    if (record)
        emit OnRNXChanged(record);
}

void TQSRNXPanel::ElementChanged(ChangeSource source) {
    const int index = FElementBox->currentIndex();
    if (index == OldElIndex || index < 0)
        return;
    if (source == ChangeSource::User)
        RecordPrevious(CurrentChoice());
    {
        const QSignalBlocker blocker(FElementTwin);
        FElementTwin->setCurrentIndex(index);
    }
    OldElIndex = index;
    FElement = FElementItems[index];
    FElementPopup->SetCurrentElement(FElement);
    FillMassList();
    SelectFullItem(FullItemIndex(FormatRNXName(FElement, FAMass.str()).str()));
    if (OldFullIndex != -1 && FElementBox->currentIndex() >= 0 && FMassBox->currentIndex() >= 0 &&
        source != ChangeSource::History)
        Raise(FullItem(OldFullIndex));
    UpdateElementHint();
}

void TQSRNXPanel::MassChanged() {
    const int index = FMassBox->currentIndex();
    if (index == OldMassIndex || index < 0)
        return;
    RecordPrevious(CurrentChoice());
    OldMassIndex = index;
    FAMass = FMassItems[index]->AMass;
    SelectFullItem(FullItemIndex(FormatRNXName(FElement, FAMass.str()).str()));
    if (OldFullIndex != -1)
        Raise(FullItem(OldFullIndex));
}

void TQSRNXPanel::FullChanged() {
    const int index = FFullBox->currentIndex();
    if (index == OldFullIndex || index < 0 || FIndex->RecordCount() == 0)
        return;
    const TRNXnode* record = FFullItems[index];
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
    if (AllBoxesSelected())
        Raise(record);
    UpdateElementHint();
}

void TQSRNXPanel::FilterChanged() {
    UpdatePopupEnabled();
    if (FUpdateCount > 0)
        return;
    const TRNXElement oldElement = FElement;
    const TRNXAMass oldAMass = FAMass;
    FillElementList();
    FillFullList();
    if (FElementItems.empty()) {
        FElement = TRNXElement::_NoRNXElement;
        FAMass = "";
    } else if (ElementItemIndex(FElement) < 0) {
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
    FHistory.UpdateEnabled([this](const std::string& name) { return FullItemIndex(name) >= 0; });
    RefreshHistoryControls();
    UpdateElementHint();
    emit OnFilterChanged();
}

// ---- history ----

void TQSRNXPanel::RecordPrevious(const TBasicRNX& previous) {
    if (!FShowUndoRedoButtons)
        return;
    if (FHistory.Record(previous))
        RefreshHistoryControls();
}

void TQSRNXPanel::RebuildHistoryMenu(QMenu* menu, const TQSRNXHistory::List& list, bool undo) {
    menu->clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        QAction* action = menu->addAction(Text(list[i].Name()));
        action->setEnabled(list[i].Enabled);
        const int k = static_cast<int>(i);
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
        if (!enabled)
            button->setToolTip(QString());
        else if (FStandartUndoRedoHint)
            button->setToolTip(QString::fromUtf8(undo ? UndoHint : RedoHint));
        else
            button->setToolTip(Text(list.front().Name()));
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
    if (k >= static_cast<int>(list.size()) || !FHistory.RedoTo(k, CurrentChoice(), restored))
        return;
    RestoreChoice(restored);
    RefreshHistoryControls();
}

void TQSRNXPanel::RestoreChoice(const TBasicRNX& restored) {
    FElement = restored.Element;
    FAMass = restored.AMass;
    const int elementIndex = ElementItemIndex(FElement);
    SelectElementItem(elementIndex);
    OldElIndex = elementIndex;
    FElementPopup->SetCurrentElement(FElement);
    FillMassList();
    SelectFullItem(FullItemIndex(restored.RNXname.str()));
    UpdateElementHint();
    Raise(FullItem(OldFullIndex));
}

// ---- properties ----

void TQSRNXPanel::SetChoiceType(TQSRNXChoiceType type) {
    if (FUpdateCount == 0 && FPopupMenuOptions.Empty())
        return;
    FChoiceType = type;
    UpdateChoiceVisibility();
    UpdateMenuVisibility();
    UpdateMenuChecks();
}

void TQSRNXPanel::SetElement(TRNXElement element) {
    if (FUpdateCount > 0) {
        FElement = element;
        return;
    }
    if (!FFilter->FullElementSet().Contains(element))
        return;
    const int index = ElementItemIndex(element);
    if (index < 0)
        return;
    SelectElementItem(index);
    ElementChanged(ChangeSource::User);
}

void TQSRNXPanel::SetAMass(const std::string& amass) {
    if (FUpdateCount > 0) {
        FAMass = amass;
        return;
    }
    if (FFilter->FullElementSet().Empty() || FMassItems.empty()) {
        FAMass = "";
        return;
    }
    int index = 0;
    for (std::size_t i = 0; i < FMassItems.size(); ++i) {
        if (SameMassText(FMassItems[i]->AMass.str(), amass))
            index = static_cast<int>(i);
    }
    SelectMassItem(index);
    MassChanged();
}

void TQSRNXPanel::SetElementAndAMass(TRNXElement AElement, const std::string& AAMass) {
    if (AElement == FElement && SameMassText(AAMass, FAMass.str()))
        return;
    if (FUpdateCount > 0) {
        FElement = AElement;
        FAMass = AAMass;
        return;
    }
    if (!FFilter->FullElementSet().Contains(AElement))
        return;
    if (FFilter->FullRNXList().IndexOf(FormatRNXName(AElement, AAMass).str()) < 0)
        return;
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
    if (FPairChanged)
        Raise(GetBasicRNX());
}

TRNXname TQSRNXPanel::RNXname() const {
    if (FElement == TRNXElement::_NoRNXElement || FAMass.empty() || FAMass == " ")
        return TRNXname();
    return FormatRNXName(FElement, FAMass.str());
}

void TQSRNXPanel::SetRNXname(const std::string& name) {
    if (name == RNXname().str())
        return;
    const std::size_t dash = name.find('-');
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
    FHistory.SetMaxCount(count);
    RefreshHistoryControls();
}

void TQSRNXPanel::SetPathToRNXFile(const std::string& path) {
    if (path == FPathToRNXFile)
        return;
    FPathToRNXFile = path;
    if (!path.empty())
        FIndex->ReloadRNXIndex(path, false);
}

void TQSRNXPanel::SetPopupMenuOptions(TQSRNXPanelPopupMenuOptions options) {
    FPopupMenuOptions = options;
    if (FUpdateCount > 0)
        return;
    if (options.Empty()) {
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
        const std::string name = current >= 0 ? FFullItems[current]->RNXname.str() : std::string();
        FillFullList();
        SelectFullItem(name.empty() ? -1 : FullItemIndex(name));
    }
    UpdateMenuChecks();
}

void TQSRNXPanel::SetElementsSortType(TQSRNXElementsSortType sortType) {
    if (sortType == TQSRNXSortType::stxAMass)
        return; // elements have no mass order
    FElementsSortType = sortType;
    if (FUpdateCount == 0) {
        FillElementList();
        OldElIndex = ElementItemIndex(FElement);
        SelectElementItem(OldElIndex);
    }
    UpdateMenuChecks();
}

void TQSRNXPanel::SetShowUndoRedoButtons(bool show) {
    FShowUndoRedoButtons = show;
    FToolBar->setVisible(show);
    if (!show) {
        FHistory.Clear();
        RefreshHistoryControls();
    }
}

void TQSRNXPanel::SetWidthsNShifts(const TQSRNXWidthsNShiftsParams& params) {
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
    FElementPopup->Popup(FElementBox->mapToGlobal(QPoint(0, FElementBox->height())));
}

void TQSRNXPanel::UpdateElementHint() {
    FElementBox->setToolTip(FElement == TRNXElement::_NoRNXElement
                                ? QString()
                                : Text(ElementName(FElement, FLanguage)));
}

void TQSRNXPanel::UpdatePopupEnabled() {
    TQSRNXElementFilter filter;
    filter.EnableElementType = TQSRNXEnableElementType::eeCustom;
    filter.CustomSet = FFilter->FullElementSet();
    FElementPopup->SetElementFilter(filter);
}

// ---- index reload ----

void TQSRNXPanel::IndexUpdating() {
    FReloading = true;
    FFullItems.clear();
    FMassItems.clear();
    FElementItems.clear();
    for (QComboBox* box :
         {static_cast<QComboBox*>(FElementBox), FElementTwin, FMassBox, FFullBox}) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    OldElIndex = OldMassIndex = OldFullIndex = -1;
}

void TQSRNXPanel::IndexUpdated() {
    FReloading = false;
    FFilter->UpdateFilter();
    FilterChanged();
}

} // namespace kam
