#pragma once

#include "decay/DecayRun.h"
#include "views/DecayTable.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace kam {

class TDecayConditions;
class TDecayInventoryList;
class TQSActivityUnitComboBox;
class TQSFloatEdit;
class TQSGraph;
class TQSStringGrid;
class TQSTimeUnitComboBox;
class TRNXindex;
class TRNXnode;

// The decay calculator of the decay data viewer: an inventory led by the radionuclide on
// display, after a time or between two dates; every chain member's activity, ratio to the
// inventory's activity, cumulative decays, mass and air kerma rate, and a chart of the
// members' activities against time. Its copy is what `kamdata decay` prints for the same
// inputs.
class TDecayPage : public QWidget {
    Q_OBJECT
public:
    explicit TDecayPage(TRNXindex& index, QWidget* parent = nullptr);
    ~TDecayPage() override;

    // Puts `node` first in the inventory and computes anew.
    void ShowRNX(const TRNXnode& node);
    const std::string& RootName() const { return FRootName; }
    // What the page computes, as `kamdata decay` takes it.
    TDecayRequest Request() const;
    // The table as `kamdata decay` prints it for Request(); empty when nothing is computed.
    std::string TableText() const;
    // The time as `kamdata decay --time` takes it, e.g. "30d".
    std::string TimeArgument() const;

    TDecayInventoryList* Inventory() const { return FInventory; }
    TDecayConditions* Conditions() const { return FConditions; }
    // The amount of the radionuclide on display.
    QLineEdit* ActivityEdit() const;
    TQSActivityUnitComboBox* ActivityUnitBox() const;
    TQSFloatEdit* TimeEdit() const;
    TQSTimeUnitComboBox* TimeUnitBox() const;
    TQSStringGrid* Grid() const { return FGrid; }
    TQSGraph* Graph() const { return FGraph; }
    // Why nothing is computed, or a note on what is; hidden when there is neither.
    QLabel* Message() const { return FMessage; }

private:
    QWidget* BuildInputs();
    void SetUpGrid();
    void Recompute();
    void FillGrid();
    void ShowNoCalculation(const std::string& why);
    void ShowMessage(const std::string& text, const char* style);
    std::string ChartTitle() const;

    TRNXindex& FIndex;
    std::string FRootName;
    bool FDemonstration = false;
    std::unique_ptr<TDecayRun> FRun;
    std::optional<TDecayTable> FTable;
    TDecayInventoryList* FInventory = nullptr;
    TDecayConditions* FConditions = nullptr;
    TQSStringGrid* FGrid = nullptr;
    TQSGraph* FGraph = nullptr;
    QLabel* FMessage = nullptr;
};

} // namespace kam
