#include "AncestorsTable.h"

#include "RNInfoXTexts.h"
#include "common/FloatFormat.h"
#include "nuclides/RNXindex.h"

#include <algorithm>
#include <cmath>

namespace kam {
namespace {

void SortUnique(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

std::string HalfLifeText(const TRNXnode& record, TQSLanguage language) {
    // Half-lives span far below the usual zero threshold of the formatter.
    const double value = record.HalfLife;
    const std::string number =
        std::fabs(value) < 1e-20 ? "0" : FormatFloat(SignificantPattern(7, value), value);
    return number + " " + std::string(TimeUnitShortName(record.TimeUnit, language));
}

// The branching fraction of the ancestor's daughter slot that leads to `record`.
float YieldTo(const TRNXnode& ancestor, const TRNXnode& record) {
    const int count = std::min<int>(ancestor.DaughtersCount, MaxDaughterEntries);
    for (int slot = 0; slot < count; ++slot)
        if (ancestor.DaughterArray[static_cast<std::size_t>(slot)].DaughterPos == record.Index)
            return ancestor.DaughterArray[static_cast<std::size_t>(slot)].Yield;
    return 0;
}

} // namespace

void TAncestorsTable::Fill(const TRNXindex& index, const TRNXnode* record, TQSLanguage language) {
    FHeader.clear();
    FDirect.clear();
    std::vector<std::string> direct;
    index.GetAncLists(record, direct, FMain, FOthers);
    if (!record)
        return;
    // The walk leaves the radionuclide's own name among the intermediate ancestors when it has
    // more than one parent; it is no ancestor of itself.
    std::erase(FOthers, record->RNXname.str());
    SortUnique(FMain);
    SortUnique(FOthers);
    for (std::int32_t position : record->AncestorsIndex) {
        if (position < 0 || position >= index.RecordCount())
            break;
        const TRNXnode& ancestor = index.Record(position);
        TAncestorRow row;
        row.Name = ancestor.RNXname.str();
        row.HalfLife = HalfLifeText(ancestor, language);
        row.Yield = FormatSignificant(7, YieldTo(ancestor, *record));
        row.Main = std::binary_search(FMain.begin(), FMain.end(), row.Name);
        FDirect.push_back(std::move(row));
    }
    const std::string name = record->RNXname.str();
    if (FDirect.empty())
        FHeader = name + " " + std::string(RNInfoXText(TRNInfoXText::AncestorsNone, language));
    else if (FDirect.size() == 1)
        FHeader = std::string(RNInfoXText(TRNInfoXText::AncestorsOne, language)) + " " + name;
    else
        FHeader = std::string(RNInfoXText(TRNInfoXText::AncestorsSeveral, language)) + " " + name;
}

} // namespace kam
