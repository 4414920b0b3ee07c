/*
 * Lays out the dose-per-content page. On the left are the intake group (radionuclide panel, route,
 * material, particle size) and the chart; on the right are a caption, the displayed-data choice
 * with the dose field, and the results grid. A splitter lets the user resize the two halves. Every
 * input change ends in Recalc, which recomputes the table from the loaded data and the current
 * Choice and pushes it into the grid, the caption and the chart. FFilling is raised while the
 * material and AMAD lists are refilled, so their index-change handlers skip the half-filled lists
 * and the caller recalculates once afterwards.
 */
#include "DPUMView.h"

#include "DPUMChart.h"
#include "GridRoom.h"
#include "MaterialText.h"
#include "QSRNXPanel.h"
#include "RadionuclideChoice.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNData.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSFloatEdit.h"
#include "text/MarkupLabel.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kam {
namespace {

constexpr int HeaderHeight = 56;
constexpr int CaptionHeight = 40;
constexpr int LeftWidth = 440; // at least
constexpr const char* LinkTarget = "::HTML\\KeyTerms.htm#b_predcontent";
constexpr const char* AmadHint = "AMTD is used typically when the AMAD is less than about 0.3 "
                                 "\u03bcm.\r\nUse right mouse button to call Help for details.";
constexpr const char* DisplayHint =
    "See Key Terms in Help.\r\nUse right mouse button to call Help for details.\r\nNot all "
    "compartments listed in the table could be a subject\r\nof a monitoring program for the "
    "given radionuclide.";
constexpr const char* DisplayTexts[DPUMDisplayCount] = {
    "Dose per Content Function", "Content for the Specified Dose",
    "Content per Intake (Reference Bioassay Function)"};

// A drop-down list whose shown item is a material text with its subscript.
class MaterialComboBox : public QComboBox {
public:
    // The delegate draws the items of the drop-down list; paintEvent below draws the item shown in
    // the closed box.
    MaterialComboBox() { setItemDelegate(new TMaterialTextDelegate(this)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Clearing currentText stops the style from drawing plain text, so DrawMaterialText alone
        // writes the item into the edit field, 2 pixels in from its left edge.
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        DrawMaterialText(painter, field.adjusted(2, 0, 0, 0), currentText());
    }
};

// With ActionsContextMenu, the right-click menu lists exactly the given actions. The widget is
// returned so the call can sit inside an addWidget.
QWidget* WithActionsMenu(QWidget* widget, const QList<QAction*>& actions) {
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    widget->addActions(actions);
    return widget;
}

} // namespace

TDPUMView::TDPUMView(TQSProgramPreference& preference, const TDPUMViewActions& actions,
                     QWidget* parent)
    : QWidget(parent), FPreference(preference), FPanel(new TQSRNXPanel),
      FDecayData(new QToolButton), FRoute(new QComboBox), FMaterial(new MaterialComboBox),
      FAmad(new QComboBox), FDose(new TQSFloatEdit), FDoseUnit(new QLabel(QStringLiteral("mSv"))),
      FLink(new QLabel), FCaption(new TMarkupLabel), FGrid(new TQSStringGrid),
      FChart(new TDPUMChart),
      FWholeDays(new QAction(QStringLiteral("Exclude fractions of the day"), this)) {
    // This handler is passed to LoadChosenRadionuclide, which uses it to show load errors with a
    // Cancel button.
    ShowError = [this](const QString& text) {
        QMessageBox::critical(this, QStringLiteral("Error"), text, QMessageBox::Cancel);
    };
    auto* left = new QVBoxLayout;
    left->addWidget(BuildIntakeGroup(actions));
    left->addWidget(FChart, 1);
    auto* right = new QVBoxLayout;
    FCaption->setObjectName(QStringLiteral("lDPUMCaprion"));
    FCaption->setMinimumHeight(CaptionHeight);
    right->addWidget(FCaption);
    right->addWidget(BuildDisplayGroup(actions));
    BuildGrid(actions);
    right->addWidget(FGrid, 1);
    // The user may give the chart or the table more room.
    auto* split = new QSplitter;
    split->setObjectName(QStringLiteral("spDPUM"));
    auto* leftPart = new QWidget;
    leftPart->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftPart->setMinimumWidth(LeftWidth);
    auto* rightPart = new QWidget;
    rightPart->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    split->addWidget(leftPart);
    split->addWidget(rightPart);
    // Only the right side takes extra width, neither side can be collapsed, and the left side
    // keeps at least LeftWidth.
    split->setStretchFactor(1, 1);
    split->setCollapsible(0, false);
    split->setCollapsible(1, false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split);
    FChart->Dialogs.ShowError = [this](const QString& text) {
        QMessageBox::critical(this, QStringLiteral("Error"), text);
    };
    connect(FPanel, &TQSRNXPanel::OnRNXChanged, this, &TDPUMView::RadionuclideChosen);
    // Runs the display handler once, so the dose field's enabled state matches the first display
    // and an initial Recalc happens.
    DisplayChanged();
}

QWidget* TDPUMView::BuildIntakeGroup(const TDPUMViewActions& actions) {
    auto* group = new QGroupBox(QStringLiteral("Intake Parameters"));
    auto* grid = new QGridLayout(group);
    FPanel->setObjectName(QStringLiteral("rnpDPUMRNIntake"));
    FPanel->setFixedSize(FPanel->size()); // the panel places its boxes itself
    FDecayData->setObjectName(QStringLiteral("sbRNInfo"));
    FDecayData->setText(QStringLiteral("\u269B"));
    FDecayData->setToolTip(QStringLiteral("Decay chains & spectra"));
    // The request names the loaded radionuclide, not the panel's selection, and it is sent only
    // when data are loaded.
    connect(FDecayData, &QToolButton::clicked, this, [this] {
        if (FData && FData->IsLoaded())
            emit decayDataRequested(QString::fromStdString(FData->FRNuclide.Name().str()));
    });
    auto* panelRow = new QHBoxLayout;
    panelRow->addWidget(FPanel);
    panelRow->addWidget(FDecayData);
    panelRow->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Radionuclide")), 0, 0);
    grid->addLayout(panelRow, 0, 1);

    FRoute->setObjectName(QStringLiteral("cbDPUMIntakePath"));
    for (const auto& name : IntakePathNames)
        FRoute->addItem(QString::fromUtf8(std::string(name).c_str()));
    // The combo box index is cast to TVELTIntakePath, so the items must stay in IntakePathNames
    // order.
    FRoute->setCurrentIndex(static_cast<int>(TVELTIntakePath::ipInhalation));
    grid->addWidget(new QLabel(QStringLiteral("Route of Intake")), 1, 0);
    grid->addWidget(FRoute, 1, 1);
    // A route change refills the materials, which in turn refills the sizes, and then recalculates
    // once; changes that happen while a fill is in progress are ignored.
    connect(FRoute, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        FillMaterialList();
        Recalc();
    });

