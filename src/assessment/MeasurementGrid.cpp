/*
 * Runs an editable measurement table on a string grid, with Add, Remove and Clear buttons, an undo
 * history, clipboard paste and read-only result columns. Row 0 holds headers and column 0 holds
 * row numbers, so data rows start at grid row 1. Every user change ends in Changed, which compares
 * the rows with FCommitted, pushes the earlier rows onto FUndo and emits edited. Rows and SetRows
 * move text rows in and out of the grid. ShowOutcomes fills the result columns and FLimitLevels,
 * which the shared cell-format callback reads for the warning colour.
 */
#include "MeasurementGrid.h"

#include "assessment/Compartments.h"
#include "assessment/MeasurementFields.h"
#include "common/FloatFormat.h"
#include "common/InputError.h"
#include "grid/QSStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

using C = TMeasurementColumn;

constexpr int ColumnCount = static_cast<int>(C::Count);
// Maps a table column to its grid column. Count is 10, so the grid has the row-number column 0 and
// table columns 1 to 9.
constexpr int Col(C column) {
    return static_cast<int>(column);
}

// One column's header and width. SetUnits later rewrites the Time, Value and Predicted titles with
// the unit appended.
struct ColumnEntry {
    C Column;
    const char* Title; // a unit follows where one is named
    int Width;
};
constexpr ColumnEntry Columns[] = {{C::Compartment, "Compartment", 240},
                                   {C::Time, "Time", 84},
                                   {C::Value, "Value", 84},
                                   {C::LessThan, "<", 30},
                                   {C::SF, "SF", 44},
                                   {C::Predicted, "Predicted", 100},
                                   {C::Ratio, "Ratio", 76},
                                   {C::Residual, "Residual", 64},
                                   {C::PBelowLimit, "P below limit", 84}};

// FUndo keeps at most this many earlier states; the oldest is dropped first.
constexpr std::size_t UndoSteps = 100;

// "#b36b00" as the grid's blue-green-red colour.
TColor GridColour(const char* html) {
    // Red goes to the low byte and blue to the high byte, so "#b36b00" gives 0x006BB3.
    const QColor colour(QString::fromLatin1(html));
    return static_cast<TColor>(colour.blue()) << 16 | static_cast<TColor>(colour.green()) << 8 |
           static_cast<TColor>(colour.red());
}

// Only columns 1 to 5 take input. The row numbers and the four result columns from Predicted on
// are written only by code.
bool Editable(int col) {
    return col >= Col(C::Compartment) && col <= Col(C::SF);
}

// Scattering factors are compared as this text, so a default only matches when it is formatted
// this way.
std::string SFText(double sf) {
    return FormatFloat("0.0##", sf);
}

// A typed factor equal to any compartment's default also counts as default, so choosing another
// compartment replaces it. The match is on text, so "2.50" would not match a default written
// "2.5".
bool IsDefaultSF(const std::string& text) {
    for (int c = 0; c < SourceOrganCount; ++c)
        if (text == SFText(DefaultScatteringFactor(static_cast<TVELTSourceOrgan>(c))))
            return true;
    return text.empty();
}

} // namespace

TMeasurementGrid::TMeasurementGrid(QWidget* parent)
    : QWidget(parent), FGrid(new TQSStringGrid), FAdd(new QPushButton(QStringLiteral("Add row"))),
      FRemove(new QPushButton(QStringLiteral("Remove row"))),
      FClear(new QPushButton(QStringLiteral("Clear"))) {
    // A no-op handler lets PasteFromClipboard report errors without a null check when no handler
    // is set.
    ShowError = [](const QString&) {};
    BuildGrid();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {FAdd, FRemove, FClear})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
    connect(FAdd, &QPushButton::clicked, this, &TMeasurementGrid::AddRow);
    connect(FRemove, &QPushButton::clicked, this, &TMeasurementGrid::RemoveRow);
    connect(FClear, &QPushButton::clicked, this, &TMeasurementGrid::Clear);
    SetUpKeys();
    // Baseline for the first change, so the first Undo can go back to the starting table.
    FCommitted = Rows();
}

