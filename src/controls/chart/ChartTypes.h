#pragma once

#include "text/TextSurface.h"

#include <cstdint>

namespace kam {

enum class TQSViewStyle : std::uint8_t { vsLinear, vsLogarithmic };
enum class TQSAutoType : std::uint8_t { atAutoValue, atLinesData };
enum class TQSScalingType : std::uint8_t { stNormal, stSoft };
enum class TQSJustifyType : std::uint8_t { jtNone, jtNormalJustify, jtReserveStepJustify };
enum class TQSTickMark : std::uint8_t { tmNone, tmInside, tmOutside, tmCross };
enum class TQSGridType : std::uint8_t { gtAlways, gtSmart };
enum class TQSAxisScalingType : std::uint8_t { scStiff, scSmart };

enum class TQSLogNumberFormat : std::uint8_t {
    nfCustom,
    nfGeneral,
    nfExponent,
    nfFixed,
    nfNumber,
    nfCurrency,
    nfPercentage,
    nfPower,
    nfPowerGeneral,
    nfDate,
    nfTime,
    nfDateTime,
    nfPowerOnly,
    nfPowerOnlyGeneral
};

enum class TQSLineType : std::uint8_t {
    ltNormal,
    ltNonSmooth,
    ltPointsOnly,
    ltNormalRO,
    ltPointsOnlyRO,
    ltNonSmoothRO,
    ltXConst,
    ltYConst,
    ltXRange,
    ltYRange,
    ltRectangle,
    ltStraightLine,
    ltExponent
};

enum class TQSLineStyle : std::uint8_t { lsLinear, lsSpline, lsHistogram };
enum class TQSPointStyle : std::uint8_t { psPoint, psBar };

enum class TQSPointShape : std::uint8_t {
    ptCircle,
    ptRhomb,
    ptSquare,
    ptTriangle1,
    ptTriangle2,
    ptFrameCircle,
    ptFrameRhomb,
    ptFrameSquare,
    ptFrameTriangle1,
    ptFrameTriangle2,
    ptCross1,
    ptCross2,
    ptAsterisk1,
    ptAsterisk2,
    ptAsterisk3,
    ptAsterisk4,
    ptLineHorz,
    ptLineVert,
    // Beyond the shapes the dialogs and the automatic cycle offer.
    ptTriangleLeft,
    ptTriangleRight,
    ptHexagon
};
// The shapes the dialogs and the automatic cycle offer.
inline constexpr int PointShapeCount = 18;

enum class TQSViewError : std::uint8_t { veNone, vePlus, veMinus, veBoth };
enum class TQSStyleError : std::uint8_t { sePercentage, seAbsolute, seCustom };
enum class TQSEqualX : std::uint8_t { exReplace, exAdd };
enum class TQSMaxPointsExceed : std::uint8_t { meDeleteFirst, meNotAdd };
enum class TQSVertAlign : std::uint8_t { vaTop, vaCenter, vaBottom, vaCustom };

// Colours the chart names.
namespace ChartColor {
inline constexpr TColor White = 0xFFFFFF;
inline constexpr TColor Blue = 0xFF0000;
inline constexpr TColor Silver = 0xC0C0C0;
} // namespace ChartColor

} // namespace kam
