/*
 * Exercises TQSRNXHistory, which keeps undo and redo lists of radionuclide choices. Record pushes
 * a choice on top of undo and empties redo. UndoTo and RedoTo move entries between the lists and
 * hand back the restored choice. SetMaxCount trims entries and UpdateEnabled marks them. Each test
 * builds a fresh history, mostly from the same four recordings.
 */
#include "nuclides/RNXHistory.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using Names = std::vector<std::string>;

// Splits the name into element and mass text and builds the choice from those two parts.
TBasicRNX Rnx(const char* name) {
    const TRNXRec rec = GetRNXRecByString(name);
    return TBasicRNX(rec.El, rec.AMass().str());
}

Names NamesOf(const TQSRNXHistory::List& list) {
    Names names;
    for (const auto& entry : list)
        names.push_back(entry.Name());
    return names;
}

// Choices A, B, C, D made one after another, E current: the undo list is D, C, B, A.
TQSRNXHistory FourChoices() {
    TQSRNXHistory history;
    for (const char* name : {"Co-60", "Cs-137", "I-131", "Sr-90"})
        history.Record(Rnx(name));
    return history;
}

TEST(RNXHistoryTest, RecordingPutsTheNewestOnTopAndClearsRedo) {
    TQSRNXHistory history = FourChoices();
    EXPECT_EQ(NamesOf(history.UndoList()), (Names{"Sr-90", "I-131", "Cs-137", "Co-60"}));
    TBasicRNX restored;
    // Undoing to the top entry puts the current Tc-99m on redo, giving the next recording
    // something to clear.
    ASSERT_TRUE(history.UndoTo(0, Rnx("Tc-99m"), restored));
    EXPECT_FALSE(history.RedoList().empty());
    history.Record(Rnx("Sr-90"));
    EXPECT_TRUE(history.RedoList().empty());
}

TEST(RNXHistoryTest, SuppressionSkipsExactlyOneRecordingAndNoneChoiceIsNotRecorded) {
    TQSRNXHistory history;
    // Clearing the flag suppresses one recording: Record returns false and turns the flag back on.
    history.UndoListEnabled = false;
    EXPECT_FALSE(history.Record(Rnx("Co-60")));
    EXPECT_TRUE(history.UndoListEnabled);
    // A default-built choice is refused even while recording is enabled.
    EXPECT_FALSE(history.Record(TBasicRNX()));
    EXPECT_TRUE(history.Record(Rnx("Cs-137")));
    EXPECT_EQ(NamesOf(history.UndoList()), (Names{"Cs-137"}));
}

struct StepCase {
    int K;
    const char* Restored;
    Names Undo;
    Names Redo;
};

class RNXHistoryUndoTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(RNXHistoryUndoTest, UndoToEntryKMovesTheEntriesAboveToRedo) {
    const StepCase& c = GetParam();
    TQSRNXHistory history = FourChoices();
    TBasicRNX restored;
    // For K = 0, Sr-90 leaves the undo list and is handed back, and only the current Tc-99m goes
    // to redo.
    ASSERT_TRUE(history.UndoTo(c.K, Rnx("Tc-99m"), restored));
    EXPECT_EQ(restored.RNXname.str(), c.Restored);
    EXPECT_EQ(NamesOf(history.UndoList()), c.Undo);
    EXPECT_EQ(NamesOf(history.RedoList()), c.Redo);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RNXHistoryUndoTest,
    ::testing::Values(
        StepCase{0, "Sr-90", {"I-131", "Cs-137", "Co-60"}, {"Tc-99m"}},
        // The third entry: redo holds the second, the first, then the choice that was current.
        StepCase{2, "Cs-137", {"Co-60"}, {"I-131", "Sr-90", "Tc-99m"}},
        StepCase{3, "Co-60", {}, {"Cs-137", "I-131", "Sr-90", "Tc-99m"}}));

TEST(RNXHistoryTest, RedoMirrorsUndo) {
    TQSRNXHistory history = FourChoices();
    TBasicRNX restored;
    ASSERT_TRUE(history.UndoTo(3, Rnx("Tc-99m"), restored)); // now at Co-60
    // From Co-60, redo entry 1 is I-131; Cs-137 above it and the current Co-60 move to undo.
    ASSERT_TRUE(history.RedoTo(1, restored, restored));
    EXPECT_EQ(restored.RNXname.str(), "I-131");
    EXPECT_EQ(NamesOf(history.RedoList()), (Names{"Sr-90", "Tc-99m"}));
    EXPECT_EQ(NamesOf(history.UndoList()), (Names{"Cs-137", "Co-60"}));
    EXPECT_FALSE(history.RedoTo(2, restored, restored)) << "no third redo entry";
    EXPECT_FALSE(history.UndoTo(-1, restored, restored));
}

TEST(RNXHistoryTest, ListsAreCutToTheLimit) {
    TQSRNXHistory history = FourChoices();
    history.SetMaxCount(2);
    EXPECT_EQ(NamesOf(history.UndoList()), (Names{"Sr-90", "I-131"}));
    // At the limit of two, recording Y-90 pushes out the oldest entry, I-131.
    history.Record(Rnx("Y-90"));
    EXPECT_EQ(NamesOf(history.UndoList()), (Names{"Y-90", "Sr-90"}));
    TBasicRNX restored;
    // Restoring Sr-90 sends Y-90 and the current H-3 to redo.
    history.UndoTo(1, Rnx("H-3"), restored);
    EXPECT_EQ(NamesOf(history.RedoList()), (Names{"Y-90", "H-3"}));
}

TEST(RNXHistoryTest, EntriesAreEnabledByTheOfferedNames) {
    TQSRNXHistory history = FourChoices();
    history.UpdateEnabled([](const std::string& name) { return name != "I-131"; });
    std::vector<bool> enabled;
    for (const auto& entry : history.UndoList())
        enabled.push_back(entry.Enabled);
    // Only I-131, second from the top, fails the predicate.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, true}));
}

} // namespace
} // namespace kam
