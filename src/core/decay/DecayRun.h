#pragma once

#include "DecayCalculator.h"
#include "DecayInventory.h"
#include "DecayQuantities.h"
#include "dose/Units.h"

#include <memory>
#include <string>
#include <vector>

namespace kam {

class TRNXindex;

// An item of an inventory as given: a radionuclide and its amount ("" for 1 of the bare unit).
struct TDecayItem {
    std::string Name;
    std::string Amount;
};

// What a decay calculation is asked for: what `kamdata decay` reads from its command line and
// the Decay page from its fields.
struct TDecayRequest {
    std::vector<TDecayItem> Items;
    TQSActivityUnit ActivityUnit = TQSActivityUnit::au_Bq; // of bare amounts and of the table
    std::vector<std::string> Times;                        // "30d": a number and s, min, h, d or y
    std::string From, To; // dates in place of times; To before From corrects back
    bool Ratio = false;
    bool Cumulative = false;
    bool Mass = false;
    double KermaDistanceM = 0; // 0: no air kerma rates
    TKermaRateUnit KermaUnit = DefaultKermaRateUnit;

    // The `kamdata decay` arguments that ask for the same (without --format and --decay).
    std::vector<std::string> Arguments() const;
};

// One time of a calculation: its text in headers, and seconds after time 0 (before it for a
// backward correction).
struct TDecayTime {
    std::string Text;
    double Seconds = 0;
};

// "30d", "1.5h", "1e4y": the number written in its shortest form. Raises InputError.
TDecayTime ParseDecayTime(const std::string& text);

// The calculation a request asks for, done. Raises InputError for an input that cannot be read
// or computed (naming it), std::runtime_error for a radionuclide the index does not hold and
// std::invalid_argument for a chain the index cannot give.
//
// A time before time 0 (a --to date before --from) corrects each radionuclide of the inventory
// back alone: its progeny are left out, as nothing tells what it held then.
class TDecayRun {
public:
    TDecayRun(const TRNXindex& index, const TDecayRequest& request);
    ~TDecayRun();

    const TDecayRequest& Request() const { return FRequest; }
    const TDecayInventory& Inventory() const { return FInventory; }
    const TDecayChain& Chain() const { return *FChain; }
    TDecayCalculator& Calculator() { return *FCalculator; }
    const std::vector<TDecayTime>& Times() const { return FTimes; }
    const std::vector<TDecayState>& States() const { return FStates; }
    bool Backwards() const { return FBackwards; }
    // What a reader of the result must be told; empty when nothing.
    std::string Note() const;

private:
    void ReadInventory(const TRNXindex& index);
    void ReadTimes();
    void Compute(const TRNXindex& index);

    TDecayRequest FRequest;
    TDecayInventory FInventory;
    std::vector<TDecayTime> FTimes;
    bool FBackwards = false;
    std::unique_ptr<TDecayChain> FChain;
    std::unique_ptr<TDecayCalculator> FCalculator;
    std::vector<TDecayState> FStates;
};

} // namespace kam
