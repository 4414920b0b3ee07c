#pragma once

#include "common/Language.h"

#include <cstdint>
#include <string>

namespace kam {

// The chart's own texts besides the toolbar hints.
enum class TChartText : std::uint8_t {
    CopyCaption,
    CopyFormat,
    CopyVector,
    CopyBitmap,
    Ok,
    Cancel,
    SaveCaption,
    SvgType,
    PngType,
    BmpType,
    ReplaceQuestion,
    WriteError,
    ErrorCaption,
    ConfirmCaption,
    MenuProperties,
    MenuLabel,
    MenuFont,
    MenuColor,
    MenuBackground,
    MenuAlignment,
    MenuLeft,
    MenuCenter,
    MenuRight,
    MenuBorder,
    MenuWidth,
    MenuVisible,
    MenuStyle,
    MenuShadow,
    MenuOverPlotArea,
    MenuFullNames,
    MenuLine,
    MenuPoint,
    MenuFillColor,
    MenuFrameColor,
    MenuShape,
    MenuSize,
    MenuMajorGrid,
    MenuMinorGrid,
    MenuScale,
    MenuLinear,
    MenuLogarithmic,
    MenuToolBar,
    MenuUserDefined,
    Count
};

const std::string& ChartText(TChartText text, TQSLanguage language);

} // namespace kam
