#include "DecayFixtures.h"
#include "DoseFixtures.h"

#include <gtest/gtest.h>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;

std::vector<std::uint8_t> LineBytes(const TRNXSpectrum& lines) {
    ByteSink out;
    for (const auto& line : lines) {
        out.Byte(line.RType);
        out.Single(line.E);
        out.Single(line.Yield);
    }
    return out.Take();
}

std::vector<std::uint8_t> SingleBytes(const std::vector<float>& values) {
    ByteSink out;
    for (float value : values)
        out.Single(value);
    return out.Take();
}

// Cs-137 (beta lines only) and Ba-137m (its photon and electrons), with beta values for
// Cs-137 and Auger lines for Ba-137m.
class SpectrumReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto ba = MakeNode("Ba-137m", 2.552f, TU::tuMin, {R::rtx_IT}, {}, {{"Ba-137", 1}});
        ba.SLinePos = 0;
        ba.NLines = 3;
        ba.AugerLinePos = 0;
        ba.AugerLines = 2;
        auto cs = MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus},
                           {{"Ba-137m", 0.94399f}}, {{"Ba-137", 0.056005f}});
        cs.SLinePos = 3;
        cs.NLines = 2;
        cs.BetaLinePos = 0;
        cs.BetaLines = 4;
        FIndexBytes = IndexBytes({ba, cs});
        FLines = {{1, 0.661657f, 0.661657f * 0.8510f}, // gamma
                  {6, 0.624216f, 0.624216f * 0.0779f}, // conversion electrons
                  {2, 0.032194f, 0.032194f * 0.0364f}, // X-rays
                  {5, 0.1876f, 0.1876f * 0.944f},      // beta minus
                  {5, 0.4163f, 0.0f}};                 // no yield: ignored
        WriteBytes(FTemp.Path() / "Index.rnx", FIndexBytes);
        WriteBytes(FTemp.Path() / "Spectra.rnx", LineBytes(FLines));
        WriteBytes(FTemp.Path() / "Beta.rnx", SingleBytes({1.5f, 1.4f, 1.3f, 1.1737f}));
        WriteBytes(FTemp.Path() / "AugerCK.rnx", SingleBytes({0.0263f, 0.001f, 0.0037f, 0.0002f}));
        FIndex.LoadRNXIndex(FTemp.Path().string(), false);
        ASSERT_EQ(FIndex.RecordCount(), 2);
    }

    TempFolder FTemp;
    RecordingSink FSink;
    TRNXindex FIndex;
    std::vector<std::uint8_t> FIndexBytes;
    TRNXSpectrum FLines;
};

TEST_F(SpectrumReadersTest, ReadsTheRunsOfARecord) {
    TRNXSpectrum lines;
    ASSERT_TRUE(FIndex.ReadSpectrum(TRNXElement::_Cs, "137", lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], FLines[3]);
    ASSERT_TRUE(FIndex.ReadSpectrum(0, lines));
    EXPECT_EQ(lines, TRNXSpectrum(FLines.begin(), FLines.begin() + 3));

    TRNXBetaSpectrum beta;
    ASSERT_TRUE(FIndex.ReadBetaSpectrum(TRNXElement::_Cs, "137", beta));
    EXPECT_EQ(beta, (TRNXBetaSpectrum{1.5f, 1.4f, 1.3f, 1.1737f}));

    TRNXAugerSpectrum auger;
    ASSERT_TRUE(FIndex.ReadAugerSpectrum(TRNXElement::_Ba, "137m", auger));
    ASSERT_EQ(auger.size(), 2u);
    EXPECT_FLOAT_EQ(auger[1].E, 0.0037f);
    EXPECT_TRUE(FSink.Messages.empty());
}

TEST_F(SpectrumReadersTest, NoItemsOfAKindNeedNoFile) {
    std::filesystem::remove(FTemp.Path() / "AugerCK.rnx");
    TRNXAugerSpectrum auger{{1, 1}};
    EXPECT_TRUE(FIndex.ReadAugerSpectrum(*FIndex.FindRNX("Cs-137"), auger));
    EXPECT_TRUE(auger.empty());
    TRNXNeutronSpectrum neutrons{1};
    EXPECT_TRUE(FIndex.ReadNeutronSpectrum(TRNXElement::_Cs, "137", neutrons));
    EXPECT_TRUE(neutrons.empty());
    EXPECT_TRUE(FSink.Messages.empty());
}