void TMeasurementGrid::SetUpKeys() {
    // The action lives on the grid with WidgetWithChildrenShortcut, so it fires only while focus
    // is in the grid or its cell editor.
    const auto shortcut = [this](QKeySequence keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        FGrid->addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    shortcut(QKeySequence::Paste, &TMeasurementGrid::PasteFromClipboard);
    shortcut(QKeySequence::Undo, [this] {
        if (!Undo())
            QApplication::beep();
    });
    FGrid->SpreadsheetKeys = true;
    FGrid->OnTabPastEnd = [this] {
        // RowCount includes the header, so passing it adds one data row; for example, 3 grid rows
        // give 3 data rows and 4 grid rows.
        SetRowCount(FGrid->Model().RowCount());
        FGrid->LayoutChanged();
        Changed();
        return true;
    };
    FGrid->OnCellsCleared = [this](const TQSCellBlock&) { Changed(); };
}

// Records the rows before a change for Undo, then tells the window.
void TMeasurementGrid::Changed(bool editing) {
    std::vector<MeasurementRowText> rows = Rows();
    const bool sameEdit = editing && FEditedBy && FEditedBy == FGrid->Editor();
    // The edit has come back to the rows the editor started from, so its step is removed, not kept
    // as a no-op.
    if (sameEdit && !FUndo.empty() && rows == FUndo.back()) {
        FUndo.pop_back(); // an edit taken back by Escape leaves no step
    } else if (rows != FCommitted && !sameEdit) {
        FUndo.push_back(FCommitted);
        if (FUndo.size() > UndoSteps)
            FUndo.erase(FUndo.begin());
    }
    FEditedBy = editing ? FGrid->Editor() : nullptr;
    FCommitted = std::move(rows);
    // Sent even when the rows are unchanged.
    emit edited();
}

bool TMeasurementGrid::Undo() {
    if (FUndo.empty())
        return false;
    FGrid->CloseEditor();
    // The snapshot is moved out before pop_back destroys the vector it lives in.
    const std::vector<MeasurementRowText> rows = std::move(FUndo.back());
    FUndo.pop_back();
    ReplaceRows(rows);
    // The grid is read back rather than taking the snapshot, because SetRow may retitle
    // compartments or fill in default factors.
    FCommitted = Rows();
    // Clearing this makes the next keystroke start a new undo step, even in the same editor.
    FEditedBy = nullptr;
    emit edited();
    return true;
}

// Changes neither the undo depth nor the order of steps, and emits no edited.
void TMeasurementGrid::ConvertRows(const std::function<void(MeasurementRowText&)>& convert) {
    for (auto& rows : FUndo)
        std::for_each(rows.begin(), rows.end(), convert);
    std::vector<MeasurementRowText> rows = Rows();
    std::for_each(rows.begin(), rows.end(), convert);
    ReplaceRows(rows);
    // Re-reading the grid keeps the conversion itself from counting as a change at the next
    // Changed.
    FCommitted = Rows();
}

void TMeasurementGrid::BuildGrid() {
    FGrid->setObjectName(QStringLiteral("sgMeasurements"));
    FGrid->Options |= TQSGridOption::qsgoEditing | TQSGridOption::qsgoTabs |
                      TQSGridOption::qsgoRangeSelect | TQSGridOption::qsgoColSizing;
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(ColumnCount);
    // Starts with the header row plus one data row.
    m.SetRowCount(2);
    m.SetFixedCols(1);
    m.SetFixedRows(1);
    m.SetColWidth(0, 32);
    for (const ColumnEntry& entry : Columns)
        m.SetColWidth(Col(entry.Column), entry.Width);
    // The compartment cell offers the titles given to SetCompartments; the "<" cell is a checkbox.
    m.SetColValueType(Col(C::Compartment), TQSCellValueType::vtStringList);
    m.SetColValueType(Col(C::LessThan), TQSCellValueType::vtBoolean);
    // Row 0 hints sit on header cells, so they explain the whole column.
    m.CreateCellHint(Col(C::LessThan), 0).Text =
        "Below the detection limit: the value is the limit";
    m.CreateCellHint(Col(C::SF), 0).Text = "Scattering factor of the lognormal distribution";
    // A limit the fit contradicts shows its p in the warning colour of the results.
    const auto look = [this](int col, int row, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                             std::string&) {
        const auto r = static_cast<std::size_t>(row);
        // FLimitLevels is only filled by ShowOutcomes, so the size check covers rows added after
        // it and header rows.
        if (row > 0 && col == Col(C::PBelowLimit) && r < FLimitLevels.size() &&
            FLimitLevels[r] != TFitLevel::Good)
            format.Font.Color = GridColour(FitLevelColour(FLimitLevels[r]));
        // col <= Compartment also left-aligns the row numbers in column 0.
        format.HorzAlignment = row == 0 || col == Col(C::LessThan) ? TQSHorzAlignment::haCenter
                               : col <= Col(C::Compartment)        ? TQSHorzAlignment::haLeft
                                                                   : TQSHorzAlignment::haRight;
        format.Margins.Left = format.Margins.Right = 3;
    };
    FGrid->OnGetFixedCellFormat = look;
    FGrid->OnGetInnerCellFormat = look;
    FGrid->OnGetSelectedCellFormat = look;
    // The grid's own decision stands and is only narrowed, so result columns never open an editor.
    FGrid->OnCanEditShow = [](int col, int, bool& canShow) { canShow = canShow && Editable(col); };
    FGrid->OnSetEditText = [this](int col, int row, const std::string&) {
        if (col == Col(C::Compartment))
            CompartmentChosen(row);
        // Passing true merges keystrokes in one editor into a single undo step.
        Changed(true);
    };
    // Each checkbox toggle is its own undo step.
    FGrid->OnSetBoolean = [this](int, int, bool) { Changed(); };
    SetUnits(FUnits);
    // FTitles is still empty here, so row 1 starts with an empty compartment.
    SetRowCount(1);
}

// Only header texts follow the units. Cell values are left as typed; ConvertRows rescales them.
void TMeasurementGrid::SetUnits(const AssessmentUnits& units) {
    FUnits = units;
    TQSGridModel& m = FGrid->Model();
    const std::string time(TimeUnitPluralName(units.Time, TQSLanguage::l_English));
    const std::string activity(ActivityUnitText(units.Activity, TQSLanguage::l_English));
    for (const ColumnEntry& entry : Columns)
        m.SetCells(Col(entry.Column), 0, entry.Title);
    m.SetCells(Col(C::Time), 0, "Time, " + time);
    m.SetCells(Col(C::Value), 0, "Value, " + activity);
    m.SetCells(Col(C::Predicted), 0, "Predicted, " + activity);
    FGrid->LayoutChanged();
}

void TMeasurementGrid::SetCompartments(const std::vector<std::string>& titles) {
    FTitles = titles;
    // The drop-down list changes before rows are retitled, so rewritten rows name entries it
    // offers.
    FGrid->Model().SetStringList(Col(C::Compartment), titles);
    UpdateTitles();
}

// Returns the first title that resolves to the compartment, else the compartment's built-in name.
std::string TMeasurementGrid::TitleOf(TVELTSourceOrgan compartment) const {
    for (const std::string& title : FTitles)
        if (RowCompartment(title) == compartment)
            return title;
    return std::string(SourceOrganNames[static_cast<std::size_t>(compartment)]);
}

// Rows with a result keep their compartment under its new title; a blank row takes the first
// compartment offered.
void TMeasurementGrid::UpdateTitles() {
    TQSGridModel& m = FGrid->Model();
    for (int row = 1; row < m.RowCount(); ++row) {
        const auto compartment = RowCompartment(m.Cells(Col(C::Compartment), row));
        // A filled row whose compartment cannot be resolved keeps its text, and its factor is left
        // alone.
        if (!IsBlank(Row(row)) && compartment) {
            m.SetCells(Col(C::Compartment), row, TitleOf(*compartment));
        } else if (IsBlank(Row(row)) && !FTitles.empty()) {
            m.SetCells(Col(C::Compartment), row, FTitles.front());
            CompartmentChosen(row);
        }
    }
    FGrid->LayoutChanged();
}

// A compartment's default scattering factor replaces a default one, never one typed.
void TMeasurementGrid::CompartmentChosen(int row) {
    TQSGridModel& m = FGrid->Model();
    const auto compartment = RowCompartment(m.Cells(Col(C::Compartment), row));
    // Text that resolves to no compartment leaves the factor unchanged.
    if (compartment && IsDefaultSF(m.Cells(Col(C::SF), row)))
        m.SetCells(Col(C::SF), row, SFText(DefaultScatteringFactor(*compartment)));
}

MeasurementRowText TMeasurementGrid::Row(int row) const {
    const TQSGridModel& m = FGrid->Model();
    bool lessThan = false;
    m.GetBoolean(Col(C::LessThan), row, lessThan);
    return {m.Cells(Col(C::Compartment), row), m.Cells(Col(C::Time), row),
            m.Cells(Col(C::Value), row), lessThan, m.Cells(Col(C::SF), row)};
}

void TMeasurementGrid::SetRow(int row, const MeasurementRowText& text) {
    TQSGridModel& m = FGrid->Model();
    const auto compartment = RowCompartment(text.Compartment);
    // A resolvable compartment is written under its current title; unknown text is kept as given.
    m.SetCells(Col(C::Compartment), row, compartment ? TitleOf(*compartment) : text.Compartment);
    m.SetCells(Col(C::Time), row, text.Time);
    m.SetCells(Col(C::Value), row, text.Value);
    m.SetBoolean(Col(C::LessThan), row, text.LessThan);
    // An empty factor takes the compartment's default; a typed one, or one for an unknown
    // compartment, is kept.
    m.SetCells(Col(C::SF), row,
               text.SF.empty() && compartment ? SFText(DefaultScatteringFactor(*compartment))
                                              : text.SF);
}

std::vector<MeasurementRowText> TMeasurementGrid::Rows() const {
    std::vector<MeasurementRowText> rows;
    // Starts at 1 to skip the header row.
    for (int row = 1; row < FGrid->Model().RowCount(); ++row)
        rows.push_back(Row(row));
    return rows;
}

bool TMeasurementGrid::IsBlank(const MeasurementRowText& row) {
    // Only Time and Value count; a row with just a compartment, a factor or the flag is blank.
    return TrimmedField(row.Time).empty() && TrimmedField(row.Value).empty();
}

void TMeasurementGrid::SetRows(const std::vector<MeasurementRowText>& rows) {
    // Closes any open editor before the rows it may be editing are replaced.
    FGrid->CloseEditor();
    ReplaceRows(rows);
    Changed();
}

void TMeasurementGrid::ReplaceRows(const std::vector<MeasurementRowText>& rows) {
    // With the grid cut to row 1 and that row's compartment emptied, SetRowCount treats every row
    // as new and blanks it.
    FGrid->Model().SetRowCount(2); // every row written anew
    FGrid->Model().SetCells(Col(C::Compartment), 1, "");
    // An empty list still leaves one blank row, titled with the first compartment if any.
    SetRowCount(static_cast<int>(std::max<std::size_t>(rows.size(), 1)));
    for (std::size_t i = 0; i < rows.size(); ++i)
        SetRow(static_cast<int>(i) + 1, rows[i]);
    FGrid->LayoutChanged();
}

// A new row names the compartment of the row above it, or the first one offered.
void TMeasurementGrid::SetRowCount(int rows) {
    TQSGridModel& m = FGrid->Model();
    const int old = m.RowCount();
    // The grid row count includes the header, so it is one more than the data row count.
    m.SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
        m.SetCells(0, row, std::to_string(row));
        // An existing row with a compartment is kept. Rows past the old end, or rows without a
        // compartment, are reset.
        if (row < old && !m.Cells(Col(C::Compartment), row).empty())
            continue;
        for (int col = Col(C::Compartment); col < ColumnCount; ++col)
            m.SetCells(col, row, "");
        m.SetBoolean(Col(C::LessThan), row, false);
        // Rows fill in order, so a new row copies the compartment just written above it; row 1
        // uses the first title, or "" when none are set.
        const std::string above = row > 1 ? m.Cells(Col(C::Compartment), row - 1) : "";
        SetRow(row,
               {above.empty() && !FTitles.empty() ? FTitles.front() : above, "", "", false, ""});
    }
}