    FMaterial->setObjectName(QStringLiteral("cbDPUMCompound"));
    grid->addWidget(new QLabel(QStringLiteral("Material")), 2, 0);
    grid->addWidget(FMaterial, 2, 1);
    connect(FMaterial, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        FillAmadList();
        Recalc();
    });

    FAmad->setObjectName(QStringLiteral("cbDPUMAMAD"));
    // Enough rows to show every particle size without scrolling.
    FAmad->setMaxVisibleItems(AMADCount);
    FAmad->setToolTip(QString::fromUtf8(AmadHint));
    auto* amadLabel = new QLabel(QStringLiteral("AMTD/AMAD, µm"));
    amadLabel->setToolTip(QString::fromUtf8(AmadHint));
    grid->addWidget(WithActionsMenu(amadLabel, {actions.AMADHelp}), 3, 0);
    grid->addWidget(WithActionsMenu(FAmad, {actions.AMADHelp}), 3, 1);
    connect(FAmad, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            Recalc();
    });
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* TDPUMView::BuildDisplayGroup(const TDPUMViewActions& actions) {
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Displayed Data"));
    group->setObjectName(QStringLiteral("rgDPUMViewType"));
    group->setToolTip(QString::fromUtf8(DisplayHint));
    WithActionsMenu(group, {actions.DisplayedDataHelp});
    auto* buttons = new QVBoxLayout(group);
    // Each button's id equals its display index, which Choice casts to TDPUMDisplay.
    FDisplays = new QButtonGroup(group);
    for (int display = 0; display < DPUMDisplayCount; ++display) {
        auto* button = new QRadioButton(QString::fromUtf8(DisplayTexts[display]));
        FDisplays->addButton(button, display);
        buttons->addWidget(button);
    }
    FDisplays->button(0)->setChecked(true);
    connect(FDisplays, &QButtonGroup::idClicked, this, &TDPUMView::DisplayChanged);
    layout->addWidget(group);

    auto* side = new QHBoxLayout;
    FDose->setObjectName(QStringLiteral("feDPUMDoseForContent"));
    TNumberEditLogic& logic = FDose->Logic();
    logic.FloatFormatList.DefaultFormat = "0.###";
    logic.IncrementType = TQSIncrementType::itLastDigit;
    FDose->SetValue(1); // within the bounds before they hold
    logic.SetMinValue(TDPUMTable::MinDoseMSv);
    logic.SetMaxValue(TDPUMTable::MaxDoseMSv);
    logic.SetMinValueEnabled(true);
    logic.SetMaxValueEnabled(true);
    FDose->SetUpDownButtons(true);
    FDose->setFixedWidth(std::max(90, FDose->minimumSizeHint().width()));
    connect(FDose, &TQSCustomNumberEdit::OnChange, this, [this] {
        if (!FFilling)
            Recalc();
    });
    side->addWidget(FDose);
    side->addWidget(FDoseUnit);
    side->addSpacing(16);
    FLink->setObjectName(QStringLiteral("lDPUMLink"));
    FLink->setText(QStringLiteral("<a href=\"%1\">*See the Key Term help for the explanation</a>")
                       .arg(QString::fromLatin1(LinkTarget)));
    FLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(FLink, &QLabel::linkActivated, this,
            [this](const QString& link) { emit helpLocatorRequested(link); });
    side->addWidget(FLink);
    side->addStretch();
    auto* copy = new QToolButton;
    copy->setDefaultAction(actions.CopyToClipboard);
    side->addWidget(copy);
    // The action is shared by this button and the grid's menu; the visibility check means a
    // trigger while the page is hidden copies nothing.
    connect(actions.CopyToClipboard, &QAction::triggered, this, [this] {
        if (isVisible())
            CopyToClipboard();
    });
    layout->addLayout(side);
    // The windows on this intake have a row of their own, so that the row above keeps its
    // width in a small window.
    auto* windows = new QHBoxLayout;
    auto* assess = new QPushButton(QStringLiteral("Assess intake..."));
    assess->setObjectName(QStringLiteral("btDPUMAssessIntake"));
    connect(assess, &QPushButton::clicked, this, &TDPUMView::assessIntakeRequested);
    windows->addWidget(assess);
    auto* monitoring = new QPushButton(QStringLiteral("Monitoring programme..."));
    monitoring->setObjectName(QStringLiteral("btDPUMMonitoring"));
    connect(monitoring, &QPushButton::clicked, this, &TDPUMView::monitoringRequested);
    windows->addWidget(monitoring);
    windows->addStretch();
    layout->addLayout(windows);
    return part;
}

