#pragma once

#include "ChartTypes.h"
#include "common/EnumSet.h"
#include "text/Caption.h"

#include <cstdint>

namespace kam {

enum class TQSMoveOption : std::uint8_t {
    moAxisXTitle,
    moAxisYTitle,
    moChartTitle,
    moLegend,
    moXConstLines,
    moYConstLines
};
enum class TQSResizeOption : std::uint8_t {
    roAxisXTitle,
    roAxisYTitle,
    roChartTitle,
    roPlotArea,
    roToolBar,
    roXRangeLines,
    roYRangeLines,
    roRectangleLines
};
using TQSMoveOptions = EnumSet<TQSMoveOption, std::uint8_t>;
using TQSResizeOptions = EnumSet<TQSResizeOption, std::uint8_t>;

enum class TQSZoomShowType : std::uint8_t { astNormal, astVert, astHorz };
enum class TQSScanShowOption : std::uint8_t {
    soLineX,
    soLineY,
    soTopMark,
    soBottomMark,
    soLeftMark,
    soRightMark
};
using TQSScanShowOptions = EnumSet<TQSScanShowOption, std::uint8_t>;
enum class TQSDragCursor : std::uint8_t { cr_Size, cr_Split };

struct TQSZoom {
    bool Enabled = true;
    bool Animate = true;
    int AnimateSteps = 10;
    TQSJustifyType AxisXJustify = TQSJustifyType::jtNone;
    TQSJustifyType AxisYJustify = TQSJustifyType::jtNone;
    bool ScaleClickEnabled = true;
    bool ScaleMoveEnabled = false;
    bool PlotAreaMoveEnabled = false;
    TQSZoomShowType ShowType = TQSZoomShowType::astNormal;
    TColor BorderColor = ChartColor::Blue;
};

struct TQSScan {
    bool Enabled = false;
    bool Fix = false;
    bool AllowResize = false;
    bool CanShowOut = false;
    TColor Color = ClBlack;
    TQSPenStyle Style = TQSPenStyle::qspsDot;
    int MarkType = 0;
    int PaintType = 0;
    TQSScanShowOptions ShowOptions{TQSScanShowOption::soLineX, TQSScanShowOption::soLineY};
    TQSDragCursor DragCursor = TQSDragCursor::cr_Size;
    double CoorX = 0, CoorY = 0;
};

struct TQSFindPoint {
    bool Enabled = true;
    TQSFontData Font;
    TColor AreaColor = ClInfoBk;
    TColor BorderColor = ClBlack;
    bool Shadow = true;
    double CoorX = 0, CoorY = 0;
};

struct TQSSelectRegion {
    bool Enabled = false;
    bool AllowResize = false;
    bool AllowSelectPoint = false;
    bool Fix = false;
    bool NeedCtrl = true;
    int MarkType = 0;
    TQSScanShowOptions ShowOptions;
    TQSDragCursor DragCursor = TQSDragCursor::cr_Size;
    double StartX = 0, StartY = 0, EndX = 0, EndY = 0;
};
struct TQSFixedSelectRegion : TQSSelectRegion {};

// What the mouse may do on a chart.
struct TQSMouseActions {
    bool AllowHint = true;
    bool AllowPopupMenu = true;
    TQSMoveOptions MoveOptions{TQSMoveOption::moAxisXTitle, TQSMoveOption::moAxisYTitle,
                               TQSMoveOption::moChartTitle, TQSMoveOption::moLegend};
    TQSResizeOptions ResizeOptions{TQSResizeOption::roAxisXTitle, TQSResizeOption::roAxisYTitle,
                                   TQSResizeOption::roChartTitle, TQSResizeOption::roPlotArea,
                                   TQSResizeOption::roToolBar};
    bool NeedCtrlToMove = false;
    bool NeedShiftToResize = false;
    bool UsePlotAreaCursor = false;
    int PlotAreaCursor = 0; // a Qt cursor shape
    bool LinkScanAndSelectRegion = false;
    int UndoCount = 20;
    TQSZoom Zoom;
    TQSScan Scan;
    TQSFindPoint FindPoint;
    TQSSelectRegion SelectRegion;
    TQSFixedSelectRegion FixedSelectRegion;
};

} // namespace kam
