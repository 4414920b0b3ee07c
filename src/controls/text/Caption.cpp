#include "Caption.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kam {

int TQSFontData::PointSize() const {
    return static_cast<int>(std::lround(-Height * 72.0 / std::max(1, PixelsPerInch)));
}

TSurfaceFont TQSFontData::ToSurfaceFont() const {
    TSurfaceFont font;
    font.Name = Name;
    font.Size = PointSize();
    font.Bold = Bold;
    font.Italic = Italic;
    font.Underline = Underline;
    font.StrikeOut = StrikeOut;
    font.Color = Color;
    return font;
}

void TQSCustomCaption::RebuildFormats() {
    if (CaptionFormat.size() != Text.size())
        CaptionFormat.assign(Text.size(), TQSCharFormat{});
}

void TQSCustomCaption::Insert(std::string_view text, std::size_t position, bool unspecified) {
    const bool wasEmpty = Text.empty();
    RebuildFormats();
    position = std::min(position, Text.size());
    // New characters copy the format before them, unless told to stay unspecified.
    TQSCharFormat format;
    if (!unspecified && !wasEmpty)
        format = CaptionFormat[position > 0 ? position - 1 : 0];
    Text.insert(position, text);
    CaptionFormat.insert(CaptionFormat.begin() + static_cast<std::ptrdiff_t>(position), text.size(),
                         format);
}

void TQSCustomCaption::Add(std::string_view text, bool unspecified) {
    Insert(text, Text.size(), unspecified);
}

void TQSCustomCaption::Delete(std::size_t start, std::size_t end) {
    RebuildFormats();
    end = std::min(end, Text.size());
    if (start >= end)
        return;
    Text.erase(start, end - start);
    CaptionFormat.erase(CaptionFormat.begin() + static_cast<std::ptrdiff_t>(start),
                        CaptionFormat.begin() + static_cast<std::ptrdiff_t>(end));
}

void TQSCustomCaption::Replace(std::string_view text, std::size_t start, std::size_t end,
                               bool unspecified) {
    Delete(start, end);
    Insert(text, start, unspecified);
}

TQSVertPlace TQSCustomCaption::GetVertPlace(std::size_t position) const {
    return FormatsApply() && position < CaptionFormat.size() ? CaptionFormat[position].VertPlace
                                                             : TQSVertPlace::vpNormal;
}

void TQSCustomCaption::SetRange(std::size_t start, std::size_t end,
                                const std::function<void(TQSCharFormat&)>& set) {
    RebuildFormats();
    for (std::size_t i = start; i < std::min(end, CaptionFormat.size()); ++i)
        set(CaptionFormat[i]);
}

void TQSCustomCaption::SetVertPlace(std::size_t start, std::size_t end, TQSVertPlace place) {
    SetRange(start, end, [place](TQSCharFormat& f) { f.VertPlace = place; });
}

void TQSCustomCaption::SetFontStyle(std::size_t start, std::size_t end, std::uint8_t style) {
    SetRange(start, end, [style](TQSCharFormat& f) { f.FontStyle = style; });
}

void TQSCustomCaption::SetFontColor(std::size_t start, std::size_t end, TColor color) {
    SetRange(start, end, [color](TQSCharFormat& f) { f.FontColor = color; });
}

void TQSCustomCaption::SetFontName(std::size_t start, std::size_t end, const std::string& name) {
    SetRange(start, end, [&name](TQSCharFormat& f) { f.FontName = name; });
}

void TQSCustomCaption::SetFontSize(std::size_t start, std::size_t end, int size) {
    SetRange(start, end, [size](TQSCharFormat& f) { f.FontSize = size; });
}

