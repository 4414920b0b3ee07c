/*
 * Applies each tag to the layout while Fill measures or draws a line. Tag upper-cases the tag,
 * tells opening from closing and dispatches on the name's prefix. It either changes the surface
 * font, the brush and FState in place, or hands off to the helpers for fonts, paragraphs, list
 * items, links and embedded controls. Every handler returns whether the line goes on, ends after
 * the tag, or ends before it. Brush, highlight, error-mark and hit effects act only in the drawing
 * pass, so measuring tracks what changes sizes and positions.
 */
#include "HtmlLayout.h"

#include "HtmlMarkup.h"

#include <algorithm>
#include <cmath>

// What each tag does to the layout.
namespace kam {

using namespace html_markup;

THtmlLayout::TagResult THtmlLayout::Tag(const std::string& tag, int& listItems) {
    const std::string upper = Upper(tag);
    // Example: "</B>" is closing with name "B>", and "<UL>" is opening with name "UL>".
    const bool closing = upper.size() > 1 && upper[1] == '/';
    const std::string name = upper.substr(closing ? 2 : 1);
    // Names match by prefix in the order below, so a name that is a prefix of another must come
    // after it; "U>" is tested before "U".
    const auto is = [&name](std::string_view prefix) { return name.starts_with(prefix); };
    TSurfaceFont& font = S.Font;
    if (is("BR")) {
        // Measuring records the break in the plain text as a carriage return.
        if (!FDrawing)
            R.PlainText += "\r";
        return TagResult::EndsLine;
    }
    if (is("BL")) {
        // Outside the blink phase the text takes the brush colour the surface had when the layout
        // began; closing restores the base font colour.
        if (closing)
            font.Color = FBaseFont.Color;
        else if (!O.BlinkPhase)
            font.Color = FEntryBrush;
        return TagResult::Done;
    }
    if (is("BO")) {
        // The body background covers the whole rect. It is painted only when drawing, and only
        // when the value contains "CL" or '#'.
        if (Drawing() && !closing) {
            const std::string value = Attribute(upper, "BGCOLOR");
            if (value.find("CL") != std::string::npos || value.find('#') != std::string::npos) {
                S.BrushColor = ColorValue(value);
                S.FillRect(FRect, S.BrushColor);
            }
        }
        return TagResult::Done;
    }
    // "B>" matches only a bare bold tag, since "BR", "BL" and "BO" are taken above.
    if (is("B>")) {
        font.Bold = !closing;
        return TagResult::Done;
    }
    if (is("C"))
        return closing ? TagResult::Done : Control(upper, tag);
    if (is("E")) {
        // The error mark is set only in the drawing pass, the only pass that paints it.
        FState.ErrorMark = FDrawing && !closing;
        return TagResult::Done;
    }
    if (is("F"))
        return Font(upper, closing);
    if (is("HI")) {
        // Highlight changes only colours, so measuring ignores it. A clear brush is saved as
        // NoColor, so RestoreBrush clears it again.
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
        // The rule runs one pixel below the baseline across the line box.
        if (Drawing())
            S.DrawLine(FBox.Left, FBox.Bottom - FSubDepth + 1, FBox.Right,
                       FBox.Bottom - FSubDepth + 1, ClBlack);
        return TagResult::EndsLine;
    }
    if (is("IN")) {
        // The indent takes effect only when X exceeds the line width so far. It then sets the
        // width to X and the pen to the rect's left plus X, so it only moves forward.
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
    // Opening sub or sup sets its flag and shrinks the font by 2; the letter at index 3 ('B' or
    // 'P') tells them apart.
    if (!closing && (upper.starts_with("<SUB>") || upper.starts_with("<SUP>"))) {
        (upper[3] == 'B' ? FState.Sub : FState.Sup) = true;
        font.Size -= 2;
        return TagResult::Done;
    }
    // Any closing tag with 'U' at index 3, such as </SUB> or </SUP>, clears both flags and
    // restores the base size.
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
    // Each opening list tag raises the list level and each closing one lowers it; a closing one at
    // level 0 turns underline off instead.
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
    // Unknown tags are consumed with no effect.
    return TagResult::Done;
}

void THtmlLayout::RestoreBrush(TColor saved) {
    // NoColor stands for a clear brush, matching how the tag handlers save it.
    if (saved == NoColor) {
        S.BrushClear = true;
    } else {
        S.BrushClear = false;
        S.BrushColor = saved;
    }
}

THtmlLayout::TagResult THtmlLayout::Font(const std::string& upper, bool closing) {
    TSurfaceFont& font = S.Font;
    // Closing does not nest. It returns name, size and, unless colours are kept, the colour to the
    // base font. It restores the brush only if a FONT background was set in the drawing pass.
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
        // The background applies only when drawing, and the old brush is saved for the closing
        // tag.
        if (FDrawing && upper.find("BGCOLOR") != std::string::npos) {
            FState.SavedFontBrush = S.BrushClear ? NoColor : S.BrushColor;
            FFontBrushSaved = true;
            S.BrushColor = ColorValue(Attribute(upper, "BGCOLOR"));
            S.BrushClear = false;
        }
    }
    if (const auto size = LeadingInteger(Attribute(upper, "SIZE"))) {
        static constexpr int Sizes[] = {8, 10, 12, 14, 16};
        // SIZE 1 to 5 picks from the table, so 3 gives 12; any other number is the size itself, so
        // 9 stays 9.
        font.Size = *size >= 1 && *size <= 5 ? Sizes[*size - 1] : *size;
    }
    return TagResult::Done;
}

THtmlLayout::TagResult THtmlLayout::Paragraph(const std::string& upper, bool closing) {
    // Closing always ends the line. When drawing, it also restores the brush saved at the opening
    // and stops the per-line background fill in Fill.
    if (closing) {
        if (FDrawing) {
            RestoreBrush(FState.SavedParagraphBrush);
            FState.ParagraphBackground = false;
        }
        return TagResult::EndsLine;
    }
    const std::string align = Attribute(upper, "ALIGN");
    // The checks run in order, so when ALIGN holds several words, CENTER wins over LEFT and LEFT
    // wins over RIGHT.
    if (align.find("RIGHT") != std::string::npos)
        FState.Alignment = 1;
    if (align.find("LEFT") != std::string::npos)
        FState.Alignment = 0;
    if (align.find("CENTER") != std::string::npos)
        FState.Alignment = 2;
    if (const auto indent = LeadingInteger(Attribute(upper, "INDENT")))
        FState.Indent = *indent;
    // This line's background is painted here, across the full rect width. Fill fills later lines
    // with the current brush colour while ParagraphBackground stays set. With BGCOLORTO, a
    // gradient reaches two pixels past the baseline and the brush is left clear.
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

void THtmlLayout::Gradient(const TRect& area, TColor from, TColor to) {
    // The area is cut into 64 bands. Band n starts at round(n * d), is floor(d) + 1 wide and is
    // capped at the right edge, so rounding leaves no gaps. Example: width 128 gives d = 2, and
    // band 10 covers Left + 20 to Left + 23.
    const double d = area.Width() / 64.0;
    const auto channel = [](TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    for (int n = 0; n < 64; ++n) {
        const int left = area.Left + static_cast<int>(std::lround(n * d));
        const int right = std::min(area.Right, left + static_cast<int>(d) + 1);
        TColor color = 0;
        // Each of the three low bytes moves n/64 of the way from `from` to `to`, so the last band
        // stops at 63/64. Example: a channel going from 0 to 255 gives round(127.5) = 128 in band
        // 32.
        for (int shift : {0, 8, 16}) {
            const int value =
                channel(from, shift) + static_cast<int>(std::lround(
                                           n * (channel(to, shift) - channel(from, shift)) / 64.0));
            color |= static_cast<TColor>(std::clamp(value, 0, 255)) << shift;
        }
        S.FillRect({left, area.Top, right, area.Bottom}, color);
    }
}

THtmlLayout::TagResult THtmlLayout::ListItem(int& listItems) {
    // Only the first item of a line is taken, and a second one stays for the next line, so each
    // item opens its own line.
    if (++listItems > 1)
        return TagResult::StaysForNextLine;
    // Measuring and drawing both advance by 12 per level. At level 2 the width grows by 24.
    // Drawing moves the pen 12, draws the bullet in a 12-wide cell, then moves 12 more, so the
    // text starts 24 to the right. Odd levels get the first bullet and even levels get "o".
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

THtmlLayout::TagResult THtmlLayout::Link(const std::string& tag, bool closing) {
    TSurfaceFont& font = S.Font;
    // Closing ends the link, drops the underline, restores the brush saved at a hovering opening,
    // and resets the colour unless colours are kept.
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
    // The value is the text after the first double quote up to the next one, or empty when the tag
    // has no quote.
    const std::size_t open = tag.find('"');
    const std::size_t close =
        open == std::string::npos ? std::string::npos : tag.find('"', open + 1);
    FState.LinkValue = open == std::string::npos ? "" : tag.substr(open + 1, close - open - 1);
    FState.InLink = true;
    // Links count from 1 in order of appearance. HoveredLink is compared with that count, while
    // FocusLink counts from 0.
    ++FState.LinkCounter;
    font.Underline = true;
    FLinkStart = FPenX;
    const bool hovered = FState.LinkCounter == O.HoveredLink;
    // FHovering marks that the brush was saved and must be restored at the closing tag; the hover
    // colours apply only to the hovered link.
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
    // The link colour applies unless colours are kept, or unless the hovered link already took the
    // hover text colour under HoverOnlyHoveredLink.
    if (!O.KeepColors && !(O.HoverOnlyHoveredLink && hovered && O.HoverTextColor != NoColor))
        font.Color = O.LinkColor;
    // The focused link's value is reported; when painting, a small focus rectangle is drawn at the
    // link's start.
    if (FState.LinkCounter == O.FocusLink + 1) {
        R.FocusValue = FState.LinkValue;
        if (Drawing())
            S.DrawFocusRect({FPenX - 1, FBox.Top - 1, FPenX + 1, FBox.Bottom + 1});
    }
    return TagResult::Done;
}

THtmlLayout::TagResult THtmlLayout::Control(const std::string& upper, const std::string& tag) {
    // Names are found in upper case; ID and VALUE keep their letter case.
    const std::string rest = upper.size() > 8 ? upper.substr(8) : "";
    const std::string original = tag.size() > 8 ? tag.substr(8) : "";
    // Attributes are read after the tag's first eight characters.
    const std::string type = Attribute(rest, "TYPE=");
    const std::string id = Attribute(rest, "ID=", &original);
    std::string value = Attribute(rest, "VALUE=", &original);
    ReplaceAll(value, "&lt;", "<");
    ReplaceAll(value, "&gt;", ">");
    // The control size is kept in members, so a tag without WIDTH reuses the previous control's
    // size. WIDTH sets the height to the text height plus 6, and the type can override it: combo
    // is 25 high, check and radio are 16 by 16, and buttons are 26 high.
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
    // While measuring, a control too wide for the rest of the line goes to the next line. It stays
    // when the line is empty or when the control is at least as wide as the rect.
    if (!FDrawing && FLineWidth + FControlWidth > FRect.Width() && FControlWidth < FRect.Width() &&
        FLineWidth > 0)
        return TagResult::StaysForNextLine;
    const int top = FDrawing ? FBox.Top : 0;
    const TRect rect{x, top, x + FControlWidth, top + FControlHeight};
    // A hit reports the control's type, id, value and rect, which makes Run return true.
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
        // Buttons show pressed while the mouse is down over them. A check box reads its value
        // case-insensitively as TRUE, while a radio needs exactly "True". Other types are drawn h
        // - 2 tall, ending one pixel below the baseline, with the value as their text.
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
    // A control advances the pen and width like text and, when measuring, can raise the line
    // height.
    FPenX += FControlWidth;
    FLineWidth += FControlWidth;
    if (!FDrawing)
        FLineHeight = std::max(FLineHeight, FControlHeight);
    return TagResult::Done;
}

} // namespace kam
