#pragma once

#include "common/Language.h"

#include <algorithm>

#include <string>
#include <vector>

namespace kam {

class TRNXindex;
class TRNXnode;

// One row of the direct ancestors: name, half-life with its unit, and the branching fraction
// that leads to the radionuclide.
struct TAncestorRow {
    std::string Name;
    std::string HalfLife;
    std::string Yield;
    bool Main = false; // also a most distant ancestor: drawn bold
};

// The ancestors panel of the decay data viewer: its header and its three lists.
class TAncestorsTable {
public:
    void Fill(const TRNXindex& index, const TRNXnode* record, TQSLanguage language);

    const std::string& Header() const { return FHeader; }
    const std::vector<TAncestorRow>& Direct() const { return FDirect; }
    // Sorted, without duplicates.
    const std::vector<std::string>& Main() const { return FMain; }
    const std::vector<std::string>& Others() const { return FOthers; }

    // Row counts of the grids: titles plus one row per name, or one empty row.
    int DirectRowCount() const { return 2 + std::max<int>(1, static_cast<int>(FDirect.size())); }
    int MainRowCount() const { return 1 + std::max<int>(1, static_cast<int>(FMain.size())); }
    int OthersRowCount() const {
        return FMain.empty() ? 2 : 1 + std::max<int>(1, static_cast<int>(FOthers.size()));
    }

private:
    std::string FHeader;
    std::vector<TAncestorRow> FDirect;
    std::vector<std::string> FMain;
    std::vector<std::string> FOthers;
};

} // namespace kam
