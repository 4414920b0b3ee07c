#include "MaterialsView.h"

#include "GridRoom.h"
#include "MaterialText.h"
#include "QSRNXPanel.h"
#include "RadionuclideChoice.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNDosesData.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSDoseUnitComboBox.h"
#include "text/HtmlRenderer.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kam {
namespace {

constexpr int HeaderHeight = 40;
constexpr int OrganColWidth = 80;
constexpr int ColWidths[] = {550, 120};
constexpr TColor LightGrey = 0xE6E6E6;   // RGB 230, 230, 230
constexpr TColor LightYellow = 0xCCFFFF; // RGB 255, 255, 204 as 0x00BBGGRR
constexpr const char* ShowHint = "Show equivalent doses to organs and tissues";
constexpr const char* HideHint = "Hide equivalent doses to organs and tissues";

std::vector<bool> CheckedItems(const QListWidget& list, bool enabledOnly) {
    std::vector<bool> ticks;
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        const bool enabled = item->flags() & Qt::ItemIsEnabled;
        ticks.push_back(item->checkState() == Qt::Checked && (enabled || !enabledOnly));
    }
    return ticks;
}

void SetAllChecked(QListWidget& list, bool checked) {
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->flags() & Qt::ItemIsEnabled)
            list.item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

std::string WithSubscriptA(std::string text) {
    const auto at = text.find("fA=");
    if (at != std::string::npos)
        text.replace(at, 3, "f<sub>A</sub>=");
    return text;
}

} // namespace

TMaterialsView::TMaterialsView(TQSProgramPreference& preference,
                               const TMaterialsViewActions& actions, QWidget* parent)
    : QWidget(parent), FPreference(preference), FShowEquivalentDoses(actions.ShowEquivalentDoses),
      FPanel(new TQSRNXPanel), FInjection(new QCheckBox(QStringLiteral("Injection"))),
      FDoseUnit(new TQSDoseUnitComboBox), FActivityUnit(new TQSActivityUnitComboBox),
      FPlus(new QToolButton), FMinus(new QToolButton), FDecayData(new QToolButton),
      FGrid(new TQSStringGrid) {
    ShowError = [this](const QString& text) {
        QMessageBox::critical(this, QStringLiteral("Error"), text, QMessageBox::Cancel);
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildControls(actions));
    BuildGrid(actions);
    layout->addWidget(FGrid, 1);
    connect(FPanel, &TQSRNXPanel::OnRNXChanged, this, &TMaterialsView::RadionuclideChosen);
    ApplyUnitSettings();
    ShowOrganColumns(false);
}

QWidget* TMaterialsView::BuildControls(const TMaterialsViewActions& actions) {
    auto* controls = new QWidget;
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(0, 0, 0, 0);
    FPanel->setObjectName(QStringLiteral("rnpDPUI"));
    FPanel->setFixedSize(FPanel->size()); // the panel places its boxes itself
    auto* panelRow = new QHBoxLayout;
    panelRow->addWidget(new QLabel(QStringLiteral("Radionuclide")));
    panelRow->addWidget(FPanel);
    FDecayData->setObjectName(QStringLiteral("sbDPUIRNInfo"));
    FDecayData->setText(QStringLiteral("Decay chains && spectra"));
    FDecayData->setToolTip(QStringLiteral("Decay chains & spectra"));
    connect(FDecayData, &QToolButton::clicked, this,
            [this] { emit DecayDataRequested(QString::fromStdString(FPanel->RNXname().str())); });
    panelRow->addWidget(FDecayData);
    panelRow->addStretch();
    grid->addLayout(panelRow, 0, 0, 1, 3);
    grid->addWidget(
        BuildMaterialList(QStringLiteral("Ingested Material"), FIngestion, "clbDPUIIngestCompound"),
        1, 0);
    grid->addWidget(
        BuildMaterialList(QStringLiteral("Inhaled Material"), FInhalation, "clbDPUIInhalCompound"),
        1, 1);
    grid->addWidget(BuildAmadGroup(actions), 1, 2);

    FInjection->setObjectName(QStringLiteral("cbDPUIInject"));
    connect(FInjection, &QCheckBox::clicked, this, &TMaterialsView::Rebuild);
    FDoseUnit->setObjectName(QStringLiteral("ducbDPUIUnit"));
    FActivityUnit->setObjectName(QStringLiteral("aucbDPUIUnit"));
    FDoseUnit->SetEnabledDoseUnits(TQSProgramPreference::AcceptedDoseUnits);
    FActivityUnit->SetEnabledActivityUnits(TQSProgramPreference::AcceptedActivityUnits);
    connect(FDoseUnit, &TQSCustomUnitComboBox::OnChange, this, &TMaterialsView::UnitsChanged);
    connect(FActivityUnit, &TQSCustomUnitComboBox::OnChange, this, &TMaterialsView::UnitsChanged);

    FPlus->setObjectName(QStringLiteral("sbPlusDPUI"));
    FMinus->setObjectName(QStringLiteral("sbMinusDPUI"));
    FPlus->setText(QStringLiteral("+"));
    FMinus->setText(QStringLiteral("\u2212"));
    FPlus->setToolTip(QString::fromUtf8(ShowHint));
    FMinus->setToolTip(QString::fromUtf8(HideHint));
    for (QToolButton* button : {FPlus, FMinus})
        connect(button, &QToolButton::clicked, FShowEquivalentDoses, &QAction::trigger);
    connect(FShowEquivalentDoses, &QAction::toggled, this, &TMaterialsView::ShowOrganColumns);
    auto* copy = new QToolButton;
    copy->setDefaultAction(actions.CopyToClipboard);
    connect(actions.CopyToClipboard, &QAction::triggered, this, [this] {
        if (isVisible())
            CopyToClipboard();
    });

    auto* row = new QHBoxLayout;
    row->addWidget(FInjection);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Units")));
    row->addWidget(FDoseUnit);
    row->addWidget(new QLabel(QStringLiteral("/")));
    row->addWidget(FActivityUnit);
    row->addStretch();
    row->addWidget(FPlus);
    row->addWidget(FMinus);
    row->addWidget(copy);
    grid->addLayout(row, 2, 0, 1, 3);
    return controls;
}

