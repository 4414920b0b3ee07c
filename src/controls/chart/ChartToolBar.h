#pragma once

#include "common/EnumSet.h"
#include "common/Language.h"
#include "text/TextSurface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kam {

enum class TQSToolBarOption : std::uint8_t {
    tbHorizLogAxis,
    tbVertLogAxis,
    tbHorizMajorGrid,
    tbVertMajorGrid,
    tbAutoScale,
    tbUndoZoom,
    tbLegend,
    tbLegendOverPlotArea,
    tbSaveChart,
    tbChartToClipboard
};
inline constexpr int ToolBarOptionCount = 10;
using TQSToolBarOptions = EnumSet<TQSToolBarOption, std::uint16_t>;

struct TQSToolBarSettings {
    bool Visible = true;
    TQSToolBarOptions Options = TQSToolBarOptions::Range(TQSToolBarOption::tbHorizLogAxis,
                                                         TQSToolBarOption::tbChartToClipboard);
    int ButtonWidth = 21, ButtonHeight = 21;
    int ButtonLeft = 5, ButtonTop = 5, ButtonSpace = 5, ButtonDown = 5;
    bool ShowScroll = false;

    int StripHeight() const { return Visible ? ButtonTop + ButtonHeight + ButtonDown : 0; }
};

struct TToolBarButton {
    TQSToolBarOption Option;
    TRect Rect;
};

// The group a button belongs to; a new group starts ButtonSpace pixels after the last button.
int ToolBarGroup(TQSToolBarOption option);
bool ToolBarButtonIsToggle(TQSToolBarOption option);
const std::string& ToolBarHint(TQSToolBarOption option, TQSLanguage language);
// The shown buttons left to right, scrolled left by `scroll` button widths.
std::vector<TToolBarButton> ToolBarLayout(const TQSToolBarSettings& settings, int scroll = 0);

} // namespace kam
