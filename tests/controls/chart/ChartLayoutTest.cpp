/*
 * Qt Test cases that check how TQSChart lays out its legend and axes, scales them, finds points
 * and elements under the mouse, builds hints, keeps zoom history, does zoom arithmetic, places
 * toolbar buttons and writes scan-panel text. Most cases build a chart with the Points helper and
 * call Layout on a FakeSurface for a bounds rectangle. They then check the returned TChartLayout
 * together with the axis and legend fields that Layout fills. FindPoint, ScreenX, ScreenY,
 * ElementAt and LegendCheckAt all take that layout, so Layout has to run before them. TQSLegend,
 * TQSZoomHistory, ZoomMath and ToolBarLayout are also tested alone, and each slot ending in _data
 * supplies the rows for the slot of the same name.
 */
#include "../text/FakeTextSurface.h"
#include "chart/QSChart.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace kam;

// QTest runs each private slot as its own test, and before the matching test it calls the slot of
// the same name with a _data suffix to get one row per run.
class ChartLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void legendInOneColumn();
    void legendInTwoColumns();
    void legendTakesRoomFromTheXAxis();
    void legendBelowThePlotKeepsTheWidth_data();
    void legendBelowThePlotKeepsTheWidth();
    void aHiddenLineKeepsItsLegendEntryOnly();
    void nothingIsLaidOutWithoutRoom();
    void smartScalingUsesTheVisiblePoints();
    void smartLogarithmicMinimum_data();
    void smartLogarithmicMinimum();
    void smartLogarithmicMinimumNarrowsX();
    void findPointAndHint_data();
    void findPointAndHint();
    void hintOverAnXConstantLine();
    void hintAnywhereOnABarWithSixDigits_data();
    void hintAnywhereOnABarWithSixDigits();
    void elementsUnderTheMouse_data();
    void elementsUnderTheMouse();
    void zoomHistoryKeepsTheLastTwenty();
    void loweringTheDepthDropsTheOldest();
    void clickZoomAndStretch_data();
    void clickZoomAndStretch();
    void animationSteps();
    void toolBarLayoutAndHints();
    void scanPanelText_data();
    void scanPanelText();
    void legendLastValues();
};

namespace {

// Legend entries of given text widths and heights.
std::vector<TLegendEntry> Entries(std::initializer_list<std::pair<int, int>> sizes) {
    std::vector<TLegendEntry> entries;
    for (auto [w, h] : sizes) {
        // Only the text size is set; Layout fills in X, Y and Column, which the tests read back.
        TLegendEntry entry;
        entry.TextWidth = w;
        entry.TextHeight = h;
        entries.push_back(entry);
    }
    return entries;
}

// Adds the line under the given name, appends the points in the order given and returns the
// chart's line, so a test can change its style or visibility afterwards.
TQSLineData& Points(TQSChart& chart, const std::string& name,
                    std::initializer_list<std::pair<double, double>> points) {
    TQSLineData& line = chart.AddLine(name);
    for (auto [x, y] : points)
        line.AddPoint(x, y);
    return line;
}

} // namespace

void ChartLayoutTest::legendInOneColumn() {
    TQSLegend legend;
    auto entries = Entries({{50, 16}, {80, 16}, {30, 20}});
    legend.Layout(entries, 4);
    // margins 8 + 8, sample 14 + 6, widest 80, twice the largest point.
    QCOMPARE(legend.Width, 8 + 14 + 6 + 80 + 2 * 4 + 8);
    // Height is both 8-pixel margins, the three text heights and the two 8-pixel gaps between
    // entries: 8 + 52 + 16 + 8 = 84.
    QCOMPARE(legend.Height, 8 + 16 + 16 + 20 + 2 * 8 + 8);
    // The third entry starts after the top margin and the first two entries, each followed by its
    // gap: 8 + 24 + 24 = 56.
    QCOMPARE(entries[2].Y, 8 + 16 + 8 + 16 + 8);
    QCOMPARE(entries[2].X, 8);
}

