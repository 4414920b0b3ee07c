/*
 * Draws an intake assessment on a TQSGraph with logarithmic axes. Show clears the lines, sets axis
 * titles from the units and finds the span of positive measurement days. For each compartment that
 * has a fitting function and positive measurements, it adds a fitted curve, a line of measurement
 * points and one short arrow line for each result given as less than a limit. All values pass
 * through AssessmentUnits before plotting. When no measurement has a positive day, only the titles
 * change.
 */
#include "AssessmentChart.h"

#include "DPUMChartLook.h"
#include "assessment/FittedCurve.h"
#include "chart/QSGraph.h"

#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

using S = TQSPointShape;

// Number of samples asked of FittedCurve for each curve.
constexpr int CurvePoints = 80;
constexpr int MarkerSize = 4;
// The arrow below a limit, from under its marker to its tip, as factors of the limit.
constexpr double ArrowStart = 0.8;
// On a limit of 100, the arrow runs from 80 down to 45, starting below the marker.
constexpr double ArrowTip = 0.45;

// The source organ name, followed by the measured radionuclide in parentheses when it differs from
// the intake's radionuclide.
std::string CompartmentTitle(const IntakeFunctions& functions, TVELTSourceOrgan compartment) {
    const auto c = static_cast<std::size_t>(compartment);
    std::string title(SourceOrganNames[c]);
    if (functions.Measured[c] != functions.Radionuclide)
        title += " (" + functions.Measured[c] + ")";
    return title;
}

TQSLineData& AddOwnedLine(TQSChart& chart, const std::string& name, TColor colour,
                          TQSLineType type) {
    TQSLineData& line = chart.AddLine(name);
    line.LineType = type;
    line.Deletable = false; // the window fills it
    line.Automatic = false;
    // Line, point fill and point frame all take the compartment's colour.
    line.LineColor = line.PointFillColor = line.PointFrameColor = colour;
    return line;
}

} // namespace

TAssessmentChart::TAssessmentChart(QWidget* parent) : QWidget(parent), FGraph(new TQSGraph) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGraph);
    SetUpAxes();
}

void TAssessmentChart::SetUpAxes() {
    TQSChart& c = FGraph->Chart();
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
    // Titles for default units until Show gives the real units.
    SetTitles(AssessmentUnits{});
}

void TAssessmentChart::SetTitles(const AssessmentUnits& units) {
    TQSChart& c = FGraph->Chart();
    c.AxisX.Title.Text =
        "Time, " + std::string(TimeUnitPluralName(units.Time, TQSLanguage::l_English));
    c.AxisY.Title.Text =
        "Content, " + std::string(ActivityUnitText(units.Activity, TQSLanguage::l_English));
}

void TAssessmentChart::Clear() {
    FGraph->Chart().LinesList.Clear();
    FGraph->DataReplaced();
}

void TAssessmentChart::Show(const IntakeFunctions& functions, const IntakePattern& pattern,
                            const AssessmentResult& result, const AssessmentUnits& units) {
    TQSChart& c = FGraph->Chart();
    c.LinesList.Clear();
    SetTitles(units);
    double first = 0, last = 0;
    for (const MeasurementResult& row : result.Measurements) {
        if (row.Input.Days <= 0)
            continue; // a logarithmic axis has no day 0
        // first keeps the smallest positive day and last the largest: days 3, 0 and 30 give first
        // = 3 and last = 30. first starts at 0, so the first positive day sets it.
        first = first > 0 ? std::min(first, row.Input.Days) : row.Input.Days;
        last = std::max(last, row.Input.Days);
    }
    if (last > 0) {
        // Whole decades of days from the intake on, so that the fitted curve is seen whole.
        const std::pair<double, double> range =
            AssessmentTimeRange(pattern, first, last, units.Days(1));
        // Every compartment index is tried; AddCompartment skips those without data or a function.
        for (int c = 0; c < SourceOrganCount; ++c)
            AddCompartment(functions, static_cast<TVELTSourceOrgan>(c), pattern, result, units,
                           range);
    }
    FGraph->DataReplaced();
}

void TAssessmentChart::AddCompartment(const IntakeFunctions& functions,
                                      TVELTSourceOrgan compartment, const IntakePattern& pattern,
                                      const AssessmentResult& result, const AssessmentUnits& units,
                                      std::pair<double, double> decades) {
    std::vector<const MeasurementResult*> rows;
    // Only rows with a positive day and a positive value are plotted, since neither log axis can
    // show zero.
    for (const MeasurementResult& row : result.Measurements)
        if (row.Input.Compartment == compartment && row.Input.Days > 0 && row.Input.ValueBq > 0)
            rows.push_back(&row);
    const auto& function = functions.Functions[static_cast<std::size_t>(compartment)];
    if (rows.empty() || !function)
        return;
    TQSChart& chart = FGraph->Chart();
    // The bioassay page's colour and marker; a limit is the same marker drawn hollow.
    const DPUMChartLook::CompartmentLook look = DPUMChartLook::LookOf(compartment);
    const std::string title = CompartmentTitle(functions, compartment);

    TQSLineData& curve = AddOwnedLine(chart, title + " fit", look.Colour, TQSLineType::ltNormal);
    curve.LineVisible = true; // a line the chart adds itself shows only its points
    curve.PointsVisible = false;
    curve.LineWidth = 2;
    curve.ShowInLegend = false;
    // The curve uses the central intake estimate, else its upper bound, else zero.
    const double intake = result.IntakeBq ? *result.IntakeBq : result.IntakeUpperBq.value_or(0);
    for (const CurvePoint& point :
         FittedCurve(*function, pattern, intake, decades.first, decades.second, CurvePoints))
        curve.AddPoint(units.ShownTime(point.Days), units.ShownActivity(point.Bq));

    TQSLineData& points = AddOwnedLine(chart, title, look.Colour, TQSLineType::ltPointsOnly);
    points.LineTitle.Text = title;
    points.PointShape = look.Shape;
    points.PointSize = MarkerSize;
    for (const MeasurementResult* row : rows) {
        const double x = units.ShownTime(row->Input.Days);
        const double y = units.ShownActivity(row->Input.ValueBq);
        // The index of the new point is kept to restyle that point and to name its arrow.
        const int index = points.AddPoint(x, y);
        if (!row->Input.LessThan)
            continue;
        TQSPointData& own = points.Point(index).PointData;
        own.OwnFillColor = true;
        // A white fill with the compartment-coloured frame makes the marker hollow.
        own.FillColor = ChartColor::White;
        // Not sorted by X: a vertical line.
        TQSLineData& arrow = AddOwnedLine(chart, title + " limit " + std::to_string(index),
                                          look.Colour, TQSLineType::ltNonSmooth);
        arrow.ShowInLegend = false;
        arrow.LineVisible = true;
        arrow.PointShape = S::ptTriangle2; // the head, at the lower end only
        arrow.PointSize = 3;
        // The upper point is hidden, so only the tip carries the triangle.
        arrow.Point(arrow.AddPoint(x, y * ArrowStart)).HidePoint = true;
        arrow.AddPoint(x, y * ArrowTip);
    }
}

} // namespace kam
