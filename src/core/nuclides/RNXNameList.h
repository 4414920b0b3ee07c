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

    // Adds the record under its own name; false when the name is already listed.
    bool Add(const TRNXnode& record);
    bool Add(std::string_view name, const TRNXnode* record, TRNXElement element);
    void Clear();
    // Replaces the content by these records at once: sorted, duplicates dropped.
    void Assign(const std::vector<const TRNXnode*>& records);
    // Position of a name, or -1.
    int IndexOf(std::string_view name) const;

    const std::vector<Entry>& Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    const TRNXElementSet& Elements() const { return FElements; }
    std::vector<std::string> Names() const;

private:
    std::vector<Entry> FEntries;
    TRNXElementSet FElements;
};

} // namespace kam