void ChartLayoutTest::legendInTwoColumns() {
    TQSLegend legend;
    legend.Columns = 2;
    auto entries = Entries({{50, 16}, {80, 16}, {30, 16}, {60, 16}});
    legend.Layout(entries, 0);
    // Total 4 x 16 + 3 x 8 = 88: a column closes at 44 pixels, its gaps counted.
    QCOMPARE(entries[1].Column, 0);
    QCOMPARE(entries[2].Column, 1);
    QCOMPARE(entries[3].Column, 1);
    QCOMPARE(entries[2].Y, 8);
    QCOMPARE(entries[3].Y, 8 + 16 + 8);
    // Each column is 20 pixels of sample and spacing plus its widest text; columns are 10 apart,
    // so the width is 8 + 100 + 10 + 80 + 8 = 206.
    const int first = 20 + 80, second = 20 + 60;
    QCOMPARE(entries[3].X, 8 + first + 10);
    QCOMPARE(legend.Width, 8 + first + 10 + second + 8);
    // The first column holds 16 + 8 + 16 = 40 pixels; adding the third entry would pass 44, so it
    // opens column 1 and the height follows the taller column.
    QCOMPARE(legend.Height, 8 + 40 + 8);
    // More columns than entries: as many columns as entries.
    legend.Columns = 9;
    auto three = Entries({{10, 30}, {10, 30}, {10, 30}});
    legend.Layout(three, 0);
    QCOMPARE(three[1].Column, 1);
    QCOMPARE(three[2].Column, 2);
    // With each entry in its own column, the height is one 30-pixel entry between the margins.
    QCOMPARE(legend.Height, 8 + 30 + 8);
}

void ChartLayoutTest::legendTakesRoomFromTheXAxis() {
    FakeSurface surface;
    TQSChart chart;
    Points(chart, "first", {{0, 1}, {1, 2}});
    // The bounds run from 31 to 351, so the chart is 528 by 320 pixels.
    TChartLayout layout = chart.Layout(surface, {0, 31, 528, 351});
    QVERIFY(layout.Drawable);
    QVERIFY(layout.LegendShown);
    // The expected values take 40 pixels off each side for the axes, and the legend and its indent
    // take the rest of their room from the X axis alone.
    QCOMPARE(chart.AxisX.LenAxis, 528 - 40 - 40 - chart.Legend.Width - chart.Legend.Indent);
    QCOMPARE(chart.AxisY.LenAxis, 320 - 80);
    QCOMPARE(layout.Plot.Top, 31 + 40);
    QCOMPARE(layout.LegendRect.Left, layout.Plot.Right + 20);
    // The legend sits 20 pixels right of the plot and is centred on the plot's 240-pixel height.
    QCOMPARE(layout.LegendRect.Top, layout.Plot.Top + (240 - chart.Legend.Height) / 2);

    // Over the plot area the legend takes no room, so X gets back the full 528 - 80.
    chart.Legend.OverPlotArea = true;
    layout = chart.Layout(surface, {0, 31, 528, 351});
    QCOMPARE(chart.AxisX.LenAxis, 528 - 80);
    chart.Legend.OverPlotArea = false;
    // The only line is left out of the legend, so no legend is shown and X again spans 528 - 80.
    chart.LinesList[0].ShowInLegend = false;
    layout = chart.Layout(surface, {0, 31, 528, 351});
    QVERIFY(!layout.LegendShown);
    QCOMPARE(chart.AxisX.LenAxis, 528 - 80);
}

void ChartLayoutTest::legendBelowThePlotKeepsTheWidth_data() {
    QTest::addColumn<int>("width");
    // 900 is expected to give two or more columns, and 260 tests that entries still fit a narrow
    // chart.
    QTest::newRow("wide") << 900;
    QTest::newRow("default") << 528;
    QTest::newRow("narrow") << 260;
}

