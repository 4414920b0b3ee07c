#include "HtmlRenderer.h"

#include "common/RegexSplitter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace kam {
namespace {

struct ColorName {
    const char* Name;
    TColor Color;
};

constexpr ColorName ColorNames[] = {
    {"clred", 0x0000FF},
    {"clblack", 0x000000},
    {"clblue", 0xFF0000},
    {"clgreen", 0x008000},
    {"claqua", 0xFFFF00},
    {"clyellow", 0x00FFFF},
    {"clfuchsia", 0xFF00FF},
    {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00},
    {"clsilver", 0xC0C0C0},
    {"clgray", 0x808080},
    {"clolive", 0x008080},
    {"clnavy", 0x800000},
    {"clpurple", 0x800080},
    {"clteal", 0x808000},
    {"clmaroon", 0x000080},
    {"clbackground", SystemColorBase + 1},
    {"clactivecaption", SystemColorBase + 2},
    {"clinactivecaption", SystemColorBase + 3},
    {"clmenu", SystemColorBase + 4},
    {"clwindow", SystemColorBase + 5},
    {"clwindowframe", SystemColorBase + 6},
    {"clmenutext", SystemColorBase + 7},
    {"clwindowtext", SystemColorBase + 8},
    {"clcaptiontext", SystemColorBase + 9},
    {"clactiveborder", SystemColorBase + 10},
    {"clinactiveborder", SystemColorBase + 11},
    {"clappworkspace", SystemColorBase + 12},
    {"clhighlight", SystemColorBase + 13},
    {"clhighlighttext", SystemColorBase + 14},
    {"clbtnface", SystemColorBase + 15},
    {"clbtnshadow", SystemColorBase + 16},
    {"clgraytext", SystemColorBase + 17},
    {"clbtntext", SystemColorBase + 18},
    {"clinactivecaptiontext", SystemColorBase + 19},
    {"clbtnhighlight", SystemColorBase + 20},
    {"cl3ddkshadow", SystemColorBase + 21},
    {"cl3dlight", SystemColorBase + 22},
    {"clinfotext", SystemColorBase + 23},
    {"clinfobk", SystemColorBase + 24},
};

// Entities replaced before layout, in this order, without regard to letter case.
constexpr std::pair<const char*, const char*> Entities[] = {
    {"&amp;", "&&"}, {"&quot;", "\""}, {"&sect;", "§"},  {"&permil;", "‰"}, {"&reg;", "®"},
    {"&copy;", "©"}, {"&para;", "¶"},  {"&trade;", "™"}, {"&euro;", "€"}};

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Prepare(std::string_view source) {
    std::string text(source);
    if (text.find('&') != std::string::npos) {
        bool changed = true;
        while (changed) {
            changed = false;
            for (const auto& [entity, replacement] : Entities) {
                const std::size_t at = Upper(text).find(Upper(entity));
                if (at != std::string::npos) {
                    text.replace(at, std::string_view(entity).size(), replacement);
                    changed = true;
                }
            }
        }
    }
    if (const std::size_t open = text.find("<#"); open != std::string::npos) {
        text.erase(open, 1);
        if (const std::size_t close = text.find('>', open); close != std::string::npos)
            text.erase(close, 1);
    }
    std::string prepared;
    for (char c : text) {
        if (c == '\r')
            prepared += "<BR>";
        else if (c != '\n')
            prepared += c;
    }
    return prepared;
}

// The value of an attribute: the text between the first two double quotes after its name,
// found in the upper-cased tag and taken from `source` (the same text in any letter case).
std::string Attribute(const std::string& upperTag, std::string_view name,
                      const std::string* source = nullptr) {
    const std::size_t at = upperTag.find(name);
    if (at == std::string::npos)
        return {};
    const std::size_t open = upperTag.find('"', at);
    if (open == std::string::npos)
        return {};
    const std::size_t close = upperTag.find('"', open + 1);
    const std::string& from = source ? *source : upperTag;
    return from.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// Numbers in markup are pixel distances, sizes and angles: anything larger is nonsense, and
// holding it to this bound keeps the arithmetic done with it from overflowing.
constexpr int MarkupNumberLimit = 1000000;

// Digits as far as they go; nothing when there are none.
std::optional<int> LeadingInteger(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    int value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(MarkupNumberLimit, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

std::optional<int> StrictInteger(const std::string& text) {
    const auto value = LeadingInteger(text);
    if (!value || std::to_string(*value) != text)
        return std::nullopt;
    return value;
}

TColor ColorValue(const std::string& value) {
    return mxHTMLColor(value);
}

// Everything a line can change, kept so a line can be measured again and drawn from its start.
struct LayoutState {
    TSurfaceFont Font;
    TColor Brush;
    bool BrushClear;
    int Alignment = 0; // 0 left, 1 right, 2 centre
    int Indent = 0;
    bool Sub = false, Sup = false, Shadow = false, Hidden = false, ErrorMark = false;
    bool InLink = false, ParagraphBackground = false;
    std::string LinkValue;
    int LinkCounter = 0, ListLevel = 0;
    TColor SavedParagraphBrush = NoColor, SavedFontBrush = NoColor, SavedHiBrush = NoColor,
           SavedHiFont = NoColor, SavedHoverBrush = NoColor, SavedHoverFont = NoColor;
};

class Layout {
public:
    Layout(TTextSurface& surface, const TRect& rect, const THTMLOptions& options,
           THTMLResults& results)
        : S(surface), FRect(rect), O(options), R(results), FBaseFont(surface.Font),
          FEntryBrush(surface.BrushColor), FEntryBrushClear(surface.BrushClear) {}

    bool Run(std::string_view source) {
        FInput = Prepare(source);
        FState.Font = S.Font;
        FState.Brush = S.BrushColor;
        FState.BrushClear = S.BrushClear;
        FMeasureFont = FDrawFont = S.Font;
        R = THTMLResults{};
        int top = FRect.Top;
        std::size_t pos = 0;
        while (pos < FInput.size()) {
            LayoutState atStart = FState;
            atStart.Sub = atStart.Sup = false;
            FState = atStart;
            S.Font = FMeasureFont;
            FState.Font = S.Font;
            std::string markup = Fill(false, pos, FInput.size(), {}, 0);
            if (FState.Sub || FState.Sup) {
                const std::string upper = Upper(markup);
                std::size_t cut = std::string::npos;
                if (FState.Sup)
                    cut = std::min(cut, upper.rfind("<SUP>"));
                if (FState.Sub)
                    cut = std::min(cut, upper.rfind("<SUB>"));
                const std::size_t space = cut == std::string::npos || cut == 0
                                              ? std::string::npos
                                              : markup.rfind(' ', cut);
                if (space != std::string::npos && space > 0) {
                    const std::size_t lineStart = FLineStart;
                    FState = atStart;
                    S.Font = FMeasureFont;
                    std::size_t again = lineStart;
                    markup = Fill(false, again, lineStart + space, {}, 0);
                    pos = again;
                }
            }
            FMeasureFont = S.Font;
            const LayoutState atEnd = FState;
            const int lineHeight = FLineHeight + O.LineSpacing;
            const int left = FRect.Left + 1;
            int x = left;
            if (FState.Alignment == 1 && FRect.Right - FLineWidth > left)
                x = FRect.Right - FLineWidth;
            else if (FState.Alignment == 2 && FRect.Right - left - FLineWidth > 0)
                x = left + (FRect.Right - left - FLineWidth) / 2;
            x += FState.Indent;
            const TRect box{x, top, FRect.Right, top + lineHeight + FSubDepth + FSupRise};
            if (!O.MeasureOnly) {
                const int subDepth = FSubDepth, supRise = FSupRise, width = FLineWidth;
                FState = atStart;
                FState.LinkCounter = FDrawLinkCounter;
                FState.ListLevel = FDrawListLevel;
                S.Font = FDrawFont;
                FState.Font = S.Font;
                std::size_t p = 0;
                FSubDepth = subDepth;
                FSupRise = supRise;
                FBox = box;
                FLineHeight = lineHeight;
                Fill(true, p, markup.size(), markup, x);
                FLineWidth = width;
                FDrawFont = S.Font;
                FDrawLinkCounter = FState.LinkCounter;
                FDrawListLevel = FState.ListLevel;
                FState = atEnd;
                S.Font = FMeasureFont;
            }
            R.MaxWidth = std::max(R.MaxWidth, FLineWidth);
            const int advance = lineHeight + FSubDepth + FSupRise;
            top += advance;
            R.TotalHeight += advance;
            if (!O.MeasureOnly && top > FRect.Bottom)
                break;
        }
        if (FInput.empty())
            R.TotalHeight = S.TextHeight("gh");
        R.LinkCount = FState.LinkCounter;
        S.Font = FBaseFont;
        S.BrushColor = FEntryBrush;
        S.BrushClear = FEntryBrushClear;
        return R.HitLink >= 0 || R.HitValue == "ctrl";
    }

private:
    bool Drawing() const { return FDrawing && !O.HitTestOnly; }

    // One line, measuring (from the input) or drawing (from the line's markup). Returns the
    // consumed markup of the line.
    std::string Fill(bool drawing, std::size_t& pos, std::size_t end, const std::string& markup,
                     int x) {
        FDrawing = drawing;
        const std::string& input = drawing ? markup : FInput;
        const std::size_t start = pos;
        FLineStart = start;
        FLineWidth = 0;
        FPenX = x;
        int trailingSpace = 0;
        int listItems = 0;
        if (!drawing) {
            FLineHeight = S.TextHeight("gh");
            FSubDepth = FSupRise = 0;
        } else if (FState.ParagraphBackground && !O.HitTestOnly) {
            S.FillRect({FRect.Left, FBox.Top, FRect.Right, FBox.Top + FLineHeight}, S.BrushColor);
        }
        bool lineEnds = false;
        while (pos < end && !lineEnds) {
            // Text segment.
            std::size_t next = input.find('<', pos);
            if (next == std::string::npos || next > end)
                next = end;
            std::size_t segEnd = next;
            if (O.WordWrap) {
                const std::size_t space = input.find(' ', pos);
                if (space != std::string::npos && space < next)
                    segEnd = space + 1;
            }
            if (segEnd > pos) {
                std::string segment = input.substr(pos, segEnd - pos);
                ReplaceAll(segment, "&nbsp;", " ");
                ReplaceAll(segment, "&lt;", "<");
                ReplaceAll(segment, "&gt;", ">");
                const bool fits = Segment(segment);
                if (!fits && O.WordWrap && !drawing) {
                    lineEnds = true;
                    break;
                }
                pos = segEnd;
                trailingSpace = segment.back() == ' ' ? S.TextWidth(" ") : 0;
                if (!fits && !O.WordWrap && !drawing) {
                    FInput.erase(pos); // the first segment that does not fit is the last
                    end = pos;
                    break;
                }
            }
            if (pos >= end || input[pos] != '<')
                continue;
            // Tag.
            if (end - pos <= 2) {
                pos = end;
                if (!drawing)
                    FInput.erase(start + (pos - start));
                break;
            }
            const std::size_t close = input.find('>', pos);
            const std::size_t tagEnd = close == std::string::npos || close >= end ? end : close + 1;
            const std::string tag = input.substr(pos, tagEnd - pos);
            const TagResult result = Tag(tag, listItems);
            if (result == TagResult::StaysForNextLine)
                break;
            pos = tagEnd;
            trailingSpace = 0;
            lineEnds = result == TagResult::EndsLine;
        }
        FLineWidth = std::max(0, FLineWidth - trailingSpace);
        return input.substr(start, pos - start);
    }

    // Measures or draws a text segment; false when it does not fit the line.
    bool Segment(const std::string& segment) {
        const int height = S.TextHeight(segment);
        if (!FDrawing) {
            FLineHeight = std::max(FLineHeight, height);
            if (FState.Sub)
                FSubDepth = std::max(FSubDepth, height / 4);
            if (FState.Sup)
                FSupRise = std::max(FSupRise, height / 4);
            R.PlainText += segment;
        }
        if (FState.Hidden)
            return true;
        const int width = S.TextWidth(segment);
        if (!FDrawing) {
            FLineWidth += width;
            const bool fits = FLineWidth < FRect.Width() || (O.WordWrap && width >= FRect.Width());
            if (!fits && O.WordWrap)
                FLineWidth -= width; // it waits for the next line
            return fits;
        }
        const int baseline = FBox.Bottom - FSubDepth;
        int bottom = baseline;
        if (FState.Sup)
            bottom -= FSupRise;
        if (FState.Sub)
            bottom += FSubDepth;
        const TRect rect{FPenX, FBox.Top, FBox.Right, bottom};
        if (Drawing()) {
            if (FState.Shadow) {
                const TColor color = S.Font.Color;
                S.Font.Color = O.ShadowColor;
                S.DrawText({rect.Left + O.ShadowOffset, rect.Top + O.ShadowOffset,
                            rect.Right + O.ShadowOffset, rect.Bottom + O.ShadowOffset},
                           segment, !O.WordWrap);
                S.Font.Color = color;
            }
            S.DrawText(rect, segment, !O.WordWrap);
            if (FState.ErrorMark) {
                int zx = FPenX - (FPenX % 2 + 2) % 2;
                bool low = zx % 4 == 0;
                while (zx < FPenX + width) {
                    S.DrawLine(zx, baseline + (low ? 1 : -1), zx + 2, baseline + (low ? -1 : 1),
                               ClRed);
                    zx += 2;
                    low = !low;
                }
            }
        }
        if (FState.InLink && O.HitX >= FLinkStart && O.HitX < FPenX + width && O.HitY >= FBox.Top &&
            O.HitY < FBox.Bottom && O.HitY >= FBox.Bottom - height) {
            R.HitLink = FState.LinkCounter;
            R.HitRect = {FLinkStart, FBox.Top, FPenX + width, FBox.Bottom};
            R.HitValue = FState.LinkValue;
        }
        FPenX += width;
        FLineWidth += width;
        return true;
    }

    enum class TagResult { Done, EndsLine, StaysForNextLine };

    TagResult Tag(const std::string& tag, int& listItems) {
        const std::string upper = Upper(tag);
        const bool closing = upper.size() > 1 && upper[1] == '/';
        const std::string name = upper.substr(closing ? 2 : 1);
        const auto is = [&name](std::string_view prefix) { return name.starts_with(prefix); };
        TSurfaceFont& font = S.Font;
        if (is("BR")) {
            if (!FDrawing)
                R.PlainText += "\r";
            return TagResult::EndsLine;
        }
        if (is("BL")) {
            if (closing)
                font.Color = FBaseFont.Color;
            else if (!O.BlinkPhase)
                font.Color = FEntryBrush;
            return TagResult::Done;
        }
        if (is("BO")) {
            if (Drawing() && !closing) {
                const std::string value = Attribute(upper, "BGCOLOR");
                if (value.find("CL") != std::string::npos || value.find('#') != std::string::npos) {
                    S.BrushColor = ColorValue(value);
                    S.FillRect(FRect, S.BrushColor);
                }
            }
            return TagResult::Done;
        }
        if (is("B>")) {
            font.Bold = !closing;
            return TagResult::Done;
        }
        if (is("C"))
            return closing ? TagResult::Done : Control(upper, tag);
        if (is("E")) {
            FState.ErrorMark = FDrawing && !closing;
            return TagResult::Done;
        }
        if (is("F"))
            return Font(upper, closing);
        if (is("HI")) {
            if (!FDrawing)
                return TagResult::Done;
            if (!closing) {
                FState.SavedHiBrush = S.BrushClear ? NoColor : S.BrushColor;
                FState.SavedHiFont = font.Color;
                S.BrushColor = SystemColorBase + SysHighlight;
                S.BrushClear = false;
                font.Color = SystemColorBase + SysHighlightText;
            } else {
                RestoreBrush(FState.SavedHiBrush);
                font.Color = FState.SavedHiFont;
            }
            return TagResult::Done;
        }
        if (is("HR")) {
            if (Drawing())
                S.DrawLine(FBox.Left, FBox.Bottom - FSubDepth + 1, FBox.Right,
                           FBox.Bottom - FSubDepth + 1, ClBlack);
            return TagResult::EndsLine;
        }
        if (is("IN")) {
            if (const auto indent = StrictInteger(Attribute(upper, "X"));
                indent && *indent > FLineWidth) {
                FLineWidth = *indent;
                FPenX = FRect.Left + *indent;
            }
            return TagResult::Done;
        }
        if (is("I>")) {
            font.Italic = !closing;
            return TagResult::Done;
        }
        if (is("L"))
            return closing ? TagResult::Done : ListItem(listItems);
        if (is("P"))
            return Paragraph(upper, closing);
        if (is("R")) {
            if (closing) {
                font.Angle = 0;
            } else if (const std::size_t a = upper.find('A', 1); a != std::string::npos) {
                if (const auto angle = LeadingInteger(Attribute(upper.substr(a), "")))
                    font.Angle = *angle * 10;
            }
            return TagResult::Done;
        }
        if (is("SH")) {
            FState.Shadow = !closing;
            return TagResult::Done;
        }
        if (!closing && (upper.starts_with("<SUB>") || upper.starts_with("<SUP>"))) {
            (upper[3] == 'B' ? FState.Sub : FState.Sup) = true;
            font.Size -= 2;
            return TagResult::Done;
        }
        if (closing && upper.size() > 3 && upper[3] == 'U') {
            FState.Sub = FState.Sup = false;
            font.Size = FBaseFont.Size;
            return TagResult::Done;
        }
        if (is("S>")) {
            font.StrikeOut = !closing;
            return TagResult::Done;
        }
        if (is("U>")) {
            font.Underline = !closing;
            return TagResult::Done;
        }
        if (is("U")) {
            if (!closing)
                ++FState.ListLevel;
            else if (FState.ListLevel <= 0)
                font.Underline = false;
            else
                --FState.ListLevel;
            return TagResult::Done;
        }
        if (is("A"))
            return Link(tag, closing);
        if (is("Z")) {
            FState.Hidden = !closing;
            return TagResult::Done;
        }
        return TagResult::Done;
    }

    void RestoreBrush(TColor saved) {
        if (saved == NoColor) {
            S.BrushClear = true;
        } else {
            S.BrushClear = false;
            S.BrushColor = saved;
        }
    }

    TagResult Font(const std::string& upper, bool closing) {
        TSurfaceFont& font = S.Font;
        if (closing) {
            font.Name = FBaseFont.Name;
            font.Size = FBaseFont.Size;
            if (!O.KeepColors)
                font.Color = FBaseFont.Color;
            if (FDrawing && FFontBrushSaved) {
                RestoreBrush(FState.SavedFontBrush);
                FFontBrushSaved = false;
            }
            return TagResult::Done;
        }
        if (const std::string face = Attribute(upper, "FACE"); !face.empty())
            font.Name = face;
        if (!O.KeepColors) {
            if (upper.find("COLOR") != std::string::npos)
                font.Color = ColorValue(Attribute(upper, "COLOR"));
            if (FDrawing && upper.find("BGCOLOR") != std::string::npos) {
                FState.SavedFontBrush = S.BrushClear ? NoColor : S.BrushColor;
                FFontBrushSaved = true;
                S.BrushColor = ColorValue(Attribute(upper, "BGCOLOR"));
                S.BrushClear = false;
            }
        }
        if (const auto size = LeadingInteger(Attribute(upper, "SIZE"))) {
            static constexpr int Sizes[] = {8, 10, 12, 14, 16};
            font.Size = *size >= 1 && *size <= 5 ? Sizes[*size - 1] : *size;
        }
        return TagResult::Done;
    }

    TagResult Paragraph(const std::string& upper, bool closing) {
        if (closing) {
            if (FDrawing) {
                RestoreBrush(FState.SavedParagraphBrush);
                FState.ParagraphBackground = false;
            }
            return TagResult::EndsLine;
        }
        const std::string align = Attribute(upper, "ALIGN");
        if (align.find("RIGHT") != std::string::npos)
            FState.Alignment = 1;
        if (align.find("LEFT") != std::string::npos)
            FState.Alignment = 0;
        if (align.find("CENTER") != std::string::npos)
            FState.Alignment = 2;
        if (const auto indent = LeadingInteger(Attribute(upper, "INDENT")))
            FState.Indent = *indent;
        if (FDrawing && upper.find("BGCOLOR") != std::string::npos) {
            FState.ParagraphBackground = true;
            FState.SavedParagraphBrush = S.BrushClear ? NoColor : S.BrushColor;
            const TColor from = ColorValue(Attribute(upper, "BGCOLOR"));
            const int baseline = FBox.Bottom - FSubDepth;
            if (upper.find("BGCOLORTO") != std::string::npos) {
                if (!O.HitTestOnly)
                    Gradient({FRect.Left, FBox.Top, FRect.Right, baseline + 2}, from,
                             ColorValue(Attribute(upper, "BGCOLORTO")));
                S.BrushClear = true;
            } else {
                S.BrushColor = from;
                S.BrushClear = false;
                if (!O.HitTestOnly)
                    S.FillRect({FRect.Left, FBox.Top, FRect.Right, baseline}, from);
            }
        }
        return TagResult::Done;
    }

    void Gradient(const TRect& area, TColor from, TColor to) {
        const double d = area.Width() / 64.0;
        const auto channel = [](TColor c, int shift) {
            return static_cast<int>((c >> shift) & 0xFF);
        };
        for (int n = 0; n < 64; ++n) {
            const int left = area.Left + static_cast<int>(std::lround(n * d));
            const int right = std::min(area.Right, left + static_cast<int>(d) + 1);
            TColor color = 0;
            for (int shift : {0, 8, 16}) {
                const int value = channel(from, shift) +
                                  static_cast<int>(std::lround(
                                      n * (channel(to, shift) - channel(from, shift)) / 64.0));
                color |= static_cast<TColor>(std::clamp(value, 0, 255)) << shift;
            }
            S.FillRect({left, area.Top, right, area.Bottom}, color);
        }
    }

    TagResult ListItem(int& listItems) {
        if (++listItems > 1)
            return TagResult::StaysForNextLine;
        FLineWidth += 12 * FState.ListLevel;
        if (FDrawing) {
            FPenX += 12 * (FState.ListLevel - 1);
            if (Drawing()) {
                const TSurfaceFont saved = S.Font;
                S.Font.Name = "Symbol";
                S.DrawText({FPenX, FBox.Top, FPenX + 12, FBox.Bottom - FSubDepth},
                           FState.ListLevel % 2 ? "·" : "o", false);
                S.Font = saved;
            }
            FPenX += 12;
        }
        return TagResult::Done;
    }

    TagResult Link(const std::string& tag, bool closing) {
        TSurfaceFont& font = S.Font;
        if (closing) {
            FState.InLink = false;
            font.Underline = false;
            if (FHovering)
                RestoreBrush(FState.SavedHoverBrush);
            if (!O.KeepColors)
                font.Color = FBaseFont.Color;
            FHovering = false;
            return TagResult::Done;
        }
        const std::size_t open = tag.find('"');
        const std::size_t close =
            open == std::string::npos ? std::string::npos : tag.find('"', open + 1);
        FState.LinkValue = open == std::string::npos ? "" : tag.substr(open + 1, close - open - 1);
        FState.InLink = true;
        ++FState.LinkCounter;
        font.Underline = true;
        FLinkStart = FPenX;
        const bool hovered = FState.LinkCounter == O.HoveredLink;
        FHovering = FDrawing && (!O.HoverOnlyHoveredLink || hovered);
        if (FHovering) {
            FState.SavedHoverBrush = S.BrushClear ? NoColor : S.BrushColor;
            if (O.HoverBackgroundColor != NoColor && hovered) {
                S.BrushColor = O.HoverBackgroundColor;
                S.BrushClear = false;
            }
            if (O.HoverTextColor != NoColor && hovered)
                font.Color = O.HoverTextColor;
        }
        if (!O.KeepColors && !(O.HoverOnlyHoveredLink && hovered && O.HoverTextColor != NoColor))
            font.Color = O.LinkColor;
        if (FState.LinkCounter == O.FocusLink + 1) {
            R.FocusValue = FState.LinkValue;
            if (Drawing())
                S.DrawFocusRect({FPenX - 1, FBox.Top - 1, FPenX + 1, FBox.Bottom + 1});
        }
        return TagResult::Done;
    }

    TagResult Control(const std::string& upper, const std::string& tag) {
        // Names are found in upper case; ID and VALUE keep their letter case.
        const std::string rest = upper.size() > 8 ? upper.substr(8) : "";
        const std::string original = tag.size() > 8 ? tag.substr(8) : "";
        const std::string type = Attribute(rest, "TYPE=");
        const std::string id = Attribute(rest, "ID=", &original);
        std::string value = Attribute(rest, "VALUE=", &original);
        ReplaceAll(value, "&lt;", "<");
        ReplaceAll(value, "&gt;", ">");
        if (const auto width = StrictInteger(Attribute(rest, "WIDTH="))) {
            FControlWidth = *width;
            FControlHeight = S.TextHeight("gh") + 6;
        }
        if (type == "COMBO")
            FControlHeight = 25;
        else if (type == "CHECK" || type == "RADIO")
            FControlWidth = FControlHeight = 16;
        else if (type == "BUTTON" || type == "TOOLBTN")
            FControlHeight = 26;
        const int x = FDrawing ? FPenX : FRect.Left + FLineWidth;
        if (!FDrawing && FLineWidth + FControlWidth > FRect.Width() &&
            FControlWidth < FRect.Width() && FLineWidth > 0)
            return TagResult::StaysForNextLine;
        const int top = FDrawing ? FBox.Top : 0;
        const TRect rect{x, top, x + FControlWidth, top + FControlHeight};
        if (FDrawing && rect.Contains(O.HitX, O.HitY)) {
            R.HitValue = "ctrl";
            R.ControlType = type;
            R.ControlId = id;
            R.ControlValue = value;
            R.ControlRect = rect;
        }
        if (Drawing()) {
            const int b = FBox.Bottom - FSubDepth;
            const int h = FLineHeight;
            const bool pressed = O.MouseDown && rect.Contains(O.HitX, O.HitY);
            if (type == "CHECK")
                S.DrawControl(type, {x + 2, b - 15, x + 15, b}, Upper(value) == "TRUE", false, {});
            else if (type == "RADIO")
                S.DrawControl(type, {x + 2, b - 14, x + 14, b}, value == "True", false, {});
            else if (type == "BUTTON" || type == "TOOLBTN")
                S.DrawControl(type, {x + 2, b - 22, x + FControlWidth - 2, b}, false, pressed,
                              type == "BUTTON" ? value : "");
            else
                S.DrawControl(type, {x, b - h + 3, x + FControlWidth, b + 1}, false, false, value);
        }
        FPenX += FControlWidth;
        FLineWidth += FControlWidth;
        if (!FDrawing)
            FLineHeight = std::max(FLineHeight, FControlHeight);
        return TagResult::Done;
    }

    TTextSurface& S;
    TRect FRect;
    const THTMLOptions& O;
    THTMLResults& R;
    TSurfaceFont FBaseFont;
    TColor FEntryBrush;
    bool FEntryBrushClear;
    std::string FInput;
    LayoutState FState;
    TSurfaceFont FMeasureFont, FDrawFont;
    int FDrawLinkCounter = 0, FDrawListLevel = 0;
    bool FDrawing = false;
    bool FHovering = false;
    bool FFontBrushSaved = false;
    std::size_t FLineStart = 0;
    int FLineWidth = 0, FLineHeight = 0, FSubDepth = 0, FSupRise = 0;
    int FPenX = 0, FLinkStart = 0;
    int FControlWidth = 0, FControlHeight = 0;
    TRect FBox;
};

} // namespace

bool mxHTMLDraw(TTextSurface& surface, std::string_view text, TRect rect,
                const THTMLOptions& options, THTMLResults& results) {
    Layout layout(surface, rect, options, results);
    return layout.Run(text);
}

void mxHTMLDrawCentred(TTextSurface& surface, std::string_view text, const TRect& rect) {
    THTMLOptions options;
    THTMLResults measured;
    mxHTMLDraw(surface, text, rect, options, measured);
    const int top = rect.Top + std::max(0, (rect.Height() - measured.TotalHeight) / 2);
    options.MeasureOnly = false;
    THTMLResults drawn;
    surface.BrushClear = true;
    mxHTMLDraw(surface, text, {rect.Left, top, rect.Right, rect.Bottom}, options, drawn);
}

std::string mxStripHTMLTags(std::string_view text) {
    static const TRegexSplitter tags("<[^>]*>");
    return tags.RemoveMatches(text);
}

TColor mxHTMLColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string hex = Upper(value.substr(1));
        const auto pair = [&hex](std::size_t at) {
            return at + 2 <= hex.size()
                       ? static_cast<TColor>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16))
                       : 0u;
        };
        return pair(0) | (pair(2) << 8) | (pair(4) << 16);
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const ColorName& entry : ColorNames) {
        if (lower == entry.Name)
            return entry.Color;
    }
    return ClBlack;
}

} // namespace kam
