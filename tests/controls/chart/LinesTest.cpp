/*
 * Unit tests, run by the Qt Test framework, for chart line data and the list that holds lines.
 * Each slot builds a TQSLineData or TQSLinesList, feeds it points or lines, and compares the
 * results with values worked out by hand. QTest runs each data-driven slot after the matching
 * _data slot, whose columns the QFETCH calls read by name. Point contents are mostly read back
 * through the Xs and Ys helpers, so checks go through PointsCount, X and Y.
 */
#include "chart/QSLinesList.h"

#include <QTest>

using namespace kam;

namespace {

// Copies the X values of points 0 to PointsCount()-1 into a vector, so that a whole line compares
// in one QCOMPARE; Ys does the same for Y.
std::vector<double> Xs(const TQSLineData& line) {
    std::vector<double> xs;
    for (int i = 0; i < line.PointsCount(); ++i)
        xs.push_back(line.X(i));
    return xs;
}

std::vector<double> Ys(const TQSLineData& line) {
    std::vector<double> ys;
    for (int i = 0; i < line.PointsCount(); ++i)
        ys.push_back(line.Y(i));
    return ys;
}

} // namespace

// QTest runs each private slot as one test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class LinesTest : public QObject {
    Q_OBJECT
private slots:
    void pointOrderByLineType();
    void equalXReplacesOrAdds_data();
    void equalXReplacesOrAdds();
    void maxPointsCountKeepsTheNewest();
    void maxPointsCountRefusesWhenNotAdding();
    void maxDeltaXDropsTheFirstPoints();
    void errorForms_data();
    void errorForms();
    void histogramPointsSpanTheirBins();
    void readOnlyLines();
    void fixedLinesHoldFewPoints();
    void extremesTrackPositiveValuesAndErrorBars();
    void visibleExtremesCoverOnlyTheXRange();
    void splinePassesThroughThePoints();
    void automaticColoursAndShapes();
    void colourPaletteResetsWhenFull();
    void listOperations();
    void shownNames();
};

void LinesTest::pointOrderByLineType() {
    // The same four points go to three line types. A normal line keeps X sorted and replaces a
    // point with equal X, so (1,4) takes the place of (1,5). A non-smooth line keeps arrival
    // order. A points-only line sorts but keeps both X=1 points, with 4 before 5, which matches
    // ordering equal X by Y.
    const std::vector<std::pair<double, double>> added{{3, 1}, {1, 5}, {2, 2}, {1, 4}};
    TQSLineData normal("n", TQSLineType::ltNormal), nonSmooth("s", TQSLineType::ltNonSmooth),
        pointsOnly("p", TQSLineType::ltPointsOnly);
    for (auto [x, y] : added) {
        normal.AddPoint(x, y);
        nonSmooth.AddPoint(x, y);
        pointsOnly.AddPoint(x, y);
    }
    QCOMPARE(Xs(normal), (std::vector<double>{1, 2, 3}));
    QCOMPARE(Ys(normal), (std::vector<double>{4, 2, 1}));
    QCOMPARE(Xs(nonSmooth), (std::vector<double>{3, 1, 2, 1}));
    QCOMPARE(Xs(pointsOnly), (std::vector<double>{1, 1, 2, 3}));
    QCOMPARE(Ys(pointsOnly), (std::vector<double>{4, 5, 2, 1}));
    // The returned index is where the point stands.
    QCOMPARE(normal.AddPoint(1.5, 9), 1);
    // (1,4.5) lands at index 1, between (1,4) and (1,5).
    QCOMPARE(pointsOnly.AddPoint(1, 4.5), 1);
}

void LinesTest::equalXReplacesOrAdds_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("y");
    QTest::newRow("replace") << static_cast<int>(TQSEqualX::exReplace) << 3.0;
    QTest::newRow("add") << static_cast<int>(TQSEqualX::exAdd) << 5.0;
}

