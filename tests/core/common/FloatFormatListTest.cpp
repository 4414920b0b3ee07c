/*
 * Checks TQSFloatFormatList, a list of thresholds sorted by value, each with a format pattern.
 * GetFormat returns the pattern of the greatest threshold not above the value. AddValue holds at
 * most ten thresholds and refuses a duplicate. Edits keep the list in order, Assign copies a list,
 * and OnChange fires for each change that is accepted.
 */
#include "common/FloatFormatList.h"

#include "common/FloatFormat.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

TQSFloatFormatList FourThresholds() {
    TQSFloatFormatList list;
    // Thresholds are added out of order; GetFormatValue(0) giving 0.01 afterwards shows the list
    // sorts them.
    list.AddValue(10, "0.###");
    list.AddValue(0.01, "0.######");
    list.AddValue(1, "0.####");
    list.AddValue(0.1, "0.#####");
    return list;
}

TEST(FloatFormatListTest, PicksThePatternOfTheGreatestThresholdNotAbove) {
    const TQSFloatFormatList list = FourThresholds();
    ASSERT_EQ(list.GetFormatCount(), 4);
    EXPECT_EQ(list.GetFormatValue(0), 0.01);
    EXPECT_EQ(list.GetFormatValue(3), 10);
    // 0.5 lies between 0.1 and 1, so it takes the pattern of 0.1.
    EXPECT_EQ(list.GetFormat(0.5), "0.#####");
    EXPECT_EQ(list.GetFormat(5), "0.####");
    EXPECT_EQ(list.GetFormat(10), "0.###");
    EXPECT_EQ(list.GetFormat(0.001), "0.###"); // the default below the first threshold
    EXPECT_EQ(list.GetFormat(-50), "0.###");   // values, not magnitudes, are compared
    // "0.#####" shows five decimals, so 0.1234567 rounds to 0.12346.
    EXPECT_EQ(FormatFloat(list.GetFormat(0.5), 0.1234567), "0.12346");
}

TEST(FloatFormatListTest, HoldsTenUniqueThresholdsAtMost) {
    TQSFloatFormatList list;
    int changes = 0;
    list.OnChange = [&changes] { ++changes; };
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(list.AddValue(i, "0.#"), 0);
    EXPECT_EQ(list.AddValue(42, "0.#"), -1); // the eleventh
    list.DeleteValue(9);
    EXPECT_EQ(list.AddValue(3, "0.##"), -1); // the threshold is there already
    // Without a pattern, 2.5 takes the one the list gives it, "0.#" from threshold 2. It lands at
    // index 3, after 0, 1 and 2.
    EXPECT_EQ(list.AddValue(2.5), 3);        // takes the pattern the list gives 2.5
    EXPECT_EQ(list.GetFloatFormatData(3).Format, "0.#");
    // 12 = ten accepted adds + one delete + the add of 2.5. Refused adds do not fire OnChange.
    EXPECT_EQ(changes, 12);
}

TEST(FloatFormatListTest, EditingKeepsTheOrder) {
    TQSFloatFormatList list = FourThresholds();
    EXPECT_TRUE(list.SetFormat(1, "0.0"));
    EXPECT_FALSE(list.SetFormat(2, "0.0"));
    // 0.01 becomes 20 and moves to the end, leaving 0.1, 1, 10, 20.
    EXPECT_TRUE(list.SetFormatValue(0, 20)); // 0.01 moves to the end
    EXPECT_EQ(list.GetFormatValue(3), 20);
    // Index 0 now holds 0.1, and 10 is already in the list.
    EXPECT_FALSE(list.SetFormatValue(0, 10)); // taken
    list.DeleteValueByThreshold(20);
    EXPECT_EQ(list.GetFormatCount(), 3);
    TQSFloatFormatList copy;
    // Assign copies both the thresholds and their patterns, as GetFormat on the copy shows.
    copy.Assign(list);
    EXPECT_EQ(copy.GetFormat(1.5), "0.0");
    copy.ClearFormats();
    EXPECT_EQ(copy.GetFormatCount(), 0);
}

} // namespace
} // namespace kam
