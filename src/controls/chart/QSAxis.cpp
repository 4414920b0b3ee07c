/*
 * Turns the lines' extremes and an axis's settings into a drawn range, a tick step, value-to-pixel
 * mappings and a list of labelled ticks. FindMinimum and FindMaximum pick the raw limits.
 * ApplyRange then cuts, orders and limits them. It sets MajorStep, MinorStep, Power and the Calc
 * and Draw ranges through the linear or the logarithmic branch. The pixel functions,
 * MinorIntervals, the label functions and Ticks only read those working values, so they show the
 * last range computation. LenAxis must be set before ApplyRange, because the linear step depends
 * on it.
 */
#include "QSAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kam {
namespace {

// Every range end is pulled within these bounds before a step is found; the logarithmic axis
// clamps to the same pair.
constexpr double SmallestMagnitude = 1e-250;
constexpr double LargestMagnitude = 1e250;
// Quotients this close to a whole number are taken as whole: double arithmetic leaves noise
// (0.6 / 0.2 = 2.9999999999999996) that must not move a range by a whole step.
constexpr double WholeTolerance = 1e-9;

// Zero stays zero and NaN becomes zero. Any other value is pulled into ±[1e-250, 1e250] with its
// sign kept, so infinity becomes ±1e250.
double CutMagnitude(double value) {
    if (value == 0 || std::isnan(value))
        return 0;
    const double magnitude = std::abs(value);
    if (magnitude < SmallestMagnitude)
        return std::copysign(SmallestMagnitude, value);
    if (magnitude > LargestMagnitude)
        return std::copysign(LargestMagnitude, value);
    return value;
}

// Returns the nearest whole number when q is within WholeTolerance of it, else q unchanged.
// Callers floor or ceil the result, so 2.9999999999999996 floors to 3, not 2.
double SnapWhole(double q) {
    const double r = std::nearbyint(q);
    return std::abs(q - r) < WholeTolerance ? r : q;
}

// True for positive values whose log10 lies within tolerance of a whole number, such as 0.01 or
// 1000; zero and negatives are never decades.
bool IsDecade(double value) {
    if (value <= 0)
        return false;
    const double lg = std::log10(value);
    return std::abs(lg - std::nearbyint(lg)) < WholeTolerance;
}

// Maps nfPowerOnly to nfPower and nfPowerOnlyGeneral to nfPowerGeneral; every other format passes
// through unchanged.
TQSLogNumberFormat PowerFormatOf(TQSLogNumberFormat format) {
    switch (format) {
    case TQSLogNumberFormat::nfPowerOnly:
        return TQSLogNumberFormat::nfPower;
    case TQSLogNumberFormat::nfPowerOnlyGeneral:
        return TQSLogNumberFormat::nfPowerGeneral;
    default:
        return format;
    }
}

} // namespace

TQSTickLabel::TQSTickLabel() {
    Font.Name = "Arial";
    Font.Height = -12; // 9 points at 96 dots per inch
}

TQSAxis::TQSAxis(std::string title) {
    Title.Text = std::move(title);
    Title.CaptionFormat.clear();
}

// True only when both ends of the current view style's range are automatic and taken from the
// lines; a fixed, given-value or half-automatic range gives false.
bool TQSAxis::RangeFromLines() const {
    return AutoMin().Auto && AutoMin().AutoType == TQSAutoType::atLinesData && AutoMax().Auto &&
           AutoMax().AutoType == TQSAutoType::atLinesData;
}

// Switches the linear and the logarithmic pair together, so a change of view style keeps the same
// automatic state.
void TQSAxis::SetAllAuto(bool on) {
    AutoMinLinear.Auto = AutoMaxLinear.Auto = AutoMinLog.Auto = AutoMaxLog.Auto = on;
}

// A given automatic value is returned as it is and not stored; with no lines the soft maximum
// stands in, also unstored. Soft scaling can only raise the lines' maximum up to SoftValMax. Any
// AutoType other than atAutoValue is treated as lines data.
double TQSAxis::FindMaximum(const TAxisLinesData& lines) {
    const TQSAutoData& data = AutoMax();
    if (!data.Auto)
        return ValMax;
    if (data.AutoType == TQSAutoType::atAutoValue)
        return data.AutoValue;
    if (!lines.HasLines)
        return SoftValMax;
    double value = lines.Max;
    if (ScalingType == TQSScalingType::stSoft)
        value = std::max(value, SoftValMax);
    ValMax = value;
    return value;
}