void LinesTest::equalXReplacesOrAdds() {
    QFETCH(int, mode);
    QFETCH(double, y);
    TQSLineData line("l");
    line.AddPointWithEqualX = static_cast<TQSEqualX>(mode);
    line.AddPoint(0, 7);
    line.AddPoint(1, 2);
    QCOMPARE(line.AddPoint(1, 3), 1);
    QCOMPARE(line.PointsCount(), 2);
    // In replace mode the second point at X=1 overwrites Y 2 with 3. In add mode the new Y is
    // summed with the stored one, 2 + 3 = 5. Either way the count stays 2, MinY follows the new
    // value, and MaxY stays 7 from the point at X=0.
    QCOMPARE(line.Y(1), y);
    QCOMPARE(line.Extremes().MaxY, 7.0);
    QCOMPARE(line.Extremes().MinY, y);
}

void LinesTest::maxPointsCountKeepsTheNewest() {
    // X values out of order: the oldest points are not the ones with the smallest X.
    TQSLineData line("l");
    line.MaxPointsCount = 100;
    // Because 37 and 150 share no factor, (i*37)%150 gives 150 distinct X values, so no point is
    // replaced. The limit of 100 must then discard the 50 oldest by insertion: Y, which equals i,
    // runs from 50 to 149 while X stays sorted.
    for (int i = 0; i < 150; ++i)
        line.AddPoint((i * 37) % 150, i);
    QCOMPARE(line.PointsCount(), 100);
    std::vector<double> ys = Ys(line);
    std::sort(ys.begin(), ys.end());
    QCOMPARE(ys.front(), 50.0);
    QCOMPARE(ys.back(), 149.0);
    const std::vector<double> xs = Xs(line);
    QVERIFY(std::is_sorted(xs.begin(), xs.end()));
}

void LinesTest::maxPointsCountRefusesWhenNotAdding() {
    TQSLineData line("l", TQSLineType::ltNonSmooth);
    line.MaxPointsCount = 3;
    line.MaxPointsCountExceed = TQSMaxPointsExceed::meNotAdd;
    // With meNotAdd the first three calls return indices 0 to 2, and the fourth is refused with
    // -1, leaving the points unchanged.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(line.AddPoint(i, i), i);
    QCOMPARE(line.AddPoint(9, 9), -1);
    QCOMPARE(Xs(line), (std::vector<double>{0, 1, 2}));
}

void LinesTest::maxDeltaXDropsTheFirstPoints() {
    TQSLineData line("l");
    line.MaxDeltaXControl = true;
    line.MaxDeltaX = 10;
    // With MaxDeltaX 10, adding 12 drops X=0 (12 - 0 > 10) and adding 15 drops X=4 (15 - 4 = 11),
    // leaving 8, 12 and 15, whose span of 7 fits.
    for (double x : {0.0, 4.0, 8.0, 12.0, 15.0})
        line.AddPoint(x, 1);
    QCOMPARE(Xs(line), (std::vector<double>{8, 12, 15}));
    // Non-smooth lines are not limited.
    TQSLineData other("o", TQSLineType::ltNonSmooth);
    other.MaxDeltaXControl = true;
    other.MaxDeltaX = 10;
    for (double x : {0.0, 40.0})
        other.AddPoint(x, 1);
    QCOMPARE(other.PointsCount(), 2);
}

void LinesTest::errorForms_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("e1");
    QTest::addColumn<double>("e2");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // Each row gives the two error inputs for a point at Y=50 and the expected lower and upper bar
    // sizes. Percentage takes 10% and 20% of 50 and ignores the sign. Absolute takes the
    // magnitudes 3 and 4. Custom treats the inputs as bounds: 50 - 40 = 10 and 65 - 50 = 15.
    QTest::newRow("percentage") << static_cast<int>(TQSStyleError::sePercentage) << 10.0 << -20.0
                                << 5.0 << 10.0;
    QTest::newRow("absolute") << static_cast<int>(TQSStyleError::seAbsolute) << -3.0 << 4.0 << 3.0
                              << 4.0;
    QTest::newRow("custom") << static_cast<int>(TQSStyleError::seCustom) << 40.0 << 65.0 << 10.0
                            << 15.0;
}