std::vector<TQSCustomCaption::DisplayChar> TQSCustomCaption::DisplayChars() const {
    const bool formats = FormatsApply();
    std::vector<DisplayChar> chars;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const TQSCharFormat format = formats ? CaptionFormat[i] : TQSCharFormat{};
        if (Text[i] == '^' && i + 1 < Text.size()) {
            const char next = Text[i + 1];
            if (next == '^') {
                chars.push_back({'^', format});
                ++i;
                continue;
            }
            if (next == 'l' || next == 'p') {
                if (WordWrap && !chars.empty())
                    chars.back().BreakAfter = true;
                else if (WordWrap)
                    chars.push_back({'\0', format, true});
                ++i;
                continue;
            }
        }
        chars.push_back({Text[i], format});
    }
    return chars;
}

// Two thirds of the size, rounded to the nearest point (10 gives 7).
int TQSCustomCaption::ScriptSize(int size) {
    return (size * 2 * 2 + (size >= 0 ? 3 : -3)) / 6;
}

TSurfaceFont TQSCustomCaption::RunFont(const TQSCharFormat& format) const {
    TSurfaceFont font = Font.ToSurfaceFont();
    if (!format.FontName.empty())
        font.Name = format.FontName;
    if (format.FontSize > 0)
        font.Size = format.FontSize;
    if (!(format.FontStyle & fs_Unspecified)) {
        font.Bold = format.FontStyle & fs_Bold;
        font.Italic = format.FontStyle & fs_Italic;
        font.Underline = format.FontStyle & fs_Underline;
        font.StrikeOut = format.FontStyle & fs_StrikeOut;
    }
    if (format.FontColor != NoColor)
        font.Color = format.FontColor;
    if (format.VertPlace != TQSVertPlace::vpNormal)
        font.Size = ScriptSize(font.Size);
    return font;
}

void TQSCustomCaption::Extent(TTextSurface& surface, const TQSCharFormat& format, int& a,
                              int& d) const {
    surface.Font = RunFont(format);
    const int h = surface.TextHeight("gh");
    switch (format.VertPlace) {
    case TQSVertPlace::vpNormal:
        a = surface.Ascent();
        d = surface.Descent();
        break;
    case TQSVertPlace::vpSuperscript: {
        TQSCharFormat full = format;
        full.VertPlace = TQSVertPlace::vpNormal;
        surface.Font = RunFont(full);
        const int fullAscent = surface.Ascent();
        surface.Font = RunFont(format);
        a = fullAscent + h / 4;
        d = h - a;
        break;
    }
    case TQSVertPlace::vpSubscript:
        a = h / 2;
        d = h - h / 2;
        break;
    }
}

namespace {
bool SameRun(const TQSCharFormat& a, const TQSCharFormat& b) {
    return a.VertPlace == b.VertPlace && a.FontName == b.FontName && a.FontSize == b.FontSize &&
           a.FontStyle == b.FontStyle;
}
bool IsScript(TQSVertPlace place) {
    return place != TQSVertPlace::vpNormal;
}
} // namespace

