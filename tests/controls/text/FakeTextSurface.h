#pragma once

#include "text/TextSurface.h"

#include <string>
#include <utility>
#include <vector>

namespace kam {

// Monospaced metrics: a character is two thirds of the point size wide, a line four pixels
// higher than the point size. Drawing calls are recorded.
class FakeSurface : public TTextSurface {
public:
    struct Drawn {
        TRect Rect;
        std::string Text;
        TSurfaceFont Font;
        bool Ellipsis;
    };
    int TextWidth(std::string_view text) override {
        return static_cast<int>(WithoutPrefixes(text).size()) * Font.Size * 2 / 3;
    }
    int TextHeight(std::string_view) override { return Font.Size + 4; }
    void DrawText(const TRect& rect, std::string_view text, bool ellipsis) override {
        Texts.push_back({rect, std::string(text), Font, ellipsis});
    }
    void FillRect(const TRect& rect, TColor color) override { Fills.emplace_back(rect, color); }
    void DrawLine(int, int, int, int, TColor) override { ++Lines; }
    void DrawFocusRect(const TRect&) override {}
    void DrawControl(const std::string&, const TRect&, bool, bool, std::string_view) override {}

    std::vector<Drawn> Texts;
    std::vector<std::pair<TRect, TColor>> Fills;
    int Lines = 0;
};

} // namespace kam
