#include "HtmlRenderer.h"

#include "HtmlLayout.h"
#include "HtmlMarkup.h"
#include "common/RegexSplitter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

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

} // namespace

bool mxHTMLDraw(TTextSurface& surface, std::string_view text, TRect rect,
                const THTMLOptions& options, THTMLResults& results) {
    THtmlLayout layout(surface, rect, options, results);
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
        const std::string hex = html_markup::Upper(value.substr(1));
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