// Entries whole, in as many columns as the width holds; the plot keeps the chart's width.
void ChartLayoutTest::legendBelowThePlotKeepsTheWidth() {
    QFETCH(int, width);
    FakeSurface surface;
    TQSChart chart;
    for (const char* name : {"Whole Body", "Urine (24-hour sample)", "Faeces (24-hour sample)",
                             "Alimentary Tract*", "Lungs*", "Thyroid*", "Skeleton*", "Liver*"})
        Points(chart, name, {{1, 1}, {2, 2}});
    chart.Legend.BelowPlot = true;
    chart.Legend.CheckBoxes = true;
    const TRect bounds{0, 0, width, 400};
    const TChartLayout layout = chart.Layout(surface, bounds);
    QVERIFY(layout.LegendShown);
    // Below the plot the legend takes no width, so X is the chart width less the 80 pixels of axis
    // margins at every width.
    QCOMPARE(chart.AxisX.LenAxis, width - 80);
    // The legend's frame, drawn outside its rectangle, ends at the chart's bottom edge.
    const int frameAbove = chart.Legend.Area.Outset(), frameBelow = chart.Legend.Area.OutsetBelow();
    QCOMPARE(frameAbove, 1);
    // Y loses the axis margins, the legend's height and its frame above and below.
    QCOMPARE(chart.AxisY.LenAxis, 400 - 80 - chart.Legend.Height - frameAbove - frameBelow);
    QCOMPARE(layout.LegendRect.Bottom + frameBelow, bounds.Bottom);
    QVERIFY(layout.LegendRect.Top >= layout.Plot.Bottom + chart.AxisY.ShiftBegin);
    QVERIFY(layout.LegendRect.Left >= 0 && layout.LegendRect.Right <= width);
    int columns = 0;
    for (const TLegendEntry& entry : layout.LegendEntries) {
        columns = std::max(columns, entry.Column + 1);
        // Every entry, measured with the largest point size, must fit inside the legend's own
        // width.
        QVERIFY(entry.X + chart.Legend.EntryWidth(entry, layout.LegendMaxPointSize) <=
                chart.Legend.Width);
    }
    // Asking for more columns gives the same arrangement or one too wide.
    for (int more = columns + 1; more <= 8; ++more) {
        TQSLegend wider = chart.Legend;
        wider.Columns = more;
        auto entries = layout.LegendEntries;
        wider.Layout(entries, layout.LegendMaxPointSize);
        // This holds only if Layout chose the most columns that fit: a larger count either
        // overflows the chart or falls back to the same count.
        QVERIFY2(wider.Width > width || entries.back().Column + 1 == columns,
                 qPrintable(QString::number(more)));
    }
    // At 400 pixels or more, the eight entries must use two or more columns.
    QVERIFY(width < 400 || columns >= 2);
}

void ChartLayoutTest::aHiddenLineKeepsItsLegendEntryOnly() {
    FakeSurface surface;
    TQSChart chart;
    Points(chart, "low", {{1, 1}, {2, 2}});
    TQSLineData& high = Points(chart, "high", {{1.5, 1.5}, {1.6, 20}});
    high.Hidden = true;
    chart.Legend.CheckBoxes = true;
    const TRect bounds{0, 0, 528, 320};
    TChartLayout layout = chart.Layout(surface, bounds);
    // With check boxes the hidden line keeps its legend entry, so both line indexes stay listed.
    QCOMPARE(layout.LegendLines, (std::vector<int>{0, 1}));
    QCOMPARE(chart.AxisY.ValMax, 2.0); // the hidden line does not count
    // The hidden line's point (1.5, 1.5) cannot be hit, even though a visible line also passes
    // near it.
    QVERIFY(
        !chart.FindPoint(layout, chart.ScreenX(layout, 1.5), chart.ScreenY(layout, 1.5)).Found());
    // The check box and the title of an entry name its line; the margin does not.
    const TLegendEntry& second = layout.LegendEntries[1];
    const int top = layout.LegendRect.Top + second.Y + second.TextHeight / 2;
    const int left = layout.LegendRect.Left + second.X;
    QCOMPARE(chart.LegendCheckAt(layout, left + 3, top), 1);
    QCOMPARE(
        chart.LegendCheckAt(
            layout, left + chart.Legend.EntryWidth(second, layout.LegendMaxPointSize) - 2, top),
        1);
    // Two pixels into the legend, inside its margin and left of the entry, no line is found.
    QCOMPARE(chart.LegendCheckAt(layout, layout.LegendRect.Left + 2, top), -1);
    // Without check boxes a hidden line leaves the legend.
    chart.Legend.CheckBoxes = false;
    layout = chart.Layout(surface, bounds);
    QCOMPARE(layout.LegendLines, std::vector<int>{0});
    // The second entry is gone, so the old spot names no line.
    QCOMPARE(chart.LegendCheckAt(layout, left + 3, top), -1);
}

void ChartLayoutTest::nothingIsLaidOutWithoutRoom() {
    FakeSurface surface;
    TQSChart chart;
    // An 80-pixel width or a 70-pixel height is used up by the 80 pixels of axis margins, so there
    // is no plot; a height of 90 leaves 10 pixels.
    QVERIFY(!chart.Layout(surface, {0, 0, 80, 300}).Drawable);
    QVERIFY(!chart.Layout(surface, {0, 0, 300, 70}).Drawable);
    QVERIFY(chart.Layout(surface, {0, 0, 300, 90}).Drawable);
}

