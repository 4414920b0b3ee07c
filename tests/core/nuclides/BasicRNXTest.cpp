#include "nuclides/BasicRNX.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kam {
namespace {

struct MassCase {
    const char* AMass;
    std::uint16_t MassNumber;
    TRNXAMassChar Isomer;
};

class AMassTest : public testing::TestWithParam<MassCase> {};

TEST_P(AMassTest, GivesMassNumberAndIsomerLetter) {
    EXPECT_EQ(AMassToInt(GetParam().AMass), GetParam().MassNumber);
    EXPECT_EQ(AMassCharOf(GetParam().AMass), GetParam().Isomer);
}

INSTANTIATE_TEST_SUITE_P(Masses, AMassTest,
                         testing::Values(MassCase{"137", 137, TRNXAMassChar::mcxNone},
                                         MassCase{"99m", 99, TRNXAMassChar::mcx_m},
                                         MassCase{"124n", 124, TRNXAMassChar::mcx_n},
                                         MassCase{"3", 3, TRNXAMassChar::mcxNone},
                                         MassCase{"99x", 99, TRNXAMassChar::mcxNone},
                                         MassCase{"99M", 99, TRNXAMassChar::mcxNone},
                                         MassCase{"2345678", 2345, TRNXAMassChar::mcxNone},
                                         MassCase{"stbl", 65535, TRNXAMassChar::mcxNone}));

TEST(AMassTest, EmptyMassHasNoIsomerLetter) {
    EXPECT_EQ(AMassCharOf(""), TRNXAMassChar::mcxNone);
}

TEST(AMassTest, TextThatIsNoNumberRaisesAConversionError) {
    for (const char* text : {"", "m", "abc", "1a2m", "-12"})
        EXPECT_THROW(AMassToInt(text), std::invalid_argument) << text;
}

TEST(AMassTest, CharToAMassCharKnowsOnlyTheTwoLetters) {
    EXPECT_EQ(CharToAMassChar('m'), TRNXAMassChar::mcx_m);
    EXPECT_EQ(CharToAMassChar('n'), TRNXAMassChar::mcx_n);
    EXPECT_EQ(CharToAMassChar(' '), TRNXAMassChar::mcxNone);
    EXPECT_EQ(CharToAMassChar('M'), TRNXAMassChar::mcxNone);
}

TEST(NameFormatTest, BuildsMassTextAndName) {
    EXPECT_EQ(FormatAMass(99, TRNXAMassChar::mcx_m), "99m");
    EXPECT_EQ(FormatAMass(124, TRNXAMassChar::mcx_n), "124n");
    EXPECT_EQ(FormatAMass(137, TRNXAMassChar::mcxNone), "137");
    EXPECT_EQ(FormatRNXName(TRNXElement::_Tc, "99m"), "Tc-99m");
    EXPECT_EQ(FormatRNXName(TRNXElement::_Pa, "234m"), "Pa-234m");
    EXPECT_EQ(FormatRNXName(TRNXElement::_Pa, "23456"), "Pa-2345"); // cut to 7
}

struct LooseCase {
    const char* Name;
    TRNXElement Element;
    const char* AMass;
};

class LooseParserTest : public testing::TestWithParam<LooseCase> {};

TEST_P(LooseParserTest, ParsesOrGivesTheNoneRecord) {
    const TRNXRec rec = GetRNXRecByString(GetParam().Name);
    EXPECT_EQ(rec.El, GetParam().Element) << GetParam().Name;
    EXPECT_EQ(rec.AMass(), GetParam().AMass) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Names, LooseParserTest,
                         testing::Values(LooseCase{"Cs-137", TRNXElement::_Cs, "137"},
                                         LooseCase{"Tc-99m", TRNXElement::_Tc, "99m"},
                                         LooseCase{"tc-99M", TRNXElement::_Tc,
                                                   "99M"}, // case kept as typed
                                         LooseCase{"TC-99m", TRNXElement::_Tc, "99m"},
                                         LooseCase{"Sb-124n", TRNXElement::_Sb, "124n"},
                                         LooseCase{"H-3", TRNXElement::_H, "3"},
                                         LooseCase{"Cs137", TRNXElement::_NoRNXElement, ""},
                                         LooseCase{"-137", TRNXElement::_NoRNXElement, ""},
                                         LooseCase{"Xx-1", TRNXElement::_NoRNXElement, ""},
                                         LooseCase{"Cs-13700", TRNXElement::_NoRNXElement, ""},
                                         LooseCase{"Csx-137", TRNXElement::_NoRNXElement, ""},
                                         LooseCase{"", TRNXElement::_NoRNXElement, ""}));

struct StrictCase {
    const char* Name;
    bool Found;
    TRNXElement Element;
    const char* AMass;
};

class StrictParserTest : public testing::TestWithParam<StrictCase> {};

TEST_P(StrictParserTest, AcceptsOnlyWellFormedNames) {
    const auto rec = ParseRNXNameStrict(GetParam().Name);
    ASSERT_EQ(rec.has_value(), GetParam().Found) << GetParam().Name;
    if (rec) {
        EXPECT_EQ(rec->El, GetParam().Element);
        EXPECT_EQ(rec->AMass(), GetParam().AMass);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, StrictParserTest,
    testing::Values(StrictCase{"Tc-99m", true, TRNXElement::_Tc, "99m"},
                    StrictCase{"tc-99M", true, TRNXElement::_Tc, "99m"},
                    StrictCase{"TC-99M", true, TRNXElement::_Tc, "99m"},
                    StrictCase{"H-3", true, TRNXElement::_H, "3"},
                    StrictCase{"Cs-137xyz", true, TRNXElement::_Cs, "137x"}, // cut to 7
                    StrictCase{"Tc-", false, TRNXElement::_NoRNXElement, ""},
                    StrictCase{"-99", false, TRNXElement::_NoRNXElement, ""},
                    StrictCase{"Tcx-99", false, TRNXElement::_NoRNXElement, ""},
                    StrictCase{"Xx-99", false, TRNXElement::_NoRNXElement, ""},
                    StrictCase{"Cs137", false, TRNXElement::_NoRNXElement, ""}));

TEST(TRNXRecTest, SerialisesToSixBytes) {
    const TRNXRec rec(TRNXElement::_Tc, "99m");
    const auto bytes = rec.ToBytes();
    const std::array<std::uint8_t, 6> expected = {42, 3, '9', '9', 'm', 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(TRNXRec::FromBytes(bytes), rec);
    EXPECT_EQ(rec.Name(), "Tc-99m");
}

TEST(TRNXRecTest, KeepsInsignificantBytesAsRead) {
    const std::array<std::uint8_t, 6> stored = {54, 3, '1', '3', '7', 'Z'};
    const TRNXRec rec = TRNXRec::FromBytes(stored);
    EXPECT_EQ(rec.AMass(), "137");
    EXPECT_EQ(rec.ToBytes(), stored);
    EXPECT_EQ(rec, TRNXRec(TRNXElement::_Cs, "137")); // insignificant bytes do not count
}

TEST(TRNXRecTest, ClampsBytesThatCouldIndexPastATable) {
    const std::array<std::uint8_t, 6> garbage = {200, 9, 'a', 'b', 'c', 'd'};
    const TRNXRec rec = TRNXRec::FromBytes(garbage);
    EXPECT_EQ(rec.El, TRNXElement::_NoRNXElement);
    EXPECT_EQ(rec.AMass(), "abcd");
}

TEST(TRNXRecTest, DefaultIsTheNoneRecord) {
    EXPECT_TRUE(TRNXRec().IsNone());
    EXPECT_FALSE(TRNXRec(TRNXElement::_H, "3").IsNone());
}

TEST(TBasicRNXTest, SetIdentityDerivesMassNumberAndName) {
    const TBasicRNX rnx(TRNXElement::_Tc, "99m");
    EXPECT_EQ(rnx.AMassInt, 99);
    EXPECT_EQ(rnx.RNXname, "Tc-99m");
    EXPECT_EQ(rnx.AMassChar(), TRNXAMassChar::mcx_m);
    EXPECT_EQ(rnx.Rec(), TRNXRec(TRNXElement::_Tc, "99m"));
}

TEST(TBasicRNXTest, AssignCopiesAllFourFields) {
    const TBasicRNX source(TRNXElement::_Sb, "124n");
    TBasicRNX target(TRNXElement::_H, "3");
    target.Assign(source);
    EXPECT_EQ(target.Element, TRNXElement::_Sb);
    EXPECT_EQ(target.AMass, "124n");
    EXPECT_EQ(target.AMassInt, 124);
    EXPECT_EQ(target.RNXname, "Sb-124n");
}

TEST(TBasicRNXTest, LongTextsAreCutOnAssignment) {
    TBasicRNX rnx;
    rnx.AMass = "12345";
    rnx.RNXname = "Cs-137-extra";
    EXPECT_EQ(rnx.AMass, "1234");
    EXPECT_EQ(rnx.RNXname, "Cs-137-");
}

} // namespace
} // namespace kam
