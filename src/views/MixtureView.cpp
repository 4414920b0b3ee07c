/*
 * Builds the Radionuclides page: row-move and list tool bars, the intakes switch, unit boxes, a
 * copy button, the grid and the total row. SetData builds a TMixtureTable over the window's list,
 * and PutTableIntoGrid copies that table into the grid. Choices made in a cell reach the table
 * through CellChosen, and typed intakes through IntakeEdited. FPutting is raised while the page
 * writes cells itself, so the grid's edit callbacks do not feed those writes back as user edits.
 * An event filter on the grid and its viewport pops the context menu and opens a drop-down list on
 * a click.
 */
#include "MixtureView.h"

#include "MixtureGridLook.h"
#include "MixtureIcons.h"

#include "AddRNuclidesForm.h"
#include "GridRoom.h"
#include "MaterialText.h"
#include "QSRNXPanel.h"
#include "RadionuclideChoice.h"
#include "dose/ProgramPreference.h"
#include "dose/VELTRNList.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSDoseUnitComboBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

using T = TMixtureTable;

// This is the same light yellow as the grid's shaded cells, so an open drop-down matches its cell.
constexpr TColor LightYellow = 0xCCFFFF; // RGB 255, 255, 204 as 0x00BBGGRR

// A material's text as a caption on one line, the A of "fA=" two points smaller.
std::shared_ptr<TQSCaption> MaterialCaption(const std::string& text) {
    auto caption = std::make_shared<TQSCaption>();
    caption->Add(text, true);
    caption->WordWrap = false;
    caption->Alignment = TQSAlignment::taLeftJustify;
    // Only the first "fA=" is sized; text without it keeps one font size.
    const auto at = text.find("fA=");
    if (at != std::string::npos)
        caption->SetFontSize(at + 1, at + 2, caption->Font.PointSize() - 2);
    return caption;
}

} // namespace

TMixtureView::TMixtureView(TQSProgramPreference& preference, const TMixtureViewActions& actions,
                           QWidget* parent)
    : QWidget(parent), FPreference(preference), FActions(actions), FOwnPanel(new TQSRNXPanel(this)),
      FDoseUnit(new TQSDoseUnitComboBox), FActivityUnit(new TQSActivityUnitComboBox),
      FGrid(new TQSStringGrid), FTotal(new QLabel), FIntakesShown(preference.MixtureIntakes()) {
    ShowError = [this](const QString& text) {
        QMessageBox::critical(this, QStringLiteral("Error"), text);
    };
    RunAddDialog = [this](TQSRNXPanel& panel) { return ExecAddRNuclides(panel, this); };
    AskListFile = [this](bool save) { return AskListFileName(this, save); };
    // The page's own panel is never shown. It serves only as the add dialog's source when no
    // source panel is set.
    FOwnPanel->setObjectName(QStringLiteral("rnpMixtureSource"));
    FOwnPanel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildControls());
    BuildGrid();
    layout->addWidget(FGrid, 1);
    layout->addWidget(BuildTotalRow());
    // This runs after the grid is built, because it sets up the grid's columns.
    ApplyIntakeColumns();
}

TMixtureView::~TMixtureView() = default;

// `bar` is cast to QToolBar without a check, so callers must pass a tool bar.
QToolButton* TMixtureView::AddButton(QWidget* bar, const char* name, const char* hint, int icon,
                                     void (TMixtureView::*slot)()) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(MixtureToolIcon(icon));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, slot);
    static_cast<QToolBar*>(bar)->addWidget(button);
    return button;
}