void LinesTest::errorForms() {
    QFETCH(int, style);
    QFETCH(double, e1);
    QFETCH(double, e2);
    QFETCH(double, low);
    QFETCH(double, high);
    TQSLineData line("l");
    line.ShowErrorBars = true;
    line.AddPoint(2, 50, TQSViewError::veBoth, static_cast<TQSStyleError>(style), e1, e2);
    QCOMPARE(line.Error(0).ErrorMin, low);
    QCOMPARE(line.Error(0).ErrorMax, high);
    // MinErrY and MaxErrY are the point's Y minus the lower bar and plus the upper bar.
    QCOMPARE(line.Extremes().MinErrY, 50 - low);
    QCOMPARE(line.Extremes().MaxErrY, 50 + high);
}

void LinesTest::histogramPointsSpanTheirBins() {
    TQSLineData line("h");
    line.LineStyle = TQSLineStyle::lsHistogram;
    // The style is ignored: the two values are the bin's edges.
    line.AddPoint(1.5, 7, TQSViewError::veNone, TQSStyleError::sePercentage, 1, 3);
    line.AddPoint(4, 2, TQSViewError::veNone, TQSStyleError::seAbsolute, 3, 6);
    double low = 0, high = 0;
    line.BinEdges(0, low, high);
    QCOMPARE(low, 1.0);
    QCOMPARE(high, 3.0);
    line.BinEdges(1, low, high);
    QCOMPARE(low, 3.0);
    QCOMPARE(high, 6.0);
    // The X extremes come from the bin edges, not from the centres 1.5 and 4.
    QCOMPARE(line.Extremes().MinX, 1.0);
    QCOMPARE(line.Extremes().MaxX, 6.0);
    // Without edges a bin reaches halfway to its neighbours.
    TQSLineData plain("p");
    plain.LineStyle = TQSLineStyle::lsHistogram;
    // Bin 1 at X=2 gets low (1 + 2) / 2 = 1.5 and high (2 + 4) / 2 = 3.
    for (double x : {1.0, 2.0, 4.0})
        plain.AddPoint(x, 1);
    plain.BinEdges(1, low, high);
    QCOMPARE(low, 1.5);
    QCOMPARE(high, 3.0);
}

void LinesTest::readOnlyLines() {
    TQSLineData normal("n", TQSLineType::ltNormalRO);
    QCOMPARE(normal.AddPoint(1, 1), -1);
    // A read-only normal line refuses AddPoint but takes whole arrays. The X values are sorted
    // together with their Y, and the fourth Y, 99, has no X, so it is left out and MaxY stays 30.
    normal.AssignPointsArrays({3, 1, 2}, {30, 10, 20, 99}, false);
    QCOMPARE(Xs(normal), (std::vector<double>{1, 2, 3}));
    QCOMPARE(Ys(normal), (std::vector<double>{10, 20, 30}));
    QCOMPARE(normal.Extremes().MaxY, 30.0);

    TQSLineData pointsOnly("p", TQSLineType::ltPointsOnlyRO);
    QCOMPARE(pointsOnly.AddPoint(1, 1), -1);

    TQSLineData nonSmooth("s", TQSLineType::ltNonSmoothRO);
    nonSmooth.AssignPointsArrays({3, 1}, {1, 2}, false);
    // A read-only non-smooth line still accepts AddPoint and appends at the end, at index 2. Yet
    // Points() stays empty, so its points are reached only through X and Y.
    QCOMPARE(nonSmooth.AddPoint(0, 5), 2);
    QCOMPARE(Xs(nonSmooth), (std::vector<double>{3, 1, 0}));
    QVERIFY(nonSmooth.Points().empty());
}

