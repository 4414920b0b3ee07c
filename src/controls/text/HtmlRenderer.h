#pragma once

#include "TextSurface.h"

#include <string>
#include <string_view>

namespace kam {

// How a markup text is laid out and drawn.
struct THTMLOptions {
    int LineSpacing = 0;
    TColor ShadowColor = 0;
    TColor HoverTextColor = 0;
    TColor HoverBackgroundColor = 0;
    TColor LinkColor = 0;
    bool MouseDown = false;
    bool WordWrap = true;
    bool HoverOnlyHoveredLink = false;
    bool BlinkPhase = false;
    bool KeepColors = false;
    bool MeasureOnly = true;
    bool HitTestOnly = false;
    int ShadowOffset = 2;
    int HoveredLink = -1; // number from 1
    int FocusLink = -1;   // index from 0
    int HitX = 0;
    int HitY = 0;
};

struct THTMLResults {
    int TotalHeight = 0;
    int MaxWidth = 0;
    int LinkCount = 0;
    int HitLink = -1;
    TRect HitRect;
    std::string HitValue; // the link's value, or "ctrl" on an inline control
    std::string ControlType, ControlId, ControlValue;
    TRect ControlRect;
    std::string FocusValue;
    std::string PlainText;
};

// Lays the mini-HTML text out in `rect` on `surface`: only measures it, or draws it. Returns
// whether the hit point lies on a link or an inline control. The surface's font and brush are
// as before afterwards.
bool mxHTMLDraw(TTextSurface& surface, std::string_view text, TRect rect,
                const THTMLOptions& options, THTMLResults& results);

// Draws the markup in `rect`, centred vertically (measured first); the surface's brush is
// left clear, as on a cell that already has its background.
void mxHTMLDrawCentred(TTextSurface& surface, std::string_view text, const TRect& rect);

// The text without its tags (every match of "<[^>]*>" removed; entities stay).
std::string mxStripHTMLTags(std::string_view text);

// "#RRGGBB" or a colour name such as "clRed" or "clBtnFace"; black for an unknown name.
TColor mxHTMLColor(std::string_view value);

} // namespace kam
