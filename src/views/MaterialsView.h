#pragma once

#include "views/MaterialsTable.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QToolButton;

namespace kam {

class TQSActivityUnitComboBox;
class TQSDoseUnitComboBox;
class TQSProgramPreference;
class TQSRNXPanel;
class TQSStringGrid;
class TVELTRNDosesData;
struct TBasicRNX;

// The window's actions this page takes part in.
struct TMaterialsViewActions {
    QAction* ShowEquivalentDoses = nullptr;
    QAction* CopyToClipboard = nullptr;
    QAction* SelectAllAMAD = nullptr;
    QAction* UnselectAllAMAD = nullptr;
    QAction* AMADHelp = nullptr;
};

// The "Materials" page of "Dose per Intake": one radionuclide, the ticked materials and
// particle sizes, and the table of their dose coefficients. What the table shows comes from
// TMaterialsTable; this page puts it into its grid and wires the controls.
class TMaterialsView : public QWidget {
    Q_OBJECT
public:
    TMaterialsView(TQSProgramPreference& preference, const TMaterialsViewActions& actions,
                   QWidget* parent = nullptr);

    // The dose data the page reads; the window owns them.
    void SetData(TVELTRNDosesData* data);
    // Restricts the panel to the radionuclides with a dose data file.
    void SetAvailable(const std::vector<std::string>& names);
    // Chooses a radionuclide as the user would; false when the panel does not offer it.
    bool SelectRadionuclide(const std::string& name);
    // The page's lists and units from the preferences, every material ticked, the table built.
    void ApplyUnitSettings();
    void CheckAllMaterials();

    TQSRNXPanel* Panel() const { return FPanel; }
    TQSStringGrid* Grid() const { return FGrid; }
    QListWidget* IngestionList() const { return FIngestion; }
    QListWidget* InhalationList() const { return FInhalation; }
    QCheckBox* AmadBox(int amadIndex) const { return FAmad[static_cast<std::size_t>(amadIndex)]; }
    QCheckBox* InjectionBox() const { return FInjection; }
    TQSDoseUnitComboBox* DoseUnitBox() const { return FDoseUnit; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    const TMaterialsTable& Table() const { return FTable; }

    // The choice the controls hold now.
    TMaterialsChoice Choice() const;
    // FillDPUIGrid: the table from the choice, into the grid.
    void Rebuild();
    void ShowOrganColumns(bool shown);
    void CopyToClipboard() const;
    // The head of the copy: radionuclide and units.
    std::string CopyHead() const;

    // The context menu of a material list; none for a list of fewer than two items.
    QMenu* MaterialListMenu(QListWidget& list);

    // Shows a dose data file error (an error box with Cancel); tests replace it.
    std::function<void(const QString&)> ShowError;

    // The "Decay chains & spectra" button beside the panel.
    QToolButton* DecayDataButton() const { return FDecayData; }

signals:
    // The decay data viewer is asked for on the panel's radionuclide.
    void DecayDataRequested(const QString& radionuclide);

private:
    QWidget* BuildControls(const TMaterialsViewActions& actions);
    QGroupBox* BuildMaterialList(const QString& title, QListWidget*& list, const char* name);
    QGroupBox* BuildAmadGroup(const TMaterialsViewActions& actions);
    void BuildGrid(const TMaterialsViewActions& actions);
    void WireGridFormats();
    void RadionuclideChosen(const TBasicRNX* rnx);
    void FillMaterialLists();
    void InhalationItemChanged(int row);
    void UnitsChanged();
    void SetAllAmad(bool checked);
    void PutTableIntoGrid();

    TQSProgramPreference& FPreference;
    TVELTRNDosesData* FData = nullptr;
    TMaterialsTable FTable;
    bool FFilling = false;
    QAction* FShowEquivalentDoses;
    TQSRNXPanel* FPanel;
    QListWidget* FIngestion = nullptr;
    QListWidget* FInhalation = nullptr;
    std::array<QCheckBox*, AMADCount> FAmad{};
    QCheckBox* FInjection;
    TQSDoseUnitComboBox* FDoseUnit;
    TQSActivityUnitComboBox* FActivityUnit;
    QToolButton* FPlus;
    QToolButton* FMinus;
    QToolButton* FDecayData;
    TQSStringGrid* FGrid;
};

} // namespace kam