QGroupBox* TMaterialsView::BuildMaterialList(const QString& title, QListWidget*& list,
                                             const char* name) {
    auto* group = new QGroupBox(title);
    list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setItemDelegate(new TMaterialTextDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QListWidget* target = list;
    connect(list, &QListWidget::customContextMenuRequested, this, [this, target](QPoint at) {
        if (QMenu* menu = MaterialListMenu(*target)) {
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(target->viewport()->mapToGlobal(at));
        }
    });
    connect(list, &QListWidget::itemChanged, this, [this, target](QListWidgetItem* item) {
        if (FFilling)
            return;
        if (target == FInhalation)
            InhalationItemChanged(target->row(item));
        else
            Rebuild();
    });
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list);
    return group;
}

QMenu* TMaterialsView::MaterialListMenu(QListWidget& list) {
    if (list.count() < 2)
        return nullptr; // nothing to tick at once
    auto* menu = new QMenu(&list);
    QListWidget* target = &list;
    menu->addAction(QStringLiteral("Select all"), this, [this, target] {
        SetAllChecked(*target, true);
        Rebuild();
    });
    menu->addAction(QStringLiteral("Unselect all"), this, [this, target] {
        SetAllChecked(*target, false);
        Rebuild();
    });
    return menu;
}

QGroupBox* TMaterialsView::BuildAmadGroup(const TMaterialsViewActions& actions) {
    auto* group = new QGroupBox(QStringLiteral("AMTD/AMAD, µm"));
    group->setToolTip(QString::fromUtf8(AmadHintText));
    auto* layout = new QGridLayout(group);
    for (int a = 0; a < AMADCount; ++a) {
        auto* box = new QCheckBox(QString::fromStdString(AMADTexts()[a]));
        box->setObjectName(QStringLiteral("AMAD_cb%1").arg(a));
        box->setToolTip(QString::fromUtf8(AmadHintText));
        box->setChecked(a == DefaultAMADIndex);
        connect(box, &QCheckBox::clicked, this, [this] {
            const std::vector<bool> inhaled = CheckedItems(*FInhalation, true);
            if (std::find(inhaled.begin(), inhaled.end(), true) != inhaled.end())
                Rebuild();
        });
        FAmad[static_cast<std::size_t>(a)] = box;
        layout->addWidget(box, a % 6, a / 6);
    }
    group->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(group);
    separator->setSeparator(true);
    group->addActions(
        {actions.SelectAllAMAD, actions.UnselectAllAMAD, separator, actions.AMADHelp});
    connect(actions.SelectAllAMAD, &QAction::triggered, this, [this] { SetAllAmad(true); });
    connect(actions.UnselectAllAMAD, &QAction::triggered, this, [this] { SetAllAmad(false); });
    return group;
}