void LinesTest::fixedLinesHoldFewPoints() {
    TQSLineData rectangle("r", TQSLineType::ltRectangle);
    // A rectangle line takes two points and refuses a third. An X-const line takes one point and
    // stores Y as 0, and a Y-const line stores X as 0 and keeps Y.
    QCOMPARE(rectangle.AddPoint(0, 0), 0);
    QCOMPARE(rectangle.AddPoint(1, 1), 1);
    QCOMPARE(rectangle.AddPoint(2, 2), -1);
    TQSLineData constX("x", TQSLineType::ltXConst);
    QCOMPARE(constX.AddPoint(5, 9), 0);
    QCOMPARE(constX.AddPoint(6, 9), -1);
    QCOMPARE(constX.Y(0), 0.0);
    TQSLineData constY("y", TQSLineType::ltYConst);
    constY.AddPoint(5, 9);
    QCOMPARE(constY.X(0), 0.0);
    QCOMPARE(constY.Y(0), 9.0);
}

void LinesTest::extremesTrackPositiveValuesAndErrorBars() {
    TQSLineData line("l");
    // MinPosX and MinPosY are the smallest values above zero: X=0 is passed over for 3, and Y=0
    // for 0.5. Deleting index 2, the point (3, 0.5), moves MinPosY to 2, and ClearLine leaves the
    // extremes not Valid.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{-2, -5}, {0, 0}, {3, 0.5}, {7, 2}})
        line.AddPoint(x, y);
    const TLineExtremes& e = line.Extremes();
    QCOMPARE(e.MinX, -2.0);
    QCOMPARE(e.MaxX, 7.0);
    QCOMPARE(e.MinY, -5.0);
    QCOMPARE(e.MinPosX, 3.0);
    QCOMPARE(e.MinPosY, 0.5);
    line.DelPoint(2);
    QCOMPARE(line.Extremes().MinPosY, 2.0);
    line.ClearLine();
    QVERIFY(!line.Extremes().Valid);
}

void LinesTest::visibleExtremesCoverOnlyTheXRange() {
    TQSLineData line("l");
    // Y is X squared, so X from 2 to 4 gives Y from 4 to 16. FirstXReaching with true finds X=5,
    // the first point from the left with Y at least 20 (25). With false it gives 9 (81), the point
    // at the far end. 100 is above every Y, so that search fails.
    for (int x = 0; x < 10; ++x)
        line.AddPoint(x, x * x);
    const TLineExtremes e = line.VisibleExtremes(2, 4);
    QCOMPARE(e.MinY, 4.0);
    QCOMPARE(e.MaxY, 16.0);
    double x = 0;
    QVERIFY(line.FirstXReaching(20, true, x));
    QCOMPARE(x, 5.0);
    QVERIFY(line.FirstXReaching(20, false, x));
    QCOMPARE(x, 9.0);
    QVERIFY(!line.FirstXReaching(100, true, x));
}

void LinesTest::splinePassesThroughThePoints() {
    TQSLineData line("l");
    line.LineStyle = TQSLineStyle::lsSpline;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 1}, {1, 3}, {3, 2}, {4, 6}})
        line.AddPoint(x, y);
    QVERIFY(line.SplineAllowed());
    const auto& p = line.SplinePoints();
    // For each segment, the cubic Y + B·h + C·h² + D·h³ at the segment's full length h must land
    // on the next point's Y within 1e-9. The segment index goes into the failure message.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const double h = p[i + 1].X - p[i].X;
        const TQSSplineData& s = p[i].SplineData;
        const double end = p[i].Y + s.B * h + s.C * h * h + s.D * h * h * h;
        QVERIFY2(std::abs(end - p[i + 1].Y) < 1e-9, qPrintable(QString::number(i)));
    }
    TQSLineData nonSmooth("s", TQSLineType::ltNonSmooth);
    nonSmooth.LineStyle = TQSLineStyle::lsSpline;
    // A non-smooth line refuses spline drawing even with the spline style set.
    QVERIFY(!nonSmooth.SplineAllowed());
}

