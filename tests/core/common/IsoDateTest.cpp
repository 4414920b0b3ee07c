#include "common/IsoDate.h"
#include "common/CsvRecordStream.h"
#include "common/InputError.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kam {
namespace {

struct DateCase {
    const char* Text;
    double Days; // since 1970-01-01 UTC, from Python's datetime
};

class IsoDateRead : public ::testing::TestWithParam<DateCase> {};

TEST_P(IsoDateRead, GivesTheDaysSince1970AndReadsBack) {
    EXPECT_DOUBLE_EQ(ParseIsoDate(GetParam().Text), GetParam().Days);
    EXPECT_EQ(IsoDateText(GetParam().Days), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Dates, IsoDateRead,
                         ::testing::Values(DateCase{"1970-01-01", 0}, DateCase{"2024-02-29", 19782},
                                           DateCase{"2026-03-01T14:30", 20513.604166666668},
                                           DateCase{"2000-12-31T23:59", 11322.999305555555},
                                           DateCase{"1969-12-31T12:00", -0.5},
                                           DateCase{"2100-03-01", 47541}));

struct BadDate {
    const char* Text;
    const char* Why;
};

class IsoDateRefused : public ::testing::TestWithParam<BadDate> {};

TEST_P(IsoDateRefused, NamesTheText) {
    try {
        ParseIsoDate(GetParam().Text);
        FAIL() << "read " << GetParam().Text;
    } catch (const InputError& error) {
        EXPECT_EQ(error.what(), "'" + std::string(GetParam().Text) + "' " + GetParam().Why);
    }
}

constexpr const char* NoDate = "is not a date: use YYYY-MM-DD or YYYY-MM-DDTHH:MM (UTC)";
INSTANTIATE_TEST_SUITE_P(Texts, IsoDateRefused,
                         ::testing::Values(BadDate{"2026-02-30", "is no day of the calendar"},
                                           BadDate{"2023-02-29", "is no day of the calendar"},
                                           BadDate{"2026-13-01", "is no day of the calendar"},
                                           BadDate{"2026-03-01T24:00", "is no time of day"},
                                           BadDate{"2026-3-01", NoDate},
                                           BadDate{"2026-03-01T14:30:00", NoDate},
                                           BadDate{"2026-03-01 14:30", NoDate}, BadDate{"", NoDate},
                                           BadDate{"+026-03-01", NoDate}));

TEST(IsoDateTest, TheYearTurnsAtMidnightOfTheFirstOfJanuary) {
    EXPECT_EQ(CalendarYear(ParseIsoDate("2025-12-31T23:59")), 2025);
    EXPECT_EQ(CalendarYear(ParseIsoDate("2026-01-01")), 2026);
    EXPECT_EQ(CalendarYear(ParseIsoDate("1969-12-31T12:00")), 1969);
    // A time shown to the minute: half a minute rounds up.
    EXPECT_EQ(IsoDateText(ParseIsoDate("2026-01-01") + 0.5 / 1440), "2026-01-01T00:01");
}

TEST(CsvRecordStreamTest, ReadsRecordByRecordWithTheirFirstLines) {
    std::istringstream in("a,b\r\n\r\n\"x\ny\",2\n3,\"q\"\"uote\"\n");
    CsvRecordStream records(in);
    const auto first = records.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Line, 1);
    EXPECT_EQ(first->Fields, (std::vector<std::string>{"a", "b"}));
    const auto second = records.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Line, 3);
    EXPECT_EQ(second->Fields, (std::vector<std::string>{"x\ny", "2"}));
    const auto third = records.Next();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Line, 5);
    EXPECT_EQ(third->Fields, (std::vector<std::string>{"3", "q\"uote"}));
    EXPECT_FALSE(records.Next());
}

TEST(CsvRecordStreamTest, AnOpenQuoteAtTheEndNamesItsLine) {
    std::istringstream in("a,b\n1,\"open\n2,3\n");
    CsvRecordStream records(in);
    records.Next();
    try {
        records.Next();
        FAIL() << "no error";
    } catch (const ECsvError& error) {
        EXPECT_EQ(std::string(error.what()), "line 2: a quoted field is not closed");
    }
}

} // namespace
} // namespace kam