QWidget* TMixtureView::BuildControls() {
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    auto* moves = new QToolBar;
    moves->setObjectName(QStringLiteral("tbMixtureMoves"));
    AddButton(moves, "tbTop", "Move current row to the top", iconTop, &TMixtureView::MoveTop);
    AddButton(moves, "tbUp", "Move current row up", iconUp, &TMixtureView::MoveUp);
    AddButton(moves, "tbDown", "Move current row down", iconDown, &TMixtureView::MoveDown);
    AddButton(moves, "tbBottom", "Move current row to the bottom", iconBottom,
              &TMixtureView::MoveBottom);
    auto* lists = new QToolBar;
    lists->setObjectName(QStringLiteral("tbMixtureList"));
    AddButton(lists, "tbAddRN", "Add radionuclides...", iconAdd, &TMixtureView::AddRadionuclides);
    AddButton(lists, "tbRemoveSelectedRN", "Remove selected radionuclide from the list", iconRemove,
              &TMixtureView::RemoveSelected);
    AddButton(lists, "tbClearList", "Clear radionuclides list", iconClear,
              &TMixtureView::ClearList);

    FDoseUnit->setObjectName(QStringLiteral("ducbMixtureUnit"));
    FActivityUnit->setObjectName(QStringLiteral("aucbMixtureUnit"));
    FDoseUnit->SetEnabledDoseUnits(TQSProgramPreference::AcceptedDoseUnits);
    FActivityUnit->SetEnabledActivityUnits(TQSProgramPreference::AcceptedActivityUnits);
    connect(FDoseUnit, &TQSCustomUnitComboBox::OnChange, this, &TMixtureView::UnitsChanged);
    connect(FActivityUnit, &TQSCustomUnitComboBox::OnChange, this, &TMixtureView::UnitsChanged);
    auto* copy = new QToolButton;
    copy->setObjectName(QStringLiteral("sbMixtureCopy"));
    copy->setDefaultAction(FActions.CopyToClipboard);
    // The action belongs to the window and can fire while this page is hidden; the check stops a
    // hidden page from writing the clipboard.
    connect(FActions.CopyToClipboard, &QAction::triggered, this, [this] {
        if (isVisible())
            CopyToClipboard();
    });

    row->addWidget(moves);
    row->addSpacing(12);
    row->addWidget(lists);
    row->addSpacing(12);
    row->addWidget(BuildIntakesSwitch());
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("Units")));
    row->addWidget(FDoseUnit);
    row->addWidget(new QLabel(QStringLiteral("/")));
    row->addWidget(FActivityUnit);
    row->addStretch();
    row->addWidget(copy);
    return controls;
}

