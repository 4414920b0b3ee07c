#include "nuclides/AbsorptionTypes.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

struct TypesCase {
    TRNXElement Element;
    const char* Text;
};

class AbsorptionTypesTextTest : public testing::TestWithParam<TypesCase> {};

TEST_P(AbsorptionTypesTextTest, JoinsTypesInOrderWithMarks) {
    EXPECT_EQ(GetAbsorptionTypesText(GetParam().Element), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, AbsorptionTypesTextTest,
    testing::Values(TypesCase{TRNXElement::_Sr, "F, M*, S"},
                    TypesCase{TRNXElement::_H, "V, F, M*, S"},
                    TypesCase{TRNXElement::_I, "V, F*, M, S"},
                    TypesCase{TRNXElement::_Th, "F, M, S*"},
                    TypesCase{TRNXElement::_Se, "F*, M, S"}, TypesCase{TRNXElement::_As, "M"},
                    TypesCase{TRNXElement::_Md, "M"}, TypesCase{TRNXElement::_He, ""},
                    TypesCase{TRNXElement::_No, ""}, TypesCase{TRNXElement::_NoRNXElement, ""}));

TEST(AbsorptionTypesTest, NinetyOneElementsHaveTypes) {
    int withTypes = 0;
    for (int ordinal = 0; ordinal < ElementCount; ++ordinal)
        withTypes += !AbsorptionTypes(static_cast<TRNXElement>(ordinal)).Empty();
    EXPECT_EQ(withTypes, 91);
}

TEST(AbsorptionTypesTest, ExposesTypesAndMarks) {
    const TElementAbsorptionTypes cs = AbsorptionTypes(TRNXElement::_Cs);
    EXPECT_FALSE(cs.V);
    EXPECT_TRUE(cs.F && cs.M && cs.S);
    EXPECT_TRUE(cs.FMarked);
    EXPECT_FALSE(cs.MMarked || cs.SMarked);
}

} // namespace
} // namespace kam
