#pragma once

#include "text/Caption.h"

#include <cstdint>

namespace kam {

enum class TQSHorzAlignment : std::uint8_t { haLeft, haCenter, haRight };
enum class TQSVertAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };
enum class TQSCellStyle : std::uint8_t { csNormal, csRaised, csSunken };
enum class TQSUnpressTime : std::uint8_t { utAfterMouseUp, utAfterAction, utNever };
enum class TQSCursorShape : std::uint8_t { crDefault, crHandPoint };

inline constexpr TColor ClWhite = 0xFFFFFF;
inline constexpr TColor ClBlue = 0xFF0000;
// The button face the grid's formats start from, as RGB; the widget may set the platform's.
inline constexpr TColor DefaultButtonFaceRGB = 0xF0F0F0;

// Each channel a quarter of the way to white: Round((3c + 255) / 4).
TColor LightenQuarter(TColor rgb);

// The drawing attributes of one cell.
struct TQSCellFormat {
    TColor Color = DefaultButtonFaceRGB;
    bool DefaultDrawBack = true;
    bool DefaultDrawText = true;
    bool MultiLine = false;
    bool UseEllipsis = false;
    bool IsSelected = false;
    TQSFontData Font;
    TQSHorzAlignment HorzAlignment = TQSHorzAlignment::haCenter;
    TQSVertAlignment VertAlignment = TQSVertAlignment::vaCenter;
    TQSMargins Margins;
    TQSCellStyle Style = TQSCellStyle::csRaised;

    static TQSCellFormat MakeSelected(TColor fontColor);
    static TQSCellFormat WithFont(TColor fontColor);
};

// The grid's one working format: each cell's format is copied in before the cell is drawn.
using TQSDrawCellFormat = TQSCellFormat;

// The formats of one group of cells (titles or inner cells).
struct TQSGroupCellsFormat {
    TColor GridColor = ClBlack;
    TQSCellFormat Normal;
    TQSCellFormat Selected = TQSCellFormat::MakeSelected(ClNavy);
    TQSCellFormat Disabled = TQSCellFormat::WithFont(ClGray);
    TQSUnpressTime UnpressTime = TQSUnpressTime::utAfterMouseUp;
    bool UseSelectedFormatForCol = true;
    bool UseSelectedFormatForRow = true;
};

struct TQSInnerCellsFormat : TQSGroupCellsFormat {
    TQSCursorShape ButtonCursor = TQSCursorShape::crHandPoint;
    bool UseButtonCursor = true;
};

struct TQSFixedCellsFormat : TQSGroupCellsFormat {
    TQSFixedCellsFormat();
    TQSCellFormat Pressed;
    bool UsePressedCellFormat = false;
    bool CanPressRowTitles = false;
    bool UseRowTitleCursor = false;
    TQSCursorShape TitleRowCursor = TQSCursorShape::crHandPoint;
};

// The look of a list editor, offered to the owner before it opens.
struct TQSComboBoxFormat {
    TQSHorzAlignment Alignment = TQSHorzAlignment::haLeft;
    TQSHorzAlignment DropDownAlignment = TQSHorzAlignment::haLeft;
    TColor Color = ClWhite;
    TColor DropDownColor = ClWhite;
    TColor DropDownSelectionColor = SystemColorBase + SysHighlight;
    TColor DropDownSelectionFontColor = SystemColorBase + SysHighlightText;
    TColor SelectionFontColor = ClBlack;
    TQSFontData Font;
    TQSFontData DropDownFont;
};

} // namespace kam
