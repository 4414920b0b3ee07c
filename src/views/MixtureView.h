#pragma once

#include "views/MixtureTable.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace kam {

class TQSActivityUnitComboBox;
class TQSDoseUnitComboBox;
class TQSProgramPreference;
class TQSRNXPanel;
class TQSStringGrid;
class TVELTRNList;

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
    // The context menu at a point of the grid's viewport, or from the keyboard.
    QMenu* ContextMenu(std::optional<QPoint> at);

    TQSStringGrid* Grid() const { return FGrid; }
    const TMixtureTable* Table() const { return FTable.get(); }
    TQSDoseUnitComboBox* DoseUnitBox() const { return FDoseUnit; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    QToolButton* Button(const char* name) const;

    // Shows a dose data file error; tests replace it.
    std::function<void(const QString&)> ShowError;
    // Runs the add dialog on a source panel; the chosen names in order, nothing when
    // cancelled. Tests replace it.
    std::function<std::optional<std::vector<std::string>>(TQSRNXPanel&)> RunAddDialog;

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
    bool FPutting = false;
};

} // namespace kam
