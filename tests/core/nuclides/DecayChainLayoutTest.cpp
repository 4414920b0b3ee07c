#include "nuclides/DecayChainLayout.h"
#include "DecayFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kam {
namespace {

using namespace testing_fixtures;
using R = TRNXAllRadType;
using TU = TQSTimeUnit;

// Sizes differ per font so that a text measured in the wrong font shows.
class FakeMeasure : public TDecayChainTextMeasure {
public:
    int FontSize(TChainFont font) const override {
        return font == TChainFont::Title ? 15 : font == TChainFont::HalfLife ? 12 : 10;
    }
    TChainTextSize Measure(TChainFont, int size, std::string_view text) const override {
        int chars = 0;
        for (const char c : text)
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return {chars * size * 2 / 5, size + 3};
    }
};

// Every record in element order, so the per-element ranges hold.
std::vector<TRNXnode> ChainNodes() {
    return {
        MakeNode("H-3", 12.32f, TU::tuYear, {R::rtx_BetaMinus}, {}, {{"He-3", 1.0f}}),
        MakeNode("Cs-137", 30.1671f, TU::tuYear, {R::rtx_BetaMinus}, {{"Ba-137m", 0.94399f}},
                 {{"Ba-137", 0.056005f}}),
        MakeNode("Ba-137m", 2.552f, TU::tuMin, {R::rtx_IT}, {}, {{"Ba-137", 1.0f}}),
        MakeNode("Ac-223", 2.1f, TU::tuMin, {R::rtx_Alpha, R::rtx_EC},
                 {{"Fr-219", 0.99f}, {"Ra-223", 0.01f}}),
        MakeNode("Ra-223", 11.43f, TU::tuDay, {R::rtx_Alpha}, {{"Rn-219", 1.0f}}),
        MakeNode("Th-227", 18.697f, TU::tuDay, {R::rtx_Alpha}, {{"Ra-223", 1.0f}}),
        MakeNode("Th-234", 24.1f, TU::tuDay, {R::rtx_BetaMinus}, {{"Pa-234m", 1.0f}}),
        MakeNode("Pa-227", 38.3f, TU::tuMin, {R::rtx_Alpha, R::rtx_EC},
                 {{"Ac-223", 0.85f}, {"Th-227", 0.15f}}),
        MakeNode("Pa-234m", 1.159f, TU::tuMin, {R::rtx_BetaMinus}, {{"U-234", 1.0f}}),
        MakeNode("U-234", 2.455e5f, TU::tuYear, {R::rtx_Alpha}, {{"Th-230", 1.0f}}),
        MakeNode("Cm-248", 3.48e5f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF}, {{"Pu-244", 0.9161f}},
                 {}, 0.0839f),
        MakeNode("Cf-252", 2.645f, TU::tuYear, {R::rtx_Alpha, R::rtx_SF}, {{"Cm-248", 0.96908f}},
                 {}, 0.03092f),
    };
}

TRNXindex& ChainIndex() {
    static TRNXindex index;
    if (index.RecordCount() == 0)
        index.ReadRecords(IndexBytes(ChainNodes()));
    return index;
}

struct Built {
    TQSDecayChainLayout Layout;
    std::vector<TQSChainArrow> Arrows;
};

// The boxes as "name kind column,row" in AChain then DChain order.
std::string Boxes(const TQSDecayChainLayout& layout) {
    std::ostringstream out;
    for (const auto* chain : {&layout.AChain(), &layout.DChain()}) {
        for (const TQSRNXBox* box : *chain) {
            const char* kind = box->IsFission ? "F" : box->IsStable ? "S" : "";
            out << box->RNXname.str() << kind << ' ' << layout.Column(*box) << ','
                << layout.Row(*box) << ';';
        }
    }
    return out.str();
}

// The arrows as "from>to label|fraction" with "*" for a duplicate link and "." for dotted.
std::string ArrowTexts(const std::vector<TQSChainArrow>& arrows) {
    std::ostringstream out;
    for (const TQSChainArrow& a : arrows)
        out << a.From->RNXname.str() << '>' << a.To->RNXname.str() << ' ' << a.Label << '|'
            << a.FractionText << (a.Duplicate ? "*" : "") << (a.Dotted ? "." : "") << ';';
    return out.str();
}

