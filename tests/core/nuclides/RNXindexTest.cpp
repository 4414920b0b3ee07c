/*
 * Exercises TRNXindex, the radionuclide index. It covers reading records from bytes and writing
 * identical bytes back, per-element ranges, and lookups by element and mass or by name. It also
 * covers ancestor positions derived from daughter lists and ancestor lists split into direct
 * parents, most distant ancestors and the rest. Spectrum end maxima, filter lists and name
 * resolution are tested too. Loading comes from a folder or built-in data, with errors sent to a
 * message sink and registered controls told about reloads. Records are made with MakeNode and
 * turned into index bytes by IndexBytes.
 */
#include "DecayFixtures.h"
#include "DoseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;
using Names = std::vector<std::string>;

// A small index in the data set's name order. Po-210 has four parents.
std::vector<TRNXnode> SampleNodes() {
    return {
        MakeNode("Ac-223", 2.1f, TU::tuMin, {R::rtx_Alpha}, {{"Fr-219", 0.99f}}),
        MakeNode("At-210", 8.1f, TU::tuHour, {R::rtx_EC}, {{"Po-210", 1.0f}}),
        MakeNode("Ba-137m", 2.552f, TU::tuMin, {R::rtx_IT}, {}, {{"Ba-137", 1.0f}}),
        MakeNode("Bi-210", 5.012f, TU::tuDay, {R::rtx_BetaMinus}, {{"Po-210", 1.0f}}),
        MakeNode("Cf-252", 2.645f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF}, {{"Cm-248", 0.96908f}},
                 {}, 0.03092f),
        MakeNode("Cm-248", 3.48e5f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF}, {{"Pu-244", 0.9161f}},
                 {}, 0.0839f),
        MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus}, {{"Ba-137m", 0.94399f}},
                 {{"Ba-137", 0.056005f}}),
        MakeNode("Pb-210", 22.2f, TU::tuYear, {R::rtx_BetaMinus}, {{"Bi-210", 1.0f}}),
        MakeNode("Po-210", 138.376f, TU::tuDay, {R::rtx_Alpha}, {}, {{"Pb-206", 1.0f}}),
        MakeNode("Po-210m", 1.0f, TU::tuSec, {R::rtx_IT}, {{"Po-210", 1.0f}}),
        MakeNode("Rn-214", 0.27f, TU::tuMkSec, {R::rtx_Alpha}, {{"Po-210", 1.0f}}),
        MakeNode("Sb-124n", 20.2f, TU::tuMin, {R::rtx_IT}, {{"Sb-124m", 1.0f}}),
        MakeNode("Tc-99", 2.111e5f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"Ru-99", 1.0f}}),
        MakeNode("Tc-99m", 6.0067f, TU::tuHour, {R::rtx_IT, R::rtx_BetaMinus},
                 {{"Tc-99", 0.99996f}}, {{"Ru-99", 3.7e-5f}}),
    };
}

class RNXindexTest : public ::testing::Test {
protected:
    // The bytes are kept so the round trip can be compared with SaveToBytes.
    void SetUp() override {
        FBytes = IndexBytes(SampleNodes());
        FIndex.ReadRecords(FBytes);
    }
    std::vector<std::uint8_t> FBytes;
    TRNXindex FIndex;
};

TEST_F(RNXindexTest, ReadsEveryRecordAndWritesTheSameBytes) {
    ASSERT_EQ(FIndex.RecordCount(), 14);
    EXPECT_EQ(FIndex.Record(0).RNXname, "Ac-223");
    EXPECT_EQ(FIndex.Record(13).RNXname, "Tc-99m");
    // Each record carries its own position.
    EXPECT_EQ(FIndex.Record(13).Index, 13);
    EXPECT_EQ(FIndex.SaveToBytes(), FBytes);
}

TEST_F(RNXindexTest, ARecordCutShortIsDroppedSilently) {
    RecordingSink sink;
    TRNXindex index;
    // Cutting three bytes leaves the last record incomplete; the other thirteen are read and the
    // sink's message list stays empty.
    index.ReadRecords(std::span(FBytes).first(FBytes.size() - 3));
    EXPECT_EQ(index.RecordCount(), 13);
    EXPECT_TRUE(sink.Messages.empty());
}

