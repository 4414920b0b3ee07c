#include "DecayChainLayout.h"

#include <algorithm>

// The arrows between the boxes of a laid-out chain, their labels kept apart.
namespace kam {

std::string TQSDecayChainLayout::FractionText(const TQSRNXBox& box, int slot) const {
    const TQSRNXBox* target = box.Daughter[slot];
    if (!Settings.ShowYield || !target)
        return "";
    double fraction = 1;
    if (target->IsStable) {
        fraction = 1;
    } else if (box.BoxType == TQSBoxType::btAncestor) {
        for (int i = 0; i < MaxDaughterEntries; ++i) {
            const TRNXRec product = GetRNXRecByString(box.DaughterArray[i].RNXname.str());
            if (product.El == target->Element && product.AMass() == target->AMass) {
                fraction = box.DaughterArray[i].Yield;
                break;
            }
        }
    } else {
        fraction = box.DaughterArray[slot].Yield;
    }
    return fraction == 1 ? "" : FormatChainFraction(fraction);
}

TTitleColorKind TQSDecayChainLayout::TitleColorKind(const TQSRNXBox& box) const {
    if (box.BoxType == TQSBoxType::btRoot)
        return TTitleColorKind::Root;
    if (box.BoxType == TQSBoxType::btAncestor)
        return box.AncestorsCount == 0 ? TTitleColorKind::MainAncestor : TTitleColorKind::Ancestor;
    return box.IsStable ? TTitleColorKind::Stable : TTitleColorKind::Daughter;
}

TQSChainArrow TQSDecayChainLayout::MakeArrow(const TQSRNXBox& from, int slot,
                                             const TDecayChainTextMeasure& measure) const {
    const TQSRNXBox& to = *from.Daughter[slot];
    TQSChainArrow arrow;
    arrow.From = &from;
    arrow.To = &to;
    arrow.Slot = slot;
    arrow.Duplicate = from.DupDaughter[slot];
    arrow.Label = from.RNXRadTypeStr[slot];
    arrow.FractionText = FractionText(from, slot);
    arrow.Dotted = arrow.Label == "SF";
    arrow.ColorKind = ArrowColorKindOf(arrow.Label);

    // Connection points: bottom centre, left middle, top centre, right middle.
    const auto points = [this](const TQSRNXBox& b) {
        const int w = BoxWidth(), h = BoxHeight();
        return std::array<TChainPoint, 4>{{{b.Left + w / 2, b.Top + h},
                                           {b.Left, b.Top + h / 2},
                                           {b.Left + w / 2, b.Top},
                                           {b.Left + w, b.Top + h / 2}}};
    };
    const auto starts = points(from);
    const auto ends = points(to);
    long long best = std::numeric_limits<long long>::max();
    for (const TChainPoint& s : starts) {
        for (const TChainPoint& e : ends) {
            const long long dx = e.X - s.X, dy = e.Y - s.Y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                arrow.Start = s;
                arrow.End = e;
            }
        }
    }
    arrow.Head = ChainArrowHead(arrow.Start, arrow.End, Settings.ArrowLength, Settings.ArrowWidth);

    std::string text = Settings.ShowDecayType ? arrow.Label : "";
    if (!arrow.FractionText.empty())
        text += ", " + arrow.FractionText;
    if (!text.empty() && (text[0] == 'a' || text[0] == 'b')) {
        arrow.Greek = text[0] == 'a' ? "α" : "β";
        arrow.Rest = text.substr(1);
    } else {
        arrow.Rest = text;
    }
    if (!text.empty()) {
        const int size = measure.FontSize(TChainFont::Yield);
        const TChainTextSize rest = measure.Measure(TChainFont::Yield, size, arrow.Rest);
        arrow.TextWidth = rest.Width;
        arrow.TextHeight = rest.Height;
        if (!arrow.Greek.empty()) {
            const TChainTextSize greek = measure.Measure(TChainFont::Yield, size, arrow.Greek);
            arrow.TextWidth += greek.Width + 1;
            arrow.TextHeight = std::max(arrow.TextHeight, greek.Height);
        }
        const TChainPoint place = ChainLabelPlace(arrow.Start, arrow.End, arrow.TextWidth,
                                                  arrow.TextHeight, Settings.ArrowWeight);
        arrow.TextLeft = place.X;
        arrow.TextTop = place.Y;
    }
    return arrow;
}

std::vector<TQSChainArrow>
TQSDecayChainLayout::Arrows(const TDecayChainTextMeasure& measure) const {
    std::vector<TQSChainArrow> arrows;
    for (const auto* chain : {&FAChain, &FDChain}) {
        for (const TQSRNXBox* box : *chain) {
            for (int slot = 0; slot < ChainSlots; ++slot) {
                if (box->Daughter[slot])
                    arrows.push_back(MakeArrow(*box, slot, measure));
            }
        }
    }
    SeparateLabels(arrows);
    return arrows;
}

namespace {

bool LabelsOverlap(const TQSChainArrow& a, const TQSChainArrow& b) {
    return a.TextLeft < b.TextLeft + b.TextWidth && b.TextLeft < a.TextLeft + a.TextWidth &&
           a.TextTop < b.TextTop + b.TextHeight && b.TextTop < a.TextTop + a.TextHeight;
}

bool OverlapsAnyBefore(const std::vector<TQSChainArrow>& arrows, std::size_t index) {
    for (std::size_t other = 0; other < index; ++other) {
        if (arrows[other].TextWidth > 0 && LabelsOverlap(arrows[index], arrows[other]))
            return true;
    }
    return false;
}

} // namespace

// Crossing arrows put their labels at the same place; each later label moves up or down by
// whole label heights, nearest first, until it covers no earlier one.
void TQSDecayChainLayout::SeparateLabels(std::vector<TQSChainArrow>& arrows) {
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        TQSChainArrow& arrow = arrows[i];
        if (arrow.TextWidth == 0 || !OverlapsAnyBefore(arrows, i))
            continue;
        const int top = arrow.TextTop;
        const int step = arrow.TextHeight + 1;
        for (int shift = 1; shift <= static_cast<int>(arrows.size()); ++shift) {
            arrow.TextTop = top + shift * step;
            if (!OverlapsAnyBefore(arrows, i))
                break;
            arrow.TextTop = top - shift * step;
            if (!OverlapsAnyBefore(arrows, i))
                break;
        }
    }
}

} // namespace kam