double TQSAxis::FindMinimum(const TAxisLinesData& lines) {
    const TQSAutoData& data = AutoMin();
    if (!data.Auto)
        return ValMin;
    if (data.AutoType == TQSAutoType::atAutoValue)
        return data.AutoValue;
    if (!lines.HasLines)
        return SoftValMin;
    // On a logarithmic axis the smallest positive value replaces a minimum that may be zero or
    // negative. A MinPos of 0 means there is no positive value, so Min is kept and ApplyLog
    // repairs it later.
    double value = IsLog() && lines.MinPos > 0 ? lines.MinPos : lines.Min;
    if (ScalingType == TQSScalingType::stSoft)
        value = std::min(value, SoftValMin);
    ValMin = value;
    return value;
}

void TQSAxis::CalcRange(const TAxisLinesData& lines, double coeff1, int coeff2) {
    const double max = FindMaximum(lines);
    const double min = FindMinimum(lines);
    ApplyRange(min, max, coeff1, coeff2);
}

void TQSAxis::ApplyRange(double min, double max, double coeff1, int coeff2) {
    if (IsLog())
        ApplyLog(min, max);
    else
        ApplyLinear(min, max, coeff1, coeff2);
}

// Aims for one major step per spacing pixels, where spacing = round(coeff1 * lenAxis) + coeff2,
// and cuts the raw step to 1, 2, 4 or 5 times a power of ten. For lenAxis 500, coeff1 0.1 and
// coeff2 40 the spacing is 90 pixels; over 0..100 the raw step is 18, so the step is 10. A
// degenerate length or range gives 1.
double TQSAxis::AutoStep(double min, double max, int lenAxis, double coeff1, int coeff2) {
    if (lenAxis <= 0 || !(max > min))
        return 1;
    const double spacing = std::round(coeff1 * lenAxis) + coeff2;
    const double raw = spacing * (max - min) / lenAxis;
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    // m x 10^e with m to three significant digits.
    char buffer[32];
    // Formatting does the normalising: 0.37 becomes 3.70e-01, with mantissa 3.70 and exponent -1.
    // A value such as 9.996 rounds up into 1.00e+01, never to a mantissa of 10.
    std::snprintf(buffer, sizeof buffer, "%.2e", raw);
    const char* e = std::strchr(buffer, 'e');
    const double mantissa = std::stod(std::string(static_cast<const char*>(buffer), e));
    const int exponent = std::atoi(e + 1);
    // The leading digit is truncated; then 3 drops to 2 and 6 to 9 drop to 5, so 0.37 gives a step
    // of 0.2.
    int g = static_cast<int>(mantissa);
    if (g == 3)
        g = 2;
    else if (g >= 6)
        g = 5;
    return g * std::pow(10.0, exponent);
}

void TQSAxis::ApplyLinear(double min, double max, double coeff1, int coeff2) {
    min = CutMagnitude(min);
    max = CutMagnitude(max);
    // An empty range is opened to 10 units around the value. A reversed range keeps its fixed end
    // and moves the automatic max, or else the min, 10 units past the other end.
    if (min == max) {
        min -= 5;
        max += 5;
    } else if (min > max) {
        if (AutoMax().Auto)
            max = min + 10;
        else
            min = max - 10;
    }
    if (ValMinLimitEnabled)
        min = std::max(min, ValMinLimit);
    if (ValMaxLimitEnabled)
        max = std::min(max, ValMaxLimit);
    // When the limits closed the range, it is rebuilt 10 units below the max limit (then held at
    // the min limit) or 10 units above min.
    if (min >= max) {
        if (ValMaxLimitEnabled) {
            min = max - 10;
            if (ValMinLimitEnabled)
                min = std::max(min, ValMinLimit);
        } else {
            max = min + 10;
        }
    }
    if (!(min < max)) // limits that leave no room, or magnitudes where 10 is lost
        max = min + std::max(10.0, std::abs(min) * 1e-9);

    double step = 0;
    // A manual step is used only when it is positive and gives at most one major step per two
    // pixels, that is round(range / step) <= LenAxis / 2 in integer halving. With LenAxis 0 it is
    // always refused, and AutoStep then returns 1.
    if (!MajorTick.AutoStep && MajorTick.Step > 0 &&
        std::round((max - min) / MajorTick.Step) <= LenAxis / 2)
        step = MajorTick.Step;
    else
        step = AutoStep(min, max, LenAxis, coeff1, coeff2);
    MajorStep = step;
    // Whole steps around the range: min 3, max 97 and step 10 give CalcMinVal 0 and CalcMaxVal
    // 100, and reserve-step justification widens that to -10..110. SnapWhole keeps a min that is
    // already on a step from dropping a whole step.
    CalcMinVal = std::floor(SnapWhole(min / step)) * step;
    CalcMaxVal = std::ceil(SnapWhole(max / step)) * step;
    const TQSJustifyType justify = JustifyOverride.value_or(JustifyLinear);
    if (justify == TQSJustifyType::jtReserveStepJustify) {
        CalcMinVal -= step;
        CalcMaxVal += step;
    }
    // Without justification the drawn range is the limited min and max themselves, so the end
    // ticks need not fall on steps.
    if (justify != TQSJustifyType::jtNone) {
        DrawMinVal = CalcMinVal;
        DrawMaxVal = CalcMaxVal;
    } else {
        DrawMinVal = min;
        DrawMaxVal = max;
    }
    // With 5 intervals and a step of 10 the minor step is 2; one interval or fewer leaves it equal
    // to the major step. Power is zeroed on a linear axis.
    MinorStep = MinorTick.Intervals > 1 ? MajorStep / MinorTick.Intervals : MajorStep;
    Power = 0;
}

