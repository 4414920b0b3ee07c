#pragma once

#include "decay/DecayRun.h"
#include "dose/Units.h"
#include "views/DecayTable.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QLabel;

namespace kam {

class TQSActivityUnitComboBox;
class TQSFloatEdit;
class TQSGraph;
class TQSStringGrid;
class TQSTimeUnitComboBox;
class TRNXindex;
class TRNXnode;

// The decay calculator of the decay data viewer: from an initial activity of the radionuclide
// on display, every chain member's activity, ratio to that activity and cumulative decays at
// a chosen time, and a chart of the members' activities against time.
class TDecayPage : public QWidget {
    Q_OBJECT
public:
    explicit TDecayPage(TRNXindex& index, QWidget* parent = nullptr);
    ~TDecayPage() override;

    // Takes the chain of `node` and computes anew.
    void ShowRNX(const TRNXnode& node);
    const std::string& RootName() const { return FRootName; }
    // The table as `kamdata decay ... --ratio --cumulative` prints it; empty before a showing.
    std::string TableText() const;
    // The time as `kamdata decay --time` takes it, e.g. "30d".
    std::string TimeArgument() const;
    static const char* TimeSymbol(TQSTimeUnit unit);

    TQSFloatEdit* ActivityEdit() const { return FActivity; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    TQSFloatEdit* TimeEdit() const { return FTime; }
    TQSTimeUnitComboBox* TimeUnitBox() const { return FTimeUnit; }
    TQSStringGrid* Grid() const { return FGrid; }
    TQSGraph* Graph() const { return FGraph; }
    // Why nothing is computed for the radionuclide on display; hidden when all is well.
    QLabel* Message() const { return FMessage; }

private:
    QWidget* BuildInputs();
    void SetUpGrid();
    void SetUpChart();
    TDecayRequest Request() const;
    void Recompute();
    void FillGrid();
    void FillChart(TDecayCalculator& calculator);
    void ShowNoCalculation(const std::string& why);
    void SetAxisTitles();
    std::string TimeNumberText() const;
    double Seconds() const;

    TRNXindex& FIndex;
    std::string FRootName;
    bool FDemonstration = false;
    std::unique_ptr<TDecayRun> FRun;
    std::optional<TDecayTable> FTable;
    TQSFloatEdit* FActivity = nullptr;
    TQSActivityUnitComboBox* FActivityUnit = nullptr;
    TQSFloatEdit* FTime = nullptr;
    TQSTimeUnitComboBox* FTimeUnit = nullptr;
    TQSStringGrid* FGrid = nullptr;
    TQSGraph* FGraph = nullptr;
    QLabel* FMessage = nullptr;
};

} // namespace kam
