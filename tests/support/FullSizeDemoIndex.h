#pragma once

// The demonstration decay records plus made-up ones, as many as the full published decay
// data set holds (1,252), in element order; the demonstration records keep their spectra.
#include "BuiltInDecayData.h"
#include "DecayFixtures.h"

#include <algorithm>
#include <string>

namespace kam::testing_fixtures {

inline std::vector<TRNXnode> FullSizeDemoNodes(int recordCount = 1252) {
    TRNXindex demo;
    demo.SetBuiltInData(&BuiltInDecayData());
    demo.LoadRNXIndex("", true);
    std::vector<TRNXnode> nodes;
    for (int i = 0; i < demo.RecordCount(); ++i)
        nodes.push_back(demo.Record(i));
    // Fillers with masses no demonstration record has, spread over the first 100 elements.
    for (int k = 0; static_cast<int>(nodes.size()) < recordCount; ++k) {
        const std::string name = std::string(ElementSymbol(ElementFromOrdinal(k % 100))) + "-" +
                                 std::to_string(400 + k / 100);
        nodes.push_back(
            MakeNode(name.c_str(), 1, TQSTimeUnit::tuDay, {TRNXAllRadType::rtx_BetaMinus}, {}));
    }
    std::stable_sort(nodes.begin(), nodes.end(), [](const TRNXnode& a, const TRNXnode& b) {
        return ElementOrdinal(a.Element) < ElementOrdinal(b.Element);
    });
    // Positions are found again by name when the records are written.
    for (TRNXnode& node : nodes)
        for (auto& daughter : node.DaughterArray)
            daughter.DaughterPos = -1;
    return nodes;
}

} // namespace kam::testing_fixtures