void TMaterialsView::BuildGrid(const TMaterialsViewActions& actions) {
    FGrid->setObjectName(QStringLiteral("sgDPUI"));
    KeepRowsInView(*FGrid, HeaderHeight, 6);
    TQSGridModel& m = FGrid->Model();
    m.DefaultColWidth = OrganColWidth;
    m.SetColCount(TMaterialsTable::ColCount);
    m.SetRowCount(3);
    m.SetFixedCols(TMaterialsTable::FixedCols);
    m.SetFixedRows(TMaterialsTable::FixedRows);
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FGrid->addActions({FShowEquivalentDoses, actions.CopyToClipboard});
    // Without organ doses a copy takes the first row of each pair only.
    m.OnConvertRowToStr = [this](int row, bool& include) { include = FTable.RowCopied(row); };
    WireGridFormats();
}

// The first three columns are the grid's title columns; their data rows take the look of
// the table's other data cells.
void TMaterialsView::WireGridFormats() {
    auto look = [this](int col, int row, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                       std::string& text) {
        if (row == 0) {
            format.HorzAlignment = TQSHorzAlignment::haCenter;
            format.MultiLine = true;
            if (col == 2)
                format.DefaultDrawText = false; // markup, drawn below
            return;
        }
        format.Style = TQSCellStyle::csNormal;
        format.Color = row % 2 == 1 ? LightGrey : ClWhite;
        format.Font.Color = ClBlack;
        format.HorzAlignment = TQSHorzAlignment::haRight;
        format.Margins.Right = 4;
        if (col == 1 && FTable.Choice().Organs) {
            format.Color = LightYellow;
            format.Font.Bold = true;
        }
        if (col == 0) {
            format.HorzAlignment = TQSHorzAlignment::haLeft;
            format.Margins.Left = 5;
            if (text.find("fA=") != std::string::npos)
                format.DefaultDrawText = false;
        }
        if (col == 2)
            format.HorzAlignment = TQSHorzAlignment::haCenter;
    };
    FGrid->OnGetFixedCellFormat = look;
    FGrid->OnGetInnerCellFormat = look;
    FGrid->OnGetSelectedCellFormat = look;
    FGrid->OnDrawCell = [this](int col, int row, const TRect& rect, TQSGridDrawState, QPainter&,
                               TTextSurface& surface) {
        const std::string text = FGrid->Model().Cells(col, row);
        surface.Font = TSurfaceFont{};
        if (row == 0 && col == 2) {
            mxHTMLDrawCentred(surface,
                              "<p align=\"center\">Dose Coefficients h<sub>T</sub>(50)</p>", rect);
        } else if (row > 0 && col == 0 && text.find("fA=") != std::string::npos) {
            mxHTMLDrawCentred(surface, WithSubscriptA(text),
                              {rect.Left + 4, rect.Top, rect.Right, rect.Bottom});
        }
    };
}

void TMaterialsView::SetData(TVELTRNDosesData* data) {
    FData = data;
    FillMaterialLists();
    Rebuild();
}

void TMaterialsView::SetAvailable(const std::vector<std::string>& names) {
    OfferOnly(*FPanel, names);
}

bool TMaterialsView::SelectRadionuclide(const std::string& name) {
    if (!ShowInPanel(*FPanel, name))
        return false;
    if (FData && FData->FRNuclide.Name().str() != name)
        RadionuclideChosen(FPanel->GetBasicRNX()); // the panel tells only of changes it saw
    return true;
}

void TMaterialsView::ApplyUnitSettings() {
    FDoseUnit->SetValue(FPreference.DPUIDoseUnit());
    FActivityUnit->SetValue(FPreference.DPUIActivityUnit());
}

void TMaterialsView::CheckAllMaterials() {
    FFilling = true;
    SetAllChecked(*FIngestion, true);
    SetAllChecked(*FInhalation, true);
    FFilling = false;
    Rebuild();
}

// A dose data file that cannot be read puts the previous radionuclide back.
void TMaterialsView::RadionuclideChosen(const TBasicRNX* rnx) {
    if (!rnx || !FData || FFilling)
        return;
    LoadChosenRadionuclide(*FData, *rnx, *FPanel, FFilling, ShowError);
    FillMaterialLists();
    Rebuild();
}

