#pragma once

#include "RNXindex.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

enum class TQSChainView : std::uint8_t { cvDaughters, cvAncestors, cvAll };
enum class TQSRNXView : std::uint8_t { nvMassRight, nvMassLeft, nvMassCharge };
enum class TQSShowHLType : std::uint8_t { hlNone, hlHalfLifeTime };
enum class TQSBoxType : std::uint8_t { btRoot, btDaughter, btAncestor };

// The tables of the walks hold this many index positions and levels.
inline constexpr int MaxChainPositions = 1500;
inline constexpr int MaxChainLevels = 1500;
inline constexpr int ChainSlots = 4;

// One box of the diagram: a copy of an index record (or a stable or fission product) with its
// links and place.
struct TQSRNXBox : TRNXnode {
    std::array<TQSRNXBox*, ChainSlots> Daughter{};
    std::array<TQSRNXBox*, ChainSlots> Ancestor{};
    std::array<bool, ChainSlots> DupDaughter{};
    std::array<std::string, ChainSlots> RNXRadTypeStr;
    int Top = 0;
    int Left = 0;
    int Level = 0;
    bool Done = false;
    bool StableDone = false;
    bool IsStable = false;
    bool IsFission = false; // a pseudo box with no element; only the arrow to it is drawn
    TQSBoxType BoxType = TQSBoxType::btDaughter;

    bool Reacts() const { return !IsStable && !IsFission; }
};

// Settings of the diagram that decide its layout and texts.
struct TQSDecayChainSettings {
    TQSChainView ChainView = TQSChainView::cvDaughters;
    TQSRNXView RNXView = TQSRNXView::nvMassCharge;
    bool IsBox3D = true;
    TQSShowHLType ShowHLType = TQSShowHLType::hlHalfLifeTime;
    bool ShowT_1_2 = true;
    bool ShowDecayType = true;
    bool ShowYield = true;
    bool ShowStable = false;
    bool ShowSF = false;
    bool AutoDelta = true;
    int BoxDeltaX = 0; // used when AutoDelta is off
    int BoxDeltaY = 0;
    int IndentHorz = 10;
    int IndentVert = 10;
    int ArrowLength = 10;
    int ArrowWidth = 3;
    int ArrowWeight = 1;
    TQSLanguage Language = TQSLanguage::l_English;
};

enum class TChainFont : std::uint8_t { Title, HalfLife, Yield };

struct TChainTextSize {
    int Width = 0;
    int Height = 0;
};

// Text measurement in the diagram's three fonts; `size` is the font's size in its own unit,
// scaled for the superscript and subscript texts.
class TDecayChainTextMeasure {
public:
    virtual ~TDecayChainTextMeasure() = default;
    virtual int FontSize(TChainFont font) const = 0;
    virtual TChainTextSize Measure(TChainFont font, int size, std::string_view text) const = 0;
};

// Every character `size` / 2 wide and `size` high: a layout without fonts, in grid units.
class TNominalChainTextMeasure : public TDecayChainTextMeasure {
public:
    int FontSize(TChainFont font) const override;
    TChainTextSize Measure(TChainFont font, int size, std::string_view text) const override;
};

// The box size and the offsets of the texts inside a box.
struct TQSChainBoxMetrics {
    int BoxWidth = 0;
    int BoxHeight = 0;
    int BoxDeltaX = 0;
    int BoxDeltaY = 0;
    int TitleHeight = 0;
    int MassFontSize = 0;
    int MassHeight = 0;
    int MassShift = 0;
    int ChargeShift = 0;
    int SubscriptFontSize = 0;
    int SubscriptLowering = 0;
    int TWidth = 0;      // width of "T" in the half-life font
    int EqualsWidth = 0; // width of " = "
};

struct TChainPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TChainPoint&, const TChainPoint&) = default;
};

enum class TArrowColorKind : std::uint8_t { Alpha, BetaMinus, BetaPlus, SF, Other };
enum class TTitleColorKind : std::uint8_t { Root, Daughter, Stable, MainAncestor, Ancestor };

// One arrow as it is painted.
struct TQSChainArrow {
    const TQSRNXBox* From = nullptr;
    const TQSRNXBox* To = nullptr;
    int Slot = 0;
    bool Duplicate = false;
    std::string Label;        // the decay mode label: "a", "b-", "b+", "" or "SF"
    std::string FractionText; // "" when none is drawn
    std::string Greek;        // "α" or "β" drawn before Rest, 1 pixel apart; else empty
    std::string Rest;         // the rest of the drawn label
    bool Dotted = false;
    TArrowColorKind ColorKind = TArrowColorKind::Other;
    TChainPoint Start;
    TChainPoint End;
    std::array<TChainPoint, 3> Head; // tip, then the two base points
    int TextLeft = 0;
    int TextTop = 0;
    int TextWidth = 0;
    int TextHeight = 0;

    std::string DrawnText() const;
};