TEST_F(RNXindexTest, ElementRangesAndSet) {
    // Po-210 and Po-210m sit at positions 8 and 9.
    EXPECT_EQ(FIndex.ElementRanges(TRNXElement::_Po).First, 8);
    EXPECT_EQ(FIndex.ElementRanges(TRNXElement::_Po).Count, 2);
    EXPECT_EQ(FIndex.ElementRanges(TRNXElement::_Tc).Count, 2);
    EXPECT_EQ(FIndex.ElementRanges(TRNXElement::_U).Count, 0);
    EXPECT_TRUE(FIndex.ElementSet.Contains(TRNXElement::_Sb));
    EXPECT_FALSE(FIndex.ElementSet.Contains(TRNXElement::_U));
    // Twelve elements: Ac, At, Ba, Bi, Cf, Cm, Cs, Pb, Po, Rn, Sb, Tc.
    EXPECT_EQ(FIndex.ElementSet.Count(), 12);
}

TEST_F(RNXindexTest, FindsByElementAndMassOrByName) {
    // Mass text matches regardless of case.
    const TRNXnode* tc = FIndex.FindRNX(TRNXElement::_Tc, "99M");
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->RNXname, "Tc-99m");
    EXPECT_EQ(FIndex.FindRNX("TC-99M"), tc);
    EXPECT_EQ(FIndex.FindRNX("tc-99"), &FIndex.Record(12));
    EXPECT_EQ(FIndex.FindRNX(TRNXElement::_U, "238"), nullptr);
    // A name without the hyphen is not found.
    EXPECT_EQ(FIndex.FindRNX("Tc99m"), nullptr);
    EXPECT_EQ(FIndex.FindRNXindex(TRNXElement::_Cs, "137"), 6);
    // Position 6 for Cs-137, -1 when no record matches.
    EXPECT_EQ(FIndex.FindRNXindex(TRNXElement::_Cs, "134"), -1);
    EXPECT_EQ(FIndex.GetRNXRecByString("tc-99M"), TRNXRec(TRNXElement::_Tc, "99M"));
}

TEST_F(RNXindexTest, DerivesAncestorsFromDaughterPositions) {
    const TRNXnode& po = *FIndex.FindRNX("Po-210");
    // At-210, Bi-210, Po-210m and Rn-214, at positions 1, 3, 9 and 10, each list Po-210 as a
    // daughter.
    EXPECT_EQ(po.AncestorsCount, 4);
    EXPECT_EQ(po.AncestorsIndex, (std::array<std::int32_t, 4>{1, 3, 9, 10}));
    EXPECT_EQ(FIndex.FindRNX("Cs-137")->AncestorsCount, 0);
    // Cs-137 at position 6 is the only record naming Ba-137m.
    EXPECT_EQ(FIndex.FindRNX("Ba-137m")->AncestorsIndex[0], 6);
}

TEST_F(RNXindexTest, AncestorListsSeparateParentsFromTheMostDistant) {
    // direct starts with a stale name to show the lists are replaced, not appended to.
    Names direct{"stale"}, main, other;
    FIndex.GetAncLists(FIndex.FindRNX("Po-210"), direct, main, other);
    EXPECT_EQ(direct, (Names{"At-210", "Bi-210", "Po-210m", "Rn-214"}));
    // Bi-210 has the parent Pb-210, which takes its place among the most distant; the other three
    // parents have no parents of their own.
    EXPECT_EQ(main, (Names{"At-210", "Pb-210", "Po-210m", "Rn-214"}));
    EXPECT_TRUE(other.empty());

    FIndex.GetAncLists(TRNXElement::_Ba, "137m", direct, main, other);
    EXPECT_EQ(direct, (Names{"Cs-137"}));
    EXPECT_EQ(main, (Names{"Cs-137"}));

    // Pb-210 has no ancestors, so all three lists come back empty.
    FIndex.GetAncLists(FIndex.FindRNX("Pb-210"), direct, main, other);
    EXPECT_TRUE(direct.empty() && main.empty() && other.empty());
}

