#pragma once

#include "TextSurface.h"
#include "Transition.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

inline constexpr TColor ClBtnShadow = SystemColorBase + 16;
inline constexpr TColor ClBtnFace = SystemColorBase + 15;
inline constexpr TColor ClInfoBk = SystemColorBase + 24;
inline constexpr TColor ClNavy = 0x800000;

// A font description; a negative Height is the character height in pixels.
struct TQSFontData {
    TColor Color = ClBlack;
    int Charset = 1;
    int Height = -11;
    std::string Name = "MS Sans Serif";
    int Pitch = 0;
    int PixelsPerInch = 96;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::function<void()> OnChange;

    int PointSize() const;
    TSurfaceFont ToSurfaceFont() const;
};

enum class TQSVertPlace : std::uint8_t { vpSuperscript, vpNormal, vpSubscript };

enum TQSFontStyleFlags : std::uint8_t {
    fs_Bold = 1,
    fs_Italic = 2,
    fs_Underline = 4,
    fs_StrikeOut = 8,
    fs_Unspecified = 16
};

// The format of one character; unspecified fields take the caption's.
struct TQSCharFormat {
    TQSVertPlace VertPlace = TQSVertPlace::vpNormal;
    TColor FontColor = NoColor;
    std::string FontName;
    int FontSize = -1;
    std::uint8_t FontStyle = fs_Unspecified;

    friend bool operator==(const TQSCharFormat&, const TQSCharFormat&) = default;
};

enum class TQSOutlineStyle : std::uint8_t { osNone, osOutline, osRaised, osSunken };
enum class TQSOutlineProfile : std::uint8_t { opStraight, opRound };

struct TQSOutline {
    TColor Color = ClBtnShadow;
    TQSOutlineStyle Style = TQSOutlineStyle::osNone;
    TQSOutlineProfile Profile = TQSOutlineProfile::opStraight;
    int Width = 1;
    TQSTransition Transition;
    TColor TransitionColor = ClBtnFace;
};

struct TQSExtShadow {
    bool Visible = false;
    TColor Color = ClBtnShadow;
    std::int8_t HorzShift = 2;
    std::int8_t VertShift = 2;
    bool Continuous = false;
    TQSTransition Transition;
    TColor TransitionColor = ClBtnFace;
};

enum class TQSAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// A formatted, possibly multi-line caption: characters may carry their own font, colour and
// raised or lowered place; measured and drawn on a text surface.
class TQSCustomCaption {
public:
    std::string Text;
    std::vector<TQSCharFormat> CaptionFormat;
    TQSFontData Font;
    TQSAlignment Alignment = TQSAlignment::taCenter;
    bool WordWrap = false;
    double ParaInterval = 1.0;
    bool UseFreeSpace = true;
    TQSOutline Outline;
    TQSExtShadow Shadow;
    bool ReserveSpaceForOutline = false;
    bool ReserveSpaceForShadow = false;
    bool LetterShadow = false; // titles: a dark grey copy 2 pixels right and down

    struct Line {
        int Width = 0, Ascent = 0, Descent = 0, Spacing = 0;
        std::size_t First = 0, Last = 0; // display characters
    };
    // Computed by Size.
    int Width = 0, Height = 0, Ascent = 0, Descent = 0, XShift = 0, YShift = 0;
    std::vector<Line> Lines;

    // Editing keeps one format per character.
    void Add(std::string_view text, bool unspecified);
    void Insert(std::string_view text, std::size_t position, bool unspecified);
    void Delete(std::size_t start, std::size_t end); // characters start..end-1
    void Replace(std::string_view text, std::size_t start, std::size_t end, bool unspecified);
    bool FormatsApply() const { return CaptionFormat.size() == Text.size() && !Text.empty(); }

    TQSVertPlace GetVertPlace(std::size_t position) const;
    void SetVertPlace(std::size_t start, std::size_t end, TQSVertPlace place);
    void SetFontStyle(std::size_t start, std::size_t end, std::uint8_t style);
    void SetFontColor(std::size_t start, std::size_t end, TColor color);
    void SetFontName(std::size_t start, std::size_t end, const std::string& name);
    void SetFontSize(std::size_t start, std::size_t end, int size);

    // Lays the caption out for a width (word wrap) and returns its size.
    void Size(TTextSurface& surface, int width, int& outWidth, int& outHeight);
    // Draws the laid-out caption with its top left at (x, y), aligned within `rect`.
    void Paint(TTextSurface& surface, int x, int y, const TRect& rect);

    // The position of a box of `size` in start..end by an alignment (0 start, 1 centre, 2 end).
    static int AlignIn(int start, int end, int size, int alignment);
    // The font size of raised and lowered characters.
    static int ScriptSize(int size);

protected:
    struct DisplayChar {
        char Char;
        TQSCharFormat Format;
        bool BreakAfter = false; // a forced line break follows
    };
    std::vector<DisplayChar> DisplayChars() const;
    TSurfaceFont RunFont(const TQSCharFormat& format) const;
    void Extent(TTextSurface& surface, const TQSCharFormat& format, int& a, int& d) const;
    // Measures (and with `draw` paints) the display characters first..last on one line.
    Line LayoutLine(TTextSurface& surface, const std::vector<DisplayChar>& chars, std::size_t first,
                    std::size_t last, int x, int baseline, bool draw, TColor colorOverride) const;
    void RebuildFormats();
    void SetRange(std::size_t start, std::size_t end,
                  const std::function<void(TQSCharFormat&)>& set);
};

