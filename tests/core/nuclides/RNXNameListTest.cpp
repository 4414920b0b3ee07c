/*
 * Exercises TRNXNameList over six fixture records whose names form two pairs that differ only in
 * case. Assign sorts names ignoring case and keeps the record that came first. A ranking from
 * RankByName, cut down to any subset, must give AssignRanked the same names and records that
 * Assign gives for that subset directly.
 */
#include "nuclides/RNXNameList.h"
#include "nuclides/RNXnode.h"

#include <gtest/gtest.h>

#include <array>

namespace kam {
namespace {

using Names = std::vector<std::string>;

class RNXNameListTest : public testing::Test {
protected:
    RNXNameListTest() {
        // Nodes 0 and 2, and 1 and 4, differ only in case, so six records give four names.
        const char* names[] = {"Tc-99m", "Ba-137m", "TC-99M", "Cs-137", "ba-137M", "Am-241"};
        for (std::size_t i = 0; i < FNodes.size(); ++i)
            FNodes[i].RNXname = names[i];
    }
    std::vector<const TRNXnode*> Records(std::initializer_list<int> positions) const {
        std::vector<const TRNXnode*> records;
        for (int i : positions)
            records.push_back(&FNodes[i]);
        return records;
    }

    std::array<TRNXnode, 6> FNodes;
};

TEST_F(RNXNameListTest, AssignSortsIgnoringCaseAndKeepsTheFirstOfEqualNames) {
    TRNXNameList list;
    list.Assign(Records({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.Names(), (Names{"Am-241", "Ba-137m", "Cs-137", "Tc-99m"}));
    // Tc-99m, last in order, keeps node 0 rather than the later TC-99M at node 2.
    EXPECT_EQ(list.Entries()[3].Record, &FNodes[0]);
    EXPECT_EQ(list.IndexOf("tc-99m"), 3);
}

TEST_F(RNXNameListTest, ARankingServesEverySubsetAsItsOwnAssignWould) {
    const auto ranked = TRNXNameList::RankByName(Records({0, 1, 2, 3, 4, 5}));
    // Subsets in record order, taken from the ranking as the index builds its filter lists.
    const std::vector<std::vector<int>> subsets = {{2, 4}, {0, 2, 5}, {3}, {}, {1, 4}};
    for (const auto& subset : subsets) {
        std::vector<TRNXNameList::RankedRecord> members;
        // The outer loop runs over the ranking, so members keep ranked order while records keep
        // subset order.
        for (const auto& entry : ranked)
            for (int i : subset)
                if (entry.Record == &FNodes[i])
                    members.push_back(entry);
        std::vector<const TRNXnode*> records;
        for (int i : subset)
            records.push_back(&FNodes[i]);
        TRNXNameList fromRanking, direct;
        fromRanking.AssignRanked(members);
        direct.Assign(records);
        EXPECT_EQ(fromRanking.Names(), direct.Names());
        for (int e = 0; e < direct.Count(); ++e)
            EXPECT_EQ(fromRanking.Entries()[e].Record, direct.Entries()[e].Record);
    }
}

} // namespace
} // namespace kam
