#pragma once

// An index as large as the full published decay data set (1,252 records) with made-up
// records: ground states and some isomers of the first 100 elements.
#include "DecayFixtures.h"

#include <string>

namespace kam::testing_fixtures {

inline std::vector<std::uint8_t> LargeIndexBytes(int recordCount = 1252) {
    std::vector<TRNXnode> nodes;
    const TRNXAllRadTypeSet modes = {TRNXAllRadType::rtx_BetaMinus};
    for (int ordinal = 0; ordinal < 100 && static_cast<int>(nodes.size()) < recordCount;
         ++ordinal) {
        const std::string symbol(ElementSymbol(static_cast<TRNXElement>(ordinal)));
        const int perElement = (recordCount - static_cast<int>(nodes.size())) / (100 - ordinal);
        for (int k = 0; k < perElement; ++k) {
            const int mass = 2 * (ordinal + 1) + k / 2 + 1;
            const std::string name = symbol + "-" + std::to_string(mass) + (k % 2 == 1 ? "m" : "");
            nodes.push_back(MakeNode(name.c_str(), 1.0f + k, TQSTimeUnit::tuDay, modes, {}));
        }
    }
    return IndexBytes(std::move(nodes));
}

} // namespace kam::testing_fixtures