// FillDPUIMaterialLists: every material ticked; inhalation items too short to name a
// material cannot be ticked.
void TMaterialsView::FillMaterialLists() {
    FFilling = true;
    FInhalation->clear();
    FIngestion->clear();
    if (FData) {
        for (const std::string& text :
             TMaterialsTable::MaterialTexts(*FData, TVELTIntakePath::ipInhalation)) {
            auto* item = new QListWidgetItem(QString::fromStdString(text), FInhalation);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            if (TMaterialsTable::ItemEnabled(text))
                item->setFlags(item->flags() | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Checked);
        }
        for (const std::string& text :
             TMaterialsTable::MaterialTexts(*FData, TVELTIntakePath::ipIngestion)) {
            auto* item = new QListWidgetItem(QString::fromStdString(text), FIngestion);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Checked);
        }
    }
    FFilling = false;
}

void TMaterialsView::InhalationItemChanged(int row) {
    const bool gas = FData && row >= FData->GetAerosolDataCount();
    const bool anyAmad = std::any_of(FAmad.begin(), FAmad.end(),
                                     [](const QCheckBox* box) { return box->isChecked(); });
    if (gas || anyAmad)
        Rebuild();
}

void TMaterialsView::UnitsChanged() {
    FPreference.SetDPUIDoseUnit(FDoseUnit->Value());
    FPreference.SetDPUIActivityUnit(FActivityUnit->Value());
    Rebuild();
}

void TMaterialsView::SetAllAmad(bool checked) {
    for (QCheckBox* box : FAmad)
        box->setChecked(checked);
    Rebuild();
}

TMaterialsChoice TMaterialsView::Choice() const {
    TMaterialsChoice choice;
    choice.Ingestion = CheckedItems(*FIngestion, false);
    choice.Inhalation = CheckedItems(*FInhalation, true);
    for (int a = 0; a < AMADCount; ++a)
        choice.Amad[static_cast<std::size_t>(a)] = FAmad[static_cast<std::size_t>(a)]->isChecked();
    choice.Injection = FInjection->isChecked();
    choice.Organs = FShowEquivalentDoses->isChecked();
    choice.DoseUnit = FDoseUnit->Value();
    choice.ActivityUnit = FActivityUnit->Value();
    return choice;
}

void TMaterialsView::Rebuild() {
    if (FFilling)
        return;
    if (FData && FData->IsLoaded())
        FTable.Fill(*FData, Choice());
    else
        FTable = TMaterialsTable();
    PutTableIntoGrid();
}

void TMaterialsView::PutTableIntoGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetRowCount(FTable.RowCount());
    m.SetRowHeight(0, HeaderHeight);
    for (int row = 1; row < FTable.RowCount(); ++row)
        m.SetRowHeight(row, FTable.RowHidden(row) ? 0 : m.DefaultRowHeight);
    for (int col = 0; col < TMaterialsTable::ColCount; ++col) {
        for (int row = 0; row < FTable.RowCount(); ++row)
            m.SetCells(col, row, FTable.Cell(col, row));
    }
    ShowOrganColumns(FTable.Choice().Organs);
}

// ShowDPUIOrganColumns: the sex and organ columns shown or hidden, the buttons swapped.
void TMaterialsView::ShowOrganColumns(bool shown) {
    TQSGridModel& m = FGrid->Model();
    m.SetColWidth(0, ColWidths[0]);
    m.SetColWidth(1, ColWidths[1]);
    m.SetColWidth(2, shown ? m.DefaultColWidth + 40 : 0);
    for (int col = TMaterialsTable::FirstOrganCol; col < TMaterialsTable::ColCount; ++col)
        m.SetColWidth(col, shown ? m.DefaultColWidth : 0);
    FPlus->setVisible(!shown);
    FMinus->setVisible(shown);
    if (FShowEquivalentDoses->isChecked() != shown) {
        const QSignalBlocker block(FShowEquivalentDoses);
        FShowEquivalentDoses->setChecked(shown);
    }
    if (FTable.Choice().Organs != shown)
        Rebuild(); // column 1's look and the copied rows follow
    FGrid->LayoutChanged();
}

std::string TMaterialsView::CopyHead() const {
    const std::string name = FData && FData->IsLoaded() ? FData->FRNuclide.Name().str() : "";
    return "Radionuclide\t" + name + "\r\nUnits\t" + FTable.UnitText() + "\r\n";
}

void TMaterialsView::CopyToClipboard() const {
    FGrid->CopyToClipboard(true, false, {}, CopyHead());
}

} // namespace kam
