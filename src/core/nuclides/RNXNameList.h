#pragma once

#include "RNXElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace kam {

class TRNXnode;

// A sorted list of radionuclide names (case-insensitive order, duplicates ignored), each with
// its index record, and the set of the elements of its members.
class TRNXNameList {
public:
    struct Entry {
        std::string Name;
        const TRNXnode* Record;
    };
    // A record with the rank of its name in the list order; equal ranks: names that differ
    // at most in letter case.
    struct RankedRecord {
        const TRNXnode* Record;
        int NameRank;
    };

    // Adds the record under its own name; false when the name is already listed.
    bool Add(const TRNXnode& record);
    bool Add(std::string_view name, const TRNXnode* record, TRNXElement element);
    void Clear();
    // Replaces the content by these records at once: sorted, duplicates dropped.
    void Assign(const std::vector<const TRNXnode*>& records);
    // The same for records in rank order (see RankByName), as one ranking serves many lists.
    void AssignRanked(const std::vector<RankedRecord>& records);
    // Position of a name, or -1.
    int IndexOf(std::string_view name) const;

    const std::vector<Entry>& Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    const TRNXElementSet& Elements() const { return FElements; }
    std::vector<std::string> Names() const;

    // The records stably sorted in the list's case-insensitive name order, with their ranks.
    static std::vector<RankedRecord> RankByName(const std::vector<const TRNXnode*>& records);

private:
    std::vector<Entry> FEntries;
    TRNXElementSet FElements;
};

} // namespace kam