void TDPUMView::BuildGrid(const TDPUMViewActions& actions) {
    FGrid->setObjectName(QStringLiteral("sgDPUM"));
    KeepRowsInView(*FGrid, HeaderHeight, 5);
    TQSGridModel& m = FGrid->Model();
    // Each shown column is sized to the text "Skeleton*" plus 16 pixels; PutTableIntoGrid reuses
    // this width for every column that is not hidden.
    FColWidth = FGrid->fontMetrics().horizontalAdvance(QStringLiteral("Skeleton*")) + 16;
    m.DefaultColWidth = FColWidth;
    m.SetColCount(TDPUMTable::ColCount);
    // The row count is only provisional here; PutTableIntoGrid sets the table's real count.
    m.SetRowCount(2);
    m.SetFixedCols(1);
    m.SetFixedRows(1);
    m.SetRowHeight(0, HeaderHeight);
    // Column 0 has no compartment and is skipped, and a header hint is created only for
    // compartments that have a note.
    for (int col = 1; col < TDPUMTable::ColCount; ++col) {
        const auto organ = static_cast<std::size_t>(TDPUMTable::CompartmentOfColumn(col));
        if (!SourceOrganNotes[organ].empty())
            m.CreateCellHint(col, 0).Text = std::string(SourceOrganNotes[organ]);
    }
    // One format callback serves fixed, inner and selected cells: the header row is multi-line and
    // centred, the first column is centred, and values are right-aligned with a 4-pixel right
    // margin.
    auto look = [](int col, int row, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                   std::string&) {
        format.MultiLine = row == 0;
        format.HorzAlignment =
            row == 0 || col == 0 ? TQSHorzAlignment::haCenter : TQSHorzAlignment::haRight;
        if (row > 0 && col > 0)
            format.Margins.Right = 4;
    };
    FGrid->OnGetFixedCellFormat = look;
    FGrid->OnGetInnerCellFormat = look;
    FGrid->OnGetSelectedCellFormat = look;
    FWholeDays->setObjectName(QStringLiteral("miDPUMIntDays"));
    FWholeDays->setCheckable(true);
    // The preference state is set before toggled is connected, so it writes nothing back at
    // start-up.
    FWholeDays->setChecked(FPreference.DPUMIntDays());
    connect(FWholeDays, &QAction::toggled, this, &TDPUMView::WholeDaysToggled);
    WithActionsMenu(FGrid, {FWholeDays, actions.CopyToClipboard});
}

