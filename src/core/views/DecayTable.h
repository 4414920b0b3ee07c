#pragma once

#include "decay/DecayCalculator.h"
#include "dose/Units.h"

#include <string>
#include <vector>

namespace kam {

// The decay calculator's table: one row per chain member (its name and half-life), then per
// time the activity, optionally the ratio to the inventory's initial activity, and optionally
// the cumulative decays. The decay page shows it and `kamdata decay` prints it.
class TDecayTable {
public:
    struct Options {
        TQSActivityUnit Unit = TQSActivityUnit::au_Bq;
        bool Ratio = false;
        bool Cumulative = false;
        int Digits = 6; // significant digits of the numbers
    };

    // `timeTexts[i]` names `states[i]`'s time, a number and a unit ("30 d").
    TDecayTable(const TDecayChain& chain, const std::vector<double>& rootActivityBq,
                const std::vector<TDecayState>& states, const std::vector<std::string>& timeTexts,
                const Options& options);

    int ColCount() const { return static_cast<int>(FHeader.size()); }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    const std::vector<std::string>& Header() const { return FHeader; }
    const std::string& Cell(int col, int row) const { return FRows[row][col]; }
    // Header and rows, fields between `separator`, each line ended by `lineEnd`; `field`
    // quotes.
    std::string Text(char separator, const char* lineEnd,
                     std::string (*field)(const std::string&) = nullptr) const;
    // As the viewer copies a table: tabs, and CR LF after each line.
    std::string Tsv() const { return Text('\t', "\r\n"); }

    static std::string HalfLifeText(const TDecayMember& member);

private:
    std::vector<std::string> FHeader;
    std::vector<std::vector<std::string>> FRows;
};

} // namespace kam
