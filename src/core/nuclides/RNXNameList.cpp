#include "RNXNameList.h"

#include "RNXnode.h"
#include "common/TextCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>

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
    AssignRanked(RankByName(records));
}

void TRNXNameList::AssignRanked(const std::vector<RankedRecord>& records) {
    Clear();
    FEntries.reserve(records.size());
    int lastRank = -1;
    for (const auto& [record, rank] : records) {
        if (rank == lastRank)
            continue; // the first of equal names stays
        lastRank = rank;
        FEntries.push_back(Entry{record->RNXname.str(), record});
        FElements.Include(record->Element);
    }
}

std::vector<TRNXNameList::RankedRecord>
TRNXNameList::RankByName(const std::vector<const TRNXnode*>& records) {
    // A name holds at most MaxLength bytes, so its key always fits and costs no allocation.
    using NameKey = std::array<std::uint32_t, TRNXname::MaxLength>;
    std::vector<std::pair<NameKey, const TRNXnode*>> keyed(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        FixedCollationKey(records[i]->RNXname.str(), keyed[i].first);
        keyed[i].second = records[i];
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RankedRecord> ranked;
    ranked.reserve(keyed.size());
    int rank = -1;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            ++rank;
        ranked.push_back({keyed[i].second, rank});
    }
    return ranked;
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