void TMeasurementGrid::AddRow() {
    // RowCount counts the header, so this adds exactly one data row.
    SetRowCount(FGrid->Model().RowCount());
    FGrid->LayoutChanged();
    Changed();
    // Puts the cursor on the new row's Time cell, so typing starts with the time.
    FGrid->SetCurrentCell(Col(C::Time), FGrid->Model().RowCount() - 1);
    FGrid->setFocus();
}

void TMeasurementGrid::RemoveRow() {
    TQSGridModel& m = FGrid->Model();
    // If the cursor is on the header, the first data row is removed.
    const int row = std::max(1, m.Row);
    // The last remaining data row is cleared instead of deleted, so one row always stays.
    if (m.RowCount() <= 2) {
        Clear();
        return;
    }
    FGrid->CloseEditor();
    m.DeleteRow(row);
    // The grid row count is unchanged here; the call renumbers column 0 after the deletion.
    SetRowCount(m.RowCount() - 1);
    FGrid->LayoutChanged();
    Changed();
}

void TMeasurementGrid::Clear() {
    // Goes through SetRows, so Clear is undoable and leaves one blank row.
    SetRows({});
}

std::optional<std::string> TMeasurementGrid::Paste(const std::string& text) {
    std::vector<MeasurementRowText> pasted;
    try {
        // The whole block is parsed before anything is touched, so an unreadable line changes
        // nothing.
        pasted = ParsePastedRows(text, FUnits);
    } catch (const InputError& error) {
        return std::string(error.what());
    }
    std::vector<MeasurementRowText> rows = Rows();
    // Only trailing blank rows are dropped, so pasted rows follow the last filled row; blank rows
    // in the middle stay.
    while (!rows.empty() && IsBlank(rows.back()))
        rows.pop_back();
    rows.insert(rows.end(), pasted.begin(), pasted.end());
    // A single SetRows makes the whole paste one undo step.
    SetRows(rows);
    return std::nullopt;
}