void LinesTest::automaticColoursAndShapes() {
    TQSLinesList list;
    list.PlotAreaColor = 0x0000FF; // red: skipped
    std::vector<TColor> colours;
    std::vector<TQSPointShape> shapes;
    // Twelve automatic lines are added, and each gets fill and frame colours equal to its line
    // colour. The expected colours never include the plot area colour, and the eleventh and
    // twelfth repeat the first two. After ResetColorArray the next automatic line starts again at
    // the first colour.
    for (int i = 0; i < 12; ++i) {
        TQSLineData line("line " + std::to_string(i));
        line.Automatic = true;
        TQSLineData& added = list.AddLine(line);
        colours.push_back(added.LineColor);
        shapes.push_back(added.PointShape);
        QCOMPARE(added.PointFillColor, added.LineColor);
        QCOMPARE(added.PointFrameColor, added.LineColor);
        QCOMPARE(added.LineVisible, false); // the default settings
        QCOMPARE(added.PointsVisible, true);
    }
    const std::vector<TColor> expected{0x800000, 0xFF00FF, 0x800080, 0xFF0000, 0x000080, 0x008000,
                                       0x00FFFF, 0xFFFF00, 0x000000, 0x00FF00, 0x800000, 0xFF00FF};
    QCOMPARE(colours, expected);
    QCOMPARE(shapes[0], TQSPointShape::ptRhomb);
    QCOMPARE(shapes[3], TQSPointShape::ptCircle);
    QCOMPARE(shapes[11], TQSPointShape::ptCross2);
    list.ResetColorArray();
    TQSLineData next("next");
    next.Automatic = true;
    QCOMPARE(list.AddLine(next).LineColor, TColor(0x800000));
}

void LinesTest::colourPaletteResetsWhenFull() {
    TUsePalette<int, 3> palette({7, 8, 9});
    // 765 takes, three times 255, leave entry 2 counted at 255. The next take restarts the counts,
    // so it returns 7 with entry 0 at 1 and entry 1 at 0.
    for (int i = 0; i < 3 * 255; ++i)
        palette.Take([](int) { return true; });
    QCOMPARE(palette.Count(2), 255);
    QCOMPARE(palette.Take([](int) { return true; }), 7);
    QCOMPARE(palette.Count(0), 1);
    QCOMPARE(palette.Count(1), 0);
}

void LinesTest::listOperations() {
    TQSLinesList list;
    // The reference a is kept across later AddLine calls and compared by address, so the test
    // relies on that line staying in place as others are added.
    TQSLineData& a = list.AddLine(TQSLineData("a"));
    a.AddPoint(1, 1);
    list.AddLine(TQSLineData("b"));
    // The name is taken: the present line comes back and nothing is added.
    QCOMPARE(&list.AddLine(TQSLineData("a")), &a);
    QCOMPARE(list.Count(), 2);
    // Adding c at index 0 with the third argument true gives c, a, b, and swapping 0 and 2 gives
    // b, a, c. Deleting "a" succeeds once and returns false the second time.
    list.AddLine(TQSLineData("c"), 0, true);
    QCOMPARE(list[0].IdentName, std::string("c"));
    list.ExchangeLines(0, 2);
    QCOMPARE(list[0].IdentName, std::string("b"));
    QVERIFY(list.DelLine("a"));
    QVERIFY(!list.DelLine("a"));
    QVERIFY(!list.LineExists("a"));
    QCOMPARE(list.Count(), 2);
}

void LinesTest::shownNames() {
    TQSLineData line("Gamma:Cs-137");
    // ShownName(true) keeps the whole name. With false, the part up to and including the colon is
    // dropped, and a name without a colon comes back whole.
    QCOMPARE(line.ShownName(true), std::string("Gamma:Cs-137"));
    QCOMPARE(line.ShownName(false), std::string("Cs-137"));
    TQSLineData plain("plain");
    QCOMPARE(plain.ShownName(false), std::string("plain"));
}

QTEST_MAIN(LinesTest)
#include "LinesTest.moc"