// The button is looked up by object name among all descendants; the result is null for an unknown
// name.
QToolButton* TMixtureView::Button(const char* name) const {
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

void TMixtureView::BuildGrid() {
    FGrid->setObjectName(QStringLiteral("sgMixture"));
    KeepRowsInView(*FGrid, T::HeaderHeight, 5);
    FitTitleRowToText(*FGrid, T::HeaderHeight);
    TQSGridModel& m = FGrid->Model();
    // The grid starts with the header and one blank row, the same shape PutTableIntoGrid gives
    // when there is no table.
    m.SetRowCount(2);
    m.SetFixedRows(1);
    m.SetFixedCols(1);
    m.DefaultRowHeight = T::RowHeight;
    m.SetRowHeight(0, T::HeaderHeight);
    m.AutoScaleColData.Enabled = true;
    FGrid->Options |= TQSGridOption::qsgoEditing;
    // Column widths are scaled by AutoScaleColData, so no horizontal bar is needed.
    FGrid->SetScrollBars(TQSScrollBars::ssVertical); // the widths follow the page's width
    // Context menu requests may arrive at the grid or at its viewport, so both are filtered. Mouse
    // releases arrive only at the viewport.
    FGrid->installEventFilter(this);
    FGrid->viewport()->installEventFilter(this);
    // A getter is passed rather than the pointer, so the look follows FTable after a reset.
    WireMixtureGridLook(*FGrid, [this] { return FTable.get(); });
    WireGridEditing();
}

void TMixtureView::WireGridEditing() {
    FGrid->OnCanEditShow = [this](int col, int row, bool& canShow) {
        canShow = FTable && FTable->CanEdit(col, row);
    };
    FGrid->OnGetStringList = [this](int col, int row, std::vector<std::string>& list) {
        if (FTable)
            list = FTable->DropDown(col, row);
    };
    // Each entry carries a MaterialCaption, so the drop-down list shows the same smaller "A" as
    // the grid.
    FGrid->OnGetExtStringList = [this](int col, int row, TQSExtStringList& list) {
        list.clear();
        if (!FTable)
            return;
        for (const std::string& text : FTable->DropDown(col, row))
            list.push_back({text, text, {}, MaterialCaption(text)});
    };
    FGrid->OnGetComboBoxFormat = [](int, int, TQSComboBoxFormat& format) {
        format.Color = LightYellow;
        format.DropDownColor = LightYellow;
    };
    FGrid->OnSetEditText = [this](int col, int row, const std::string& text) {
        if (!FPutting)
            CellChosen(col, row, text);
    };
    FGrid->OnSetFloat = [this](int col, int row, long double value) {
        if (!FPutting && col == T::colIntake)
            IntakeEdited(row, static_cast<double>(value));
    };
    // The table's current row is updated, and the marker column is repainted so the triangle
    // follows the selection.
    FGrid->OnAfterSelectCell = [this](int, int row) {
        if (FTable)
            FTable->SetCurrentRow(row);
        UpdateMoveButtons();
        FGrid->InvalidateCol(T::colCurrent);
    };
}

void TMixtureView::CellChosen(int col, int row, const std::string& text) {
    // Guarded rebuilds the grid from the table; the editor is then closed so it does not keep the
    // old text.
    Guarded([&] { FTable->SetText(col, row, text); });
    FGrid->CloseEditor();
}

void TMixtureView::SetData(TVELTRNList* list, const std::vector<std::string>& available) {
    FList = list;
    // The table is dropped first, so a null list leaves the page with the empty grid.
    FTable.reset();
    FOwnPanel->CreateHandle();
    OfferOnly(*FOwnPanel, available);
    if (list) {
        // FillMixtureGrid, the units, RecalcMixture; then the page is the user's.
        FTable = std::make_unique<TMixtureTable>(*list, available);
        FTable->ShowIntakes(FIntakesShown);
        FTable->FillFromList();
        ApplyUnitSettings();
        // Only after the fill and the units is FillingGrid cleared; from then on, table changes
        // count as the user's.
        FTable->FillingGrid = false;
    }
    PutTableIntoGrid();
    // Row 1 is the first row below the header.
    MakeCurrent(1);
}

TQSRNXPanel* TMixtureView::SourcePanel() const {
    return FSourcePanel ? FSourcePanel : FOwnPanel;
}

void TMixtureView::ApplyUnitSettings() {
    FDoseUnit->SetValue(FPreference.MixtureDoseUnit());
    FActivityUnit->SetValue(FPreference.MixtureActivityUnit());
    if (FTable)
        FTable->SetUnits(FPreference.MixtureDoseUnit(), FPreference.MixtureActivityUnit());
    PutTableIntoGrid();
}

// The user's units are stored in the preferences as well as passed to the table, so
// ApplyUnitSettings can restore them later.
void TMixtureView::UnitsChanged() {
    FPreference.SetMixtureDoseUnit(FDoseUnit->Value());
    FPreference.SetMixtureActivityUnit(FActivityUnit->Value());
    if (FTable)
        FTable->SetUnits(FDoseUnit->Value(), FActivityUnit->Value());
    PutTableIntoGrid();
}

bool TMixtureView::ShowRadionuclide(const std::string& name, QString& problem) {
    // On this failure the list is left untouched.
    if (!FTable || !FTable->IsAvailable(name)) {
        problem = QStringLiteral("no dose data for %1 in the data folder")
                      .arg(QString::fromStdString(name));
        return false;
    }
    // The list as at start, with this radionuclide in place of the example.
    FList->Clear();
    try {
        FList->AssignRNuclide(0, name);
    } catch (const EWrongDataFileException& error) {
        problem = QString::fromUtf8(error.what());
        // If the radionuclide cannot be loaded, the example list is put back; if that fails too,
        // the list stays empty.
        try {
            FList->CreateExample();
        } catch (const EWrongDataFileException&) {
            FList->Clear();
        }
    }
    FTable->FillFromList();
    FTable->FillingGrid = false;
    PutTableIntoGrid();
    MakeCurrent(1);
    // `problem` is never cleared here, so a true result needs it empty on entry.
    return problem.isEmpty();
}

void TMixtureView::PutTableIntoGrid() {
    FPutting = true;
    TQSGridModel& m = FGrid->Model();
    if (!FTable) {
        // Without a table, the page shows the header and one blank row.
        m.SetRowCount(2);
        for (int col = 0; col < m.ColCount(); ++col)
            m.SetCells(col, 1, {});
        FPutting = false;
        UpdateTotal();
        return;
    }
    const TMixtureTable& table = *FTable;
    m.SetRowCount(table.RowCount());
    m.SetRowHeight(0, T::HeaderHeight);
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < m.ColCount(); ++col) {
            // A numeric intake is stored as a float, so the grid formats it and editing works on
            // the number; every other cell gets the table's text.
            const auto intake = col == T::colIntake ? table.Value(col, row) : std::nullopt;
            if (intake)
                m.SetFloat(col, row, *intake); // the number itself; the cell shows its format
            else
                m.SetCells(col, row, table.Cell(col, row));
        }
        m.FreeCellCaption(T::colMaterial, row); // drawn from the text
        if (row == 0)
            continue;
        // Hints are disabled rather than removed, so a row that shows its hint again reuses the
        // same hint.
        if (table.AmadHintShown(row)) {
            TQSCellHint& hint = m.CreateCellHint(T::colAmad, row);
            hint.Text = AmadHintText;
            hint.Enabled = true;
        } else if (TQSCellHint* hint = m.GetCellHint(T::colAmad, row)) {
            hint->Enabled = false;
        }
    }
    FPutting = false;
    // The layout is refreshed once, after all rows are written and FPutting is lowered.
    FGrid->LayoutChanged();
    UpdateTotal();
}

