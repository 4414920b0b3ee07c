#pragma once

#include "decay/DecayRun.h"
#include "dose/Units.h"

#include <string>
#include <vector>

namespace kam {

// The decay calculator's table: one row per chain member (its name and half-life), then per
// time the activity and, as the run's request asks, the ratio to the inventory's initial
// activity, the cumulative decays, the mass and the air kerma rate at the request's distance
// (with a last row of their totals). The Decay page shows it and `kamdata decay` prints it.
class TDecayTable {
public:
    struct Options {
        TQSActivityUnit Unit = TQSActivityUnit::au_Bq;
        int Digits = 6; // significant digits of the numbers
    };

    TDecayTable(const TDecayRun& run, const Options& options);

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
    void AddHeader(const TDecayRun& run, const Options& options);
    void AddMemberRows(const TDecayRun& run, const Options& options);
    void AddKermaTotalRow(const TDecayRun& run, const Options& options);

    std::vector<std::string> FHeader;
    std::vector<std::vector<std::string>> FRows;
};

} // namespace kam
