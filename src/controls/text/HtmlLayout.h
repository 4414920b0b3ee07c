#pragma once

// The layout of the mini-HTML markup, line by line: measured from the input, then drawn from
// each line's markup.
#include "HtmlRenderer.h"

#include <string>
#include <string_view>

namespace kam {

// Everything a line can change, kept so a line can be measured again and drawn from its start.
struct THtmlLayoutState {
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

// Lays one markup text out on a surface for mxHTMLDraw: measures or draws it, and finds what
// lies under the hit point.
class THtmlLayout {
public:
    THtmlLayout(TTextSurface& surface, const TRect& rect, const THTMLOptions& options,
                THTMLResults& results)
        : S(surface), FRect(rect), O(options), R(results), FBaseFont(surface.Font),
          FEntryBrush(surface.BrushColor), FEntryBrushClear(surface.BrushClear) {}

    bool Run(std::string_view source);

private:
    bool Drawing() const { return FDrawing && !O.HitTestOnly; }

    // One line, measuring (from the input) or drawing (from the line's markup). Returns the
    // consumed markup of the line.
    std::string Fill(bool drawing, std::size_t& pos, std::size_t end, const std::string& markup,
                     int x);

    // Measures or draws a text segment; false when it does not fit the line.
    bool Segment(const std::string& segment);

    enum class TagResult { Done, EndsLine, StaysForNextLine };

    TagResult Tag(const std::string& tag, int& listItems);
    void RestoreBrush(TColor saved);
    TagResult Font(const std::string& upper, bool closing);
    TagResult Paragraph(const std::string& upper, bool closing);
    void Gradient(const TRect& area, TColor from, TColor to);
    TagResult ListItem(int& listItems);
    TagResult Link(const std::string& tag, bool closing);
    TagResult Control(const std::string& upper, const std::string& tag);

    TTextSurface& S;
    TRect FRect;
    const THTMLOptions& O;
    THTMLResults& R;
    TSurfaceFont FBaseFont;
    TColor FEntryBrush;
    bool FEntryBrushClear;
    std::string FInput;
    THtmlLayoutState FState;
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

} // namespace kam