void TMixtureView::MakeCurrent(int row) {
    // The current column is kept, but one left of colElement, such as the marker column, becomes
    // colElement.
    const int col = std::max(FGrid->Model().Col, static_cast<int>(T::colElement));
    FGrid->SetCurrentCell(col, row);
    UpdateMoveButtons();
}

void TMixtureView::CopyToClipboard() const {
    const bool intakes = FTable && FTable->IntakesShown();
    // The marker column is never copied. The intake and percent columns are copied only while
    // intakes are shown, and only then is the total line appended.
    std::vector<int> excluded{T::colCurrent};
    if (!intakes)
        excluded.insert(excluded.end(), {T::colIntake, T::colPercent});
    std::string text = FGrid->GridToStr(true, false, excluded);
    if (intakes)
        text += FTable->CopiedTotalLine();
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

QMenu* TMixtureView::ContextMenu(std::optional<QPoint> at) {
    int col = FGrid->Model().Col;
    // A given point picks the column under it; from the keyboard the current column is used.
    if (at)
        col = FGrid->Model().MouseCoord(at->x(), at->y()).first;
    auto* menu = new QMenu(this);
    menu->addAction(FActions.CopyToClipboard);
    if (col == T::colAmad) {
        menu->addSeparator();
        menu->addAction(FActions.AMADHelp);
    }
    return menu;
}

bool TMixtureView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        const bool keyboard = request->reason() == QContextMenuEvent::Keyboard;
        // Events from the grid frame are mapped into viewport coordinates, so ContextMenu always
        // gets viewport points.
        const QPoint inViewport = watched == FGrid->viewport()
                                      ? request->pos()
                                      : FGrid->viewport()->mapFrom(FGrid, request->pos());
        QMenu* menu = ContextMenu(keyboard ? std::nullopt : std::optional(inViewport));
        // The menu deletes itself when closed; the event is consumed so the grid shows no menu of
        // its own.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(request->globalPos());
        return true;
    }
    // A click on a cell that offers a list opens it at once.
    if (watched == FGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* click = static_cast<QMouseEvent*>(event);
        const QPoint pos = click->position().toPoint();
        const auto [col, row] = FGrid->Model().MouseCoord(pos.x(), pos.y());
        // The editor is opened only for a left click on the grid's current cell when that cell is
        // editable and no editor is open. The event still goes on to the grid.
        if (click->button() == Qt::LeftButton && FTable && FTable->CanEdit(col, row) &&
            col == FGrid->Model().Col && row == FGrid->Model().Row && !FGrid->Editor())
            FGrid->OpenEditor();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kam