TQSCustomCaption::Line TQSCustomCaption::LayoutLine(TTextSurface& surface,
                                                    const std::vector<DisplayChar>& chars,
                                                    std::size_t first, std::size_t last, int x,
                                                    int baseline, bool draw,
                                                    TColor colorOverride) const {
    Line line;
    line.First = first;
    line.Last = last;
    int pen = x;
    int previousStart = x, previousWidth = 0;
    TQSVertPlace previousPlace = TQSVertPlace::vpNormal;
    std::size_t i = first;
    while (i < last) {
        std::size_t j = i + 1;
        // Colour does not cut runs for measuring, but drawing needs one colour per piece.
        while (j < last && SameRun(chars[j].Format, chars[i].Format) &&
               (!draw || chars[j].Format.FontColor == chars[i].Format.FontColor))
            ++j;
        std::string text;
        for (std::size_t k = i; k < j; ++k)
            if (chars[k].Char)
                text += chars[k].Char;
        int a = 0, d = 0;
        Extent(surface, chars[i].Format, a, d);
        line.Ascent = std::max(line.Ascent, a);
        line.Descent = std::max(line.Descent, d);
        const int width = surface.TextWidth(text);
        const TQSVertPlace place = chars[i].Format.VertPlace;
        // Stacked scripts: a superscript directly followed by a subscript (or the reverse)
        // stands at the same x, and the line takes the wider of the two.
        const bool stacked = UseFreeSpace && IsScript(place) && IsScript(previousPlace) &&
                             place != previousPlace && i > first;
        const int start = stacked ? previousStart : pen;
        if (draw) {
            if (colorOverride != NoColor)
                surface.Font.Color = colorOverride;
            surface.DrawText({start, baseline - a, start + width + 1, baseline + d}, text, false);
        }
        if (stacked) {
            pen = previousStart + std::max(previousWidth, width);
            previousWidth = std::max(previousWidth, width);
        } else {
            previousStart = pen;
            previousWidth = width;
            pen += width;
        }
        previousPlace = place;
        i = j;
    }
    line.Width = pen - x;
    if (first == last) {
        surface.Font = Font.ToSurfaceFont();
        line.Ascent = surface.Ascent();
        line.Descent = surface.Descent();
    }
    return line;
}

void TQSCustomCaption::Size(TTextSurface& surface, int width, int& outWidth, int& outHeight) {
    const TSurfaceFont saved = surface.Font;
    const std::vector<DisplayChar> chars = DisplayChars();
    Lines.clear();
    std::size_t start = 0;
    while (start < chars.size() || (Lines.empty() && chars.empty())) {
        std::size_t end = chars.size();
        if (WordWrap) {
            // Forced breaks first, then breaks at spaces and tabs of normal placement.
            for (std::size_t k = start; k < chars.size(); ++k) {
                if (chars[k].BreakAfter) {
                    end = k + 1;
                    break;
                }
            }
            std::size_t fit = start;
            for (std::size_t k = start; k <= end; ++k) {
                const bool atBreak =
                    k == end || ((chars[k].Char == ' ' || chars[k].Char == '\t') &&
                                 chars[k].Format.VertPlace == TQSVertPlace::vpNormal);
                if (!atBreak)
                    continue;
                const Line trial = LayoutLine(surface, chars, start, k, 0, 0, false, NoColor);
                if (trial.Width > width && fit > start)
                    break;
                fit = k;
                if (trial.Width > width)
                    break;
            }
            if (fit < end) {
                end = std::max(fit, start + 1);
                if (end < chars.size() && (chars[end].Char == ' ' || chars[end].Char == '\t'))
                    ++end; // the breaking space goes with the line
            }
        }
        std::size_t visibleEnd = end;
        while (visibleEnd > start &&
               (chars[visibleEnd - 1].Char == ' ' || !chars[visibleEnd - 1].Char) && WordWrap &&
               end < chars.size())
            --visibleEnd;
        Line line = LayoutLine(surface, chars, start, visibleEnd, 0, 0, false, NoColor);
        line.Spacing =
            static_cast<int>(std::lround((line.Ascent + line.Descent) * (ParaInterval - 1)));
        Lines.push_back(line);
        if (chars.empty())
            break;
        start = end;
    }
    Width = 0;
    Height = 0;
    for (const Line& line : Lines) {
        Width = std::max(Width, line.Width);
        Height += line.Ascent + line.Descent + line.Spacing;
    }
    Ascent = Lines.empty() ? 0 : Lines.front().Ascent;
    Descent = Lines.empty() ? 0 : Lines.front().Descent;
    XShift = YShift = 0;
    if (Outline.Style != TQSOutlineStyle::osNone || ReserveSpaceForOutline) {
        Width += 2 * Outline.Width;
        Height += 2 * Outline.Width;
        XShift += Outline.Width;
        YShift += Outline.Width;
    }
    if (Shadow.Visible || ReserveSpaceForShadow) {
        Width += std::abs(Shadow.HorzShift);
        Height += std::abs(Shadow.VertShift);
        if (Shadow.HorzShift < 0)
            XShift -= Shadow.HorzShift;
        if (Shadow.VertShift < 0)
            YShift -= Shadow.VertShift;
    }
    outWidth = Width;
    outHeight = Height;
    surface.Font = saved;
}

