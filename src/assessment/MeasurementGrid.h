#pragma once

#include "assessment/AssessmentUnits.h"
#include "assessment/IntakeAssessment.h"
#include "assessment/MeasurementRows.h"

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
    void SetRows(const std::vector<MeasurementRowText>& rows);
    // Blank rows are left out of an assessment.
    static bool IsBlank(const MeasurementRowText& row);
    void ShowOutcomes(const std::vector<TMeasurementRowOutcome>& outcomes);

    void AddRow();
    void RemoveRow();
    void Clear();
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
};

} // namespace kam