void TDPUMView::SetData(TVELTRNData* data) {
    // The lists are refilled from the new data, which may be null, and then recalculated once.
    FData = data;
    FillMaterialList();
    Recalc();
}

void TDPUMView::SetAvailable(const std::vector<std::string>& names) {
    OfferOnly(*FPanel, names);
}

bool TDPUMView::SelectRadionuclide(const std::string& name) {
    // If the panel cannot show the name, nothing changes and the caller learns this from the false
    // result.
    if (!ShowInPanel(*FPanel, name))
        return false;
    if (FData && FData->FRNuclide.Name().str() != name)
        RadionuclideChosen(FPanel->GetBasicRNX()); // the panel tells only of changes it saw
    return true;
}

void TDPUMView::ApplyUnitSettings() {
    {
        // Blocking the action keeps WholeDaysToggled from writing the preference back and from
        // running a second Recalc; DisplayChanged then recalculates once with the new units.
        const QSignalBlocker block(FWholeDays);
        FWholeDays->setChecked(FPreference.DPUMIntDays());
    }
    DisplayChanged();
}

// A dose data file that cannot be read puts the previous radionuclide back.
void TDPUMView::RadionuclideChosen(const TBasicRNX* rnx) {
    // FFilling is passed to the loader by reference, so the loader can hold off handlers while it
    // resets the panel.
    if (!rnx || !FData || FFilling)
        return;
    LoadChosenRadionuclide(*FData, *rnx, *FPanel, FFilling, ShowError);
    FillMaterialList();
    Recalc();
}