int TQSCustomCaption::AlignIn(int start, int end, int size, int alignment) {
    switch (alignment) {
    case 1:
        return (start + end - size) / 2;
    case 2:
        return end - size;
    default:
        return start;
    }
}

void TQSCustomCaption::Paint(TTextSurface& surface, int x, int y, const TRect& rect) {
    const TSurfaceFont saved = surface.Font;
    const std::vector<DisplayChar> chars = DisplayChars();
    int top = y + YShift;
    for (const Line& line : Lines) {
        const int alignment = Alignment == TQSAlignment::taLeftJustify    ? 0
                              : Alignment == TQSAlignment::taRightJustify ? 2
                                                                          : 1;
        const int left =
            rect.Width() > 0
                ? AlignIn(rect.Left, rect.Right, line.Width + 2 * XShift, alignment) + XShift
                : x + XShift;
        const int baseline = top + line.Ascent;
        if (LetterShadow)
            LayoutLine(surface, chars, line.First, line.Last, left + 2, baseline + 2, true,
                       0x333333);
        if (Shadow.Visible)
            LayoutLine(surface, chars, line.First, line.Last, left + Shadow.HorzShift,
                       baseline + Shadow.VertShift, true, Shadow.Color);
        if (Outline.Style != TQSOutlineStyle::osNone) {
            for (int w = Outline.Width; w >= 1; --w) {
                const TColor color = Outline.Transition.GetTransitionColor(
                    Outline.Color, Outline.TransitionColor, Outline.Width, w);
                const int dx[] = {-w, w, 0, 0};
                const int dy[] = {0, 0, -w, w};
                for (int k = 0; k < 4; ++k) {
                    const bool raisedSide = dx[k] < 0 || dy[k] < 0;
                    TColor shade = color;
                    if (Outline.Style == TQSOutlineStyle::osRaised)
                        shade = raisedSide ? 0xFFFFFF : color;
                    else if (Outline.Style == TQSOutlineStyle::osSunken)
                        shade = raisedSide ? color : 0xFFFFFF;
                    LayoutLine(surface, chars, line.First, line.Last, left + dx[k],
                               baseline + dy[k], true, shade);
                }
            }
        }
        LayoutLine(surface, chars, line.First, line.Last, left, baseline, true, NoColor);
        top += line.Ascent + line.Descent + line.Spacing;
    }
    surface.Font = saved;
}

void TQSBorderArea::Paint(TTextSurface& surface, TRect rect) const {
    if (!BorderVisible && AreaTransparent)
        return;
    if (Shadow) {
        surface.FillRect({rect.Left + 2, rect.Bottom, rect.Right + 2, rect.Bottom + 2}, ClBlack);
        surface.FillRect({rect.Right, rect.Top + 2, rect.Right + 2, rect.Bottom + 2}, ClBlack);
    }
    TQSCustomBorderArea::Paint(surface, rect);
}

void TQSExtBorderArea::Paint(TTextSurface& surface, TRect rect) const {
    if (!BorderVisible && AreaTransparent)
        return;
    if (ExtShadow.Visible) {
        // The full shift in the shadow colour; a continuous shadow also fills the steps between,
        // its colour passing to the transition colour towards the area.
        const int steps =
            std::max(1, std::max(std::abs(ExtShadow.HorzShift), std::abs(ExtShadow.VertShift)));
        const int nearest = ExtShadow.Continuous ? 1 : steps;
        for (int step = steps; step >= nearest; --step) {
            const TColor color = ExtShadow.Transition.GetTransitionColor(
                ExtShadow.Color, ExtShadow.TransitionColor, steps, steps - step + 1);
            const int dx = ExtShadow.HorzShift * step / steps;
            const int dy = ExtShadow.VertShift * step / steps;
            surface.FillRect({rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy},
                             color);
        }
    }
    TQSCustomBorderArea::Paint(surface, rect);
}