TEST(RNXindexChainTest, IntermediateAncestorsGoToOther) {
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Bi-214", 19.9f, TU::tuMin, {R::rtx_BetaMinus}, {{"Po-214", 1}}),
        MakeNode("Pb-214", 26.8f, TU::tuMin, {R::rtx_BetaMinus}, {{"Bi-214", 1}}),
        MakeNode("Po-214", 164.3f, TU::tuMkSec, {R::rtx_Alpha}, {{"Pb-210", 1}}),
        MakeNode("Po-218", 3.098f, TU::tuMin, {R::rtx_Alpha}, {{"Pb-214", 1}}),
        MakeNode("Rn-222", 3.8235f, TU::tuDay, {R::rtx_Alpha}, {{"Po-218", 1}}),
    }));
    Names direct, main, other;
    // Chain Rn-222, Po-218, Pb-214, Bi-214, Po-214: the parent is direct, the top is main, and the
    // two between go to other.
    index.GetAncLists(index.FindRNX("Po-214"), direct, main, other);
    EXPECT_EQ(direct, (Names{"Bi-214"}));
    EXPECT_EQ(main, (Names{"Rn-222"}));
    EXPECT_EQ(other, (Names{"Pb-214", "Po-218"}));
}

TEST(RNXindexChainTest, ADamagedIndexThatLoopsDoesNotHang) {
    // Two records naming each other as daughters.
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Po-210", 1, TU::tuDay, {R::rtx_IT}, {{"Po-210m", 1}}),
        MakeNode("Po-210m", 1, TU::tuDay, {R::rtx_IT}, {{"Po-210", 1}}),
    }));
    Names direct, main, other;
    // The walk ends although Po-210 and Po-210m are each other's ancestor.
    index.GetAncLists(index.FindRNX("Po-210"), direct, main, other);
    EXPECT_EQ(direct, (Names{"Po-210m"}));
}

TEST(RNXindexChainTest, ManyPathsToOneRecordAreWalkedOnce) {
    // U-200 .. U-239, each the parent of the next two: some 10^8 paths lead to U-239.
    constexpr int Count = 40;
    std::vector<std::string> names;
    for (int i = 0; i < Count; ++i)
        names.push_back("U-" + std::to_string(200 + i));
    std::vector<TRNXnode> nodes;
    for (int i = 0; i < Count; ++i) {
        std::vector<ProductSpec> daughters;
        // Daughters are the next two records, so U-238 has one and U-239 none.
        for (int d = i + 1; d < std::min(i + 3, Count); ++d)
            daughters.push_back({names[d].c_str(), 0.5f});
        nodes.push_back(MakeNode(names[i].c_str(), 1, TU::tuDay, {R::rtx_Alpha}, daughters));
    }
    TRNXindex index;
    index.ReadRecords(IndexBytes(nodes));
    ASSERT_EQ(index.RecordCount(), Count);
    Names direct, main, other;
    // Each call replaces the lists, so only the result for U-239, the last record, is checked.
    for (int i = 0; i < Count; ++i)
        index.GetAncLists(&index.Record(i), direct, main, other);
    EXPECT_EQ(direct, (Names{"U-237", "U-238"}));
    EXPECT_EQ(main, (Names{"U-200"}));
    // U-201 to U-236: neither direct parents of U-239 nor U-200, the one record without parents.
    const Names between(names.begin() + 1, names.end() - 3);
    EXPECT_EQ(other, between);
}

TEST(RNXindexChainTest, DaughterPositionsOutsideTheIndexAreIgnored) {
    auto node = MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus}, {{"Ba-137m", 1}});
    ByteSink out;
    // 5000 points past the single record, so no ancestor is recorded, yet the record is still
    // read.
    node.DaughterArray[0].DaughterPos = 5000;
    node.SaveToStream(out);
    TRNXindex index;
    index.ReadRecords(out.Data());
    EXPECT_EQ(index.RecordCount(), 1);
    EXPECT_EQ(index.Record(0).AncestorsCount, 0);
}

TEST_F(RNXindexTest, MaximaOfTheSpectrumPositions) {
    auto nodes = SampleNodes();
    nodes[2].SLinePos = 100;
    nodes[2].NLines = 7;
    nodes[5].BetaLinePos = 276;
    nodes[5].BetaLines = 138;
    nodes[6].AugerLinePos = 10;
    nodes[6].AugerLines = 20;
    nodes[4].NeutronLinePos = 52;
    nodes[4].NeutronLines = 52;
    TRNXindex index;
    index.ReadRecords(IndexBytes(nodes));
    // Each maximum is the largest position plus line count: 100 + 7, 276 + 138, 10 + 20, 52 + 52.
    EXPECT_EQ(index.MaxSpectraEnd, 107);
    EXPECT_EQ(index.MaxBetaEnd, 414);
    EXPECT_EQ(index.MaxAugerEnd, 30);
    EXPECT_EQ(index.MaxNeutronEnd, 104);
}

