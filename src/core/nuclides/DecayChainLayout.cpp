#include "DecayChainLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kam {
namespace {

int FirstFreeSlot(const std::array<TQSRNXBox*, ChainSlots>& links) {
    for (int slot = 0; slot < ChainSlots; ++slot) {
        if (!links[slot])
            return slot;
    }
    return -1;
}

// True when `target` is `box` or lies on a path from `box` along the links of `next`; a link
// to such a box would close a loop (only a broken index can ask for one).
bool Reaches(const TQSRNXBox* box, const TQSRNXBox* target,
             std::array<TQSRNXBox*, ChainSlots> TQSRNXBox::*next) {
    std::vector<const TQSRNXBox*> pending{box};
    std::vector<const TQSRNXBox*> seen;
    while (!pending.empty()) {
        const TQSRNXBox* current = pending.back();
        pending.pop_back();
        if (current == target)
            return true;
        if (std::find(seen.begin(), seen.end(), current) != seen.end())
            continue;
        seen.push_back(current);
        for (const TQSRNXBox* linked : current->*next) {
            if (linked)
                pending.push_back(linked);
        }
    }
    return false;
}

std::string ModeLabelBetween(const TRNXnode& parent, const TRNXnode& daughter) {
    TRNXRadType type = 0;
    return parent.GetDecayByRNX(daughter.Element, daughter.AMassInt, type) ? ChainModeLabel(type)
                                                                           : "";
}

} // namespace

// The tables of one walk: the next free left position of each level and the box of each
// index position.
struct TQSDecayChainLayout::Walk {
    std::vector<int> NextLeft;
    std::vector<TQSRNXBox*> BoxOfPosition;
    int Step = 0;
    int LevelStep = 0;

    TQSRNXBox** BoxSlot(int position) {
        return position >= 0 && position < static_cast<int>(BoxOfPosition.size())
                   ? &BoxOfPosition[position]
                   : nullptr;
    }
};

void TQSDecayChainLayout::SetRoot(const TRNXindex* index, const TRNXnode* root) {
    FIndex = index;
    FRootElement = root ? root->Element : TRNXElement::_NoRNXElement;
    FRootAMass = root ? root->AMass : TRNXAMass();
}

const TRNXnode* TQSDecayChainLayout::Root() const {
    if (!FIndex || FRootElement == TRNXElement::_NoRNXElement)
        return nullptr;
    return FIndex->FindRNX(FRootElement, FRootAMass.str());
}

void TQSDecayChainLayout::RelocateRoot() {
    if (!FIndex || FRootElement == TRNXElement::_NoRNXElement)
        return;
    SetRoot(FIndex, RelocateChainRoot(*FIndex, FRootElement, FRootAMass.str()));
}

