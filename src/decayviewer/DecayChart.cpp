#include "DecayChart.h"

#include "chart/QSChart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kam {
namespace {

constexpr double SecondsPerDay = 86400;
constexpr double ShortestChartTime = 1e-6;
constexpr double LongestChartTime = 1e10 * 365.25 * SecondsPerDay;
constexpr int ChartPoints = 120;
// The chosen time lies this far inside the time axis, and the largest activity this far below
// the top of the plot.
constexpr double RoomAroundChosenTime = 3;
constexpr double RoomAboveLargest = 3;
// Activities this far below the initial one would only stretch the logarithmic axis.
constexpr double SmallestCharted = 1e-12;

constexpr TColor MemberColors[] = {0x00C00000, 0x000000FF, 0x00008000, 0x00800080,
                                   0x00008080, 0x00FF8000, 0x00808000, 0x00FF00FF,
                                   0x00404040, 0x00000080, 0x0000C0C0, 0x00800000};
constexpr TColor TimeLineColor = 0x00000000;

void SetUpLogAxis(TQSAxis& axis) {
    axis.ViewStyle = TQSViewStyle::vsLogarithmic;
    axis.MajorTick.TickLabel.LogNumberFormat = TQSLogNumberFormat::nfCustom;
    axis.MajorTick.TickLabel.LogNumberFormatStr = "0.##e-0";
}

struct TimeSpan {
    double First = 0, Last = 0;
};

TimeSpan ChartTimes(const TDecayRun& run, double chosen) {
    const auto& members = run.Chain().Members();
    double shortest = LongestChartTime, longestRoot = 0;
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (members[m].Stable())
            continue;
        shortest = std::min(shortest, members[m].HalfLifeSeconds);
        if (static_cast<int>(m) < run.Chain().RootCount())
            longestRoot = std::max(longestRoot, members[m].HalfLifeSeconds);
    }
    TimeSpan span;
    span.First = std::clamp(shortest / 1000, ShortestChartTime, LongestChartTime);
    span.Last = std::clamp(10 * longestRoot, span.First * 10, LongestChartTime);
    if (chosen > 0) {
        span.First = std::min(span.First, chosen / RoomAroundChosenTime);
        span.Last = std::max(span.Last, chosen * RoomAroundChosenTime);
    }
    return span;
}

} // namespace

void SetUpDecayChart(TQSChart& c) {
    SetUpLogAxis(c.AxisX);
    SetUpLogAxis(c.AxisY);
    c.AxisX.ShiftBegin = 75;
    c.AxisY.ShiftBegin = 55;
    c.Legend.Visible = true;
    // A long chain's members do not fit beside the plot; under it they take as many columns
    // as fit and the plot keeps its width.
    c.Legend.BelowPlot = true;
    c.Legend.DistanceBetweenColumns = 16;
    c.Legend.Indent = 8;
}

void FillDecayChart(TQSChart& c, TDecayRun& run, const TDecayChartView& view) {
    c.LinesList.Clear();
    const auto& members = run.Chain().Members();
    const TimeSpan span = ChartTimes(run, view.ChosenSeconds);
    const double perSecond = TimeUnitFactor(view.TimeUnit) / SecondsPerDay;
    const std::vector<double>& roots = run.Calculator().RootActivityBq();
    const double initial = std::accumulate(roots.begin(), roots.end(), 0.0);
    std::vector<TQSLineData*> lines(members.size(), nullptr);
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (members[m].Stable())
            continue;
        lines[m] = &c.AddLine(members[m].Name, MemberColors[m % std::size(MemberColors)],
                              TQSLineStyle::lsLinear, true, 2, false, TQSPointStyle::psPoint,
                              TQSPointShape::ptCircle, 3);
        lines[m]->LineTitle.Text = members[m].Name;
    }
    double largest = 0;
    for (int i = 0; i < ChartPoints; ++i) {
        const double seconds =
            span.First * std::pow(span.Last / span.First, i / (ChartPoints - 1.0));
        const TDecayState state = run.Calculator().At(seconds);
        for (std::size_t m = 0; m < members.size(); ++m)
            if (lines[m] && state.Activity[m] > SmallestCharted * initial) {
                const double shown = ActivityFromBq(state.Activity[m], view.ActivityUnit);
                lines[m]->AddPoint(seconds * perSecond, shown);
                largest = std::max(largest, shown);
            }
    }
    if (view.ChosenSeconds > 0)
        c.AddConstX("time", TimeLineColor, 1, view.ChosenSeconds * perSecond).ShowInLegend = false;
    // Kept when the chart's own scaling returns to automatic.
    c.AxisX.AutoMinLog = {true, TQSAutoType::atAutoValue, span.First * perSecond};
    c.AxisX.AutoMaxLog = {true, TQSAutoType::atAutoValue, span.Last * perSecond};
    TQSAutoData& top = c.AxisY.AutoMaxLog;
    top.AutoType = largest > 0 ? TQSAutoType::atAutoValue : TQSAutoType::atLinesData;
    top.AutoValue = largest * RoomAboveLargest;
    SetDecayChartAxisTitles(c, view);
    c.ChartTitle.Text = view.Title;
}

void SetDecayChartAxisTitles(TQSChart& c, const TDecayChartView& view) {
    c.AxisX.Title.Text =
        "Time, " + std::string(TimeUnitShortName(view.TimeUnit, TQSLanguage::l_English));
    c.AxisY.Title.Text =
        "Activity, " + std::string(ActivityUnitText(view.ActivityUnit, TQSLanguage::l_English));
}

} // namespace kam