// A non-positive max becomes 1 and a non-positive min becomes max / 100, two decades below; both
// are then clamped to [1e-250, 1e250]. Empty and reversed ranges, and limits, are handled as on
// the linear axis, but with factors of 10 and 100 in place of steps of 10. Only positive limits
// count.
void TQSAxis::ApplyLog(double min, double max) {
    if (!(max > 0))
        max = 1;
    if (!(min > 0))
        min = max / 100;
    min = std::clamp(min, SmallestMagnitude, LargestMagnitude);
    max = std::clamp(max, SmallestMagnitude, LargestMagnitude);
    if (min == max) {
        min /= 10;
        max *= 10;
    } else if (min > max) {
        if (AutoMax().Auto)
            max = min * 100;
        else
            min = max / 100;
    }
    const bool maxLimit = ValMaxLimitEnabled && ValMaxLimit > 0;
    const bool minLimit = ValMinLimitEnabled && ValMinLimit > 0;
    if (minLimit)
        min = std::max(min, ValMinLimit);
    if (maxLimit)
        max = std::min(max, ValMaxLimit);
    if (min >= max) {
        if (maxLimit) {
            min = max / 100;
            if (minLimit)
                min = std::max(min, ValMinLimit);
        } else {
            max = min * 100;
        }
    }
    if (!(min < max))
        max = min * 100;

    // Power is the exponent of the decade at or below min, and top is the one at or above max. Min
    // 0.03 and max 450 give Power -2 and top 3, so the range is 0.01..1000; reserve-step
    // justification makes it 0.001..10000 with Power -3. Ticks starts its decades at Power, so
    // Power must stay the exponent of CalcMinVal.
    Power = static_cast<int>(std::floor(SnapWhole(std::log10(min))));
    const int top = static_cast<int>(std::ceil(SnapWhole(std::log10(max))));
    CalcMinVal = std::pow(10.0, Power);
    CalcMaxVal = std::pow(10.0, top);
    const TQSJustifyType justify = JustifyOverride.value_or(JustifyLog);
    if (justify == TQSJustifyType::jtReserveStepJustify) {
        CalcMinVal /= 10;
        CalcMaxVal *= 10;
        --Power;
    }
    if (justify != TQSJustifyType::jtNone) {
        DrawMinVal = CalcMinVal;
        DrawMaxVal = CalcMaxVal;
    } else {
        DrawMinVal = min;
        DrawMaxVal = max;
    }
    // A logarithmic axis always steps by decades, with minor ticks at whole multiples, so both
    // steps are fixed.
    MajorStep = 10;
    MinorStep = 1;
}

// At least 1, so PixelOf and PixelToValue never divide by zero even when the margins take up the
// whole axis.
int TQSAxis::RangeLength() const {
    return std::max(1, LenAxis - 2 * EndMargin);
}

// Values at or beyond the drawn ends snap to the margin pixels; values inside use PixelOf,
// rounded.
int TQSAxis::ValueToPixel(double value) const {
    if (value <= DrawMinVal)
        return EndMargin;
    if (value >= DrawMaxVal)
        return LenAxis - EndMargin;
    return static_cast<int>(std::lround(PixelOf(value)));
}

// Linear: DrawMinVal 0, DrawMaxVal 10 and a 200-pixel range put 2.5 at EndMargin + 50.
// Logarithmic: the value's share of the decades, so 10 on 1..1000 over 300 pixels lands at
// EndMargin + 100.
double TQSAxis::PixelOf(double value) const {
    const int length = RangeLength();
    if (IsLog()) {
        if (!(value > 0))
            return -1e6;
        return EndMargin +
               std::log10(value / DrawMinVal) * length / std::log10(DrawMaxVal / DrawMinVal);
    }
    return EndMargin + (value - DrawMinVal) * length / (DrawMaxVal - DrawMinVal);
}