void TQSDecayChainLayout::ComputeBoxSize(const TDecayChainTextMeasure& measure) {
    TQSChainBoxMetrics m;
    const TQSDecayChainSettings& s = Settings;
    const int titleSize = measure.FontSize(TChainFont::Title);
    const std::string titleSample = s.RNXView == TQSRNXView::nvMassRight ? "Cm250m" : "Cm";
    const TChainTextSize title = measure.Measure(TChainFont::Title, titleSize, titleSample);
    m.BoxWidth = title.Width;
    m.BoxHeight = title.Height + 8;
    m.TitleHeight = title.Height;
    if (s.RNXView != TQSRNXView::nvMassRight) {
        m.MassFontSize = MulDivRound(titleSize, 2, 3);
        const TChainTextSize mass = measure.Measure(TChainFont::Title, m.MassFontSize, "250m");
        m.BoxWidth += mass.Width;
        m.MassHeight = mass.Height;
        m.MassShift = MulDivRound(mass.Height, 2, 10);
        m.ChargeShift = MulDivRound(mass.Height, 7, 10);
        m.BoxHeight += m.MassShift;
        if (s.RNXView == TQSRNXView::nvMassCharge)
            m.BoxHeight = m.ChargeShift + mass.Height + m.BoxHeight - m.TitleHeight;
    }
    if (s.ShowHLType == TQSShowHLType::hlHalfLifeTime) {
        const int hlSize = measure.FontSize(TChainFont::HalfLife);
        const std::string unit = s.Language == TQSLanguage::l_English ? "ms" : "сек";
        const std::string sample = (s.ShowT_1_2 ? "T = " : "") + std::string("0.000e10 ") + unit;
        const TChainTextSize line = measure.Measure(TChainFont::HalfLife, hlSize, sample);
        int sampleWidth = line.Width;
        m.BoxHeight += line.Height + 4;
        if (s.ShowT_1_2) {
            const TChainTextSize t = measure.Measure(TChainFont::HalfLife, hlSize, "T");
            m.TWidth = t.Width;
            m.EqualsWidth = measure.Measure(TChainFont::HalfLife, hlSize, " = ").Width;
            m.SubscriptFontSize = MulDivRound(hlSize, 2, 3);
            const TChainTextSize sub =
                measure.Measure(TChainFont::HalfLife, m.SubscriptFontSize, "1/2");
            sampleWidth += sub.Width;
            m.SubscriptLowering = t.Height - MulDivRound(sub.Height, 7, 10);
            m.BoxHeight += sub.Height - MulDivRound(sub.Height, 7, 10);
        }
        m.BoxWidth = std::max(m.BoxWidth, sampleWidth);
    }
    m.BoxWidth += 8;
    if (s.IsBox3D) {
        m.BoxWidth += 6;
        m.BoxHeight += 6;
    }
    m.BoxDeltaX = s.AutoDelta ? MulDivRound(m.BoxWidth, 5, 11) : s.BoxDeltaX;
    m.BoxDeltaY = s.AutoDelta ? MulDivRound(m.BoxHeight, 4, 5) : s.BoxDeltaY;
    FMetrics = m;
}

TQSRNXBox* TQSDecayChainLayout::NewBox(const TRNXnode* record, TQSBoxType type) {
    auto box = std::make_unique<TQSRNXBox>();
    if (record)
        static_cast<TRNXnode&>(*box) = *record;
    box->BoxType = type;
    FBoxes.push_back(std::move(box));
    return FBoxes.back().get();
}

void TQSDecayChainLayout::Rebuild() {
    FBoxes.clear();
    FAChain.clear();
    FDChain.clear();
    FDrawingWidth = FDrawingHeight = 0;
    if (!Root())
        return;
    int rootTop = Settings.IndentVert;
    if (Settings.ChainView != TQSChainView::cvDaughters) {
        BuildAncestors();
        rootTop = FAChain.front()->Top;
    }
    if (Settings.ChainView != TQSChainView::cvAncestors)
        BuildDaughters(rootTop);
    ComputeDrawingSize();
}

// Places a new box one level away from `from` (direction +1 below, -1 above); false when the
// level table is full.
bool TQSDecayChainLayout::Place(Walk& walk, TQSRNXBox* box, const TQSRNXBox& from, int direction) {
    const int level = from.Level + 1;
    if (level > MaxChainLevels)
        return false;
    box->Level = level;
    box->Top = from.Top + direction * walk.LevelStep;
    box->Left = walk.NextLeft[level];
    walk.NextLeft[level] += walk.Step;
    return true;
}