void ChartLayoutTest::smartScalingUsesTheVisiblePoints() {
    FakeSurface surface;
    TQSChart chart;
    chart.Legend.Visible = false;
    Points(chart, "l", {{0, 100}, {1, 2}, {2, 4}, {3, 3}, {4, 200}});
    // Fixing X to 0.5..3.5 leaves only the points at x = 1, 2 and 3 in view.
    chart.AxisX.SetAllAuto(false);
    chart.AxisX.ValMin = 0.5;
    chart.AxisX.ValMax = 3.5;
    chart.Layout(surface, {0, 0, 528, 320});
    QCOMPARE(chart.AxisY.DrawMaxVal, 200.0); // stiff: all points
    chart.ScalingAxisY.ScalingType = TQSAxisScalingType::scSmart;
    chart.Layout(surface, {0, 0, 528, 320});
    // Smart scaling takes Y only from the visible points (1, 2), (2, 4) and (3, 3), giving 2..4.
    QCOMPARE(chart.AxisY.DrawMinVal, 2.0);
    QCOMPARE(chart.AxisY.DrawMaxVal, 4.0);
    // With the X range from the lines, the whole line counts again.
    chart.AxisX.SetAllAuto(true);
    chart.Layout(surface, {0, 0, 528, 320});
    QCOMPARE(chart.AxisY.DrawMaxVal, 200.0);
}

void ChartLayoutTest::smartLogarithmicMinimum_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("drop");
    QTest::addColumn<double>("valMin");
    // The lines' maxima are 5000 and 10; the smaller one, lowered by one decade, gives 1.
    QTest::newRow("two lines: smallest maximum over the drop") << 2 << 1 << 1.0;
    QTest::newRow("two lines, two decades") << 2 << 2 << 0.1;
    // A drop of 99 is limited to 20 decades: 10 / 1e20 = 1e-19.
    QTest::newRow("drop cut to 20") << 2 << 99 << 1e-19;
    // The smallest positive Y is 0.001, but it is raised to 5000 / 1000 = 5.
    QTest::newRow("one line: its smallest positive Y, at least max / 1000") << 1 << 1 << 5.0;
}

void ChartLayoutTest::smartLogarithmicMinimum() {
    QFETCH(int, lines);
    QFETCH(int, drop);
    QFETCH(double, valMin);
    FakeSurface surface;
    TQSChart chart;
    chart.AxisY.ViewStyle = TQSViewStyle::vsLogarithmic;
    chart.AxisY.JustifyLog = TQSJustifyType::jtNone;
    chart.ScalingAxisY.ScalingType = TQSAxisScalingType::scSmart;
    chart.ScalingAxisY.SetSmartDrop(drop);
    Points(chart, "big", {{1, 0.001}, {2, 5000}, {3, 2}});
    if (lines > 1)
        Points(chart, "small", {{1, 10}, {2, 1e-6}});
    chart.Layout(surface, {0, 0, 528, 320});
    // The check is relative, to within 1e-12 of the expected value, because the minimum comes from
    // powers of ten.
    QVERIFY2(std::abs(chart.AxisY.ValMin - valMin) <= valMin * 1e-12,
             qPrintable(QString::number(chart.AxisY.ValMin)));
    QCOMPARE(chart.AxisY.DrawMinVal, chart.AxisY.ValMin);
}

void ChartLayoutTest::smartLogarithmicMinimumNarrowsX() {
    FakeSurface surface;
    TQSChart chart;
    chart.Legend.Visible = false;
    chart.AxisY.ViewStyle = TQSViewStyle::vsLogarithmic;
    chart.AxisY.JustifyLog = TQSJustifyType::jtNone;
    chart.ScalingAxisY.ScalingType = TQSAxisScalingType::scSmart;
    chart.ScalingAxisY.SetSmartDrop(2);
    // Maxima 1000 and 100: the Y minimum is 1; only X from 2 to 6 reaches it.
    Points(chart, "a", {{0, 1e-5}, {2, 5}, {4, 1000}, {9, 1e-4}});
    Points(chart, "b", {{1, 0.5}, {6, 100}, {8, 0.01}});
    chart.Layout(surface, {0, 0, 528, 320});
    // The smaller maximum, 100, lowered by two decades gives 1; the points reaching it are at x =
    // 2 and 4 on line a and x = 6 on line b, while (1, 0.5) is below it.
    QCOMPARE(chart.AxisY.DrawMinVal, 1.0);
    QCOMPARE(chart.AxisX.DrawMinVal, 2.0);
    QCOMPARE(chart.AxisX.DrawMaxVal, 6.0);
}

