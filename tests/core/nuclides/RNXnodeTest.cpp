#include "DecayFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;

std::vector<std::uint8_t> Bytes(const TRNXnode& node) {
    ByteSink out;
    node.SaveToStream(out);
    return out.Take();
}

TRNXnode Read(const std::vector<std::uint8_t>& bytes) {
    ByteSpanReader reader(bytes);
    TRNXnode node;
    node.LoadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    return node;
}

TEST(RNXnodeTest, CreateDefaults) {
    const TRNXnode node;
    EXPECT_EQ(node.Element, TRNXElement::_NoRNXElement);
    EXPECT_EQ(node.AMass, "0");
    for (const auto& entry : node.DaughterArray)
        EXPECT_EQ(entry.DaughterPos, -1);
    for (std::int32_t slot : node.AncestorsIndex)
        EXPECT_EQ(slot, -1);
}

TEST(RNXnodeTest, AlphaRecordWithOneDaughterHas103Bytes) {
    const TRNXnode node = MakeNode("Ac-223", 2.1f, TU::tuMin, {R::rtx_Alpha}, {{"Fr-219", 0.99f}});
    const auto bytes = Bytes(node);
    EXPECT_EQ(bytes.size(), 103u);
    EXPECT_EQ(bytes[0], 88); // Ac
    EXPECT_EQ(bytes[1] | (bytes[2] << 8), 223);
    EXPECT_EQ(bytes[8], static_cast<int>(TU::tuMin));
    EXPECT_EQ(bytes.back(), 0); // stable count
}

struct RoundTripCase {
    const char* Label;
    TRNXnode Node;
};

class RNXnodeRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RNXnodeRoundTripTest, WritesReadsAndWritesTheSameBytes) {
    TRNXnode node = GetParam().Node;
    node.NLines = 12;
    node.SLinePos = 345;
    node.BetaLines = 138;
    node.BetaLinePos = 1000;
    node.AugerLines = 7;
    node.AugerLinePos = 77;
    node.NeutronLines = 52;
    node.NeutronLinePos = 520;
    node.E_alpha = 5.3;
    node.E_electron = 0.1876;
    node.E_photon = 0.5659;
    node.Ph_low = 3;
    node.Ph_high = 300;
    node.BetaTrans = 2;
    node.MonoElectr = 1000;
    node.AlphaTrans = 9;
    node.AMassReal = 136.9070895;
    node.AirKermaRateConstant = 2.1e-17;
    node.AirKermaCoefficient = 5.5e-18;
    const auto bytes = Bytes(node);
    const TRNXnode read = Read(bytes);
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.RNXname, node.RNXname);
    EXPECT_EQ(read.RTypeSet, node.RTypeSet);
    EXPECT_EQ(read.DaughtersCount, node.DaughtersCount);
    EXPECT_EQ(read.StableCount, node.StableCount);
    for (int i = 0; i < MaxDaughterEntries; ++i) {
        EXPECT_EQ(read.DaughterArray[i].RNXname, node.DaughterArray[i].RNXname) << i;
        EXPECT_EQ(read.DaughterArray[i].Yield, node.DaughterArray[i].Yield) << i;
    }
    EXPECT_EQ(read.AMassReal, node.AMassReal);
    EXPECT_EQ(read.NeutronLinePos, 520);
    EXPECT_EQ(read.AugerLinePos, 77);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RNXnodeRoundTripTest,
    ::testing::Values(
        RoundTripCase{"stable", MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus},
                                         {{"Ba-137m", 0.94399f}}, {{"Ba-137", 0.056005f}})},
        RoundTripCase{"fission", MakeNode("Cf-252", 2.645f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF},
                                          {{"Cm-248", 0.96908f}}, {}, 0.03092f)},
        RoundTripCase{"isomer n",
                      MakeNode("Sb-124n", 20.2f, TU::tuMin, {R::rtx_IT}, {{"Sb-124m", 1.0f}})},
        RoundTripCase{"isomer m",
                      MakeNode("Tc-99m", 6.0067f, TU::tuHour, {R::rtx_IT, R::rtx_BetaMinus},
                               {{"Tc-99", 0.99996f}}, {{"Ru-99", 3.7e-5f}})},
        RoundTripCase{"four products",
                      MakeNode("Bi-212", 60.55f, TU::tuMin, {R::rtx_BetaMinus, R::rtx_Alpha},
                               {{"Po-212", 0.6406f}, {"Tl-208", 0.3594f}},
                               {{"Pb-208", 0.5f}, {"Pb-207", 0.5f}})}),
    [](const auto& info) {
        std::string name = info.param.Label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(RNXnodeTest, FissionFractionSitsAfterTheLastDaughter) {
    const TRNXnode cf = Read(Bytes(MakeNode("Cf-252", 2.645f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF},
                                            {{"Cm-248", 0.96908f}}, {}, 0.03092f)));
    EXPECT_EQ(cf.DaughtersCount, 1);
    EXPECT_EQ(cf.StableCount, 0);
    EXPECT_EQ(cf.DaughterArray[0].RNXname, "Cm-248");
    EXPECT_FLOAT_EQ(cf.DaughterArray[1].Yield, 0.03092f);
    EXPECT_FLOAT_EQ(cf.FissionFraction(), 0.03092f);
}