void TQSDecayChainLayout::BuildDaughters(int rootTop) {
    Walk walk;
    walk.NextLeft.assign(MaxChainLevels + 1, Settings.IndentHorz);
    walk.BoxOfPosition.assign(std::min(FIndex->RecordCount(), MaxChainPositions), nullptr);
    walk.Step = BoxWidth() + BoxDeltaX();
    walk.LevelStep = BoxHeight() + BoxDeltaY();

    TQSRNXBox* root = NewBox(Root(), TQSBoxType::btRoot);
    root->Left = Settings.IndentHorz;
    root->Top = rootTop;
    root->Level = 1;
    walk.NextLeft[1] += walk.Step;
    if (TQSRNXBox** slot = walk.BoxSlot(root->Index))
        *slot = root;
    FDChain.push_back(root);

    TQSRNXBox* current = root;
    while (current) {
        LinkDaughters(walk, current);
        if (Settings.ShowStable && !current->StableDone)
            AddStableBoxes(walk, current);
        current->StableDone = true;
        const auto next =
            std::find_if(current->Daughter.begin(), current->Daughter.end(),
                         [](const TQSRNXBox* d) { return d && !d->Done && !d->IsStable; });
        if (next != current->Daughter.end()) {
            current = *next;
            continue;
        }
        if (current == root)
            break;
        current->Done = true;
        FDChain.push_back(current);
        const auto up = std::find_if(current->Ancestor.begin(), current->Ancestor.end(),
                                     [](const TQSRNXBox* a) { return a && !a->Done; });
        current = up != current->Ancestor.end() ? *up : nullptr;
    }
}

void TQSDecayChainLayout::LinkDaughters(Walk& walk, TQSRNXBox* box) {
    for (int slot = 0; slot < ChainSlots; ++slot) {
        if (box->Daughter[slot])
            continue;
        const TRNXDaughterRec& entry = box->DaughterArray[slot];
        if (entry.DaughterPos >= 0) {
            TQSRNXBox** known = walk.BoxSlot(entry.DaughterPos);
            if (!known)
                continue; // beyond the table or the index
            TQSRNXBox* daughter = *known;
            const bool duplicate = daughter != nullptr;
            if (duplicate) {
                if (Reaches(box, daughter, &TQSRNXBox::Ancestor))
                    continue;
            } else {
                daughter = NewBox(&FIndex->Record(entry.DaughterPos), TQSBoxType::btDaughter);
                if (!Place(walk, daughter, *box, 1)) {
                    FBoxes.pop_back();
                    continue;
                }
                *known = daughter;
            }
            const int ancestorSlot = FirstFreeSlot(daughter->Ancestor);
            if (ancestorSlot < 0)
                continue;
            daughter->Ancestor[ancestorSlot] = box;
            box->Daughter[slot] = daughter;
            box->DupDaughter[slot] = duplicate;
            box->RNXRadTypeStr[slot] = ModeLabelBetween(*box, *daughter);
        } else if (Settings.ShowSF && slot == box->DaughtersCount && entry.Yield > 0 &&
                   box->HasSpontaneousFission()) {
            // Only the entry after the last daughter holds the fission fraction; a daughter
            // missing from the index is not a fission product.
            TQSRNXBox* fission = NewBox(nullptr, TQSBoxType::btDaughter);
            if (!Place(walk, fission, *box, 1)) {
                FBoxes.pop_back();
                continue;
            }
            fission->RNXname = TRNXname();
            fission->AMass = TRNXAMass();
            fission->AMassInt = 0;
            fission->IsFission = true;
            fission->Done = true;
            FDChain.push_back(fission);
            box->Daughter[slot] = fission;
            box->RNXRadTypeStr[slot] = "SF";
        }
    }
}

void TQSDecayChainLayout::AddStableBoxes(Walk& walk, TQSRNXBox* box) {
    if (box->IsFission || box->IsStable)
        return;
    TRNXRadTypeArray all{};
    const int modeCount = box->GetRTypeArray(all);
    TRNXRadTypeArray modes = all;
    for (const TQSRNXBox* daughter : box->Daughter) {
        TRNXRadType type = 0;
        if (daughter && !daughter->IsFission && !daughter->IsStable &&
            box->GetDecayByRNX(daughter->Element, daughter->AMassInt, type))
            modes[type + 1] = 0;
    }
    bool remain = false;
    for (int i = 0; i < 4; ++i) {
        if (!modes[i])
            continue;
        remain = true;
        TRNXElement element = box->Element;
        int mass = box->AMassInt;
        const TRNXRadType type = static_cast<TRNXRadType>(i - 1);
        box->GetRNXByDecay(element, mass, type);
        AddStableBox(walk, box, element, mass, ChainModeLabel(type));
    }
    if (remain || modeCount != 1 || !(all[0] || all[2]))
        return;
    // Only a beta step to an isomer: its ground state, unless the index knows it.
    const TQSRNXBox* first = box->Daughter[0];
    const std::string_view firstMass = first ? first->AMass.str() : std::string_view();
    if (!first || first->IsFission || firstMass.empty() ||
        (firstMass.back() != 'm' && firstMass.back() != 'M'))
        return;
    const TRNXRadType type = all[0] ? -1 : 1;
    if (FIndex->FindRNX(first->Element, std::to_string(first->AMassInt)))
        return;
    AddStableBox(walk, box, first->Element, first->AMassInt, ChainModeLabel(type));
}

