/*
 * Lays markup out line by line, measuring each line and then drawing it. Run asks Fill to measure
 * a line from the prepared input, and Fill returns that line's markup. Unless only measuring, Run
 * rewinds the layout state to the line's start and has Fill draw that markup at the aligned x.
 * Fill hands text segments to Segment and tags to Tag; a tag can end the line or push itself to
 * the next one. Measuring and drawing each carry their own font, link counter and list level
 * across lines. FState, the surface font and the line metrics are swapped between the two passes
 * within each line.
 */
#include "HtmlLayout.h"

#include "HtmlMarkup.h"

#include <algorithm>

namespace kam {

using namespace html_markup;

bool THtmlLayout::Run(std::string_view source) {
    FInput = Prepare(source);
    FState.Font = S.Font;
    FState.Brush = S.BrushColor;
    FState.BrushClear = S.BrushClear;
    FMeasureFont = FDrawFont = S.Font;
    R = THTMLResults{};
    int top = FRect.Top;
    std::size_t pos = 0;
    while (pos < FInput.size()) {
        // Every line starts with sub and sup off, and the snapshot lets the line be measured again
        // or drawn from the same state.
        THtmlLayoutState atStart = FState;
        atStart.Sub = atStart.Sup = false;
        FState = atStart;
        S.Font = FMeasureFont;
        FState.Font = S.Font;
        std::string markup = Fill(false, pos, FInput.size(), {}, 0);
        // A line that ends inside sub or sup text is measured again, up to the last space before
        // the latest opening SUB or SUP tag, so the raised or lowered word moves to the next line.
        // Offsets in markup count from FLineStart, hence lineStart + space. Nothing changes when
        // there is no such tag or space, or when the tag opens the line.
        if (FState.Sub || FState.Sup) {
            const std::string upper = Upper(markup);
            std::size_t cut = std::string::npos;
            if (FState.Sup)
                cut = std::min(cut, upper.rfind("<SUP>"));
            if (FState.Sub)
                cut = std::min(cut, upper.rfind("<SUB>"));
            const std::size_t space =
                cut == std::string::npos || cut == 0 ? std::string::npos : markup.rfind(' ', cut);
            if (space != std::string::npos && space > 0) {
                const std::size_t lineStart = FLineStart;
                FState = atStart;
                S.Font = FMeasureFont;
                std::size_t again = lineStart;
                markup = Fill(false, again, lineStart + space, {}, 0);
                pos = again;
            }
        }
        // The next line is measured on from the font this line ended with.
        FMeasureFont = S.Font;
        const THtmlLayoutState atEnd = FState;
        const int lineHeight = FLineHeight + O.LineSpacing;
        const int left = FRect.Left + 1;
        int x = left;
        // Example: a rect from 0 to 201 gives left 1. A 100-wide line then starts at 101 when
        // right-aligned and at 1 + (201 - 1 - 100) / 2 = 51 when centred. A line with no room to
        // spare stays at left.
        if (FState.Alignment == 1 && FRect.Right - FLineWidth > left)
            x = FRect.Right - FLineWidth;
        else if (FState.Alignment == 2 && FRect.Right - left - FLineWidth > 0)
            x = left + (FRect.Right - left - FLineWidth) / 2;
        x += FState.Indent;
        const TRect box{x, top, FRect.Right, top + lineHeight + FSubDepth + FSupRise};
        // Drawing restarts from the line's starting state, but with the draw pass's own font, link
        // counter and list level. The measured sub depth, sup rise and line height are handed to
        // Fill. The measured width is put back afterwards, because drawing adds the widths again.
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
            // Measuring of the next line continues from this line's end state.
            FState = atEnd;
            S.Font = FMeasureFont;
        }
        R.MaxWidth = std::max(R.MaxWidth, FLineWidth);
        const int advance = lineHeight + FSubDepth + FSupRise;
        top += advance;
        R.TotalHeight += advance;
        // A measure-only run goes through all the text to total its height. A drawn run stops once
        // the next line would start below the rect, so its totals cover only the lines reached.
        if (!O.MeasureOnly && top > FRect.Bottom)
            break;
    }
    // Empty input still reports one line's height.
    if (FInput.empty())
        R.TotalHeight = S.TextHeight("gh");
    R.LinkCount = FState.LinkCounter;
    S.Font = FBaseFont;
    S.BrushColor = FEntryBrush;
    S.BrushClear = FEntryBrushClear;
    // True when the hit point lies on a link or on a control.
    return R.HitLink >= 0 || R.HitValue == "ctrl";
}

