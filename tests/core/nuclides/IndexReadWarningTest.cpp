#include "nuclides/IndexReadWarning.h"

#include "DecayFixtures.h"
#include "DoseFixtures.h"
#include "nuclides/RNXindex.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;

struct CutCase {
    double Kept;         // the share of an index of three records that stays
    const char* Warning; // after the file's path; empty for none
};

class IndexReadWarningTest : public ::testing::TestWithParam<CutCase> {
protected:
    TempFolder FTemp;
    RecordingSink FSink;
};

TEST_P(IndexReadWarningTest, NamesTheFileAndTheRecordsRead) {
    using R = TRNXAllRadType;
    auto bytes = IndexBytes({MakeNode("Co-60", 5.27f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
                             MakeNode("Cs-137", 30.1f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {}),
                             MakeNode("H-3", 12.3f, TQSTimeUnit::tuYear, {R::rtx_BetaMinus}, {})});
    bytes.resize(static_cast<std::size_t>(bytes.size() * GetParam().Kept));
    WriteBytes(FTemp.Path() / IndexFileName, bytes);
    TRNXindex index;
    index.LoadRNXIndex(FTemp.Path().string(), false);
    WarnOfIncompleteIndex(index);
    const std::string expected =
        *GetParam().Warning ? (FTemp.Path() / IndexFileName).string() + GetParam().Warning : "";
    EXPECT_EQ(IndexReadWarning(index), expected);
    ASSERT_EQ(FSink.Messages.size(), expected.empty() ? 0u : 1u);
    if (!expected.empty()) {
        EXPECT_EQ(FSink.Messages[0].Text, expected);
        EXPECT_EQ(FSink.Messages[0].Kind, MessageKind::Warning);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, IndexReadWarningTest,
    ::testing::Values(CutCase{1.0, ""},
                      CutCase{0.99, " ends inside a record; 2 records read before it"},
                      CutCase{0.5, " ends inside a record; 1 records read before it"}));

} // namespace
} // namespace kam
