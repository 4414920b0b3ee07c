#include "views/CopiedText.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

struct CopiedCase {
    const char* Text;
    const char* Copied;
};

class CopiedTextTest : public ::testing::TestWithParam<CopiedCase> {};

TEST_P(CopiedTextTest, BreaksBecomeOneSpaceAndMarkupGoes) {
    EXPECT_EQ(CopiedText(GetParam().Text), GetParam().Copied);
    std::string appended = "head\t";
    AppendCopiedText(appended, GetParam().Text);
    EXPECT_EQ(appended, std::string("head\t") + GetParam().Copied);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CopiedTextTest,
    ::testing::Values(
        CopiedCase{"1.3E-8", "1.3E-8"}, CopiedCase{"  two  spaces ", "  two  spaces "},
        CopiedCase{"Dose Coefficient e(50),\r\nSv per Bq", "Dose Coefficient e(50), Sv per Bq"},
        CopiedCase{"a\nb\rc\td", "a b c d"},
        CopiedCase{"Effective dose per exposure,<br>mSv per mJ·h·m-3",
                   "Effective dose per exposure, mSv per mJ·h·m-3"},
        CopiedCase{"line <BR/> break", "line break"}, CopiedCase{"h<sub>T</sub>(50)", "hT(50)"},
        CopiedCase{"<p align=\"center\">First (m-3).</p><p align=\"center\">Second</p>",
                   "First (m-3). Second"},
        CopiedCase{"<font color=\"clRed\">Can not load!</font>", "Can not load!"},
        CopiedCase{"\r\nedges\r\n", "edges"}, CopiedCase{"a < b, 2<3", "a < b, 2<3"},
        CopiedCase{"unclosed <b", "unclosed <b"}, CopiedCase{"", ""}));

} // namespace
} // namespace kam
