#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kam {

// Colours: 0x00BBGGRR, system colours 0xFF000000 + index, and the no-colour value.
using TColor = std::uint32_t;
inline constexpr TColor NoColor = 0x1FFFFFFF;
inline constexpr TColor SystemColorBase = 0xFF000000;
inline constexpr TColor ClBlack = 0x000000;
inline constexpr TColor ClRed = 0x0000FF;
inline constexpr TColor ClGray = 0x808080;
inline constexpr int SysHighlight = 13;
inline constexpr int SysHighlightText = 14;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TRect Grown(int left, int top, int right, int bottom) const {
        return {Left - left, Top - top, Right + right, Bottom + bottom};
    }
};

struct TSurfaceFont {
    std::string Name = "Arial";
    int Size = 9; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = ClBlack;
    int Angle = 0; // tenths of a degree
};

// The drawing surface the mini-HTML renderer works on: a current font and brush, text
// measurement and the few drawing calls it needs. Texts use prefix processing: a single "&"
// underlines the next character, "&&" shows one ampersand.
class TTextSurface {
public:
    virtual ~TTextSurface() = default;

    TSurfaceFont Font;
    TColor BrushColor = 0xFFFFFF;
    bool BrushClear = false;
    TColor PenColor = ClBlack;

    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    // Extent of the current font above and below the baseline.
    virtual int Ascent() { return TextHeight("gh") * 4 / 5; }
    virtual int Descent() { return TextHeight("gh") - Ascent(); }
    // One line, bottom-aligned in the rectangle, in the current font; with `ellipsis` text that
    // does not fit ends in "...".
    virtual void DrawText(const TRect& rect, std::string_view text, bool ellipsis) = 0;
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, TColor color) = 0;
    virtual void DrawFocusRect(const TRect& rect) = 0;
    // A rectangle outline in a pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot),
    // filled unless `fill` is NoColor.
    virtual void DrawRectangle(const TRect& rect, TColor pen, int penStyle, int penWidth,
                               TColor fill) {
        if (fill != NoColor)
            FillRect(rect, fill);
        (void)penStyle;
        DrawLine(rect.Left, rect.Top, rect.Right - 1, rect.Top, pen);
        DrawLine(rect.Right - 1, rect.Top, rect.Right - 1, rect.Bottom - 1, pen);
        DrawLine(rect.Right - 1, rect.Bottom - 1, rect.Left, rect.Bottom - 1, pen);
        DrawLine(rect.Left, rect.Bottom - 1, rect.Left, rect.Top, pen);
        (void)penWidth;
    }
    // An inline control: "EDIT", "COMBO", "CHECK", "RADIO", "BUTTON", "TOOLBTN".
    virtual void DrawControl(const std::string& type, const TRect& rect, bool checked, bool pressed,
                             std::string_view text) = 0;

    // The text as shown: prefix "&" removed, "&&" as one "&".
    static std::string WithoutPrefixes(std::string_view text);
};

} // namespace kam
