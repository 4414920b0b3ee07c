// The rows of the radionuclides page as a whole: adding, moving, removing and clearing them,
// each with its list element.
#include "MixtureTable.h"

#include "common/FlagScope.h"
#include "dose/VELTRNList.h"

#include <algorithm>
#include <utility>

namespace kam {
namespace {

constexpr const char* ResetAmad = "1";

} // namespace

// FOutermost records whether no batch was open yet. Only the outermost batch ends the batch state
// and drops the cached material lists, so nested batches share one cache.
TMixtureTable::Batch::Batch(TMixtureTable& table) : FTable(table), FOutermost(!table.FBatch) {
    FTable.FBatch = true;
}

TMixtureTable::Batch::~Batch() {
    // An inner batch leaves the flag and the cache to the outermost one. No batch runs a
    // recomputation itself; its callers do.
    if (!FOutermost)
        return;
    FTable.FBatch = false;
    FTable.FBatchMaterials.clear();
}

std::vector<TMixtureAddFailure> TMixtureTable::Add(const std::vector<std::string>& names,
                                                   const std::function<void(int dealt)>& dealt) {
    std::vector<TMixtureAddFailure> failures;
    {
        const FlagScope filling(FillingGrid, true);
        const Batch batch(*this);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (dealt)
                dealt(static_cast<int>(i));
            const std::string& name = names[i];
            const TRNXRec rec = GetRNXRecByString(name);
            try {
                FList.Add(TBasicRNX(rec.El, rec.AMass().str()));
            } catch (const EWrongDataFileException& error) {
                // On a load failure, the list's last element is removed and no row is added, so
                // rows and list elements stay equal in number.
                FList.Remove(FList.Count() - 1);
                failures.push_back({name, error.what()});
                continue;
            }
            FRows.emplace_back();
            // New rows are ingested, and ingestion never reads a particle size, hence NoAmad.
            FillRow(RowCount() - 1, RouteTexts()[static_cast<int>(TVELTIntakePath::ipIngestion)]);
            Row(RowCount() - 1).Cells[colAmad] = NoAmad;
        }
    }
    // The batch is closed by now, so unless an outer batch is open this runs Recalc at once.
    RequestRecalc();
    return failures;
}

void TMixtureTable::MoveRow(int from, int to) {
    if (from < 1 || to < 1 || from >= RowCount() || to >= RowCount() || from == to)
        return;
    const int step = to > from ? 1 : -1;
    // Moves the row by adjacent swaps, so moving from 2 to 4 swaps 2 with 3 and then 3 with 4, and
    // rows 3 and 4 each move up by one.
    for (int row = from; row != to; row += step) {
        FList.Exchange(row - 1, row - 1 + step);
        std::swap(Row(row), Row(row + step));
    }
    Remember(); // the current row now shows another radionuclide
}

int TMixtureTable::RemoveRow(int row) {
    if (row < 1 || row >= RowCount())
        return FCurrentRow;
    // The last element is never removed; it is reset to the first available radionuclide instead.
    if (FList.Count() == 1) {
        ResetRow(0);
        return row;
    }
    FList.Remove(row - 1);
    FRows.erase(FRows.begin() + (row - 1));
    RequestDoses(); // the others' shares of a smaller total
    // Keeps the current row in range, so removing row 5 of 5 makes row 4 current.
    FCurrentRow = std::min(row, LastRow());
    Remember();
    return FCurrentRow;
}

int TMixtureTable::ClearList() {
    while (FList.Count() > 1) {
        FList.Remove(FList.Count() - 1);
        FRows.pop_back();
    }
    FCurrentRow = 1;
    ResetRow(0);
    Remember();
    return FCurrentRow;
}

void TMixtureTable::ChangeRows(const std::function<void()>& changes) {
    {
        const Batch batch(*this);
        changes();
    }
    // A recomputation runs only if something asked for one and no outer batch is still open.
    if (FRecalcPending && !FBatch)
        Recalc();
}

void TMixtureTable::ReserveRows(int rows) {
    FRows.reserve(static_cast<std::size_t>(std::max(rows, 0)));
}

void TMixtureTable::ResetRow(int index) {
    if (FAvailable.empty() || index < 0 || index >= FList.Count())
        return;
    const FlagScope filling(FillingGrid, true);
    // Its intake is set to zero and its route to ingestion. The "1" AMAD is only shown, because
    // RecalcRow reads the size only for an inhaled aerosol.
    FList.AssignRNuclide(index, FAvailable.front());
    FList.SetIntakeBq(index, 0);
    FillRow(index + 1, RouteTexts()[static_cast<int>(TVELTIntakePath::ipIngestion)]);
    Row(index + 1).Cells[colAmad] = ResetAmad;
}

} // namespace kam