// FillDPUMMaterialList: the route's materials, the first chosen, then the particle sizes.
void TDPUMView::FillMaterialList() {
    // The flag covers only the material box refill; FillAmadList raises it again for its own box.
    FFilling = true;
    FillMaterialBox(*FMaterial, FData, static_cast<TVELTIntakePath>(FRoute->currentIndex()));
    FFilling = false;
    FillAmadList();
}

// FillDPUMAMADList: the sizes for an inhaled aerosol, 5 µm chosen; "-" otherwise.
void TDPUMView::FillAmadList() {
    FFilling = true;
    // The size list depends on both the route and the chosen material.
    FillAmadBox(*FAmad, FData, static_cast<TVELTIntakePath>(FRoute->currentIndex()),
                FMaterial->currentIndex());
    FFilling = false;
}

void TDPUMView::DisplayChanged() {
    // The dose field matters only when the content for a specified dose is shown.
    const bool forDose = FDisplays->checkedId() == static_cast<int>(TDPUMDisplay::ContentForDose);
    FDose->setEnabled(forDose);
    FDoseUnit->setEnabled(forDose);
    Recalc();
}

void TDPUMView::WholeDaysToggled(bool on) {
    FPreference.SetDPUMIntDays(on);
    Recalc();
}

TDPUMChoice TDPUMView::Choice() const {
    TDPUMChoice choice;
    // std::max turns the -1 of an empty box or of a group with nothing checked into the first
    // entry.
    choice.Route = static_cast<TVELTIntakePath>(std::max(0, FRoute->currentIndex()));
    choice.MaterialIndex = std::max(0, FMaterial->currentIndex());
    // When the box does not hold all AMADCount sizes, as with the single "-" for a route other
    // than inhalation, the default size index is used.
    choice.AmadIndex = FAmad->count() == AMADCount ? FAmad->currentIndex() : DefaultAMADIndex;
    choice.Display = static_cast<TDPUMDisplay>(std::max(0, FDisplays->checkedId()));
    choice.DoseMSv = FDose->Value();
    choice.WholeDays = FWholeDays->isChecked();
    choice.TimeUnit = FPreference.DPUMTimeUnit();
    choice.DoseUnit = FPreference.DPUMDoseUnit();
    choice.ContentUnit = FPreference.DPUMContentActivityUnit();
    choice.IntakeUnit = FPreference.DPUMIntakeActivityUnit();
    return choice;
}

void TDPUMView::Recalc() {
    // Skipped during a fill; the code that started the fill calls Recalc once it ends.
    if (FFilling)
        return;
    // Without loaded data, the table keeps its earlier content, but the grid, caption and chart
    // are still refreshed from it.
    if (FData && FData->IsLoaded())
        FTable.Recalc(*FData, Choice());
    PutTableIntoGrid();
    FCaption->SetText(QStringLiteral("<p align=\"center\"><b>") +
                      QString::fromStdString(TDPUMTable::CaptionText(Choice())) +
                      QStringLiteral("</b></p>"));
    FChart->ShowTable(FTable);
}

void TDPUMView::PutTableIntoGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetRowCount(FTable.RowCount());
    for (int col = 0; col < TDPUMTable::ColCount; ++col) {
        // A hidden column gets width 0 instead of being removed, so grid column indices stay
        // aligned with the table's.
        m.SetColWidth(col, FTable.ColHidden(col) ? 0 : FColWidth);
        for (int row = 0; row < FTable.RowCount(); ++row)
            m.SetCells(col, row, FTable.Cell(col, row));
    }
    FGrid->LayoutChanged();
}

std::string TDPUMView::CopyHead() const {
    // The radionuclide name is empty when no data are loaded.
    const std::string name = FData && FData->IsLoaded() ? FData->FRNuclide.Name().str() : "";
    return FTable.CopyHead(name, FMaterial->currentText().toStdString(),
                           FAmad->currentText().toStdString());
}

void TDPUMView::CopyToClipboard() const {
    FGrid->CopyToClipboard(true, false, {}, CopyHead());
}

} // namespace kam