TEST_F(RNXindexTest, FilterListsByDaughtersAncestorsAndDecayMode) {
    // Ba-137m, Po-210 and Tc-99 are the records with no daughter entries.
    EXPECT_EQ(FIndex.DaughtersCountList(0).Names(), (Names{"Ba-137m", "Po-210", "Tc-99"}));
    EXPECT_EQ(FIndex.AncestorsCountList(4).Names(), (Names{"Po-210"}));
    EXPECT_EQ(FIndex.AncestorsCountList(1).Count(), 4); // Ba-137m, Bi-210, Cm-248, Tc-99
    EXPECT_EQ(FIndex.DecayFilterList(TQSRNXDecayFilter::dfxSF).Names(),
              (Names{"Cf-252", "Cm-248"}));
    EXPECT_EQ(FIndex.DecayFilterList(TQSRNXDecayFilter::dfxSFOnly).Count(), 0);
    // At-210, whose only mode is EC, is the one record under the beta-plus filter.
    EXPECT_EQ(FIndex.DecayFilterList(TQSRNXDecayFilter::dfxBetaPlus).Names(), (Names{"At-210"}));
    EXPECT_EQ(FIndex.DecayFilterList(TQSRNXDecayFilter::dfxITOnly).Names(),
              (Names{"Ba-137m", "Po-210m", "Sb-124n"}));
    // Tc-99m, which also decays by beta minus, adds a fourth.
    EXPECT_EQ(FIndex.DecayFilterList(TQSRNXDecayFilter::dfxIT).Count(), 4);
    const TRNXElementSet& alphaOnly =
        FIndex.DecayFilterList(TQSRNXDecayFilter::dfxAlphaOnly).Elements();
    EXPECT_TRUE(alphaOnly.Contains(TRNXElement::_Po));
    // Cf is left out because Cf-252 also has spontaneous fission.
    EXPECT_FALSE(alphaOnly.Contains(TRNXElement::_Cf));
}

TEST_F(RNXindexTest, ResolveRNXNamesSpellsKnownNamesAndDropsTheRest) {
    std::vector<TRNXNameList::Entry> list = {
        {"cs-137", nullptr}, {"Xx-1", nullptr}, {"TC-99M", nullptr}};
    // Known names take the index spelling and record in place; unknown ones are removed and order
    // is kept.
    FIndex.ResolveRNXNames(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "Cs-137");
    EXPECT_EQ(list[0].Record, FIndex.FindRNX("Cs-137"));
    EXPECT_EQ(list[1].Name, "Tc-99m");
}

class RNXindexLoadingTest : public ::testing::Test {
protected:
    TempFolder FTemp;
    TRNXindex FIndex;
    RecordingSink FSink;

    // Index.rnx is the file LoadRNXIndex reads from the folder.
    void WriteIndex(const std::vector<std::uint8_t>& bytes) {
        WriteBytes(FTemp.Path() / "Index.rnx", bytes);
    }
};

TEST_F(RNXindexLoadingTest, LoadsFromTheFolderOnlyWhileEmpty) {
    WriteIndex(IndexBytes(SampleNodes()));
    // Reading from a folder sets IndexDir with a trailing delimiter and LoadFromResource to false.
    FIndex.LoadRNXIndex(FTemp.Path().string(), false);
    EXPECT_EQ(FIndex.RecordCount(), 14);
    EXPECT_EQ(FIndex.IndexDir(), FTemp.Path().string() + "/");
    EXPECT_FALSE(FIndex.LoadFromResource());
    // Loading an emptied file again keeps the 14 records, since a filled index is not loaded
    // again.
    WriteIndex({});
    FIndex.LoadRNXIndex(FTemp.Path().string(), false);
    EXPECT_EQ(FIndex.RecordCount(), 14);
}

TEST_F(RNXindexLoadingTest, AFolderWithoutIndexIsNoError) {
    FIndex.LoadRNXIndex(FTemp.Path().string(), false);
    // A missing file leaves the index empty and sends no message.
    EXPECT_EQ(FIndex.RecordCount(), 0);
    EXPECT_TRUE(FSink.Messages.empty());
}