void Build(Built& built, const char* root, TQSChainView view, bool stable = false,
           bool fission = false) {
    const TRNXnode* record = ChainIndex().FindRNX(root);
    ASSERT_NE(record, nullptr) << root;
    built.Layout.Settings.ChainView = view;
    built.Layout.Settings.ShowStable = stable;
    built.Layout.Settings.ShowSF = fission;
    built.Layout.SetRoot(&ChainIndex(), record);
    built.Layout.ComputeBoxSize(TNominalChainTextMeasure());
    built.Layout.Rebuild();
    built.Arrows = built.Layout.Arrows(TNominalChainTextMeasure());
}

struct BoxSizeCase {
    const char* Name;
    TQSRNXView View;
    bool Box3D;
    TQSShowHLType HalfLife;
    bool T12;
    TQSLanguage Language;
    struct {
        int BoxWidth, BoxHeight, BoxDeltaX, BoxDeltaY, MassShift, ChargeShift, SubscriptLowering;
    } Expected;
};

class BoxSizeTest : public ::testing::TestWithParam<BoxSizeCase> {};

TEST_P(BoxSizeTest, FollowsTheMeasuredSamples) {
    const BoxSizeCase& c = GetParam();
    TQSDecayChainLayout layout;
    layout.Settings.RNXView = c.View;
    layout.Settings.IsBox3D = c.Box3D;
    layout.Settings.ShowHLType = c.HalfLife;
    layout.Settings.ShowT_1_2 = c.T12;
    layout.Settings.Language = c.Language;
    layout.ComputeBoxSize(FakeMeasure());
    const TQSChainBoxMetrics& m = layout.Metrics();
    EXPECT_EQ(m.BoxWidth, c.Expected.BoxWidth);
    EXPECT_EQ(m.BoxHeight, c.Expected.BoxHeight);
    EXPECT_EQ(m.BoxDeltaX, c.Expected.BoxDeltaX);
    EXPECT_EQ(m.BoxDeltaY, c.Expected.BoxDeltaY);
    EXPECT_EQ(m.MassShift, c.Expected.MassShift);
    EXPECT_EQ(m.ChargeShift, c.Expected.ChargeShift);
    EXPECT_EQ(m.SubscriptLowering, c.Expected.SubscriptLowering);
}