std::optional<std::string> TMeasurementGrid::PasteText(const std::string& text) {
    if (PasteIntoCell(text))
        return std::nullopt;
    return Paste(text);
}

// One value, without a tab or a second line, is typed into the current cell.
bool TMeasurementGrid::PasteIntoCell(const std::string& text) {
    std::string value = text;
    // A cell copied from a spreadsheet ends in a line break, so "12.5\r\n" becomes "12.5".
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    const int col = FGrid->Model().Col, row = FGrid->Model().Row;
    // Anything with more than one value, or a cell that cannot be edited, goes to the block paste
    // instead.
    if (value.empty() || value.find_first_of("\t\r\n") != std::string::npos ||
        !FGrid->CanEditCell(col, row))
        return false;
    FGrid->CloseEditor();
    TQSGridModel& m = FGrid->Model();
    value = TrimmedField(value);
    if (col == Col(C::LessThan)) {
        const auto flag = LessThanFlag(value);
        if (!flag)
            return false;
        m.SetBoolean(col, row, *flag);
    } else {
        m.SetCells(col, row, value);
        if (col == Col(C::Compartment))
            CompartmentChosen(row);
    }
    FGrid->InvalidateCell(col, row);
    // Called without editing, so each single-cell paste is its own undo step.
    Changed();
    return true;
}