class NoLinesTest : public SpectrumReadersTest,
                    public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(NoLinesTest, ARecordWithoutLinesReadsNothingWhereverItPoints) {
    auto node = MakeNode("H-3", 12.32f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"He-3", 1}});
    node.SLinePos = GetParam();
    node.NLines = 0;
    WriteBytes(FTemp.Path() / "Index.rnx", IndexBytes({node}));
    TRNXindex index;
    index.LoadRNXIndex(FTemp.Path().string(), false);
    TRNXSpectrum lines{{1, 1, 1}};
    EXPECT_TRUE(index.ReadSpectrum(0, lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(FSink.Messages.empty());
}

// The file holds 5 lines: at its end, past it, far past it, and a negative position.
INSTANTIATE_TEST_SUITE_P(Positions, NoLinesTest, ::testing::Values(5, 6, 1000000, -1));

struct HugeRunCase {
    std::int32_t First;
    int Count;
};

class HugeRunTest : public SpectrumReadersTest,
                    public ::testing::WithParamInterface<HugeRunCase> {};

// Runs whose end passes 2^31 do not fit any file: each reader fails without a crash, and the
// index keeps their true ends.
TEST_P(HugeRunTest, ARunPastTheRangeOfPositionsIsAReadFailure) {
    const HugeRunCase& c = GetParam();
    auto node = MakeNode("H-3", 12.32f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"He-3", 1}});
    node.SLinePos = c.First;
    node.NLines = static_cast<std::uint16_t>(c.Count);
    node.BetaLinePos = c.First;
    node.BetaLines = static_cast<std::uint8_t>(std::min(c.Count, 138));
    node.AugerLinePos = c.First;
    node.AugerLines = static_cast<std::uint16_t>(c.Count);
    node.NeutronLinePos = 65535;
    node.NeutronLines = 52;
    const auto bytes = IndexBytes({node});
    WriteBytes(FTemp.Path() / "Index.rnx", bytes);
    WriteBytes(FTemp.Path() / "Neutrons.rnx", SingleBytes(std::vector<float>(52, 1.0f)));
    TRNXindex index;
    index.LoadRNXIndex(FTemp.Path().string(), false);
    ASSERT_EQ(index.RecordCount(), 1);
    const std::int64_t end = std::int64_t{c.First} + c.Count;
    EXPECT_EQ(index.MaxSpectraEnd, end);
    EXPECT_EQ(index.MaxAugerEnd, end);
    EXPECT_EQ(index.MaxNeutronEnd, 65535 + 52);

    TRNXSpectrum lines;
    EXPECT_FALSE(index.ReadSpectrum(0, lines));
    TRNXBetaSpectrum beta;
    EXPECT_FALSE(index.ReadBetaSpectrum(index.Record(0), beta));
    TRNXAugerSpectrum auger;
    EXPECT_FALSE(index.ReadAugerSpectrum(index.Record(0), auger));
    TRNXNeutronSpectrum neutrons;
    EXPECT_FALSE(index.ReadNeutronSpectrum(index.Record(0), neutrons));
    EXPECT_TRUE(lines.empty() && beta.empty() && auger.empty() && neutrons.empty());
    index.ComputeSpectrumData();
    ASSERT_EQ(index.SpectrumDataList.size(), 1u);
    EXPECT_EQ(index.SpectrumDataList[0].Total, 0.0f);

    const auto builtInLines = LineBytes(FLines);
    const TBuiltInDecayData builtIn{bytes, builtInLines, {}, {}, {}};
    TRNXindex fromMemory;
    fromMemory.SetBuiltInData(&builtIn);
    fromMemory.LoadRNXIndex("", true);
    EXPECT_EQ(fromMemory.MaxSpectraEnd, end);
    EXPECT_FALSE(fromMemory.ReadSpectrum(0, lines));
}

INSTANTIATE_TEST_SUITE_P(Ends, HugeRunTest,
                         ::testing::Values(HugeRunCase{2147483647, 1},
                                           HugeRunCase{2147483600, 65535},
                                           HugeRunCase{2147418113, 65535}));

TEST_F(SpectrumReadersTest, AMissingFileIsReportedOnTheFirstReadOnly) {
    std::filesystem::remove(FTemp.Path() / "Spectra.rnx");
    TRNXSpectrum lines;
    EXPECT_FALSE(FIndex.ReadSpectrum(0, lines));
    EXPECT_FALSE(FIndex.ReadSpectrum(1, lines));
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Caption, "Error");
    EXPECT_EQ(FSink.Messages[0].Text, "Spectra file not found!");
    EXPECT_FALSE(FIndex.FirstReadSpectrum);

    FIndex.WarnFirstTimeOnly = false;
    FIndex.SetLanguage(TQSLanguage::l_Russian);
    EXPECT_FALSE(FIndex.ReadSpectrum(0, lines));
    ASSERT_EQ(FSink.Messages.size(), 2u);
    EXPECT_EQ(FSink.Messages[1].Caption, "Ошибка");
    EXPECT_EQ(
        FSink.Messages[1].Text,
        "Файл с данными энергетических спектров\nинформационно-справочной системы не найден!");
}

TEST_F(SpectrumReadersTest, AShortFileFailsSilently) {
    WriteBytes(FTemp.Path() / "Beta.rnx", SingleBytes({1.5f, 1.4f}));
    TRNXBetaSpectrum beta{9};
    EXPECT_FALSE(FIndex.ReadBetaSpectrum(*FIndex.FindRNX("Cs-137"), beta));
    EXPECT_TRUE(beta.empty());
    EXPECT_TRUE(FSink.Messages.empty());
}