TEST_F(RNXindexLoadingTest, AnUnreadableIndexIsReportedInTheIndexLanguage) {
    // A directory named Index.rnx makes the read fail.
    std::filesystem::create_directory(FTemp.Path() / "Index.rnx");
    // Set before loading, the language decides the message text.
    FIndex.SetLanguage(TQSLanguage::l_Ukrainian);
    FIndex.LoadRNXIndex(FTemp.Path().string(), false);
    EXPECT_EQ(FIndex.RecordCount(), 0);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Caption, "Помилка");
    EXPECT_EQ(FSink.Messages[0].Text,
              "Помилка зчитування файла з даними радiонуклiдiв\niнформацiйно-довiдкової системи!");
    EXPECT_EQ(FSink.Messages[0].Kind, MessageKind::Error);
}

TEST_F(RNXindexLoadingTest, LoadsTheBuiltInCopy) {
    const auto bytes = IndexBytes(SampleNodes());
    // The index bytes fill the first field; the other four stay empty.
    const TBuiltInDecayData builtIn{bytes, {}, {}, {}, {}};
    FIndex.SetBuiltInData(&builtIn);
    FIndex.LoadRNXIndex("", true);
    EXPECT_EQ(FIndex.RecordCount(), 14);
    EXPECT_TRUE(FIndex.LoadFromResource());
}

TEST_F(RNXindexLoadingTest, WithoutABuiltInCopyTheReadFailsWithAMessage) {
    // With no built-in data set, the read fails and reports in English.
    FIndex.LoadRNXIndex("", true);
    EXPECT_EQ(FIndex.RecordCount(), 0);
    ASSERT_EQ(FSink.Messages.size(), 1u);
    EXPECT_EQ(FSink.Messages[0].Caption, "Error");
    EXPECT_EQ(FSink.Messages[0].Text, "Can't read radionuclide database");
}

TEST_F(RNXindexLoadingTest, ReloadTellsTheRegisteredControlsBeforeAndAfter) {
    WriteIndex(IndexBytes(SampleNodes()));
    std::vector<std::string> events;
    int control = 0;
    FIndex.RegisterRNXControl(
        &control,
        [&](TRNXindex& sender) {
            // Both callbacks receive the index, so they can read its count before and after
            // loading.
            events.push_back("before " + std::to_string(sender.RecordCount()));
        },
        [&](TRNXindex& sender) {
            events.push_back("after " + std::to_string(sender.RecordCount()));
        });
    // A second registration of the same control is ignored and the first callbacks stay in place.
    FIndex.RegisterRNXControl(&control, nullptr, nullptr); // already registered
    EXPECT_EQ(FIndex.RegisteredCount(), 1);

    FIndex.ReloadRNXIndex(FTemp.Path().string(), false);
    EXPECT_EQ(events, (Names{"before 0", "after 14"}));
    // Reloading from the folder already loaded fires no callbacks.
    FIndex.ReloadRNXIndex(FTemp.Path().string(), false); // the same folder: nothing
    EXPECT_EQ(events.size(), 2u);

    FIndex.UnregisterRNXControl(&control);
    EXPECT_EQ(FIndex.RegisteredCount(), 0);
}

TEST_F(RNXindexLoadingTest, DeleteEmptyRNXFilesRemovesOnlyEmptyDataFiles) {
    WriteIndex(IndexBytes(SampleNodes()));
    // Both files are empty, but only Beta.rnx is deleted.
    WriteBytes(FTemp.Path() / "Beta.rnx", {});
    WriteBytes(FTemp.Path() / "Other.rnx", {});
    FIndex.LoadRNXIndex(FTemp.Path().string(), false);
    FIndex.DeleteEmptyRNXFiles();
    EXPECT_TRUE(std::filesystem::exists(FTemp.Path() / "Index.rnx"));
    EXPECT_FALSE(std::filesystem::exists(FTemp.Path() / "Beta.rnx"));
    EXPECT_TRUE(std::filesystem::exists(FTemp.Path() / "Other.rnx"));
}

TEST(ResolveIndexDirTest, EndsWithADelimiter) {
    EXPECT_EQ(ResolveIndexDir("/data/decay"), "/data/decay/");
    // A path already ending in the delimiter is left as it is.
    EXPECT_EQ(ResolveIndexDir("/data/decay/"), "/data/decay/");
    // An empty path resolves to the current directory.
    EXPECT_EQ(ResolveIndexDir(""), std::filesystem::current_path().string() + "/");
}

} // namespace
} // namespace kam