void ChartLayoutTest::findPointAndHint_data() {
    QTest::addColumn<bool>("fullNames");
    QTest::addColumn<int>("dx");
    QTest::addColumn<QString>("hint");
    // Short names drop the text up to the colon; hints read "name"; (x; y).
    QTest::newRow("short name") << false << 0 << "\"Cs-137\"; (2; 30)";
    QTest::newRow("full name") << true << 0 << "\"Gamma:Cs-137\"; (2; 30)";
    QTest::newRow("within the point size") << false << 4 << "\"Cs-137\"; (2; 30)";
    // With PointSize 4, a click 4 pixels off still finds the point and 5 pixels off finds nothing,
    // so the hint is empty.
    QTest::newRow("beyond the point size") << false << 5 << "";
}

void ChartLayoutTest::findPointAndHint() {
    QFETCH(bool, fullNames);
    QFETCH(int, dx);
    QFETCH(QString, hint);
    FakeSurface surface;
    TQSChart chart;
    chart.Legend.FullNames = fullNames;
    TQSLineData& line = Points(chart, "Gamma:Cs-137", {{1, 10}, {2, 30}, {3, 20}});
    line.PointSize = 4;
    const TChartLayout layout = chart.Layout(surface, {0, 0, 528, 320});
    const int x = chart.ScreenX(layout, 2) + dx, y = chart.ScreenY(layout, 30);
    const TPointHit hit = chart.FindPoint(layout, x, y);
    QCOMPARE(QString::fromStdString(chart.HintText(hit)), hint);
    if (!hint.isEmpty())
        QCOMPARE(hit.Point, 1);
}

void ChartLayoutTest::hintAnywhereOnABarWithSixDigits_data() {
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<double>("fractionDown"); // 0 at the bar's top, 1 at the plot's bottom
    QTest::addColumn<bool>("found");
    QTest::newRow("bar, top") << false << 0.0 << true;
    QTest::newRow("bar, middle") << false << 0.5 << true;
    QTest::newRow("bar, foot") << false << 0.98 << true;
    QTest::newRow("histogram, middle") << true << 0.5 << true;
    QTest::newRow("above the bar") << false << -0.2 << false;
}

void ChartLayoutTest::hintAnywhereOnABarWithSixDigits() {
    QFETCH(bool, histogram);
    QFETCH(double, fractionDown);
    QFETCH(bool, found);
    FakeSurface surface;
    TQSChart chart;
    // The hint still shows six significant digits: 4.9015999 becomes 4.9016 and 3.70000012 becomes
    // 3.7.
    chart.AxisY.Precision = 7; // more digits than a hint shows
    TQSLineData& line = chart.AddLine("lines");
    line.PointStyle = TQSPointStyle::psBar;
    line.PointSize = 5;
    if (histogram)
        line.LineStyle = TQSLineStyle::lsHistogram;
    // Each point also passes x - 0.4 and x + 0.4 as its last two arguments, and the middle bar has
    // height 3.70000012.
    for (const double x : {1.0, 4.9015999, 8.0})
        line.AddPoint(x,
                      x == 1.0   ? 9
                      : x == 8.0 ? 0
                                 : 3.70000012,
                      TQSViewError::veNone, TQSStyleError::seCustom, x - 0.4, x + 0.4);
    const TChartLayout layout = chart.Layout(surface, {0, 0, 528, 320});
    const int top = chart.ScreenY(layout, 3.70000012);
    // The bar must be over 50 pixels tall so that each fraction lands on its own pixel row.
    QVERIFY(layout.Plot.Bottom - top > 50);
    const int y = top + static_cast<int>(fractionDown * (layout.Plot.Bottom - top));
    // The click is one pixel right of the bar's centre, at the chosen depth between the bar's top
    // and the plot's bottom.
    const TPointHit hit = chart.FindPoint(layout, chart.ScreenX(layout, 4.9015999) + 1, y);
    QCOMPARE(hit.Found(), found);
    if (found)
        QCOMPARE(chart.HintText(hit), std::string("\"lines\"; (4.9016; 3.7)"));
}

