#include "RNXNameList.h"

#include "RNXnode.h"
#include "common/TextCompare.h"

#include <algorithm>

namespace kam {

bool TRNXNameList::Add(const TRNXnode& record) {
    return Add(record.RNXname.str(), &record, record.Element);
}

bool TRNXNameList::Add(std::string_view name, const TRNXnode* record, TRNXElement element) {
    const auto position = std::lower_bound(FEntries.begin(), FEntries.end(), name,
                                           [](const Entry& entry, std::string_view key) {
                                               return CompareTextCI(entry.Name, key) < 0;
                                           });
    if (position != FEntries.end() && CompareTextCI(position->Name, name) == 0)
        return false;
    FEntries.insert(position, Entry{std::string(name), record});
    FElements.Include(element);
    return true;
}

void TRNXNameList::Clear() {
    FEntries.clear();
    FElements.Clear();
}

void TRNXNameList::Assign(const std::vector<const TRNXnode*>& records) {
    Clear();
    FEntries.reserve(records.size());
    for (const TRNXnode* record : records)
        FEntries.push_back(Entry{record->RNXname.str(), record});
    const auto less = [](const Entry& a, const Entry& b) {
        return CompareTextCI(a.Name, b.Name) < 0;
    };
    std::stable_sort(FEntries.begin(), FEntries.end(), less);
    const auto same = [](const Entry& a, const Entry& b) {
        return CompareTextCI(a.Name, b.Name) == 0;
    };
    FEntries.erase(std::unique(FEntries.begin(), FEntries.end(), same), FEntries.end());
    for (const Entry& entry : FEntries)
        FElements.Include(entry.Record->Element);
}

int TRNXNameList::IndexOf(std::string_view name) const {
    const auto position = std::lower_bound(FEntries.begin(), FEntries.end(), name,
                                           [](const Entry& entry, std::string_view key) {
                                               return CompareTextCI(entry.Name, key) < 0;
                                           });
    if (position == FEntries.end() || CompareTextCI(position->Name, name) != 0)
        return -1;
    return static_cast<int>(position - FEntries.begin());
}

std::vector<std::string> TRNXNameList::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : FEntries)
        names.push_back(entry.Name);
    return names;
}

} // namespace kam
