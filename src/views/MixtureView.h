#pragma once

#include "views/MixtureTable.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace kam {

class TQSActivityUnitComboBox;
class TQSDoseUnitComboBox;
class TQSProgramPreference;
class TQSRNXPanel;
class TQSStringGrid;
class TVELTRNList;

// The file dialog of "Save list..." (save) and "Open list...".
QString AskListFileName(QWidget* parent, bool save);

// The window's actions this page takes part in.
struct TMixtureViewActions {
    QAction* CopyToClipboard = nullptr;
    QAction* AMADHelp = nullptr;
};

// The "Radionuclides" page of "Dose per Intake": a list of radionuclides, each with its own
// route, material and particle size, and the dose coefficient of every row. What the rows show
// and how a choice changes them comes from TMixtureTable; this page puts the table into its
// grid and wires the lists, buttons and menu.
class TMixtureView : public QWidget {
    Q_OBJECT
public:
    TMixtureView(TQSProgramPreference& preference, const TMixtureViewActions& actions,
                 QWidget* parent = nullptr);
    ~TMixtureView() override;

    // The list the rows stand for (the window owns it) and the radionuclides with a dose data
    // file; the page is then filled as at start. A null list empties the page.
    void SetData(TVELTRNList* list, const std::vector<std::string>& available);
    // The radionuclides the add dialog offers come from this panel (not owned). Without one
    // the page's own hidden panel, restricted to the available radionuclides, serves.
    void SetSourcePanel(TQSRNXPanel* panel) { FSourcePanel = panel; }
    TQSRNXPanel* SourcePanel() const;
    // The units from the preferences, the header and the values after them.
    void ApplyUnitSettings();
    // Starts over with this radionuclide as the first row, as at start; false with the reason
    // when it cannot be shown.
    bool ShowRadionuclide(const std::string& name, QString& problem);

    // The buttons and the copy, as a user presses them.
    void MoveTop();
    void MoveUp();
    void MoveDown();
    void MoveBottom();
    void RemoveSelected();
    void ClearList();
    // tbAddRN: the add dialog, then its choice appended.
    void AddRadionuclides();
    // The dialog's choice appended as new rows.
    void AppendRadionuclides(const std::vector<std::string>& names);
    void CopyToClipboard() const;
    // The intake, share and committed dose columns and the total under the grid, on or off;
    // the choice is kept in the settings.
    void ShowIntakes(bool shown);
    // "Save list..." and "Open list...": the rows as a file, through AskListFile.
    void SaveList();
    void OpenList();
    // The context menu at a point of the grid's viewport, or from the keyboard.
    QMenu* ContextMenu(std::optional<QPoint> at);

    TQSStringGrid* Grid() const { return FGrid; }
    const TMixtureTable* Table() const { return FTable.get(); }
    TQSDoseUnitComboBox* DoseUnitBox() const { return FDoseUnit; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    QToolButton* Button(const char* name) const;
    QLabel* TotalLabel() const { return FTotal; }

    // Shows a dose data file error; tests replace it.
    std::function<void(const QString&)> ShowError;
    // Runs the add dialog on a source panel; the chosen names in order, nothing when
    // cancelled. Tests replace it.
    std::function<std::optional<std::vector<std::string>>(TQSRNXPanel&)> RunAddDialog;
    // The file a list is saved to or opened from; empty when cancelled. Tests replace it.
    std::function<QString(bool save)> AskListFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildControls();
    QToolButton* AddButton(QWidget* bar, const char* name, const char* hint, int icon,
                           void (TMixtureView::*slot)());
    void BuildGrid();
    void WireGridEditing();
    void CellChosen(int col, int row, const std::string& text);
    void UnitsChanged();
    void PutTableIntoGrid();
    // The columns the switch shows or hides, and how the intake cells are edited.
    void ApplyIntakeColumns();
    QToolButton* BuildIntakesSwitch();
    QWidget* BuildTotalRow();
    void IntakeEdited(int row, double intake);
    // After an intake changed: every share and dose, and the total.
    void PutDosesIntoGrid();
    void UpdateTotal();
    void MakeCurrent(int row);
    void UpdateMoveButtons();
    void Move(int to);
    template <typename Change> void Guarded(Change change);

    TQSProgramPreference& FPreference;
    TMixtureViewActions FActions;
    TVELTRNList* FList = nullptr;
    std::unique_ptr<TMixtureTable> FTable;
    TQSRNXPanel* FSourcePanel = nullptr;
    TQSRNXPanel* FOwnPanel;
    TQSDoseUnitComboBox* FDoseUnit;
    TQSActivityUnitComboBox* FActivityUnit;
    TQSStringGrid* FGrid;
    QLabel* FTotal;
    bool FIntakesShown;
    bool FPutting = false;
};

// Runs a change of the table; a dose data file that cannot be read is reported, and the page
// shows what the table holds afterwards.
template <typename Change> void TMixtureView::Guarded(Change change) {
    if (!FTable)
        return;
    try {
        change();
    } catch (const EWrongDataFileException& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
    PutTableIntoGrid();
}

} // namespace kam