void ChartLayoutTest::hintOverAnXConstantLine() {
    FakeSurface surface;
    TQSChart chart;
    Points(chart, "data", {{0, 0}, {10, 10}});
    // The chart gets a constant line at x = 4 and another at y = 7.5.
    chart.AddConstX("Set:Limit", ClRed, 1, 4);
    chart.AddConstY("Level", ClRed, 1, 7.5);
    const TChartLayout layout = chart.Layout(surface, {0, 0, 528, 320});
    const TPointHit onX =
        chart.FindPoint(layout, chart.ScreenX(layout, 4) + 1, chart.ScreenY(layout, 2.2));
    // The constant line counts after the chart's one data line, so its index is 1.
    QCOMPARE(onX.Line, 1);
    // A constant line's hint gives its short name and its single value.
    QCOMPARE(chart.HintText(onX), std::string("\"Limit\"; 4"));
    const TPointHit onY =
        chart.FindPoint(layout, chart.ScreenX(layout, 8.3), chart.ScreenY(layout, 7.5));
    QCOMPARE(chart.HintText(onY), std::string("\"Level\"; 7.5"));
    // A line without a name shows the coordinates alone.
    TQSChart bare;
    Points(bare, "", {{0, 1}, {1, 2}});
    const TChartLayout bareLayout = bare.Layout(surface, {0, 0, 528, 320});
    const TPointHit hit =
        bare.FindPoint(bareLayout, bare.ScreenX(bareLayout, 1), bare.ScreenY(bareLayout, 2));
    QCOMPARE(bare.HintText(hit), std::string("(1; 2)"));
}

void ChartLayoutTest::elementsUnderTheMouse_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("element");
    QTest::newRow("legend") << "legend" << static_cast<int>(TChartElement::Legend);
    QTest::newRow("inside") << "inside" << static_cast<int>(TChartElement::PlotInside);
    QTest::newRow("left edge") << "left" << static_cast<int>(TChartElement::PlotLeft);
    QTest::newRow("bottom right") << "corner" << static_cast<int>(TChartElement::PlotBottomRight);
    QTest::newRow("chart title") << "title" << static_cast<int>(TChartElement::ChartTitle);
    QTest::newRow("toolbar edge") << "toolbar" << static_cast<int>(TChartElement::ToolBarEdge);
    QTest::newRow("nothing") << "none" << static_cast<int>(TChartElement::None);
}

void ChartLayoutTest::elementsUnderTheMouse() {
    QFETCH(QString, where);
    QFETCH(int, element);
    FakeSurface surface;
    TQSChart chart;
    Points(chart, "l", {{0, 0}, {1, 1}});
    // The top 31 pixels are left free, which matches the toolbar strip height checked in
    // toolBarLayoutAndHints.
    const TChartLayout layout = chart.Layout(surface, {0, 31, 528, 351});
    const TRect& p = layout.Plot;
    QPoint at;
    if (where == "legend")
        at = {layout.LegendRect.Left + 2, layout.LegendRect.Top + 2};
    else if (where == "inside")
        at = {p.Left + 4, p.Top + 10};
    else if (where == "left")
        at = {p.Left - 3, p.Top + 50};
    else if (where == "corner")
        at = {p.Right + 2, p.Bottom - 2};
    else if (where == "title")
        at = {layout.ChartTitleRect.Left - 4, layout.ChartTitleRect.Top};
    else if (where == "toolbar")
        at = {200, 33};
    else
        at = {p.Left - 10, p.Top + 50};
    QCOMPARE(static_cast<int>(chart.ElementAt(layout, at.x(), at.y(), false, false)), element);
    // Moving that needs Ctrl finds no legend or title without it.
    chart.MouseActions.NeedCtrlToMove = true;
    if (where == "legend" || where == "title")
        QCOMPARE(chart.ElementAt(layout, at.x(), at.y(), false, false), TChartElement::None);
}