void TMeasurementGrid::PasteFromClipboard() {
    if (const auto error = PasteText(QGuiApplication::clipboard()->text().toStdString()))
        ShowError(QStringLiteral("Nothing was pasted: ") + QString::fromStdString(*error));
}

void TMeasurementGrid::ShowOutcomes(const std::vector<TMeasurementRowOutcome>& outcomes) {
    TQSGridModel& m = FGrid->Model();
    for (int row = 1; row < m.RowCount(); ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        const TMeasurementRowOutcome none;
        // Rows past the end of outcomes get an empty outcome, so their old results are cleared.
        const TMeasurementRowOutcome& outcome = i < outcomes.size() ? outcomes[i] : none;
        std::string predicted, ratio, residual, below;
        TFitLevel level = TFitLevel::Good;
        if (const auto& result = outcome.Result) {
            predicted = FormatExp(4, FUnits.ShownActivity(result->PredictedBq));
            ratio = FormatExp(4, result->Ratio);
            // A result lacking a residual or probability shows "-". A row with a problem but no
            // result shows "?" with the problem as hint.
            residual = result->Residual ? FormatFloat("0.000", *result->Residual) : "-";
            below = result->PBelowLimit ? FormatExp(4, *result->PBelowLimit) : "-";
            level = ProbabilityLevel(result->PBelowLimit);
        } else if (!outcome.Problem.empty()) {
            predicted = "?";
        }
        // Indexed by grid row, so entry 0 stays unused and each row's index matches the format
        // callback.
        FLimitLevels.resize(static_cast<std::size_t>(m.RowCount()));
        FLimitLevels[static_cast<std::size_t>(row)] = level;
        m.SetCells(Col(C::Predicted), row, predicted);
        m.SetCells(Col(C::Ratio), row, ratio);
        m.SetCells(Col(C::Residual), row, residual);
        m.SetCells(Col(C::PBelowLimit), row, below);
        if (outcome.Problem.empty())
            m.FreeCellHint(Col(C::Predicted), row);
        else
            m.CreateCellHint(Col(C::Predicted), row).Text = outcome.Problem;
    }
    FGrid->LayoutChanged();
}

} // namespace kam
