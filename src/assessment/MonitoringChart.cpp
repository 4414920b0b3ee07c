/*
 * Plots on log-log axes the missed dose per year against the monitoring interval. Show rebuilds
 * every line each time it is called. For each compartment with a function it adds an unlabelled
 * line evaluated at every whole day, then a titled line of markers at the design's listed
 * intervals. A flat criterion line follows. Clear removes all lines and keeps only the axis
 * titles, which follow the dose unit.
 */
#include "MonitoringChart.h"

#include "DPUMChartLook.h"
#include "chart/QSGraph.h"

#include <QVBoxLayout>

namespace kam {
namespace {

constexpr int MarkerSize = 4;
constexpr TColor CriterionColour = 0x0000C0; // dark red, 0x00BBGGRR

// Line, point fill and point frame all take one colour, and a points-only line has its connecting
// line hidden.
TQSLineData& AddOwnedLine(TQSChart& chart, const std::string& name, TColor colour,
                          TQSLineType type) {
    TQSLineData& line = chart.AddLine(name);
    line.LineType = type;
    line.Deletable = false; // the window fills it
    line.Automatic = false;
    line.LineVisible = type != TQSLineType::ltPointsOnly;
    line.LineColor = line.PointFillColor = line.PointFrameColor = colour;
    return line;
}

// The measured nuclide is added in parentheses only when it differs from the radionuclide taken
// in.
std::string CompartmentTitle(const IntakeFunctions& functions, TVELTSourceOrgan compartment) {
    const auto c = static_cast<std::size_t>(compartment);
    std::string title(SourceOrganNames[c]);
    if (functions.Measured[c] != functions.Radionuclide)
        title += " (" + functions.Measured[c] + ")";
    return title;
}

} // namespace

TMonitoringChart::TMonitoringChart(QWidget* parent) : QWidget(parent), FGraph(new TQSGraph) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGraph);
    TQSChart& c = FGraph->Chart();
    // Both axes are logarithmic and share one custom tick format.
    for (TQSAxis* axis : {&c.AxisX, &c.AxisY}) {
        axis->ViewStyle = TQSViewStyle::vsLogarithmic;
        TQSTickLabel& label = axis->MajorTick.TickLabel;
        label.LogNumberFormat = TQSLogNumberFormat::nfCustom;
        label.LogNumberFormatStr = "0.##e-0";
    }
    c.AxisX.ShiftBegin = 70;
    c.AxisY.ShiftBegin = 50;
    c.MouseActions.AllowPopupMenu = false;
    c.ChartTitle.Text.clear();
    SetTitles(AssessmentUnits{});
}

void TMonitoringChart::SetTitles(const AssessmentUnits& units) {
    TQSChart& c = FGraph->Chart();
    c.AxisX.Title.Text = "Monitoring interval, days";
    c.AxisY.Title.Text =
        "Missed dose per year, " + std::string(DoseUnitText(units.Dose, TQSLanguage::l_English));
}

void TMonitoringChart::Clear(const AssessmentUnits& units) {
    SetTitles(units);
    FGraph->Chart().LinesList.Clear();
    FGraph->DataReplaced();
}

void TMonitoringChart::Show(const IntakeFunctions& functions,
                            const std::vector<CompartmentMonitoring>& design,
                            const MonitoringCriteria& criteria, const AssessmentUnits& units) {
    TQSChart& chart = FGraph->Chart();
    // Old lines are removed first, so repeated calls do not stack curves.
    chart.LinesList.Clear();
    SetTitles(units);
    for (const CompartmentMonitoring& compartment : design)
        AddCompartment(functions, compartment, criteria, units);
    TQSLineData& criterion =
        AddOwnedLine(chart, "Annual dose criterion", CriterionColour, TQSLineType::ltNonSmooth);
    criterion.LineTitle.Text = "Annual dose criterion";
    criterion.PointsVisible = false;
    criterion.LineWidth = 2;
    // Two points at the same dose, from interval 1 to LongestIntervalSearched, draw a horizontal
    // line across the searched range.
    criterion.AddPoint(1, units.ShownDose(criteria.AnnualDoseSv));
    criterion.AddPoint(LongestIntervalSearched, units.ShownDose(criteria.AnnualDoseSv));
    // Told once, after all lines are built.
    FGraph->DataReplaced();
}

// The line over every whole day the function covers; the days where nothing is left to
// detect have no missed dose and no point.
void TMonitoringChart::AddCompartment(const IntakeFunctions& functions,
                                      const CompartmentMonitoring& compartment,
                                      const MonitoringCriteria& criteria,
                                      const AssessmentUnits& units) {
    const auto& function = functions.Functions[static_cast<std::size_t>(compartment.Compartment)];
    // A compartment without a function gets neither a curve nor markers.
    if (!function)
        return;
    TQSChart& chart = FGraph->Chart();
    const DPUMChartLook::CompartmentLook look = DPUMChartLook::LookOf(compartment.Compartment);
    const std::string title = CompartmentTitle(functions, compartment.Compartment);

    TQSLineData& curve =
        AddOwnedLine(chart, title + " every day", look.Colour, TQSLineType::ltNonSmooth);
    curve.PointsVisible = false;
    curve.LineWidth = 2;
    // Only the marker line carries the title in the legend, so each compartment appears there
    // once.
    curve.ShowInLegend = false;
    // The cast truncates, so a function ending at 30.7 days is drawn to day 30; a last time below
    // 1 gives no points.
    const int last = std::min<int>(LongestIntervalSearched, static_cast<int>(function->LastTime()));
    for (int days = 1; days <= last; ++days) {
        const MonitoringInterval interval = EvaluateMonitoringInterval(
            *function, compartment.LimitBq, functions.E50, days, criteria);
        // Days with no missed dose are skipped, which leaves a gap in the curve.
        if (interval.MissedDosePerYearSv)
            curve.AddPoint(days, units.ShownDose(*interval.MissedDosePerYearSv));
    }

    TQSLineData& points = AddOwnedLine(chart, title, look.Colour, TQSLineType::ltPointsOnly);
    points.LineTitle.Text = title;
    points.PointShape = look.Shape;
    points.PointSize = MarkerSize;
    for (const MonitoringInterval& interval : compartment.Intervals)
        if (interval.MissedDosePerYearSv)
            points.AddPoint(interval.Days, units.ShownDose(*interval.MissedDosePerYearSv));
}

} // namespace kam