// Borders and bordered areas.
enum class TQSPenStyle : std::uint8_t { qspsSolid, qspsDash, qspsDot, qspsDashDot, qspsDashDotDot };

struct TQSBorder {
    TColor Color = ClBlack;
    TQSPenStyle Style = TQSPenStyle::qspsSolid;
    bool Visible = true;
    int Width = 1;
};

struct TQSCustomBorderArea {
    TColor AreaColor = 0xFFFFFF;
    bool AreaTransparent = false;
    TColor BorderColor = ClBlack;
    TQSPenStyle BorderStyle = TQSPenStyle::qspsSolid;
    bool BorderVisible = true;
    int BorderWidth = 1;

    // The border outside the area, then the area; nothing when both are invisible.
    void Paint(TTextSurface& surface, TRect rect) const;
    // Pixels the border reaches outside the area's rectangle on each side.
    int Outset() const;
};

// With a shadow of two black strips below and right of the area.
struct TQSBorderArea : TQSCustomBorderArea {
    bool Shadow = false;
    void Paint(TTextSurface& surface, TRect rect) const;
    // Pixels border and shadow reach below the area's rectangle.
    int OutsetBelow() const;
};

// With a shadow of its own colour, shift and transition.
struct TQSExtBorderArea : TQSCustomBorderArea {
    TQSExtShadow ExtShadow;
    void Paint(TTextSurface& surface, TRect rect) const;
};

using TQSTitleBorderArea = TQSBorderArea;

struct TQSMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A caption with a font of its own, or its owner's font while ParentFont is on.
class TQSCustomFontCaption : public TQSCustomCaption {
public:
    bool ParentFont = true;
    TQSFontData OwnFont;
    // The owner's font arrives here before measuring and drawing.
    void UseOwnerFont(const TQSFontData& ownerFont) { Font = ParentFont ? ownerFont : OwnFont; }
};

class TQSCaption : public TQSCustomCaption {};
class TQSFontCaption : public TQSCustomFontCaption {};

// A caption with a colour and an enabled state (labels, group boxes).
class TQSCustomText : public TQSCustomFontCaption {
public:
    TColor Color = ClBtnFace;
    bool Enabled = true;
    bool UseColor = false;
};

enum class TQSHorzPlace : std::uint8_t { haLeft, haCenter, haRight, haCustom };

// A one-line formatted title: navy Arial 11 points by default.
class TQSCustomTitle : public TQSCustomCaption {
public:
    TQSCustomTitle();
    bool Visible = true;
    // Whether it takes room: visible and more than a blank.
    bool Shown() const { return Visible && !Text.empty() && Text != " "; }

    void InsertInCaption(std::string_view text, std::size_t position, bool unspecified) {
        Insert(text, position, unspecified);
    }
    void DeleteFromCaption(std::size_t start, std::size_t end) { Delete(start, end); }
    void ReplaceInCaption(std::string_view text, std::size_t start, std::size_t end,
                          bool unspecified) {
        Replace(text, start, end, unspecified);
    }
    void CalcTitleSize(TTextSurface& surface);
    void Paint(TTextSurface& surface, int x, int y);
    // Aligned within the rectangle by the caption's alignment, centred vertically.
    void PaintInRect(TTextSurface& surface, const TRect& rect);
    // Drawn turned by 90 degrees, reading upwards, with its top left corner at (x, y) of the
    // turned box (for a vertical axis title).
    void VertPaint(TTextSurface& surface, int x, int y);
};

// A placed title with a border area: Place left, centre, right or at Shift along its edge, Indent
// pixels away from that edge.
class TQSTitle : public TQSCustomTitle {
public:
    TQSTitleBorderArea BorderArea;
    TQSMargins BorderIndent;
    int Indent = 20;
    int Shift = 140;
    TQSHorzPlace Place = TQSHorzPlace::haCenter;

    // Where the title starts along the available length of its edge.
    int PlaceIn(int length) const;
};

// A control's own hint; unless told otherwise it takes the application's values.
struct TQSHintDefaults {
    TColor Color = ClInfoBk;
    int MaxWidth = 200;
    int ShowPause = 500;
    int ReshowPause = 50;
    int HidePause = 2500;
};
TQSHintDefaults& ApplicationHintDefaults();

struct TQSCustomHint {
    std::string Text;
    bool Enabled = true;
    TColor Color = ClInfoBk;
    int MaxWidth = 200;
    int ShowPause = ApplicationHintDefaults().ShowPause;
    int ReshowPause = ApplicationHintDefaults().ReshowPause;
    int HidePause = ApplicationHintDefaults().HidePause;
    bool UseAppColor = true, UseAppMaxWidth = true, UseAppShowPause = true,
         UseAppReshowPause = true, UseAppHidePause = true;

    TColor EffectiveColor() const { return UseAppColor ? ApplicationHintDefaults().Color : Color; }
    int EffectiveMaxWidth() const {
        return UseAppMaxWidth ? ApplicationHintDefaults().MaxWidth : MaxWidth;
    }
    int EffectiveShowPause() const {
        return UseAppShowPause ? ApplicationHintDefaults().ShowPause : ShowPause;
    }
    int EffectiveReshowPause() const {
        return UseAppReshowPause ? ApplicationHintDefaults().ReshowPause : ReshowPause;
    }
    int EffectiveHidePause() const {
        return UseAppHidePause ? ApplicationHintDefaults().HidePause : HidePause;
    }
};

} // namespace kam
