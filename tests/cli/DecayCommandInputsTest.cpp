/*
 * Tests that ParseTime and ParseInventory turn command text into finite numbers, and that they
 * throw UsageError with a set message when they can't. ParseTime gives a normalised text and a
 * value in seconds. ParseInventory merges repeated names and multiplies each activity by the unit
 * it is given. The parameterised suite sends each bad text to one of the two parsers, chosen by
 * the Time flag, and compares the exception message word for word.
 */
#include "DecayCommandInputs.h"
#include "CommandArguments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

TEST(DecayCommandInputsTest, ATimeIsAFiniteNumberAndAUnit) {
    const TimePoint time = ParseTime("1.5h");
    EXPECT_EQ(time.Text, "1.5 h");
    // 1.5 h at 3600 s per hour is 5400 s.
    EXPECT_EQ(time.Seconds, 5400);
    EXPECT_FALSE(std::signbit(ParseTime("-0d").Seconds)); // -0 reads as 0
}

TEST(DecayCommandInputsTest, AnInventoryAddsUpANameGivenTwice) {
    // Cs-137 comes twice, so it keeps its first position with (2 + 3) x 1e3 = 5e3 Bq, and only two
    // items remain.
    const auto items = ParseInventory("Cs-137=2,Sr-90,Cs-137=3", 1e3);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Name, "Cs-137");
    EXPECT_EQ(items[0].ActivityBq, 5e3);
    EXPECT_EQ(items[1].ActivityBq, 1e3); // without an activity: one of the unit
    EXPECT_FALSE(std::signbit(ParseInventory("Cs-137=-0", 1).front().ActivityBq));
}

struct BadInput {
    const char* Name;
    bool Time; // else an inventory
    const char* Text;
    const char* Message;
    // Makes gtest print the case name instead of the raw bytes of the struct in failure messages
    // and test names.
    friend void PrintTo(const BadInput& c, std::ostream* out) { *out << c.Name; }
};

class DecayCommandInputErrors : public ::testing::TestWithParam<BadInput> {};

// Every number is finite, the results of the units included.
TEST_P(DecayCommandInputErrors, AreUsageErrorsThatSayWhy) {
    const BadInput& input = GetParam();
    try {
        if (input.Time)
            ParseTime(input.Text);
        else
            ParseInventory(input.Text, 1e9);
        // Reached only when the parser returned, so a text that parses counts as a failure and is
        // shown.
        FAIL() << "read " << input.Text;
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), input.Message);
    }
}

// Every inventory case uses a unit of 1e9, so 1e300 becomes 1e309 and overflows a double, while
// 1e299 becomes 1e308 and fits alone but sums to 2e308 when given twice.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecayCommandInputErrors,
    ::testing::Values(
        BadInput{"TimeTooLarge", true, "1e308y", "time '1e308y' is too large"},
        BadInput{"TimeNotFinite", true, "infd",
                 "bad time 'infd': a number and a unit such as 30d or 1e4y"},
        BadInput{"TimeWithoutUnit", true, "30", "time '30' has no unit: use s, min, h, d or y"},
        BadInput{"ActivityTooLarge", false, "Cs-137=1e300", "the activity of Cs-137 is too large"},
        BadInput{"SumTooLarge", false, "Cs-137=1e299,Cs-137=1e299",
                 "the activity of Cs-137 is too large"},
        BadInput{"ActivityNotANumber", false, "Cs-137=nan", "bad activity 'nan' of Cs-137"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kam