TEST_F(SpectrumReadersTest, AnUnreadableFileIsReportedEveryTime) {
    std::filesystem::remove(FTemp.Path() / "AugerCK.rnx");
    std::filesystem::create_directory(FTemp.Path() / "AugerCK.rnx");
    TRNXAugerSpectrum auger;
    EXPECT_FALSE(FIndex.ReadAugerSpectrum(TRNXElement::_Ba, "137m", auger));
    EXPECT_FALSE(FIndex.ReadAugerSpectrum(TRNXElement::_Ba, "137m", auger));
    ASSERT_EQ(FSink.Messages.size(), 2u);
    EXPECT_EQ(FSink.Messages[0].Text, "Error reading Auger-CK electron spectra file!");
}

TEST_F(SpectrumReadersTest, BuiltInSpectraAreReadFromMemory) {
    const auto lines = LineBytes(FLines);
    const TBuiltInDecayData builtIn{FIndexBytes, lines, {}, {}, {}};
    TRNXindex index;
    index.SetBuiltInData(&builtIn);
    index.LoadRNXIndex("", true);
    TRNXSpectrum read;
    ASSERT_TRUE(index.ReadSpectrum(1, read));
    EXPECT_EQ(read.size(), 2u);
    // No built-in beta values: a reported read failure, not a crash.
    TRNXBetaSpectrum beta;
    EXPECT_FALSE(index.ReadBetaSpectrum(index.Record(1), beta));
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Text, "Error reading beta-spectra file!");
}

TEST_F(SpectrumReadersTest, StatisticsPerRecordAndTheirMaxima) {
    FIndex.ComputeSpectrumData();
    ASSERT_EQ(FIndex.SpectrumDataList.size(), 2u);
    const TQSRNXSpectrumData& ba = FIndex.SpectrumDataList[0];
    const TQSRNXSpectrumData& cs = FIndex.SpectrumDataList[1];
    EXPECT_EQ(cs.GammaTotal, 0.0f); // Cs-137 has no photons of its own
    EXPECT_EQ(cs.GammaAverageEnergy, 0.0f);
    EXPECT_EQ(cs.GammaFrac, 0.0f);
    EXPECT_FLOAT_EQ(cs.BetaTotal, 0.1876f * 0.944f);
    EXPECT_FLOAT_EQ(cs.BetaAverageEnergy, 0.1876f); // the zero-yield line does not count
    EXPECT_FLOAT_EQ(cs.BetaFrac, 1.0f);
    EXPECT_FLOAT_EQ(ba.RadTotal[0], 0.661657f * 0.8510f);
    EXPECT_FLOAT_EQ(ba.AverageEnergy[0], 0.661657f);
    const float gamma = 0.661657f * 0.8510f + 0.032194f * 0.0364f;
    EXPECT_FLOAT_EQ(ba.GammaTotal, gamma);
    EXPECT_FLOAT_EQ(ba.GammaAverageEnergy, gamma / (0.8510f + 0.0364f));
    EXPECT_FLOAT_EQ(ba.Total, gamma + 0.624216f * 0.0779f);
    EXPECT_FLOAT_EQ(ba.GammaFrac + ba.BetaFrac + ba.AlphaFrac, 1.0f);
    EXPECT_FLOAT_EQ(FIndex.SpectrumDataMax.Total, ba.Total);
    EXPECT_FLOAT_EQ(FIndex.SpectrumDataMax.BetaAverageEnergy, ba.BetaAverageEnergy);
    EXPECT_FLOAT_EQ(FIndex.SpectrumDataMax.BetaFrac, cs.BetaFrac);
}

TEST(SpectrumStatisticsTest, AlphaEnergyWeighsTwentyTimes) {
    const TQSRNXSpectrumData data = ComputeLineStatistics({{8, 5.0f, 5.0f}, {1, 0.1f, 0.1f}});
    EXPECT_FLOAT_EQ(data.Total, 5.1f);
    EXPECT_FLOAT_EQ(data.DoseConst, 100.1f);
    EXPECT_FLOAT_EQ(data.AlphaFrac, 100.0f / 100.1f);
    EXPECT_EQ(data.FFNTotal, 0.0f);
}

TEST(SpectrumStatisticsTest, AZeroEnergyLineSkipsItsCountOnly) {
    const TQSRNXSpectrumData data = ComputeLineStatistics({{5, 0.0f, 0.2f}, {5, 0.5f, 0.5f}});
    EXPECT_FLOAT_EQ(data.BetaTotal, 0.7f);
    EXPECT_FLOAT_EQ(data.BetaAverageEnergy, 0.7f); // 0.7 MeV over one counted particle
}

} // namespace
} // namespace kam