TEST(RNXnodeTest, DecayConstantOfCs137) {
    const TRNXnode cs = Read(Bytes(
        MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus}, {{"Ba-137m", 0.94399f}})));
    EXPECT_FLOAT_EQ(cs.Lr, static_cast<float>(std::log(2.0) / (30.1671f * 365.25)));
    EXPECT_FLOAT_EQ(DecayConstant(TU::tuSec, 86400.0), static_cast<float>(std::log(2.0)));
}

TEST(RNXnodeTest, DamagedRecordsAreRefused) {
    auto bytes = Bytes(MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus}, {}));
    auto badElement = bytes;
    badElement[0] = 200;
    auto badUnit = bytes;
    badUnit[8] = 9;
    auto tooManyDaughters = bytes;
    tooManyDaughters[10] = 5;
    for (const auto* damaged : {&badElement, &badUnit, &tooManyDaughters}) {
        ByteSpanReader reader(*damaged);
        TRNXnode node;
        EXPECT_ANY_THROW(node.LoadFromStream(reader));
    }
}

TEST(RNXnodeTest, RadTypeArrayJoinsBetaPlusAndElectronCapture) {
    TRNXRadTypeArray flags;
    TRNXnode node;
    node.RTypeSet = {R::rtx_EC, R::rtx_Alpha};
    EXPECT_EQ(node.GetRTypeArray(flags), 2);
    EXPECT_EQ(flags, (TRNXRadTypeArray{0, 0, 1, 1}));
    node.RTypeSet = {R::rtx_BetaMinus, R::rtx_IT, R::rtx_BetaPlus, R::rtx_EC};
    EXPECT_EQ(node.GetRTypeArray(flags), 3);
    EXPECT_EQ(flags, (TRNXRadTypeArray{1, 1, 1, 0}));
}

TEST(RNXnodeTest, DecayStepsAndTheirInverse) {
    const TRNXnode ra(MakeNode("Ra-226", 1600, TU::tuYear, {R::rtx_Alpha}, {{"Rn-222", 1}}));
    const TRNXnode cs(MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus}, {}));
    TRNXRadType type = 99;
    EXPECT_TRUE(ra.GetDecayByRNX(TRNXElement::_Rn, 222, type));
    EXPECT_EQ(type, 2);
    EXPECT_TRUE(cs.GetDecayByRNX(TRNXElement::_Ba, 137, type));
    EXPECT_EQ(type, -1);
    EXPECT_TRUE(cs.GetDecayByRNX(TRNXElement::_Cs, 137, type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(cs.GetDecayByRNX(TRNXElement::_Xe, 133, type));

    TRNXElement element = TRNXElement::_Ra;
    int mass = 226;
    ra.GetRNXByDecay(element, mass, 2);
    EXPECT_EQ(element, TRNXElement::_Rn);
    EXPECT_EQ(mass, 222);
    element = TRNXElement::_Cs;
    mass = 137;
    cs.GetRNXByDecay(element, mass, -1);
    EXPECT_EQ(element, TRNXElement::_Ba);
    EXPECT_EQ(mass, 137);
}

struct HalfLifeCase {
    float HalfLife;
    TU Unit;
    TQSLanguage Language;
    const char* Value;
    const char* UnitText;
};

class HalfLifeTextTest : public ::testing::TestWithParam<HalfLifeCase> {};

TEST_P(HalfLifeTextTest, FormatsByUnitAndMagnitude) {
    TRNXnode node;
    node.HalfLife = GetParam().HalfLife;
    node.TimeUnit = GetParam().Unit;
    std::string value;
    std::string unit;
    node.GetHalfLifeAndUnits(GetParam().Language, value, unit);
    EXPECT_EQ(value, GetParam().Value);
    EXPECT_EQ(unit, GetParam().UnitText);
    EXPECT_EQ(node.GetHalfLifeAndUnits(GetParam().Language),
              std::string(GetParam().Value) + " " + GetParam().UnitText);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HalfLifeTextTest,
    ::testing::Values(HalfLifeCase{30.1671f, TU::tuYear, TQSLanguage::l_English, "30.167", "y"},
                      HalfLifeCase{4467, TU::tuYear, TQSLanguage::l_English, "4 467", "y"},
                      HalfLifeCase{2.1e12f, TU::tuYear, TQSLanguage::l_English, "2.1e12", "y"},
                      HalfLifeCase{0.05f, TU::tuSec, TQSLanguage::l_English, "5e-2", "s"},
                      HalfLifeCase{4.468e9f, TU::tuYear, TQSLanguage::l_English, "4.468 b.", "y"},
                      HalfLifeCase{4.468e9f, TU::tuYear, TQSLanguage::l_Russian, "4.468 млрд", "л"},
                      HalfLifeCase{2.455e5f, TU::tuYear, TQSLanguage::l_English, "245 500", "y"},
                      HalfLifeCase{7.04e8f, TU::tuYear, TQSLanguage::l_Ukrainian, "704 млн", "р"},
                      HalfLifeCase{6.0067f, TU::tuHour, TQSLanguage::l_Russian, "6.007", "ч"},
                      HalfLifeCase{0.05f, TU::tuYear, TQSLanguage::l_English, "0.05", "y"}));

} // namespace
} // namespace kam
