#include "common/IsoDateTime.h"
#include "common/InputError.h"

#include <gtest/gtest.h>

#include <string>

namespace kam {
namespace {

// Minutes between two texts, as counted by Python's datetime.
struct SpanCase {
    const char* From;
    const char* To;
    long long Minutes;
};

class IsoDateTimeSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(IsoDateTimeSpan, CountsLeapDaysAndYearEnds) {
    const SpanCase& c = GetParam();
    const auto span = ParseIsoDateTime(c.To) - ParseIsoDateTime(c.From);
    EXPECT_EQ(span.count(), c.Minutes) << c.From << " to " << c.To;
}

INSTANTIATE_TEST_SUITE_P(Table, IsoDateTimeSpan,
                         ::testing::Values(SpanCase{"2024-02-28", "2024-03-01", 2 * 1440},
                                           SpanCase{"2023-02-28", "2023-03-01", 1440},
                                           SpanCase{"1900-02-28", "1900-03-01", 1440},
                                           SpanCase{"2000-02-28", "2000-03-01", 2 * 1440},
                                           SpanCase{"2020-01-01", "2025-01-01", 1827 * 1440},
                                           SpanCase{"1999-12-31T23:59", "2000-01-01T00:01", 2},
                                           SpanCase{"2024-02-20", "2024-03-01T12:00", 15120},
                                           SpanCase{"2025-06-01T08:00", "2025-06-01", -480}));

TEST(IsoDateTime, WritesTheFormItReads) {
    for (const char* text : {"2026-03-01", "2026-03-01T14:30", "0800-12-31T00:01", "2024-02-29"})
        EXPECT_EQ(IsoDateTimeText(ParseIsoDateTime(text)), text);
    EXPECT_EQ(IsoDateTimeText(ParseIsoDateTime("2026-03-01T00:00")), "2026-03-01");
}

TEST(IsoDateTime, MistakesNameTheText) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"2026-02-30", "no such date '2026-02-30'"},
        {"2023-02-29", "no such date '2023-02-29'"},
        {"2026-13-01", "no such date '2026-13-01'"},
        {"2026-00-10", "no such date '2026-00-10'"},
        {"2026-03-01T24:00", "no such time of day in '2026-03-01T24:00'"},
        {"2026-03-01T12:60", "no such time of day in '2026-03-01T12:60'"},
        {"2026-3-1", "bad date '2026-3-1'"},
        {"2026-03-01 12:00", "bad date '2026-03-01 12:00'"},
        {"2026-03-01T12:00:00", "bad date '2026-03-01T12:00:00'"},
        {"", "bad date ''"},
        {"+026-03-01", "bad date '+026-03-01'"},
    };
    for (const auto& c : cases) {
        try {
            ParseIsoDateTime(c.Text);
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const InputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace kam