int TQSCustomBorderArea::Outset() const {
    return BorderVisible ? (BorderWidth + 1) / 2 + (BorderWidth % 2 == 0 ? 1 : 0) : 0;
}

int TQSBorderArea::OutsetBelow() const {
    return std::max(Outset(), Shadow ? 2 : 0);
}

void TQSCustomBorderArea::Paint(TTextSurface& surface, TRect rect) const {
    if (!BorderVisible && AreaTransparent)
        return;
    if (BorderVisible) {
        const int grow = (BorderWidth + 1) / 2;
        const int extra = BorderWidth % 2 == 0 ? 1 : 0;
        rect = {rect.Left - grow, rect.Top - grow, rect.Right + grow + extra,
                rect.Bottom + grow + extra};
        surface.DrawRectangle(rect, BorderColor, static_cast<int>(BorderStyle), BorderWidth,
                              AreaTransparent ? NoColor : AreaColor);
    } else {
        surface.FillRect(rect, AreaColor);
    }
}

TQSCustomTitle::TQSCustomTitle() {
    Font.Color = ClNavy;
    Font.Name = "Arial";
    Font.Height = -15; // 11 points at 96 dots per inch
    WordWrap = false;
}

void TQSCustomTitle::CalcTitleSize(TTextSurface& surface) {
    int width = 0, height = 0;
    Size(surface, 0, width, height);
}

void TQSCustomTitle::Paint(TTextSurface& surface, int x, int y) {
    if (Visible)
        TQSCustomCaption::Paint(surface, x, y, {});
}

void TQSCustomTitle::PaintInRect(TTextSurface& surface, const TRect& rect) {
    if (!Visible)
        return;
    CalcTitleSize(surface);
    const int top = AlignIn(rect.Top, rect.Bottom, Height, 1);
    TQSCustomCaption::Paint(surface, rect.Left, top, rect);
}

void TQSCustomTitle::VertPaint(TTextSurface& surface, int x, int y) {
    if (!Visible)
        return;
    CalcTitleSize(surface);
    // The surface turns the text around the start of each run's baseline; the turned title's
    // baseline runs upwards at x + ascent from y + width.
    const std::vector<DisplayChar> chars = DisplayChars();
    const TSurfaceFont saved = surface.Font;
    for (const Line& line : Lines) {
        int along = 0;
        for (std::size_t i = line.First; i < line.Last; ++i) {
            surface.Font = RunFont(chars[i].Format);
            surface.Font.Angle = 900;
            // One letter at a time, but a letter of several UTF-8 bytes whole.
            std::string text(1, chars[i].Char);
            while (i + 1 < line.Last &&
                   (static_cast<unsigned char>(chars[i + 1].Char) & 0xC0) == 0x80)
                text += chars[++i].Char;
            const int width = surface.TextWidth(text);
            const int bottom = y + Width - along;
            surface.DrawText({x, bottom - width, x + line.Ascent + line.Descent, bottom}, text,
                             false);
            along += width;
        }
    }
    surface.Font = saved;
}

int TQSTitle::PlaceIn(int length) const {
    switch (Place) {
    case TQSHorzPlace::haLeft:
        return 0;
    case TQSHorzPlace::haCenter:
        return (length - Width) / 2;
    case TQSHorzPlace::haRight:
        return length - Width;
    case TQSHorzPlace::haCustom:
        break;
    }
    return Shift;
}

TQSHintDefaults& ApplicationHintDefaults() {
    static TQSHintDefaults defaults;
    return defaults;
}

} // namespace kam
