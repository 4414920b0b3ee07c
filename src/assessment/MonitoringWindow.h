#pragma once

#include "assessment/MonitoringDesign.h"
#include "dose/DoseDataSource.h"
#include "views/MonitoringTable.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QSplitter;

namespace kam {

class TMonitoringChart;
class TMonitoringInputs;
class TQSProgramPreference;
class TQSStringGrid;
class TVELTRNData;

// The monitoring programme window on the bioassay page's intake: for each compartment given a
// detection limit, what each monitoring interval can miss and the longest interval that meets
// the criteria, as a table and a chart, recomputed at every edit. The copy is the
// tab-separated output of `kamdata monitoring`.
class TMonitoringWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMonitoringWindow(TQSProgramPreference& preference, QWidget* parent = nullptr);
    ~TMonitoringWindow() override;

    // The intake of loaded dose data; the limits typed for its compartments stay.
    void ShowIntake(const TVELTRNData& data, const IntakeSelection& selection);
    // The units of the bioassay page's contents and doses.
    void ApplyUnitSettings();
    void Recalc();

    const std::vector<CompartmentMonitoring>& Design() const { return FDesign; }
    // The problem that leaves the table empty, or nothing.
    const std::string& Problem() const { return FProblem; }
    // The tab-separated copy; empty without a design.
    std::string CopyText() const;
    void CopyToClipboard() const;
    // Sizes and moves the window, frame included, into a screen's available area.
    void PlaceWithin(const QRect& available);

    TMonitoringInputs* Inputs() const { return FInputs; }
    TQSStringGrid* Grid() const { return FGrid; }
    TMonitoringChart* Chart() const { return FChart; }
    QPushButton* CopyButton() const { return FCopy; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildLeft();
    void SetUpGrid();
    void FillGrid();
    void ShowProblem(const std::string& problem);

    TQSProgramPreference& FPreference;
    std::optional<IntakeFunctions> FFunctions;
    DoseDataSource FSource;
    std::vector<CompartmentMonitoring> FDesign;
    MonitoringCriteria FCriteria;
    std::string FProblem;
    std::vector<MonitoringTable::RowKind> FCurrentKinds; // of the grid's rows
    QLabel* FIntake;
    QLabel* FDemonstration;
    TMonitoringInputs* FInputs;
    QLabel* FMessage;
    QPushButton* FCopy;
    TQSStringGrid* FGrid;
    TMonitoringChart* FChart;
    QSplitter* FSplitter;
    bool FSplitHalved = false;
};

} // namespace kam