void TQSDecayChainLayout::AddStableBox(Walk& walk, TQSRNXBox* box, TRNXElement element, int mass,
                                       const std::string& label) {
    const int slot = FirstFreeSlot(box->Daughter);
    if (slot < 0 || element == TRNXElement::_NoRNXElement || mass <= 0)
        return;
    TQSRNXBox* stable = NewBox(nullptr, TQSBoxType::btDaughter);
    if (!Place(walk, stable, *box, 1)) {
        FBoxes.pop_back();
        return;
    }
    stable->SetIdentity(element, std::to_string(mass));
    stable->IsStable = true;
    stable->Done = true;
    stable->StableDone = true;
    stable->Ancestor[0] = box;
    FDChain.push_back(stable);
    box->Daughter[slot] = stable;
    box->RNXRadTypeStr[slot] = label;
}

void TQSDecayChainLayout::BuildAncestors() {
    Walk walk;
    walk.NextLeft.assign(MaxChainLevels + 1, Settings.IndentHorz);
    walk.BoxOfPosition.assign(std::min(FIndex->RecordCount(), MaxChainPositions), nullptr);
    walk.Step = BoxWidth() + BoxDeltaX();
    walk.LevelStep = BoxHeight() + BoxDeltaY();

    TQSRNXBox* root = NewBox(Root(), TQSBoxType::btRoot);
    root->Left = Settings.IndentHorz;
    root->Top = -Settings.IndentVert;
    root->Level = 1;
    walk.NextLeft[1] += walk.Step;
    if (TQSRNXBox** slot = walk.BoxSlot(root->Index))
        *slot = root;
    FAChain.push_back(root);

    TQSRNXBox* current = root;
    while (current) {
        LinkAncestors(walk, current);
        const auto next = std::find_if(current->Ancestor.begin(), current->Ancestor.end(),
                                       [](const TQSRNXBox* a) { return a && !a->Done; });
        if (next != current->Ancestor.end()) {
            current = *next;
            continue;
        }
        if (current == root)
            break;
        current->Done = true;
        FAChain.push_back(current);
        const auto down = std::find_if(current->Daughter.begin(), current->Daughter.end(),
                                       [](const TQSRNXBox* d) { return d && !d->Done; });
        current = down != current->Daughter.end() ? *down : nullptr;
    }
    int topmost = std::numeric_limits<int>::max();
    for (const TQSRNXBox* box : FAChain)
        topmost = std::min(topmost, box->Top);
    for (TQSRNXBox* box : FAChain)
        box->Top += Settings.IndentVert - topmost;
}

