#include "QSRNXPanel.h"

#include "QSRNXCenteredComboBox.h"
#include "QSRNXElementComboBox.h"
#include "QSRNXElementPopupMenu.h"
#include "QSRNXPanelTexts.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <qdrawutil.h>

namespace kam {
namespace {

using Option = TQSRNXPanelPopupMenuOption;

constexpr int StripHeight = 22;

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

} // namespace kam