// One line, measuring (from the input) or drawing (from the line's markup). Returns the
// consumed markup of the line.
std::string THtmlLayout::Fill(bool drawing, std::size_t& pos, std::size_t end,
                              const std::string& markup, int x) {
    FDrawing = drawing;
    // Measuring reads the prepared input. Drawing reads only the line markup returned by the
    // measure, from position 0.
    const std::string& input = drawing ? markup : FInput;
    const std::size_t start = pos;
    FLineStart = start;
    FLineWidth = 0;
    FPenX = x;
    int trailingSpace = 0;
    int listItems = 0;
    // Measuring starts the line at the height of "gh", while drawing keeps the metrics Run set. A
    // paragraph background that is still open is filled across the whole rect width for each drawn
    // line.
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
        // Under word wrap a segment ends just after the first space, so each word and its trailing
        // space is measured alone and can move to the next line.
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
            // The word that does not fit stays unconsumed and starts the next line.
            if (!fits && O.WordWrap && !drawing) {
                lineEnds = true;
                break;
            }
            pos = segEnd;
            // The width of a trailing space is remembered and taken off the line width at the end;
            // a following tag resets it.
            trailingSpace = segment.back() == ' ' ? S.TextWidth(" ") : 0;
            // Without word wrap the text after this segment is dropped, so the run ends after this
            // line.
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
        // A tag with no '>' before end runs to end.
        const std::size_t tagEnd = close == std::string::npos || close >= end ? end : close + 1;
        const std::string tag = input.substr(pos, tagEnd - pos);
        const TagResult result = Tag(tag, listItems);
        // The tag stays unconsumed and opens the next line.
        if (result == TagResult::StaysForNextLine)
            break;
        pos = tagEnd;
        trailingSpace = 0;
        lineEnds = result == TagResult::EndsLine;
    }
    // Example: segments "ab " of width 40 and "cd " of width 30, with a 4-wide space, give 70 - 4
    // = 66.
    FLineWidth = std::max(0, FLineWidth - trailingSpace);
    return input.substr(start, pos - start);
}

// Measures or draws a text segment; false when it does not fit the line.
bool THtmlLayout::Segment(const std::string& segment) {
    const int height = S.TextHeight(segment);
    if (!FDrawing) {
        // The line keeps the tallest segment.
        FLineHeight = std::max(FLineHeight, height);
        // Sub or sup text moves by a quarter of its height, so a 16-high segment gives 4; the line
        // keeps the largest value.
        if (FState.Sub)
            FSubDepth = std::max(FSubDepth, height / 4);
        if (FState.Sup)
            FSupRise = std::max(FSupRise, height / 4);
        // Plain text is gathered only while measuring, and it includes hidden text.
        R.PlainText += segment;
    }
    // Hidden text takes no width and always fits.
    if (FState.Hidden)
        return true;
    const int width = S.TextWidth(segment);
    if (!FDrawing) {
        FLineWidth += width;
        // Under word wrap, a word at least as wide as the rect is accepted even mid-line, since no
        // line could hold it. Without word wrap the overflowing width stays counted.
        const bool fits = FLineWidth < FRect.Width() || (O.WordWrap && width >= FRect.Width());
        if (!fits && O.WordWrap)
            FLineWidth -= width; // it waits for the next line
        return fits;
    }
    // Example: a box bottom of 40 with sub depth 4 puts the baseline at 36. Sup text then ends at
    // 36 minus the sup rise, and sub text ends at 40.
    const int baseline = FBox.Bottom - FSubDepth;
    int bottom = baseline;
    if (FState.Sup)
        bottom -= FSupRise;
    if (FState.Sub)
        bottom += FSubDepth;
    const TRect rect{FPenX, FBox.Top, FBox.Right, bottom};
    // Hit-test-only runs skip painting but still run the hit test below.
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
            // The zig-zag starts at the even x at or below the pen, negative x included. Its phase
            // comes from x modulo 4, so the marks of neighbouring segments join. Example: pen 13
            // gives 12, which starts low, rises to 14 and falls to 16.
            int zx = FPenX - (FPenX % 2 + 2) % 2;
            bool low = zx % 4 == 0;
            while (zx < FPenX + width) {
                S.DrawLine(zx, baseline + (low ? 1 : -1), zx + 2, baseline + (low ? -1 : 1), ClRed);
                zx += 2;
                low = !low;
            }
        }
    }
    // The link's hit rect runs from where its tag opened to the end of this segment, and later
    // segments of the same link widen it. Vertically, the hit must lie within this segment's
    // height above the box bottom. The test runs only in the drawing pass.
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

} // namespace kam