// The inverse of PixelOf, without clamping: pixels outside the margins give values beyond the
// drawn range, and a zero-length axis gives DrawMinVal.
double TQSAxis::PixelToValue(double pixel) const {
    if (LenAxis <= 0)
        return DrawMinVal;
    const double along = (pixel - EndMargin) / RangeLength();
    if (IsLog())
        return std::pow(10.0, std::log10(DrawMinVal) + along * std::log10(DrawMaxVal / DrawMinVal));
    return DrawMinVal + along * (DrawMaxVal - DrawMinVal);
}

// The minor intervals drawn per major step, 0 for none. Logarithmic: 9 per decade, dropped under
// smart grids when a decade gets 35 pixels or fewer of LenAxis. Linear: the set count, dropped
// under smart grids when a major step is narrower than two pixels per interval; a 50-pixel step
// with 5 intervals needs 10 and keeps them.
int TQSAxis::MinorIntervals() const {
    if (LenAxis <= 0 || !(DrawMaxVal > DrawMinVal))
        return 0;
    const bool smart = MinorTick.GridType == TQSGridType::gtSmart;
    if (IsLog()) {
        const double decade = LenAxis / std::log10(DrawMaxVal / DrawMinVal);
        return smart && decade <= 35 ? 0 : 9;
    }
    if (MinorTick.Intervals <= 1)
        return 0;
    const double major = MajorStep * LenAxis / (DrawMaxVal - DrawMinVal);
    return smart && major < 2.0 * MinorTick.Intervals ? 0 : MinorTick.Intervals;
}

// LabelFor passes true for log values that are not whole decades, which then get the power form of
// the log format; decades keep the format as set. Linear labels always take the power form of the
// linear format.
TTickLabelStyle TQSAxis::LabelStyle(bool exactLogValue) const {
    const TQSTickLabel& label = MajorTick.TickLabel;
    TTickLabelStyle style;
    style.Precision = Precision;
    style.SeparatorExp = label.SeparatorExp;
    style.SeparatorPwr = label.SeparatorPwr;
    if (IsLog()) {
        style.Format = exactLogValue ? PowerFormatOf(label.LogNumberFormat) : label.LogNumberFormat;
        style.FormatStr = label.LogNumberFormatStr;
    } else {
        style.Format = PowerFormatOf(label.LinearNumberFormat);
        style.FormatStr = label.LinearNumberFormatStr;
    }
    return style;
}

// Linear labels get extraDigits more digits and, inside the axis, half a major step as the third
// argument. OnGetLabel may change the text after formatting.
TTickLabelText TQSAxis::LabelFor(double value, bool insideAxis, int extraDigits) const {
    TTickLabelText label =
        IsLog() ? FormatTickLabel(value, LabelStyle(!IsDecade(value)))
                : FormatTickLabel(value, WithFinerDigits(LabelStyle(false), extraDigits),
                                  insideAxis ? MajorStep / 2 : 0);
    if (OnGetLabel)
        OnGetLabel(value, label);
    return label;
}

// Two ticks of a linear axis never read the same: the labels get as many more digits as the
// step needs to tell neighbours apart.
int TQSAxis::LabelExtraDigits() const {
    constexpr int MaxExtraDigits = 12;
    constexpr int MaxLabels = 1000;
    // No extra digits for a logarithmic axis, a step that is not positive, or hidden labels.
    if (IsLog() || !(MajorStep > 0) || !MajorTick.TickLabel.Visible)
        return 0;
    // Collects at most 1000 major tick values inside the drawn range, with a tolerance of a
    // billionth of a step. It then tries 0 to 11 extra digits until each pair of neighbours
    // formats differently through LabelFor, OnGetLabel included. If none of those counts works it
    // returns 12.
    const double eps = MajorStep * WholeTolerance;
    std::vector<double> values;
    for (int n = 0; n < MaxLabels; ++n) {
        const double v = CalcMinVal + n * MajorStep;
        if (v > DrawMaxVal + eps)
            break;
        if (v >= DrawMinVal - eps)
            values.push_back(v);
    }
    for (int extra = 0; extra < MaxExtraDigits; ++extra) {
        bool distinct = true;
        for (std::size_t i = 1; distinct && i < values.size(); ++i)
            distinct = LabelFor(values[i - 1], true, extra) != LabelFor(values[i], true, extra);
        if (distinct)
            return extra;
    }
    return MaxExtraDigits;
}

