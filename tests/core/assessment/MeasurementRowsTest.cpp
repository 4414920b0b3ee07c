/*
 * Checks how measurement rows typed or pasted as text are read. Compartment titles are matched
 * with or without a bracketed radionuclide after them. Values are converted from the table's time
 * and activity units into days and Bq. Pasted tab-separated lines become MeasurementRowText rows,
 * and the first unreadable line raises an InputError that names it.
 */
#include "assessment/MeasurementRows.h"
#include "common/InputError.h"

#include <gtest/gtest.h>

using namespace kam;

namespace {

// Hours and kBq make each conversion visible: 48 h becomes 2 d, and 2.5 kBq becomes 2500 Bq.
AssessmentUnits HoursAndKBq() {
    AssessmentUnits units;
    units.Time = TQSTimeUnit::tuHour;
    units.Activity = TQSActivityUnit::au_kBq;
    return units;
}

struct CompartmentCase {
    const char* Text;
    std::optional<TVELTSourceOrgan> Expected;
};

class RowCompartmentTest : public testing::TestWithParam<CompartmentCase> {};

TEST_P(RowCompartmentTest, NamesTheCompartmentWithOrWithoutTheMeasuredRadionuclide) {
    EXPECT_EQ(RowCompartment(GetParam().Text), GetParam().Expected);
}

// Surrounding spaces, lower case and a hyphen still match. An unknown title gives no compartment,
// with or without a nuclide, and so does an empty one.
INSTANTIATE_TEST_SUITE_P(
    Titles, RowCompartmentTest,
    testing::Values(CompartmentCase{"Urine (24-hour sample)", TVELTSourceOrgan::soDailyUrine},
                    CompartmentCase{"Urine (24-hour sample) (Ba-137m)",
                                    TVELTSourceOrgan::soDailyUrine},
                    CompartmentCase{" Skeleton* (Ac-228) ", TVELTSourceOrgan::soSkeleton},
                    CompartmentCase{"whole-body", TVELTSourceOrgan::soW_Body},
                    CompartmentCase{"Blood (Cs-137)", std::nullopt},
                    CompartmentCase{"", std::nullopt}));

TEST(MeasurementRowsTest, ARowIsReadInTheTablesUnits) {
    const Measurement m =
        ReadMeasurementRow({"Whole Body", "48", "2.5", true, ""}, HoursAndKBq(), "row 1");
    EXPECT_EQ(m.Compartment, TVELTSourceOrgan::soW_Body);
    EXPECT_DOUBLE_EQ(m.Days, 2.0);
    EXPECT_DOUBLE_EQ(m.ValueBq, 2500.0);
    EXPECT_TRUE(m.LessThan);
    EXPECT_DOUBLE_EQ(m.SF, 1.2); // the whole body's default
}

TEST(MeasurementRowsTest, PastedLinesBecomeRowsAndLaterColumnsAreIgnored) {
    // A sixth column is dropped, the blank CRLF line gives no row, and "<" in the fourth column
    // sets the less-than flag.
    const auto rows = ParsePastedRows("Urine (24-hour sample)\t24\t0.05\t\t2.5\t1.0E+0\r\n"
                                      "\r\n"
                                      "faeces\t72\t1\t<\n",
                                      HoursAndKBq());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (MeasurementRowText{"Urine (24-hour sample)", "24", "0.05", false, "2.5"}));
    EXPECT_EQ(rows[1], (MeasurementRowText{"faeces", "72", "1", true, ""}));
}

struct BadPaste {
    const char* Text;
    const char* Message;
};

class BadPasteTest : public testing::TestWithParam<BadPaste> {};

TEST_P(BadPasteTest, NamesTheFirstLineThatCannotBeRead) {
    try {
        ParsePastedRows(GetParam().Text, HoursAndKBq());
        FAIL() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadPasteTest,
    testing::Values(
        BadPaste{"urine\t1\t2\nurine\tsoon\t2\n", "line 2: time 'soon' is not a number"},
        BadPaste{"urine\t1\t2\n\nblood\t1\t2\n", "line 3: unknown compartment 'blood'"},
        BadPaste{"urine\t1\n", "line 1: give at least compartment, time and value"},
        BadPaste{"urine\t1\t2\tmaybe\n", "line 1: 'maybe' is not <, 1, true, 0 or empty"},
        BadPaste{"urine\t1\t2\t\tx\n", "line 1: SF 'x' is not a number"}));

} // namespace
