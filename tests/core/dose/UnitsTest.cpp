#include "dose/Units.h"

#include "common/FloatFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kam {
namespace {

using L = TQSLanguage;

struct ActivityCase {
    TQSActivityUnit Unit;
    int Ordinal;
    double Factor;
    const char* Texts[3];
};

class ActivityUnitTest : public testing::TestWithParam<ActivityCase> {};

TEST_P(ActivityUnitTest, HasOrdinalFactorAndTexts) {
    const ActivityCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(c.Unit), c.Ordinal);
    EXPECT_DOUBLE_EQ(ActivityUnitFactor(c.Unit), c.Factor);
    EXPECT_EQ(ActivityUnitText(c.Unit, L::l_English), c.Texts[0]);
    EXPECT_EQ(ActivityUnitText(c.Unit, L::l_Russian), c.Texts[1]);
    EXPECT_EQ(ActivityUnitText(c.Unit, L::l_Ukrainian), c.Texts[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Units, ActivityUnitTest,
    testing::Values(ActivityCase{TQSActivityUnit::au_aBq, 0, 1e-18, {"aBq", "аБк", "аБк"}},
                    ActivityCase{TQSActivityUnit::au_mkBq, 4, 1e-6, {"µBq", "мкБк", "мкБк"}},
                    ActivityCase{TQSActivityUnit::au__mBq, 5, 1e-3, {"mBq", "мБк", "мБк"}},
                    ActivityCase{TQSActivityUnit::au_Bq, 8, 1, {"Bq", "Бк", "Бк"}},
                    ActivityCase{TQSActivityUnit::au_EBq, 14, 1e18, {"EBq", "ЭБк", "ЕБк"}},
                    ActivityCase{TQSActivityUnit::au_aCi, 15, 3.7e-8, {"aCi", "аКи", "аКi"}},
                    ActivityCase{TQSActivityUnit::au_nCi, 18, 37, {"nCi", "нКи", "нКi"}},
                    ActivityCase{TQSActivityUnit::au_Ci, 23, 3.7e10, {"Ci", "Ки", "Кi"}},
                    ActivityCase{TQSActivityUnit::au__MCi, 25, 3.7e16, {"MCi", "МКи", "МКi"}},
                    ActivityCase{TQSActivityUnit::au_ECi, 29, 3.7e28, {"ECi", "ЭКи", "ЕКi"}}));

struct DoseCase {
    TQSDoseUnit Unit;
    int Ordinal;
    double Factor;
    const char* Texts[3];
};

class DoseUnitTest : public testing::TestWithParam<DoseCase> {};

TEST_P(DoseUnitTest, HasOrdinalFactorAndTexts) {
    const DoseCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(c.Unit), c.Ordinal);
    EXPECT_DOUBLE_EQ(DoseUnitFactor(c.Unit), c.Factor);
    EXPECT_EQ(DoseUnitText(c.Unit, L::l_English), c.Texts[0]);
    EXPECT_EQ(DoseUnitText(c.Unit, L::l_Russian), c.Texts[1]);
    EXPECT_EQ(DoseUnitText(c.Unit, L::l_Ukrainian), c.Texts[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Units, DoseUnitTest,
    testing::Values(DoseCase{TQSDoseUnit::du_aSv, 0, 1e-18, {"aSv", "аЗв", "аЗв"}},
                    DoseCase{TQSDoseUnit::du_mkSv, 4, 1e-6, {"µSv", "мкЗв", "мкЗв"}},
                    DoseCase{TQSDoseUnit::du_mSv, 5, 1e-3, {"mSv", "мЗв", "мЗв"}},
                    DoseCase{TQSDoseUnit::du_Sv, 8, 1, {"Sv", "Зв", "Зв"}},
                    DoseCase{TQSDoseUnit::du_ESv, 14, 1e18, {"ESv", "ЭЗв", "ЕЗв"}},
                    DoseCase{TQSDoseUnit::du_aRem, 15, 1e-20, {"arem", "абэр", "абер"}},
                    DoseCase{TQSDoseUnit::du_mRem, 20, 1e-5, {"mrem", "мбэр", "мбер"}},
                    DoseCase{TQSDoseUnit::du_Rem, 23, 1e-2, {"rem", "бэр", "бер"}},
                    DoseCase{TQSDoseUnit::du_kRem, 24, 10, {"krem", "кбэр", "кбер"}},
                    DoseCase{TQSDoseUnit::du_ERem, 29, 1e16, {"Erem", "Эбэр", "Эбер"}}));

TEST(UnitTablesTest, EveryUnitTextIsDistinctWithinALanguage) {
    for (L language : {L::l_English, L::l_Russian, L::l_Ukrainian}) {
        std::set<std::string> activity;
        std::set<std::string> dose;
        std::set<std::string> length;
        for (int i = 0; i < ActivityUnitCount; ++i)
            activity.emplace(ActivityUnitText(static_cast<TQSActivityUnit>(i), language));
        for (int i = 0; i < DoseUnitCount; ++i)
            dose.emplace(DoseUnitText(static_cast<TQSDoseUnit>(i), language));
        for (int i = 0; i < LengthUnitCount; ++i)
            length.emplace(LengthUnitText(static_cast<TQSLengthUnit>(i), language));
        EXPECT_EQ(activity.size(), 30u);
        EXPECT_EQ(dose.size(), 30u);
        EXPECT_EQ(length.size(), 15u);
    }
}

TEST(UnitTablesTest, RemFactorsAreOneHundredthOfTheirPrefix) {
    for (int i = 0; i < 15; ++i) {
        const double sievert = DoseUnitFactor(static_cast<TQSDoseUnit>(i));
        EXPECT_DOUBLE_EQ(DoseUnitFactor(static_cast<TQSDoseUnit>(i + 15)), sievert * 1e-2) << i;
        EXPECT_DOUBLE_EQ(ActivityUnitFactor(static_cast<TQSActivityUnit>(i + 15)),
                         ActivityUnitFactor(static_cast<TQSActivityUnit>(i)) * 3.7e10)
            << i;
    }
}

TEST(UnitTablesTest, LengthTexts) {
    EXPECT_EQ(LengthUnitText(TQSLengthUnit::lu_mkm, L::l_English), "µm");
    EXPECT_EQ(LengthUnitText(TQSLengthUnit::lu_mkm, L::l_Russian), "мкм");
    EXPECT_EQ(LengthUnitText(TQSLengthUnit::lu_Em, L::l_Russian), "Эм");
    EXPECT_EQ(LengthUnitText(TQSLengthUnit::lu_Em, L::l_Ukrainian), "Ем");
    EXPECT_EQ(LengthUnitText(TQSLengthUnit::lu__Mm, L::l_English), "Mm");
}

struct TimeCase {
    TQSTimeUnit Unit;
    double Factor;
    const char* Short[3];
    const char* Long[3];
    const char* Plural[3];
};

class TimeUnitTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeUnitTest, HasFactorAndThreeTextTables) {
    const TimeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(TimeUnitFactor(c.Unit), c.Factor);
    for (int i = 0; i < 3; ++i) {
        const auto language = static_cast<L>(i);
        EXPECT_EQ(TimeUnitShortName(c.Unit, language), c.Short[i]);
        EXPECT_EQ(TimeUnitLongName(c.Unit, language), c.Long[i]);
        EXPECT_EQ(TimeUnitPluralName(c.Unit, language), c.Plural[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, TimeUnitTest,
                         testing::Values(TimeCase{TQSTimeUnit::tuYear,
                                                  0.0027378507871321013,
                                                  {"y", "л", "р"},
                                                  {"year", "год", "рiк"},
                                                  {"years", "годы", "роки"}},
                                         TimeCase{TQSTimeUnit::tuDay,
                                                  1,
                                                  {"d", "д", "д"},
                                                  {"day", "день", "день"},
                                                  {"days", "дни", "днi"}},
                                         TimeCase{TQSTimeUnit::tuHour,
                                                  24,
                                                  {"h", "ч", "год"},
                                                  {"hour", "час", "година"},
                                                  {"hours", "часы", "години"}},
                                         TimeCase{TQSTimeUnit::tuMin,
                                                  1440,
                                                  {"m", "мин", "хв"},
                                                  {"minute", "минута", "хвилина"},
                                                  {"minutes", "минуты", "хвилини"}},
                                         TimeCase{TQSTimeUnit::tuSec,
                                                  86400,
                                                  {"s", "с", "с"},
                                                  {"second", "секунда", "секунда"},
                                                  {"seconds", "секунды", "секунди"}},
                                         TimeCase{TQSTimeUnit::tuMSec,
                                                  8.64e7,
                                                  {"ms", "мс", "мс"},
                                                  {"millisecond", "миллисекунда", "мiлiсекунда"},
                                                  {"milliseconds", "миллисекунды", "мiлiсекунди"}},
                                         TimeCase{
                                             TQSTimeUnit::tuMkSec,
                                             8.64e10,
                                             {"µs", "мкс", "мкс"},
                                             {"microsecond", "микросекунда", "мiкросекунда"},
                                             {"microseconds", "микросекунды", "мiкросекунди"}}));

TEST(TimeUnitTest, TheBioassayTableHasA365DayYear) {
    EXPECT_DOUBLE_EQ(TimeUnitFactor365(TQSTimeUnit::tuYear), 0.0027397260273972603);
    for (int i = 1; i < TimeUnitCount; ++i) {
        const auto unit = static_cast<TQSTimeUnit>(i);
        EXPECT_DOUBLE_EQ(TimeUnitFactor365(unit), TimeUnitFactor(unit));
    }
}

TEST(ConversionTest, CoefficientInMicrosievertPerKilobecquerel) {
    const double shown =
        CoefficientFromSvPerBq(5e-9, TQSDoseUnit::du_mkSv, TQSActivityUnit::au_kBq);
    EXPECT_NEAR(shown, 5.0, 1e-12);
    EXPECT_EQ(FormatExp(2, shown), "5.0E+0");
}

TEST(ConversionTest, HalfwayValuesRoundUpAfterConversion) {
    // 1.25e-8 Sv/Bq in mSv/MBq is 12.5: the display must not fall to 1.2E+1 through the
    // inexact binary factors.
    const double shown =
        CoefficientFromSvPerBq(1.25e-8, TQSDoseUnit::du_mSv, TQSActivityUnit::au_MBq);
    EXPECT_EQ(FormatExp(2, shown), "1.3E+1");
}

TEST(ConversionTest, ActivityDoseAndTime) {
    EXPECT_DOUBLE_EQ(ActivityFromBq(3.7e10, TQSActivityUnit::au_Ci), 1.0);
    EXPECT_DOUBLE_EQ(ActivityFromBq(2e6, TQSActivityUnit::au_MBq), 2.0);
    EXPECT_DOUBLE_EQ(DoseFromSv(0.05, TQSDoseUnit::du_Rem), 5.0);
    EXPECT_DOUBLE_EQ(DoseFromSv(0.002, TQSDoseUnit::du_mSv), 2.0);
    EXPECT_DOUBLE_EQ(TimeFromDays(2, TQSTimeUnit::tuHour), 48.0);
    EXPECT_DOUBLE_EQ(TimeFromDays(730.5, TQSTimeUnit::tuYear), 2.0);
}

struct ChooseCase {
    double Days;
    double Value;
    TQSTimeUnit Unit;
};

class ChooseTimeUnitTest : public testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseTimeUnitTest, PicksAReadableUnit) {
    const TimeInUnit result = ChooseTimeUnit(GetParam().Days);
    EXPECT_EQ(result.Unit, GetParam().Unit) << GetParam().Days;
    EXPECT_NEAR(result.Value, GetParam().Value, 1e-4 * std::abs(GetParam().Value));
}

INSTANTIATE_TEST_SUITE_P(Durations, ChooseTimeUnitTest,
                         testing::Values(ChooseCase{0.5, 12, TQSTimeUnit::tuHour},
                                         ChooseCase{400, 1.0951403, TQSTimeUnit::tuYear},
                                         ChooseCase{200, 200, TQSTimeUnit::tuDay},
                                         ChooseCase{5.787e-12, 0.5, TQSTimeUnit::tuMkSec},
                                         ChooseCase{1, 24, TQSTimeUnit::tuHour},
                                         ChooseCase{1.5, 1.5, TQSTimeUnit::tuDay},
                                         ChooseCase{365.25, 365.25, TQSTimeUnit::tuDay},
                                         ChooseCase{0.01, 14.4, TQSTimeUnit::tuMin},
                                         ChooseCase{1e-5, 864, TQSTimeUnit::tuMSec},
                                         ChooseCase{2e-5, 1.728, TQSTimeUnit::tuSec},
                                         ChooseCase{0, 0, TQSTimeUnit::tuMkSec}));

TEST(UnitSetTest, SetsAreBitsOverOrdinals) {
    const TQSTimeUnitSet set = TQSTimeUnitSet::Range(TQSTimeUnit::tuDay, TQSTimeUnit::tuSec);
    EXPECT_EQ(set.ToBits(), 0b0011110);
    EXPECT_EQ(set.Count(), 4);
    const TQSActivityUnitSet curies = {TQSActivityUnit::au_ECi};
    EXPECT_EQ(curies.ToBits(), 1u << 29);
}

} // namespace
} // namespace kam