// Builds the ticks in ascending value: the start edge, then for each step its minor ticks and the
// next major tick, then the end edge. Edge ticks always exist and have their pixels forced to the
// margins. Inner ticks must lie inside the drawn range by a tolerance, so none of them duplicates
// an edge.
std::vector<TAxisTick> TQSAxis::Ticks(const std::function<int(const TTickLabelText&)>& extent,
                                      bool otherAxisGrid) const {
    std::vector<TAxisTick> ticks;
    if (LenAxis <= 0)
        return ticks;
    const bool labels = MajorTick.TickLabel.Visible;
    const int extraDigits = LabelExtraDigits();
    const bool minorGrid = MinorTick.GridLines && MajorTick.GridLines;
    // Every tick is added through this lambda. Only major ticks can carry labels, each formatted
    // with the digit count LabelExtraDigits found once for the whole axis.
    auto add = [&](double value, bool major, bool edge, bool grid, bool inside) {
        TAxisTick tick;
        tick.Value = value;
        tick.Pixel = ValueToPixel(value);
        tick.Major = major;
        tick.Edge = edge;
        tick.Grid = grid;
        tick.HasLabel = major && labels;
        if (tick.HasLabel)
            tick.Label = LabelFor(value, inside, extraDigits);
        ticks.push_back(std::move(tick));
    };

    // The start edge never draws a grid line; the end edge draws one when either axis asks for
    // grid lines.
    add(DrawMinVal, true, true, false, false);
    ticks.front().Pixel = EndMargin;
    const int intervals = MinorIntervals();
    constexpr int MaxSteps = 100000;
    if (IsLog()) {
        // Decade loop: from 10^Power it adds minor ticks at 2 to 9 times the decade, then the next
        // decade as a major tick unless that decade reaches the top, where the end edge takes
        // over. On 0.01..1000 the majors are 0.1, 1, 10 and 100.
        const double top = DrawMaxVal * (1 - WholeTolerance);
        const double bottom = DrawMinVal * (1 + WholeTolerance);
        for (int n = 0; n < MaxSteps; ++n) {
            const double v = std::pow(10.0, Power + n);
            if (intervals > 0)
                for (int k = 2; k <= 9; ++k)
                    if (v * k > bottom && v * k < top)
                        add(v * k, false, false, minorGrid, true);
            const double next = std::pow(10.0, Power + n + 1);
            if (next >= top || !std::isfinite(next))
                break;
            if (next > bottom)
                add(next, true, false, MajorTick.GridLines, true);
        }
    } else if (MajorStep > std::abs(CalcMinVal) * 1e-20) {
        const double eps = MajorStep * WholeTolerance;
        // Linear loop: minor ticks at v + k * MinorStep for k below the interval count, then the
        // next whole step as a major tick, until a step reaches the end edge. MaxSteps bounds both
        // loops.
        for (int n = 0; n < MaxSteps; ++n) {
            const double v = CalcMinVal + n * MajorStep;
            for (int k = 1; k < intervals; ++k) {
                const double m = v + k * MinorStep;
                if (m > DrawMinVal + eps && m < DrawMaxVal - eps)
                    add(m, false, false, minorGrid, true);
            }
            const double next = CalcMinVal + (n + 1) * MajorStep;
            if (next >= DrawMaxVal - eps)
                break;
            if (next > DrawMinVal + eps)
                add(next, true, false, MajorTick.GridLines, true);
        }
    }
    add(DrawMaxVal, true, true, otherAxisGrid || MajorTick.GridLines, false);
    ticks.back().Pixel = LenAxis - EndMargin;

    // Labels centred on their ticks, each more than 3 pixels after the previous one.
    bool first = true;
    int previousEnd = 0;
    // Ticks come in ascending pixel order, so each label is checked only against the last one
    // kept. The first labelled tick always keeps its label; a later one, the end edge included, is
    // dropped when its start is not more than 3 pixels past that end. A 40-pixel label at pixel
    // 140 starts at 120: it stays after a label ending at 116 and goes after one ending at 117.
    for (TAxisTick& tick : ticks) {
        if (!tick.HasLabel)
            continue;
        // Without an extent function every label counts as zero pixels wide.
        const int size = extent ? extent(tick.Label) : 0;
        const int start = tick.Pixel - size / 2;
        if (first || start > previousEnd + 3) {
            previousEnd = start + size;
            first = false;
        } else {
            tick.HasLabel = false;
        }
    }
    return ticks;
}

} // namespace kam
