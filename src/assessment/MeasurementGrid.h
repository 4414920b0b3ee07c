#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"
#include "assessment/MeasurementRows.h"

#include "AssessmentResultsPanel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

namespace kam {

class TQSStringGrid;

// The columns of the measurement table, after the row numbers.
enum class TMeasurementColumn : int {
    Compartment = 1,
    Time,
    Value,
    LessThan,
    SF,
    Predicted,
    Ratio,
    Residual,
    PBelowLimit,
    Count
};

// What the table shows of one row after an assessment: its result, or why it was left out;
// nothing for a blank row.
struct TMeasurementRowOutcome {
    std::optional<MeasurementResult> Result;
    std::string Problem;
};

// The measurement table: one row per bioassay result, typed into the grid or pasted from a
// spreadsheet, with the read-only columns of the assessment beside them.
class TMeasurementGrid : public QWidget {
    Q_OBJECT
public:
    explicit TMeasurementGrid(QWidget* parent = nullptr);

    // The compartments a row may name, as the bioassay table titles them; rows follow a
    // compartment's new title.
    void SetCompartments(const std::vector<std::string>& titles);
    void SetUnits(const AssessmentUnits& units);

    // Every row, blank ones included, in the grid's order.
    std::vector<MeasurementRowText> Rows() const;
    // A change the user can undo.
    void SetRows(const std::vector<MeasurementRowText>& rows);
    // Rewrites every row, and every row the undo history holds, as the same values in other
    // units: no change of the grid.
    void ConvertRows(const std::function<void(MeasurementRowText&)>& convert);
    // Puts back the rows before the last change (an edit, paste, clear, added or removed row);
    // false when there is nothing to undo.
    bool Undo();
    // Blank rows are left out of an assessment.
    static bool IsBlank(const MeasurementRowText& row);
    void ShowOutcomes(const std::vector<TMeasurementRowOutcome>& outcomes);

    void AddRow();
    void RemoveRow();
    void Clear();
    // A single value fills the current cell; a block of rows is added as Paste adds it.
    std::optional<std::string> PasteText(const std::string& text);
    // Adds the pasted rows after the last row that is not blank; the error text and no change
    // for a block with a line that cannot be read.
    std::optional<std::string> Paste(const std::string& text);
    void PasteFromClipboard();

    TQSStringGrid* Grid() const { return FGrid; }
    QPushButton* AddButton() const { return FAdd; }
    QPushButton* RemoveButton() const { return FRemove; }
    QPushButton* ClearButton() const { return FClear; }

    std::function<void(const QString&)> ShowError;

signals:
    void edited();

private:
    void BuildGrid();
    void SetUpKeys();
    void Changed(bool editing = false);
    void ReplaceRows(const std::vector<MeasurementRowText>& rows);
    bool PasteIntoCell(const std::string& text);
    void SetRow(int row, const MeasurementRowText& text);
    MeasurementRowText Row(int row) const;
    void CompartmentChosen(int row);
    void SetRowCount(int rows);
    std::string TitleOf(TVELTSourceOrgan compartment) const;
    void UpdateTitles();

    TQSStringGrid* FGrid;
    QPushButton* FAdd;
    QPushButton* FRemove;
    QPushButton* FClear;
    std::vector<std::string> FTitles;
    AssessmentUnits FUnits;
    // The rows as they were after each earlier change, the latest last.
    std::vector<std::vector<MeasurementRowText>> FUndo;
    std::vector<MeasurementRowText> FCommitted;
    QPointer<QWidget> FEditedBy;         // keystrokes in one editor are one change
    std::vector<TFitLevel> FLimitLevels; // by row, for the warning colour
};

} // namespace kam
