#include "GridFormats.h"

#include <cmath>

namespace kam {

TColor LightenQuarter(TColor rgb) {
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((rgb >> shift) & 0xFF);
        const auto lighter = static_cast<TColor>(std::lround((3.0 * channel + 255.0) / 4.0));
        result |= lighter << shift;
    }
    return result;
}

TQSCellFormat TQSCellFormat::WithFont(TColor fontColor) {
    TQSCellFormat format;
    format.Font.Color = fontColor;
    return format;
}

TQSCellFormat TQSCellFormat::MakeSelected(TColor fontColor) {
    TQSCellFormat format = WithFont(fontColor);
    format.IsSelected = true;
    format.Color = LightenQuarter(DefaultButtonFaceRGB);
    return format;
}

TQSFixedCellsFormat::TQSFixedCellsFormat() {
    Normal.Font.Color = ClNavy;
    Pressed = TQSCellFormat::WithFont(ClBlue);
    Pressed.Style = TQSCellStyle::csSunken;
}

} // namespace kam