// Title 15: "Cm" 12 x 18, mass size 10: "250m" 16 x 13 (shifts 3 and 9); half-life 12:
// "T = 0.000e10 ms" 72 x 15, subscript size 8: "1/2" 9 x 11 (lowered 15 - 8).
INSTANTIATE_TEST_SUITE_P(Views, BoxSizeTest,
                         ::testing::Values(BoxSizeCase{"Defaults",
                                                       TQSRNXView::nvMassCharge,
                                                       true,
                                                       TQSShowHLType::hlHalfLifeTime,
                                                       true,
                                                       TQSLanguage::l_English,
                                                       {95, 61, 43, 49, 3, 9, 7}},
                                           BoxSizeCase{"NameOnly",
                                                       TQSRNXView::nvMassRight,
                                                       false,
                                                       TQSShowHLType::hlNone,
                                                       true,
                                                       TQSLanguage::l_English,
                                                       {44, 26, 20, 21, 0, 0, 0}},
                                           BoxSizeCase{"MassLeftRussian",
                                                       TQSRNXView::nvMassLeft,
                                                       true,
                                                       TQSShowHLType::hlHalfLifeTime,
                                                       false,
                                                       TQSLanguage::l_Russian,
                                                       {71, 54, 32, 43, 3, 9, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DecayChainLayoutTest, StableProductsOfCaesium) {
    Built without;
    Build(without, "Cs-137", TQSChainView::cvDaughters);
    EXPECT_EQ(Boxes(without.Layout), "Cs-137 0,0;Ba-137m 0,1;");
    EXPECT_EQ(ArrowTexts(without.Arrows), "Cs-137>Ba-137m b-|0.944;");

    Built with;
    Build(with, "Cs-137", TQSChainView::cvDaughters, true);
    EXPECT_EQ(Boxes(with.Layout), "Cs-137 0,0;Ba-137S 1,1;Ba-137S 0,2;Ba-137m 0,1;");
    EXPECT_EQ(ArrowTexts(with.Arrows),
              "Cs-137>Ba-137m b-|0.944;Cs-137>Ba-137 b-|;Ba-137m>Ba-137 IT|;");
}

TEST(DecayChainLayoutTest, TwoBranchesMeetInOneBox) {
    Built built;
    Build(built, "Pa-227", TQSChainView::cvDaughters);
    EXPECT_EQ(Boxes(built.Layout), "Pa-227 0,0;Ra-223 0,2;Ac-223 0,1;Th-227 1,1;");
    // 0.01 stored as a 32-bit float lies just below 0.01.
    EXPECT_EQ(ArrowTexts(built.Arrows), "Pa-227>Ac-223 a|0.85;Pa-227>Th-227 b+|0.15;"
                                        "Ac-223>Ra-223 b+|1e-2;Th-227>Ra-223 a|*;");
    EXPECT_EQ(built.Arrows[0].Greek, "α");
    EXPECT_EQ(built.Arrows[0].Rest, ", 0.85");
    EXPECT_EQ(built.Arrows[1].DrawnText(), "β+, 0.15");
}

TEST(DecayChainLayoutTest, SingleLineOfDescentIsOneColumn) {
    Built built;
    Build(built, "Th-234", TQSChainView::cvDaughters);
    EXPECT_EQ(Boxes(built.Layout), "Th-234 0,0;U-234 0,2;Pa-234m 0,1;");
    for (const TQSRNXBox* box : built.Layout.DChain())
        EXPECT_EQ(box->Left, built.Layout.Settings.IndentHorz);
    EXPECT_EQ(ArrowTexts(built.Arrows), "Th-234>Pa-234m b-|;Pa-234m>U-234 b-|;");
}

TEST(DecayChainLayoutTest, FissionGoesToAnEmptyPlaceOnlyWithShowSF) {
    Built with;
    Build(with, "Cf-252", TQSChainView::cvDaughters, false, true);
    EXPECT_EQ(Boxes(with.Layout), "Cf-252 0,0;F 1,1;F 0,2;Cm-248 0,1;");
    EXPECT_EQ(ArrowTexts(with.Arrows), "Cf-252>Cm-248 a|0.9691;Cf-252> SF|0.03092.;"
                                       "Cm-248> SF|0.0839.;");
    const TQSRNXBox& fission = *with.Layout.DChain()[1];
    EXPECT_EQ(with.Layout.DrawingWidth(),
              fission.Left + with.Layout.BoxWidth() / 2 + with.Layout.Settings.IndentHorz);

    Built without;
    Build(without, "Cf-252", TQSChainView::cvDaughters);
    EXPECT_EQ(Boxes(without.Layout), "Cf-252 0,0;Cm-248 0,1;");
}

TEST(DecayChainLayoutTest, AncestorsAreShiftedToTheTopMargin) {
    Built built;
    Build(built, "Ra-223", TQSChainView::cvAncestors);
    EXPECT_EQ(Boxes(built.Layout), "Ra-223 0,2;Pa-227 0,0;Ac-223 0,1;Th-227 1,1;");
    EXPECT_EQ(ArrowTexts(built.Arrows), "Pa-227>Ac-223 a|0.85;Pa-227>Th-227 b+|0.15*;"
                                        "Ac-223>Ra-223 b+|1e-2;Th-227>Ra-223 a|;");
    const TQSRNXBox& root = *built.Layout.AChain().front();
    EXPECT_EQ(built.Layout.DrawingHeight(),
              root.Top + built.Layout.BoxHeight() + built.Layout.Settings.IndentVert);
    EXPECT_EQ(built.Layout.InitialVerticalScroll(50, 0), built.Layout.DrawingHeight() - 50);
    EXPECT_EQ(built.Layout.InitialVerticalScroll(5000, 0), 0);
}

TEST(DecayChainLayoutTest, AllViewPutsBothRootsAtOnePlace) {
    Built built;
    Build(built, "Ac-223", TQSChainView::cvAll);
    const TQSDecayChainLayout& layout = built.Layout;
    EXPECT_EQ(Boxes(layout), "Ac-223 0,1;Pa-227 0,0;Ac-223 0,1;Ra-223 0,2;");
    const TQSRNXBox& up = *layout.AChain().front();
    const TQSRNXBox& down = *layout.DChain().front();
    EXPECT_EQ(up.Left, down.Left);
    EXPECT_EQ(up.Top, down.Top);
    // The root centred in a control of 100 pixels with a scroll bar of 10.
    const int centred = down.Top - (100 - layout.BoxHeight() - 10) / 2;
    ASSERT_GT(centred, 0);
    EXPECT_EQ(layout.InitialVerticalScroll(100, 10), centred);
    EXPECT_EQ(layout.InitialVerticalScroll(layout.DrawingHeight() + 10, 10), 0);
    // The root of the ancestor tree does not react; the daughters' root over it does.
    EXPECT_EQ(layout.BoxAt(down.Left + 1, down.Top + 1), &down);
}

TEST(DecayChainLayoutTest, DaughtersViewStartsAtTheTop) {
    Built built;
    Build(built, "Pa-227", TQSChainView::cvDaughters);
    EXPECT_EQ(built.Layout.InitialVerticalScroll(10, 0), 0);
}

TEST(DecayChainLayoutTest, FractionTexts) {
    const struct {
        double Fraction;
        const char* Text;
    } cases[] = {{0.0012, "1.2e-3"},
                 {0.85, "0.85"},
                 {0.96908, "0.9691"},
                 {0.03092, "0.03092"},
                 {0.01, "0.01"},
                 {0.999999455, "0.999999"},
                 {1, "1"},
                 {0.9999, "0.9999"},
                 {static_cast<float>(0.999), "0.999"},
                 {0.99995, "0.99995"},
                 {1.9e-8, "1.9e-8"},
                 {0.12345, "0.1235"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatChainFraction(c.Fraction), c.Text) << c.Fraction;
}

TEST(DecayChainLayoutTest, HalfLifeTexts) {
    const struct {
        float HalfLife;
        TQSTimeUnit Unit;
        TQSLanguage Language;
        const char* Text;
    } cases[] = {
        {4.468e9f, TU::tuYear, TQSLanguage::l_English, "4.468e9 y"},
        {1600, TU::tuYear, TQSLanguage::l_English, "1 600 y"},
        {30.1671f, TU::tuYear, TQSLanguage::l_Russian, "30.167 л"},
        {2.0f, TU::tuYear, TQSLanguage::l_Ukrainian, "2 р"},
        {0.05f, TU::tuSec, TQSLanguage::l_English, "5e-2 s"},
        {12345, TU::tuDay, TQSLanguage::l_English, "1.235e4 d"},
    };
    for (const auto& c : cases) {
        TRNXnode node = MakeNode("H-3", c.HalfLife, c.Unit, {R::rtx_BetaMinus}, {});
        EXPECT_EQ(ChainHalfLifeText(node, c.Language), c.Text) << c.HalfLife;
    }
}

TEST(DecayChainLayoutTest, AltDragLandsExactlyPlainDragSnaps) {
    Built built;
    Build(built, "Pa-227", TQSChainView::cvDaughters);
    TQSDecayChainLayout& layout = built.Layout;
    const int stepX = layout.BoxWidth() + layout.BoxDeltaX();
    const int stepY = layout.BoxHeight() + layout.BoxDeltaY();
    const TChainPoint near{10 + 2 * stepX + stepX / 3, 10 + stepY - stepY / 3};
    EXPECT_EQ(layout.SnapToGrid(near), (TChainPoint{10 + 2 * stepX, 10 + stepY}));
    EXPECT_EQ(layout.SnapToGrid({10 + stepX - stepX / 3, 3}), (TChainPoint{10 + stepX, 10}));
    TQSRNXBox* box = layout.BoxAt(layout.DChain()[3]->Left + 2, layout.DChain()[3]->Top + 2);
    ASSERT_NE(box, nullptr);
    layout.MoveBox(*box, near.X, near.Y);
    EXPECT_EQ(box->Left, near.X);
    EXPECT_EQ(box->Top, near.Y);
    EXPECT_GE(layout.DrawingWidth(), near.X + layout.BoxWidth());
}

TEST(DecayChainLayoutTest, StableAndFissionBoxesDoNotReact) {
    Built built;
    Build(built, "Cs-137", TQSChainView::cvDaughters, true);
    for (const TQSRNXBox* box : built.Layout.DChain()) {
        const TQSRNXBox* hit = built.Layout.BoxAt(box->Left + 1, box->Top + 1);
        EXPECT_EQ(hit, box->IsStable ? nullptr : box) << box->RNXname.str();
    }
    const TQSRNXBox& root = *built.Layout.DChain().front();
    EXPECT_TRUE(built.Layout.InsideBox(root, root.Left - 1, root.Top + built.Layout.BoxHeight()));
    EXPECT_FALSE(built.Layout.InsideBox(root, root.Left - 2, root.Top));
}

TEST(DecayChainLayoutTest, ArrowsJoinTheNearestConnectionPoints) {
    Built built;
    Build(built, "Pa-227", TQSChainView::cvDaughters);
    const TQSDecayChainLayout& l = built.Layout;
    const int w = l.BoxWidth(), h = l.BoxHeight();
    // Straight down: bottom centre to top centre, label right of the line.
    const TQSChainArrow& down = built.Arrows[0];
    EXPECT_EQ(down.Start, (TChainPoint{10 + w / 2, 10 + h}));
    EXPECT_EQ(down.End, (TChainPoint{10 + w / 2, 10 + h + l.BoxDeltaY()}));
    EXPECT_EQ(down.TextLeft, down.Start.X + 0 + 4);
    // The head: tip at the end, base 10 back and 3 to either side.
    EXPECT_EQ(down.Head[0], down.End);
    EXPECT_EQ(down.Head[1], (TChainPoint{down.End.X - 3, down.End.Y - 10}));
    EXPECT_EQ(down.Head[2], (TChainPoint{down.End.X + 3, down.End.Y - 10}));
    // Down and to the right: the right middle and the left middle are the nearest pair.
    const TQSChainArrow& oblique = built.Arrows[1];
    EXPECT_EQ(oblique.Start, (TChainPoint{10 + w, 10 + h / 2}));
    EXPECT_EQ(oblique.End, (TChainPoint{10 + w + l.BoxDeltaX(), 10 + h + l.BoxDeltaY() + h / 2}));
}

TEST(DecayChainLayoutTest, LabelPlaces) {
    // Horizontal: centred above; vertical: right of it; oblique by the formula.
    EXPECT_EQ(ChainLabelPlace({0, 50}, {100, 50}, 20, 10, 1), (TChainPoint{40, 36}));
    EXPECT_EQ(ChainLabelPlace({30, 0}, {30, 100}, 20, 10, 3), (TChainPoint{35, 45}));
    // f = 40, g = 30, w = 16, h = 6: l = (800 - 300) / 5000 = 0.1.
    EXPECT_EQ(ChainLabelPlace({0, 0}, {40, 30}, 16, 6, 1), (TChainPoint{18, 4}));
    EXPECT_EQ(ChainLabelPlace({0, 30}, {40, 0}, 16, 6, 1), (TChainPoint{18, 20}));
}

TEST(DecayChainLayoutTest, RootIsFoundAgainAfterAReload) {
    const TRNXindex& index = ChainIndex();
    EXPECT_EQ(RelocateChainRoot(index, TRNXElement::_Cs, "137")->RNXname.str(), "Cs-137");
    EXPECT_EQ(RelocateChainRoot(index, TRNXElement::_Th, "232")->RNXname.str(), "Th-227");
    EXPECT_EQ(RelocateChainRoot(index, TRNXElement::_Xe, "133")->RNXname.str(), "H-3");
    EXPECT_EQ(RelocateChainRoot(TRNXindex(), TRNXElement::_Cs, "137"), nullptr);

    TQSDecayChainLayout layout;
    TRNXindex other;
    other.ReadRecords(IndexBytes({ChainNodes()[0], ChainNodes()[1]}));
    layout.SetRoot(&other, other.FindRNX("Cs-137"));
    other.Clear();
    other.ReadRecords(IndexBytes({ChainNodes()[6], ChainNodes()[8]}));
    layout.RelocateRoot();
    ASSERT_NE(layout.Root(), nullptr);
    EXPECT_EQ(layout.Root()->RNXname.str(), "Th-234");
}

TEST(DecayChainLayoutTest, WithoutARootNothingIsLaidOut) {
    TQSDecayChainLayout layout;
    layout.ComputeBoxSize(TNominalChainTextMeasure());
    layout.Rebuild();
    EXPECT_TRUE(layout.DChain().empty());
    EXPECT_EQ(layout.DrawingWidth(), 0);
    EXPECT_EQ(layout.BoxAt(15, 15), nullptr);
}

// A chain longer than the level table stops at its last level.
TEST(DecayChainLayoutTest, LevelsAndPositionsStopAtTheirLimits) {
    std::vector<TRNXnode> nodes;
    std::vector<std::string> names;
    for (int ordinal = 0; ordinal < 100; ++ordinal) {
        for (int k = 0; k < 16; ++k)
            names.push_back(std::string(ElementSymbol(ElementFromOrdinal(ordinal))) + "-" +
                            std::to_string(300 + k));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<ProductSpec> daughters;
        if (i + 1 < names.size())
            daughters.push_back({names[i + 1].c_str(), 1.0f});
        nodes.push_back(MakeNode(names[i].c_str(), 1, TU::tuDay, {R::rtx_BetaMinus}, daughters));
    }
    TRNXindex index;
    index.ReadRecords(IndexBytes(nodes));
    ASSERT_EQ(index.RecordCount(), 1600);
    TQSDecayChainLayout layout;
    layout.SetRoot(&index, &index.Record(0));
    layout.ComputeBoxSize(TNominalChainTextMeasure());
    layout.Rebuild();
    EXPECT_EQ(layout.DChain().size(), static_cast<std::size_t>(MaxChainLevels));
    layout.SetRoot(&index, &index.Record(1599));
    layout.Settings.ChainView = TQSChainView::cvAncestors;
    layout.Rebuild();
    // Positions from 1500 on have no place in the table: only the root is drawn.
    EXPECT_EQ(layout.AChain().size(), 1u);
}

// A broken index whose chain returns to itself still gives a finite diagram.
TEST(DecayChainLayoutTest, ALoopInTheDataEnds) {
    TRNXindex index;
    index.ReadRecords(IndexBytes({
        MakeNode("Ba-140", 1, TU::tuDay, {R::rtx_BetaMinus}, {{"La-140", 1.0f}}),
        MakeNode("La-140", 1, TU::tuDay, {R::rtx_BetaPlus}, {{"Ba-140", 1.0f}}),
    }));
    for (const TQSChainView view :
         {TQSChainView::cvDaughters, TQSChainView::cvAncestors, TQSChainView::cvAll}) {
        TQSDecayChainLayout layout;
        layout.Settings.ChainView = view;
        layout.SetRoot(&index, index.FindRNX("Ba-140"));
        layout.ComputeBoxSize(TNominalChainTextMeasure());
        layout.Rebuild();
        const std::size_t boxes = layout.AChain().size() + layout.DChain().size();
        EXPECT_LE(boxes, 4u);
        EXPECT_EQ(layout.Arrows(TNominalChainTextMeasure()).size(), boxes / 2);
    }
}

} // namespace
} // namespace kam