// Integer multiplication and division rounded to the nearest (half away from zero).
int MulDivRound(int value, int numerator, int denominator);
// "0.###e-0" below 0.01, else 4 significant digits without trailing zeros, or as many more
// decimals (up to 9) as a fraction short of 1 needs not to read "1".
std::string FormatChainFraction(double fraction);
inline constexpr int MaxFractionDecimals = 9;
// The decay mode label of a step: -1 "b-", 0 "IT", 1 "b+", 2 "a".
std::string ChainModeLabel(TRNXRadType type);
// The half-life line of a box without its prefix: value, blank, unit.
std::string ChainHalfLifeText(const TRNXnode& record, TQSLanguage language);
void ChainHalfLifeParts(const TRNXnode& record, TQSLanguage language, std::string& value,
                        std::string& unit);
TArrowColorKind ArrowColorKindOf(std::string_view label);
// Head base points at E for a line from S.
std::array<TChainPoint, 3> ChainArrowHead(TChainPoint S, TChainPoint E, int length, int width);
// Top left of a horizontal label of size w x h for the arrow from p1 to p2.
TChainPoint ChainLabelPlace(TChainPoint p1, TChainPoint p2, int w, int h, int weight);
// Where the root goes after the index is reloaded: the same element and mass, else the
// element's first mass, else the first mass of the first present element among the first 100.
const TRNXnode* RelocateChainRoot(const TRNXindex& index, TRNXElement element,
                                  std::string_view amass);

// The decay chain diagram without a widget: box size, the daughters and ancestors walks, the
// drawing size, scroll positions, arrows in painting order, hit tests and moves.
class TQSDecayChainLayout {
public:
    TQSDecayChainSettings Settings;

    // The root is kept as element and mass; the record is looked up in `index` at rebuild.
    void SetRoot(const TRNXindex* index, const TRNXnode* root);
    const TRNXnode* Root() const;
    TRNXElement RootElement() const { return FRootElement; }
    const TRNXAMass& RootAMass() const { return FRootAMass; }
    // After a reload of the index: the root looked up again as the reload rule says.
    void RelocateRoot();

    void ComputeBoxSize(const TDecayChainTextMeasure& measure);
    const TQSChainBoxMetrics& Metrics() const { return FMetrics; }
    int BoxWidth() const { return FMetrics.BoxWidth; }
    int BoxHeight() const { return FMetrics.BoxHeight; }
    int BoxDeltaX() const { return FMetrics.BoxDeltaX; }
    int BoxDeltaY() const { return FMetrics.BoxDeltaY; }

    // Builds both lists anew from the index and the root.
    void Rebuild();
    const std::vector<TQSRNXBox*>& AChain() const { return FAChain; }
    const std::vector<TQSRNXBox*>& DChain() const { return FDChain; }
    int DrawingWidth() const { return FDrawingWidth; }
    int DrawingHeight() const { return FDrawingHeight; }
    // The vertical scroll position after a rebuild, for a control of this height.
    int InitialVerticalScroll(int controlHeight, int horzScrollBarHeight) const;

    // Column and row of a box in the grid of box places.
    int Column(const TQSRNXBox& box) const;
    int Row(const TQSRNXBox& box) const;
    // Every arrow, in painting order: AChain's, then DChain's.
    std::vector<TQSChainArrow> Arrows(const TDecayChainTextMeasure& measure) const;
    // The box label and fraction of one daughter link.
    std::string FractionText(const TQSRNXBox& box, int slot) const;
    TTitleColorKind TitleColorKind(const TQSRNXBox& box) const;

    // The box under a point that reacts to the mouse, or none.
    TQSRNXBox* BoxAt(int x, int y) const;
    // True when the point lies in the box's rectangle grown by one pixel.
    bool InsideBox(const TQSRNXBox& box, int x, int y) const;
    TChainPoint SnapToGrid(TChainPoint p) const;
    void MoveBox(TQSRNXBox& box, int left, int top);

private:
    struct Walk;
    TQSRNXBox* NewBox(const TRNXnode* record, TQSBoxType type);
    void BuildAncestors();
    void BuildDaughters(int rootTop);
    void LinkDaughters(Walk& walk, TQSRNXBox* box);
    void AddStableBoxes(Walk& walk, TQSRNXBox* box);
    void AddStableBox(Walk& walk, TQSRNXBox* box, TRNXElement element, int mass,
                      const std::string& label);
    void LinkAncestors(Walk& walk, TQSRNXBox* box);
    bool Place(Walk& walk, TQSRNXBox* box, const TQSRNXBox& from, int direction);
    void ComputeDrawingSize();
    TQSChainArrow MakeArrow(const TQSRNXBox& from, int slot,
                            const TDecayChainTextMeasure& measure) const;
    static void SeparateLabels(std::vector<TQSChainArrow>& arrows);

    const TRNXindex* FIndex = nullptr;
    TRNXElement FRootElement = TRNXElement::_NoRNXElement;
    TRNXAMass FRootAMass;
    TQSChainBoxMetrics FMetrics;
    std::vector<std::unique_ptr<TQSRNXBox>> FBoxes;
    std::vector<TQSRNXBox*> FAChain;
    std::vector<TQSRNXBox*> FDChain;
    int FDrawingWidth = 0;
    int FDrawingHeight = 0;
};

} // namespace kam
