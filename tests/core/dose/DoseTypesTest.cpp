#include "dose/DoseTypes.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

TEST(BioassayTimesTest, FollowsTheGridAtEveryRunBoundary) {
    const auto& t = BioassayTimes();
    const std::pair<int, double> points[] = {
        {0, 0},      {1, 1.0 / 24}, {3, 0.125},  {4, 0.25},   {17, 1.875},  {18, 2},
        {30, 5},     {31, 5.5},     {40, 10},    {41, 11},    {130, 100},   {131, 110},
        {156, 360},  {157, 365},    {158, 370},  {230, 1090}, {231, 1095},  {232, 1100},
        {233, 1200}, {257, 3600},   {258, 3650}, {259, 4000}, {273, 18000}, {274, 18250}};
    for (const auto& [index, days] : points)
        EXPECT_FLOAT_EQ(t[index], static_cast<float>(days)) << "index " << index;
    for (int i = 1; i < BioassayTimeCount; ++i)
        ASSERT_LT(t[i - 1], t[i]) << "index " << i;
}

TEST(AmadTest, SizesAndTheirTexts) {
    const std::array<std::string, AMADCount> expected = {
        "0.001", "0.003", "0.01", "0.03", "0.1", "0.3", "1", "3", "5", "10", "20"};
    EXPECT_EQ(AMADTexts(), expected);
    EXPECT_FLOAT_EQ(AMADValues[DefaultAMADIndex], 5.0f);
}

TEST(DoseNamesTest, TablesFollowTheEnumerations) {
    EXPECT_EQ(IntakePathNames[static_cast<int>(TVELTIntakePath::ipInjection)], "Injection");
    EXPECT_EQ(SexNames[static_cast<int>(TVELTSex::sFemale)], "Female");
    EXPECT_EQ(TargetOrganNames[static_cast<int>(TVELTTargetOrgan::toR_marrow)], "Bone marrow");
    EXPECT_EQ(TargetOrganNames[static_cast<int>(TVELTTargetOrgan::toET)], "ET of HRTM");
    EXPECT_EQ(TargetOrganNames[static_cast<int>(TVELTTargetOrgan::toRemainder)], "Remainder");
    EXPECT_EQ(SourceOrganNames[static_cast<int>(TVELTSourceOrgan::soGI)], "Alimentary Tract*");
    EXPECT_EQ(SourceOrganNames[static_cast<int>(TVELTSourceOrgan::soDailyFaeces)],
              "Faeces (24-hour sample)");
    EXPECT_EQ(SourceOrganNotes[1], "Sum of the content in thyroid and thyroid blood fraction");
    EXPECT_TRUE(SourceOrganNotes[5].empty());
    EXPECT_EQ(DoseIndex(TVELTSex::sFemale, TVELTTargetOrgan::toColon), 31);
}

} // namespace
} // namespace kam
