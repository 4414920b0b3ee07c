#pragma once

#include "views/DPUMTable.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QToolButton;

namespace kam {

class TDPUMChart;
class TMarkupLabel;
class TQSFloatEdit;
class TQSProgramPreference;
class TQSRNXPanel;
class TQSStringGrid;
class TVELTRNData;
struct TBasicRNX;

// The window's actions this page takes part in.
struct TDPUMViewActions {
    QAction* CopyToClipboard = nullptr;
    QAction* DisplayedDataHelp = nullptr;
    QAction* AMADHelp = nullptr;
};

// The "Dose per Content & Reference Bioassay Functions" page: one intake (radionuclide, route,
// material, particle size), a display chosen in "Displayed Data", the table over time and the
// chart. What the table and the chart show comes from TDPUMTable; this page puts it into its
// grid and chart and wires the controls.
class TDPUMView : public QWidget {
    Q_OBJECT
public:
    TDPUMView(TQSProgramPreference& preference, const TDPUMViewActions& actions,
              QWidget* parent = nullptr);

    // The data the page reads; the window owns them.
    void SetData(TVELTRNData* data);
    void SetAvailable(const std::vector<std::string>& names);
    // Chooses a radionuclide as the user would; false when the panel does not offer it.
    bool SelectRadionuclide(const std::string& name);
    // The units of the preferences taken over: the display-changed handler again.
    void ApplyUnitSettings();

    TQSRNXPanel* Panel() const { return FPanel; }
    QToolButton* DecayDataButton() const { return FDecayData; }
    QComboBox* RouteBox() const { return FRoute; }
    QComboBox* MaterialBox() const { return FMaterial; }
    QComboBox* AmadBox() const { return FAmad; }
    QButtonGroup* DisplayChoice() const { return FDisplays; }
    TQSFloatEdit* DoseEdit() const { return FDose; }
    QLabel* DoseUnitLabel() const { return FDoseUnit; }
    QLabel* LinkLabel() const { return FLink; }
    TMarkupLabel* CaptionLabel() const { return FCaption; }
    TQSStringGrid* Grid() const { return FGrid; }
    TDPUMChart* ChartPanel() const { return FChart; }
    QAction* WholeDaysAction() const { return FWholeDays; }
    const TDPUMTable& Table() const { return FTable; }

    // The choice the controls and the preferences hold now.
    TDPUMChoice Choice() const;
    // RecalcDPUM: the table from the choice, into the grid and the chart.
    void Recalc();
    void CopyToClipboard() const;
    std::string CopyHead() const;

    // Shows a dose data file error (an error box with Cancel); tests replace it.
    std::function<void(const QString&)> ShowError;

signals:
    // "Decay chains & spectra" for the page's radionuclide.
    void decayDataRequested(const QString& radionuclide);
    // The link label's help topic.
    void helpLocatorRequested(const QString& locator);
    // "Assess intake...": the assessment window on this page's intake.
    void assessIntakeRequested();
    // "Monitoring programme...": the monitoring programme window on this page's intake.
    void monitoringRequested();

private:
    QWidget* BuildIntakeGroup(const TDPUMViewActions& actions);
    QWidget* BuildDisplayGroup(const TDPUMViewActions& actions);
    void BuildGrid(const TDPUMViewActions& actions);
    void RadionuclideChosen(const TBasicRNX* rnx);
    void FillMaterialList();
    void FillAmadList();
    void DisplayChanged();
    void WholeDaysToggled(bool on);
    void PutTableIntoGrid();

    TQSProgramPreference& FPreference;
    TVELTRNData* FData = nullptr;
    TDPUMTable FTable;
    bool FFilling = false;
    int FColWidth = 0;
    TQSRNXPanel* FPanel;
    QToolButton* FDecayData;
    QComboBox* FRoute;
    QComboBox* FMaterial;
    QComboBox* FAmad;
    QButtonGroup* FDisplays = nullptr;
    TQSFloatEdit* FDose;
    QLabel* FDoseUnit;
    QLabel* FLink;
    TMarkupLabel* FCaption;
    TQSStringGrid* FGrid;
    TDPUMChart* FChart;
    QAction* FWholeDays;
};

} // namespace kam
