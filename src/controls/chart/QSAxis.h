#pragma once

#include "ChartTypes.h"
#include "TickLabelFormat.h"
#include "text/Caption.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// One automatic limit: off (the fixed limit), a given value, or taken from the lines.
struct TQSAutoData {
    bool Auto = true;
    TQSAutoType AutoType = TQSAutoType::atLinesData;
    double AutoValue = 0;
};

struct TQSTickFields {
    TQSTickMark TickMark = TQSTickMark::tmOutside;
    int TickLength = 4;
    TColor TickColor = ClBlack;
    bool GridLines = false;
    TColor GridColor = ClGray;
};

struct TQSTickLabel {
    TQSTickLabel();
    TQSFontData Font;
    int Indent = 5;
    TQSLogNumberFormat LinearNumberFormat = TQSLogNumberFormat::nfGeneral;
    TQSLogNumberFormat LogNumberFormat = TQSLogNumberFormat::nfPowerOnly;
    std::string LinearNumberFormatStr = "# ##0.##";
    std::string LogNumberFormatStr = "0.##e-0";
    std::string SeparatorExp = "e";
    std::string SeparatorPwr = "\u2022";
    bool Visible = true;
};

struct TQSMajorTick : TQSTickFields {
    bool AutoStep = true;
    double Step = 1;
    TQSTickLabel TickLabel;
};

struct TQSMinorTick : TQSTickFields {
    TQSMinorTick() { TickLength = 2; }
    TQSPenStyle GridStyle = TQSPenStyle::qspsDot;
    int Intervals = 5;
    TQSGridType GridType = TQSGridType::gtSmart;
};

struct TQSAxisTitle : TQSTitle {
    TQSAxisTitle() { Indent = 5; }
};

// What the lines that count for an axis hold: the extremes of their coordinates on this axis
// (error bars included where shown) and the smallest positive value.
struct TAxisLinesData {
    bool HasLines = false;
    double Min = 0, Max = 0, MinPos = 0;
};

// One tick of an axis as the painter draws it.
struct TAxisTick {
    double Value = 0;
    int Pixel = 0; // from the axis start
    bool Major = false;
    bool Edge = false; // the tick at either end of the axis
    bool Grid = false;
    bool HasLabel = false;
    TTickLabelText Label;
};

// A chart axis: its settings, the range algorithms, value to pixel conversion and the ticks.
class TQSAxis {
public:
    explicit TQSAxis(std::string title = "Axis");

    TQSViewStyle ViewStyle = TQSViewStyle::vsLinear;
    TQSAutoData AutoMinLinear, AutoMaxLinear, AutoMinLog, AutoMaxLog;
    double ValMin = 0, ValMax = 10;
    double SoftValMin = 0, SoftValMax = 10;
    TQSScalingType ScalingType = TQSScalingType::stNormal;
    double ValMinLimit = -1e250, ValMaxLimit = 1e250;
    bool ValMinLimitEnabled = true, ValMaxLimitEnabled = true;
    TQSJustifyType JustifyLinear = TQSJustifyType::jtNone;
    TQSJustifyType JustifyLog = TQSJustifyType::jtNormalJustify;
    // While set (a zoomed or animated range), used in place of the justification above.
    std::optional<TQSJustifyType> JustifyOverride;
    TQSMajorTick MajorTick;
    TQSMinorTick MinorTick;
    int Precision = 3;
    int ShiftBegin = 40, ShiftEnd = 40;
    // Pixels kept free at either end of the axis before the drawn range starts, so that points
    // at the range's ends show whole.
    int EndMargin = 0;
    TQSAxisTitle Title;
    TQSBorder Border;
    // The owner's word on a tick label after the number format wrote it.
    std::function<void(double value, TTickLabelText& label)> OnGetLabel;

    // Working values of the last range computation.
    int LenAxis = 0;
    double DrawMinVal = 0, DrawMaxVal = 10;
    double CalcMinVal = 0, CalcMaxVal = 10;
    double MajorStep = 1, MinorStep = 0.2;
    int Power = 0;
    int PrevPos = 0;

    bool IsLog() const { return ViewStyle == TQSViewStyle::vsLogarithmic; }
    TQSAutoData& AutoMin() { return IsLog() ? AutoMinLog : AutoMinLinear; }
    TQSAutoData& AutoMax() { return IsLog() ? AutoMaxLog : AutoMaxLinear; }
    const TQSAutoData& AutoMin() const { return IsLog() ? AutoMinLog : AutoMinLinear; }
    const TQSAutoData& AutoMax() const { return IsLog() ? AutoMaxLog : AutoMaxLinear; }
    bool RangeFromLines() const;
    void SetAllAuto(bool on);

    // The limits before cutting, from the automatic settings and the lines; a limit found from
    // the lines is written back to ValMin or ValMax.
    double FindMaximum(const TAxisLinesData& lines);
    double FindMinimum(const TAxisLinesData& lines);
    // Cuts, orders and limits the range, finds the step and the whole steps and sets the drawn
    // range. `coeff1` and `coeff2` are the spacing constants of the screen.
    void ApplyRange(double min, double max, double coeff1, int coeff2);
    void CalcRange(const TAxisLinesData& lines, double coeff1, int coeff2);

    // The major step of a linear axis from the spacing constants.
    static double AutoStep(double min, double max, int lenAxis, double coeff1, int coeff2);

    int ValueToPixel(double value) const;
    // Unclamped, for drawing lines that leave the range; far below for non-positive values on
    // a logarithmic axis.
    double PixelOf(double value) const;
    double PixelToValue(double pixel) const;

    // The ticks from start to end with their labels; labels that would come closer than 3
    // pixels to the previous one are dropped. `extent` gives a label's size along the axis.
    std::vector<TAxisTick> Ticks(const std::function<int(const TTickLabelText&)>& extent,
                                 bool otherAxisGrid = false) const;
    int MinorIntervals() const;
    TTickLabelText LabelFor(double value, bool insideAxis, int extraDigits = 0) const;
    int LabelExtraDigits() const;
    TTickLabelStyle LabelStyle(bool exactLogValue) const;

private:
    // The pixels the drawn range spans.
    int RangeLength() const;
    void ApplyLinear(double min, double max, double coeff1, int coeff2);
    void ApplyLog(double min, double max);
};

} // namespace kam