void TQSDecayChainLayout::LinkAncestors(Walk& walk, TQSRNXBox* box) {
    for (int slot = 0; slot < ChainSlots; ++slot) {
        if (box->Ancestor[slot])
            continue;
        TQSRNXBox** known = walk.BoxSlot(box->AncestorsIndex[slot]);
        if (!known)
            continue;
        TQSRNXBox* ancestor = *known;
        const bool duplicate = ancestor != nullptr;
        if (duplicate) {
            if (Reaches(box, ancestor, &TQSRNXBox::Daughter))
                continue;
        } else {
            ancestor = NewBox(&FIndex->Record(box->AncestorsIndex[slot]), TQSBoxType::btAncestor);
            if (!Place(walk, ancestor, *box, -1)) {
                FBoxes.pop_back();
                continue;
            }
            *known = ancestor;
        }
        const int daughterSlot = FirstFreeSlot(ancestor->Daughter);
        if (daughterSlot < 0)
            continue;
        ancestor->Daughter[daughterSlot] = box;
        ancestor->DupDaughter[daughterSlot] = duplicate;
        ancestor->RNXRadTypeStr[daughterSlot] = ModeLabelBetween(*ancestor, *box);
        box->Ancestor[slot] = ancestor;
    }
}

void TQSDecayChainLayout::ComputeDrawingSize() {
    int right = 0;
    int bottom = 0;
    for (const auto& box : FBoxes) {
        right = std::max(right, box->Left + (box->IsFission ? BoxWidth() / 2 : BoxWidth()));
        bottom = std::max(bottom, box->Top + (box->IsFission ? BoxHeight() / 2 : BoxHeight()));
    }
    FDrawingWidth = right + Settings.IndentHorz;
    FDrawingHeight = bottom + Settings.IndentVert;
}

int TQSDecayChainLayout::InitialVerticalScroll(int controlHeight, int horzScrollBarHeight) const {
    // The horizontal scroll bar takes its height from the visible part.
    const int maximum = std::max(0, FDrawingHeight - (controlHeight - horzScrollBarHeight));
    switch (Settings.ChainView) {
    case TQSChainView::cvAncestors:
        return maximum;
    case TQSChainView::cvAll: {
        if (FDChain.empty())
            return 0;
        const int wanted =
            FDChain.front()->Top - (controlHeight - BoxHeight() - horzScrollBarHeight) / 2;
        return std::clamp(wanted, 0, maximum);
    }
    default:
        return 0;
    }
}

int TQSDecayChainLayout::Column(const TQSRNXBox& box) const {
    const int step = BoxWidth() + BoxDeltaX();
    return step > 0 ? (box.Left - Settings.IndentHorz) / step : 0;
}

int TQSDecayChainLayout::Row(const TQSRNXBox& box) const {
    const int step = BoxHeight() + BoxDeltaY();
    return step > 0 ? (box.Top - Settings.IndentVert) / step : 0;
}

bool TQSDecayChainLayout::InsideBox(const TQSRNXBox& box, int x, int y) const {
    return x >= box.Left - 1 && x <= box.Left + BoxWidth() && y >= box.Top - 1 &&
           y <= box.Top + BoxHeight();
}

TQSRNXBox* TQSDecayChainLayout::BoxAt(int x, int y) const {
    const auto hit = [&](const TQSRNXBox* box) {
        return box->Reacts() && x >= box->Left && x < box->Left + BoxWidth() && y >= box->Top &&
               y < box->Top + BoxHeight();
    };
    for (auto it = FDChain.rbegin(); it != FDChain.rend(); ++it) {
        if (hit(*it))
            return *it;
    }
    // The ancestor tree's root does not react.
    for (auto it = FAChain.rbegin(); it != FAChain.rend(); ++it) {
        if ((*it)->BoxType != TQSBoxType::btRoot && hit(*it))
            return *it;
    }
    return nullptr;
}

TChainPoint TQSDecayChainLayout::SnapToGrid(TChainPoint p) const {
    const auto snap = [](int v, int origin, int step) {
        if (step <= 0)
            return v;
        return origin +
               static_cast<int>(std::lround(static_cast<double>(v - origin) / step)) * step;
    };
    return {snap(p.X, Settings.IndentHorz, BoxWidth() + BoxDeltaX()),
            snap(p.Y, Settings.IndentVert, BoxHeight() + BoxDeltaY())};
}

void TQSDecayChainLayout::MoveBox(TQSRNXBox& box, int left, int top) {
    box.Left = left;
    box.Top = top;
    ComputeDrawingSize();
}

} // namespace kam