void ChartLayoutTest::zoomHistoryKeepsTheLastTwenty() {
    TQSZoomHistory history(20);
    // 21 ranges go into a history 20 deep, so the first one, with XMin 0, is dropped.
    for (int i = 0; i < 21; ++i)
        history.Push({double(i), 0, double(i + 1), 1});
    QCOMPARE(history.Count(), 20);
    TQSCoorData ranges;
    int undone = 0;
    // Pop returns the newest range first, so the loop ends holding the oldest kept range.
    while (history.Pop(ranges))
        ++undone;
    QCOMPARE(undone, 20);
    QCOMPARE(ranges.XMin, 1.0); // the oldest kept range; the very first is gone
    QVERIFY(history.Empty());
}

void ChartLayoutTest::loweringTheDepthDropsTheOldest() {
    TQSZoomHistory history(20);
    for (int i = 0; i < 5; ++i)
        history.Push({double(i), 0, 1, 1});
    // Ranges with XMin 0 to 4 were pushed; a depth of 2 keeps the newest two, 3 and 4.
    history.SetUndoCount(2);
    QCOMPARE(history.Count(), 2);
    QCOMPARE(history.Oldest().XMin, 3.0);
}

void ChartLayoutTest::clickZoomAndStretch_data() {
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // Zooming in halves the distance from the click to each end: 2 - 2/2 = 1 and 2 + 8/2 = 6;
    // zooming out doubles it: -2 and 18.
    QTest::newRow("linear in") << false << true << 1.0 << 6.0;
    QTest::newRow("linear out") << false << false << -2.0 << 18.0;
    // On a log axis the same is done in decades: -2..4 around 0 becomes -1..2 when zooming in and
    // -4..8 when zooming out.
    QTest::newRow("log in") << true << true << 0.1 << 100.0;
    QTest::newRow("log out") << true << false << 1e-4 << 1e8;
}

void ChartLayoutTest::clickZoomAndStretch() {
    QFETCH(bool, log);
    QFETCH(bool, zoomIn);
    QFETCH(double, min);
    QFETCH(double, max);
    // Linear 0..10 around 2; logarithmic 0.01..1e4 around 1.
    double lo = log ? 0.01 : 0, hi = log ? 1e4 : 10;
    ZoomMath::ClickZoom(lo, hi, log ? 1 : 2, log, zoomIn);
    QVERIFY2(std::abs(lo - min) <= std::abs(min) * 1e-12, qPrintable(QString::number(lo)));
    QVERIFY2(std::abs(hi - max) <= std::abs(max) * 1e-12, qPrintable(QString::number(hi)));
}

void ChartLayoutTest::animationSteps() {
    // Step 3 of 10 goes linearly from 0 toward 10, giving 3.
    QCOMPARE(ZoomMath::Animated(0, 10, 3, 10, false), 3.0);
    // On a log scale step 1 of 3 goes one third of the three decades, giving 10; the final step
    // lands exactly on 1000.
    QVERIFY(std::abs(ZoomMath::Animated(1, 1000, 1, 3, true) - 10) < 1e-12);
    QCOMPARE(ZoomMath::Animated(1, 1000, 3, 3, true), 1000.0);
    // Stretch: the minimum stays, 5 pressed at 200 of 400 pixels dragged to 100: maximum 20.
    double min = 0, max = 10;
    ZoomMath::Stretch(min, max, 5, 400, 100, false, true);
    QCOMPARE(min, 0.0);
    QCOMPARE(max, 20.0);
    // The maximum stays: 5 dragged to 100 pixels from the top end gives a minimum of -10.
    min = 0, max = 10;
    ZoomMath::Stretch(min, max, 5, 400, 100, false, false);
    QCOMPARE(min, -10.0);
    // Never closer than 10 pixels.
    min = 0, max = 10;
    ZoomMath::Stretch(min, max, 5, 400, 2, false, true);
    QCOMPARE(max, 200.0);
    // On a log axis 10 is one decade above 1 and is dragged to 100 pixels, so 400 pixels hold four
    // decades and the maximum is 1e4.
    min = 1, max = 100;
    ZoomMath::Stretch(min, max, 10, 400, 100, true, true);
    QVERIFY(std::abs(max - 1e4) < 1e-6);
}

void ChartLayoutTest::toolBarLayoutAndHints() {
    TQSToolBarSettings settings;
    const auto buttons = ToolBarLayout(settings);
    // The default settings give ten buttons, 21 pixels wide, starting 5 pixels in, with groups 5
    // pixels apart.
    QCOMPARE(buttons.size(), std::size_t(10));
    QCOMPARE(buttons[0].Rect.Left, 5);
    QCOMPARE(buttons[1].Rect.Left, 5 + 21);     // same group: touching
    QCOMPARE(buttons[2].Rect.Left, 5 + 42 + 5); // a new group
    QCOMPARE(buttons[5].Rect.Left, buttons[4].Rect.Right);
    QCOMPARE(buttons[9].Rect.Left, buttons[8].Rect.Right + 5);
    QCOMPARE(buttons[0].Rect.Top, 5);
    QCOMPARE(settings.StripHeight(), 31);
    // The spectrum chart's set without saving and copying.
    settings.Options.Exclude(TQSToolBarOption::tbSaveChart);
    settings.Options.Exclude(TQSToolBarOption::tbChartToClipboard);
    settings.Options.Exclude(TQSToolBarOption::tbHorizMajorGrid);
    const auto fewer = ToolBarLayout(settings);
    // Three options are excluded, leaving seven buttons; the vertical-grid button moves up to
    // index 2 and takes the new group's offset.
    QCOMPARE(fewer.size(), std::size_t(7));
    QCOMPARE(fewer[2].Option, TQSToolBarOption::tbVertMajorGrid);
    QCOMPARE(fewer[2].Rect.Left, 5 + 42 + 5);
    // Hints are looked up by option and language.
    QCOMPARE(ToolBarHint(TQSToolBarOption::tbUndoZoom, TQSLanguage::l_English),
             std::string("Undo zoom"));
    QCOMPARE(ToolBarHint(TQSToolBarOption::tbLegend, TQSLanguage::l_Russian),
             std::string("Легенда"));
    QCOMPARE(ToolBarHint(TQSToolBarOption::tbSaveChart, TQSLanguage::l_Ukrainian),
             std::string("Записати дiаграму в файл"));
}

void ChartLayoutTest::scanPanelText_data() {
    using O = TQSScanShowOption;
    QTest::addColumn<TQSScanShowOptions>("show");
    QTest::addColumn<QString>("text");
    // Each shown part is "X = value" or "Y = value", joined by three spaces.
    QTest::newRow("both lines") << TQSScanShowOptions{O::soLineX, O::soLineY}
                                << "X = 2.5   Y = 0.125";
    QTest::newRow("marks count as lines")
        << TQSScanShowOptions{O::soTopMark, O::soRightMark} << "X = 2.5   Y = 0.125";
    // With one part shown, its three-space separator stays on its side.
    QTest::newRow("only X") << TQSScanShowOptions{O::soBottomMark} << "X = 2.5   ";
    QTest::newRow("only Y") << TQSScanShowOptions{O::soLeftMark} << "   Y = 0.125";
}

void ChartLayoutTest::scanPanelText() {
    QFETCH(TQSScanShowOptions, show);
    QFETCH(QString, text);
    TQSChart chart;
    chart.MouseActions.Scan.ShowOptions = show;
    QCOMPARE(QString::fromStdString(chart.ScanText(2.5, 0.125)), text);
}

void ChartLayoutTest::legendLastValues() {
    TQSChart chart;
    TQSLineData& line = Points(chart, "l", {{1, 2}, {3, 4}});
    // With both options off the legend adds nothing after the name.
    QCOMPARE(chart.LegendLastValues(line), std::string());
    chart.Legend.ShowLastXValues = true;
    // Only the last X value is added, after " - ".
    QCOMPARE(chart.LegendLastValues(line), std::string(" - 3"));
    chart.Legend.ShowLastYValues = true;
    // With Y values on as well, the last point follows in parentheses.
    QCOMPARE(chart.LegendLastValues(line), std::string(" - 3 (3; 4)"));
    // The legend makes room for them.
    FakeSurface surface;
    TChartLayout layout = chart.Layout(surface, {0, 0, 528, 320});
    const int wide = chart.Legend.Width;
    chart.Legend.ShowLastXValues = chart.Legend.ShowLastYValues = false;
    layout = chart.Layout(surface, {0, 0, 528, 320});
    // Layout widens the legend to hold the added text, so it narrows once the text is turned off.
    QVERIFY(chart.Legend.Width < wide);
}

// QTEST_MAIN gives the program a main that runs every test slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ChartLayoutTest)
#include "ChartLayoutTest.moc"
