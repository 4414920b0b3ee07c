/*
 * Exercises TQSGraph as a widget through mouse events sent straight to it, and checks the pictures
 * made by ChartPicture and TChartPainter. Mouse tests use Fixture, a 528-by-351 graph of y = x
 * over 0..10 with zoom animation off. Its At method turns chart values into widget pixels through
 * the current layout. Results are read from the axes' DrawMinVal and DrawMaxVal after a call to
 * Layout. Picture tests draw charts into images or SVG and inspect pixels or XML texts. gallery
 * writes sample files into KAM_CHART_GALLERY_DIR, which initTestCase creates.
 */
#include "GalleryCharts.h"
#include "chart/ChartPainter.h"
#include "chart/ChartPicture.h"
#include "chart/QSGraph.h"
#include "chart/QSInternalPopupMenu.h"
#include "chart/QSToClipbrForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kam;

namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The global position comes from mapToGlobal; button is the one that changed and buttons is
    // the set held after the event. sendEvent delivers the event at once, without a window or
    // event loop.
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
}

// A press, moves in four steps and a release of one button.
void Drag(QWidget* w, QPoint from, QPoint to, Qt::MouseButton button,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Send(w, QEvent::MouseButtonPress, from, button, button, mods);
    // The moves land at 1/4, 2/4, 3/4 and the whole way with the button held, so code that follows
    // the motion sees positions between the ends.
    for (int k = 1; k <= 4; ++k)
        Send(w, QEvent::MouseMove, from + (to - from) * k / 4, Qt::NoButton, button, mods);
    Send(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton, mods);
}

void Click(QWidget* w, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // A press and release at one point with no move between them.
    Send(w, QEvent::MouseButtonPress, at, button, button, mods);
    Send(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton, mods);
}

// A shown chart of the line y = x over 0..10 without animation.
struct Fixture {
    TQSGraph graph;
    Fixture() {
        TQSLineData& line = graph.Chart().AddLine("Set:Line");
        line.LineVisible = true;
        for (int x = 0; x <= 10; ++x)
            line.AddPoint(x, x);
        graph.Chart().MouseActions.Zoom.Animate = false;
        graph.resize(528, 351);
        graph.Changed();
    }
    // Tests call this even when they ignore the result, before reading the axes' drawn ranges.
    TChartLayout Layout() { return graph.CurrentLayout(); }
    QPoint At(double x, double y) {
        const TChartLayout layout = Layout();
        return {graph.Chart().ScreenX(layout, x), graph.Chart().ScreenY(layout, y)};
    }
};

// Collects the trimmed text of every SVG text element; content that does not parse leaves the
// document empty and gives an empty list.
QStringList SvgTexts(const QByteArray& svg) {
    QDomDocument document;
    document.setContent(svg);
    QStringList texts;
    const QDomNodeList nodes = document.elementsByTagName("text");
    for (int i = 0; i < nodes.size(); ++i)
        texts << nodes.at(i).toElement().text().trimmed();
    return texts;
}

QString GalleryFile(const QString& name) {
    return QDir(KAM_CHART_GALLERY_DIR).filePath(name);
}

} // namespace

class GraphTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rectangleZoomAndUndo();
    void zoomShowTypeKeepsOneRange_data();
    void zoomShowTypeKeepsOneRange();
    void twentyOneZoomsKeepTwenty();
    void animatedZoomEndsAtTheRectangle();
    void clickZoomInAndOut();
    void autoScalingButton();
    void plotMoveAndAxisStretch();
    void toolBarToggles();
    void shiftCtrlAltClickOnButtonOrStrip();
    void aWideToolBarScrolls();
    void hintFollowsThePointUnderTheMouse();
    void hintCanBeChangedOrCancelled();
    void doubleClickShowsThePointBox();
    void scanningCrossHairFollowsThePress();
    void draggingLegendTitleAndPlotEdge();
    void aLegendCheckBoxClickHidesAndShowsItsLine();
    void popupMenuEntriesByElement();
    void popupGoesToTheOwnerWhenInternalIsOff();
    void textsFollowTheLanguage();
    void extensionRule_data();
    void extensionRule();
    void saveAsksBeforeReplacing();
    void anUnwritableFileIsReportedAndNothingIsLeft();
    void savedPicturesOfEachType();
    void svgHoldsTheLinesAndTitles();
    void aVerticalTitleInCyrillicKeepsItsLetters();
    void copyToClipboard();
    void barsOfBarPoints();
    void aHiddenHistogramLeavesNoTrace();
    void aTextBoxStaysInsideThePlot();
    void coveredBarsChangeNoPixel_data();
    void coveredBarsChangeNoPixel();
    void gallery();
};

void GraphTest::initTestCase() {
    QDir().mkpath(KAM_CHART_GALLERY_DIR);
}

void GraphTest::rectangleZoomAndUndo() {
    Fixture f;
    QToolButton* undo = f.graph.ToolBarButton(TQSToolBarOption::tbUndoZoom);
    QVERIFY(!undo->isEnabled());
    // Right-dragging from (2,8) to (6,4) zooms X to 2..6 and Y to 4..8. The tolerance of 0.1
    // allows for rounding to pixels.
    Drag(&f.graph, f.At(2, 8), f.At(6, 4), Qt::RightButton);
    const TQSChart& c = f.graph.Chart();
    f.Layout();
    QVERIFY(std::abs(c.AxisX.DrawMinVal - 2) < 0.1);
    QVERIFY(std::abs(c.AxisX.DrawMaxVal - 6) < 0.1);
    QVERIFY(std::abs(c.AxisY.DrawMinVal - 4) < 0.1);
    QVERIFY(std::abs(c.AxisY.DrawMaxVal - 8) < 0.1);
    // The zoom turns automatic scaling off and adds one history entry, which enables undo.
    QVERIFY(!c.AxisX.AutoMinLinear.Auto);
    QCOMPARE(f.graph.ZoomHistory().Count(), 1);
    QVERIFY(undo->isEnabled());
    // Undo restores exactly 0..10 and empties the history, so the button disables again.
    undo->click();
    f.Layout();
    QCOMPARE(c.AxisX.DrawMinVal, 0.0);
    QCOMPARE(c.AxisX.DrawMaxVal, 10.0);
    QVERIFY(!undo->isEnabled());
    // A drag without height zooms nothing.
    Drag(&f.graph, f.At(2, 5), f.At(6, 5), Qt::RightButton);
    QCOMPARE(f.graph.ZoomHistory().Count(), 0);
}

// Rows state which axes the same drag changes: astVert zooms X only and astHorz zooms Y only.
void GraphTest::zoomShowTypeKeepsOneRange_data() {
    QTest::addColumn<int>("show");
    QTest::addColumn<bool>("xChanges");
    QTest::addColumn<bool>("yChanges");
    QTest::newRow("normal") << int(TQSZoomShowType::astNormal) << true << true;
    QTest::newRow("vertical band") << int(TQSZoomShowType::astVert) << true << false;
    QTest::newRow("horizontal band") << int(TQSZoomShowType::astHorz) << false << true;
}

void GraphTest::zoomShowTypeKeepsOneRange() {
    QFETCH(int, show);
    QFETCH(bool, xChanges);
    QFETCH(bool, yChanges);
    Fixture f;
    f.graph.Chart().MouseActions.Zoom.ShowType = static_cast<TQSZoomShowType>(show);
    Drag(&f.graph, f.At(2, 8), f.At(6, 4), Qt::RightButton);
    f.Layout();
    const TQSChart& c = f.graph.Chart();
    // 10 is the unzoomed maximum of both axes, so a different value means that axis was zoomed.
    QCOMPARE(c.AxisX.DrawMaxVal != 10.0, xChanges);
    QCOMPARE(c.AxisY.DrawMaxVal != 10.0, yChanges);
}

void GraphTest::twentyOneZoomsKeepTwenty() {
    Fixture f;
    std::vector<double> widths;
    for (int i = 0; i < 21; ++i) {
        f.Layout();
        widths.push_back(f.graph.Chart().AxisX.DrawMaxVal);
        // Each drag runs from 2 pixels inside the corner at (0,10) to 40 pixels right of and above
        // (0,0), so every zoom takes a smaller part of the current range. widths records the X
        // maximum before each zoom.
        Drag(&f.graph, f.At(0.0, 10.0) + QPoint(2, 2), f.At(0.0, 0.0) + QPoint(40, -40),
             Qt::RightButton);
    }
    QCOMPARE(f.graph.ZoomHistory().Count(), 20);
    QToolButton* undo = f.graph.ToolBarButton(TQSToolBarOption::tbUndoZoom);
    // The history keeps at most 20 entries: undo is enabled for the first 20 calls, and the 21st
    // finds nothing to undo.
    for (int i = 0; i < 21; ++i) {
        QCOMPARE(undo->isEnabled(), i < 20);
        f.graph.UndoZoom();
    }
    f.Layout();
    // Back at the range before the second zoom: the first one fell out of the history.
    QVERIFY(std::abs(f.graph.Chart().AxisX.DrawMaxVal - widths[1]) < 1e-9 * widths[1]);
    QVERIFY(widths[1] < 10);
}

void GraphTest::animatedZoomEndsAtTheRectangle() {
    Fixture f;
    f.graph.Chart().MouseActions.Zoom.Animate = true;
    f.graph.Chart().MouseActions.Zoom.AnimateSteps = 5;
    // The rectangle ends with an X minimum of 2 and a Y maximum of 5, as read back below.
    f.graph.ZoomTo({2, 3, 4, 5});
    QVERIFY(f.graph.Animating());
    QVERIFY(!f.graph.Chart().MouseActions.AllowHint); // no hints while moving
    // QTRY_VERIFY keeps the event loop running until its timeout, so the animation's steps can
    // fire.
    QTRY_VERIFY(!f.graph.Animating());
    f.Layout();
    QCOMPARE(f.graph.Chart().AxisX.DrawMinVal, 2.0);
    QCOMPARE(f.graph.Chart().AxisY.DrawMaxVal, 5.0);
    QVERIFY(f.graph.Chart().MouseActions.AllowHint);
}

void GraphTest::clickZoomInAndOut() {
    Fixture f;
    // Ctrl with a right click zooms in about the clicked value. X 0..10 clicked at 2 becomes 1..6:
    // the width halves and 2 keeps its place one fifth along.
    Click(&f.graph, f.At(2, 2), Qt::RightButton, Qt::ControlModifier);
    f.Layout();
    const TQSChart& c = f.graph.Chart();
    QVERIFY(std::abs(c.AxisX.DrawMinVal - 1) < 0.05);
    QVERIFY(std::abs(c.AxisX.DrawMaxVal - 6) < 0.05);
    // Adding Shift zooms out from the same pixel back to about 0..10, and both steps count in the
    // history.
    Click(&f.graph, f.At(2, 2), Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    f.Layout();
    QVERIFY(std::abs(c.AxisX.DrawMinVal - 0) < 0.1);
    QVERIFY(std::abs(c.AxisX.DrawMaxVal - 10) < 0.1);
    QCOMPARE(f.graph.ZoomHistory().Count(), 2);
}

void GraphTest::autoScalingButton() {
    Fixture f;
    f.graph.ZoomTo({2, 2, 4, 4});
    QToolButton* autoScale = f.graph.ToolBarButton(TQSToolBarOption::tbAutoScale);
    // Turning automatic scaling on restores 0..10 with the automatic flags set, and the step
    // counts as a second history entry.
    autoScale->click();
    f.Layout();
    QCOMPARE(f.graph.Chart().AxisX.DrawMaxVal, 10.0);
    QVERIFY(f.graph.Chart().AxisX.AutoMaxLinear.Auto);
    QCOMPARE(f.graph.ZoomHistory().Count(), 2);
    // A second click turns automatic scaling off but keeps the range as drawn.
    autoScale->click();
    QVERIFY(!f.graph.Chart().AxisX.AutoMaxLinear.Auto);
    f.Layout();
    QCOMPARE(f.graph.Chart().AxisX.DrawMaxVal, 10.0);
}

void GraphTest::plotMoveAndAxisStretch() {
    Fixture f;
    TQSChart& c = f.graph.Chart();
    c.MouseActions.Zoom.PlotAreaMoveEnabled = true;
    // Dragging right by one unit moves both ranges one unit to the left.
    Drag(&f.graph, f.At(5, 5), f.At(6, 5), Qt::RightButton, Qt::ShiftModifier);
    f.Layout();
    QVERIFY(std::abs(c.AxisX.DrawMinVal + 1) < 0.05);
    // The drag is horizontal, so Y keeps its minimum of 0.
    QVERIFY(std::abs(c.AxisY.DrawMinVal) < 0.05);
    // A plot move is undone like a zoom.
    f.graph.UndoZoom();
    f.Layout();
    QCOMPARE(c.AxisX.DrawMinVal, 0.0);
    // The right end of the X axis: 8 pressed and dragged to where 4 was doubles the range.
    c.MouseActions.Zoom.ScaleMoveEnabled = true;
    // The press is on the X axis line at the plot's bottom edge; the 0.3 tolerance covers pixel
    // rounding at both ends of the drag.
    const QPoint press(f.At(8, 0).x(), f.Layout().Plot.Bottom);
    Drag(&f.graph, press, QPoint(f.At(4, 0).x(), press.y()), Qt::RightButton);
    f.Layout();
    QCOMPARE(c.AxisX.DrawMinVal, 0.0);
    QVERIFY2(std::abs(c.AxisX.DrawMaxVal - 20) < 0.3,
             qPrintable(QString::number(c.AxisX.DrawMaxVal)));
}

// Each button flips one chart setting, and the second click on the horizontal log button turns the
// scale back to linear.
void GraphTest::toolBarToggles() {
    Fixture f;
    const TQSChart& c = f.graph.Chart();
    f.graph.ToolBarButton(TQSToolBarOption::tbHorizLogAxis)->click();
    QVERIFY(c.AxisX.IsLog());
    f.graph.ToolBarButton(TQSToolBarOption::tbVertMajorGrid)->click();
    QVERIFY(c.AxisY.MajorTick.GridLines);
    f.graph.ToolBarButton(TQSToolBarOption::tbLegend)->click();
    QVERIFY(!c.Legend.Visible);
    f.graph.ToolBarButton(TQSToolBarOption::tbLegendOverPlotArea)->click();
    QVERIFY(c.Legend.OverPlotArea);
    f.graph.ToolBarButton(TQSToolBarOption::tbHorizLogAxis)->click();
    QVERIFY(!c.AxisX.IsLog());
}

void GraphTest::shiftCtrlAltClickOnButtonOrStrip() {
    Fixture f;
    // Shown, so the toolbar buttons have real geometry for QTest::mouseClick.
    f.graph.show();
    int opened = 0;
    // This gesture opens the options with no page; the counter records how often it happened.
    f.graph.OpenOptions = [&opened](std::optional<TChartPage> page, int) {
        QVERIFY(!page);
        ++opened;
    };
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QToolButton* legend = f.graph.ToolBarButton(TQSToolBarOption::tbLegend);
    // With all three modifiers, a toolbar button still acts as a plain click and opens nothing.
    QTest::mouseClick(legend, Qt::LeftButton, all);
    QCOMPARE(opened, 0);
    QVERIFY(!f.graph.Chart().Legend.Visible); // the button did its work
    // A point 20 pixels from the right edge and 15 down lies on the toolbar strip but on no
    // button. Only all three modifiers there open the options; two modifiers, or the same keys at
    // y 200, do not.
    const QPoint free(f.graph.width() - 20, 15);
    QVERIFY(!f.graph.childAt(free));
    Click(&f.graph, free, Qt::LeftButton, all);
    QCOMPARE(opened, 1);
    Click(&f.graph, free, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    Click(&f.graph, QPoint(free.x(), 200), Qt::LeftButton, all);
    QCOMPARE(opened, 1);
}

void GraphTest::aWideToolBarScrolls() {
    Fixture f;
    f.graph.show();
    f.graph.resize(150, 300);
    // At 150 pixels wide the buttons do not fit, yet the scroll controls stay hidden until
    // ShowScroll is set.
    QVERIFY(!f.graph.ToolBarScrollButton(true)->isVisibleTo(&f.graph));
    TQSToolBarSettings settings = f.graph.Chart().ToolBarSettings;
    settings.ShowScroll = true;
    f.graph.SetToolBarSettings(settings);
    QToolButton* next = f.graph.ToolBarScrollButton(true);
    QToolButton* back = f.graph.ToolBarScrollButton(false);
    QVERIFY(next->isVisibleTo(&f.graph));
    QVERIFY(!back->isEnabled());
    QToolButton* first = f.graph.ToolBarButton(TQSToolBarOption::tbHorizLogAxis);
    // The first button starts at x 5, and each click of next shifts the row left by 21 pixels.
    QCOMPARE(first->x(), 5);
    next->click();
    QCOMPARE(first->x(), 5 - 21);
    QVERIFY(back->isEnabled());
    while (next->isEnabled())
        next->click();
    // The last button stands left of the up-down control.
    QVERIFY(f.graph.ToolBarButton(TQSToolBarOption::tbChartToClipboard)->geometry().right() <
            back->x());
    // Wide enough again: no scrolling.
    f.graph.resize(528, 351);
    QVERIFY(!next->isVisibleTo(&f.graph));
    QCOMPARE(first->x(), 5);
}

void GraphTest::hintFollowsThePointUnderTheMouse() {
    Fixture f;
    f.graph.Chart().AddConstX("Set:Limit", ClRed, 1, 3.5);
    f.graph.show();
    f.graph.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.graph));
    Send(&f.graph, QEvent::MouseMove, f.At(4, 4), Qt::NoButton, Qt::NoButton);
    // The hint quotes the line name without its "Set:" part, followed by X and Y.
    QCOMPARE(f.graph.ShownHint(), QString("\"Line\"; (4; 4)"));
    // Centred on the point plus 2 pixels, its top 14 pixels and half its height below it.
    const QWidget* hint = f.graph.HintWindow();
    const QPoint point = f.graph.mapToGlobal(f.At(4, 4));
    QCOMPARE(hint->x(), point.x() + 2 - hint->width() / 2);
    QCOMPARE(hint->y(), point.y() + 14 + hint->height() / 2);
    // Over the constant X line only its X is shown.
    Send(&f.graph, QEvent::MouseMove, f.At(3.5, 7.2), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.graph.ShownHint(), QString("\"Limit\"; 3.5"));
    // (6,1) is near neither the line nor the constant, so the hint clears.
    Send(&f.graph, QEvent::MouseMove, f.At(6, 1), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.graph.ShownHint(), QString());
    Send(&f.graph, QEvent::MouseMove, f.At(4, 4), Qt::NoButton, Qt::NoButton);
    QVERIFY(!f.graph.ShownHint().isEmpty());
    // A button press hides the hint.
    Send(&f.graph, QEvent::MouseButtonPress, f.At(4, 4), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(f.graph.ShownHint(), QString());
    Send(&f.graph, QEvent::MouseButtonRelease, f.At(4, 4), Qt::LeftButton, Qt::NoButton);
}

void GraphTest::hintCanBeChangedOrCancelled() {
    Fixture f;
    f.graph.show();
    f.graph.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.graph));
    // The callback receives the point index, which equals x for these points, and the line index.
    // It can veto the hint through canShow or rewrite its text, and an empty text shows nothing.
    // So x 2 gives "point 2", x 4 gives an empty hint and x 7 is vetoed.
    f.graph.OnGetHint = [](const std::string& name, bool& canShow, std::string& hint, double x,
                           double, int point, int line) {
        QCOMPARE(name, std::string("Set:Line"));
        QCOMPARE(line, 0);
        QCOMPARE(point, static_cast<int>(x));
        if (x > 5)
            canShow = false;
        else if (x > 3)
            hint.clear();
        else
            hint = "point " + std::to_string(point);
    };
    Send(&f.graph, QEvent::MouseMove, f.At(2, 2), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.graph.ShownHint(), QString("point 2"));
    Send(&f.graph, QEvent::MouseMove, f.At(4, 4), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.graph.ShownHint(), QString());
    Send(&f.graph, QEvent::MouseMove, f.At(7, 7), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.graph.ShownHint(), QString());
}

void GraphTest::doubleClickShowsThePointBox() {
    Fixture f;
    int selected = -1;
    f.graph.OnDblClickPointSelect = [&selected](int, int point) { selected = point; };
    // Double-clicking point 3 reports its index and opens a box with its coordinates, and a later
    // single click elsewhere closes it.
    Send(&f.graph, QEvent::MouseButtonDblClick, f.At(3, 3), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(selected, 3);
    QCOMPARE(f.graph.PointBoxText(), QString("X = 3   Y = 3"));
    Click(&f.graph, f.At(8, 2), Qt::LeftButton);
    QCOMPARE(f.graph.PointBoxText(), QString());
}

void GraphTest::scanningCrossHairFollowsThePress() {
    Fixture f;
    f.graph.Chart().MouseActions.Scan.Enabled = true;
    // A left press while scanning places the cross-hair at the pressed value. Moves with the
    // button held update it, and the release clears the text unless Fix is set.
    Send(&f.graph, QEvent::MouseButtonPress, f.At(4, 6), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(std::abs(f.graph.Chart().MouseActions.Scan.CoorX - 4) < 0.05);
    QVERIFY(f.graph.ScanText().startsWith("X = "));
    QVERIFY(f.graph.ScanText().contains("   Y = "));
    Send(&f.graph, QEvent::MouseMove, f.At(7, 2), Qt::NoButton, Qt::LeftButton);
    QVERIFY(std::abs(f.graph.Chart().MouseActions.Scan.CoorY - 2) < 0.05);
    Send(&f.graph, QEvent::MouseButtonRelease, f.At(7, 2), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(f.graph.ScanText(), QString());
    // A fixed cross-hair stays until the next left press.
    f.graph.Chart().MouseActions.Scan.Fix = true;
    Click(&f.graph, f.At(5, 5), Qt::LeftButton);
    QVERIFY(!f.graph.ScanText().isEmpty());
}

void GraphTest::draggingLegendTitleAndPlotEdge() {
    Fixture f;
    TQSChart& c = f.graph.Chart();
    TChartLayout layout = f.Layout();
    const QPoint legend(layout.LegendRect.Left + 5, layout.LegendRect.Top + 5);
    // Dragging the legend 50 pixels above the plot docks it at the top, level with the plot's top
    // edge.
    Drag(&f.graph, legend, QPoint(legend.x(), layout.Plot.Top - 50), Qt::LeftButton);
    QCOMPARE(c.Legend.Place, TQSVertAlign::vaTop);
    layout = f.Layout();
    QCOMPARE(layout.LegendRect.Top, layout.Plot.Top);

    const QPoint title(layout.ChartTitleRect.Left + 3, layout.ChartTitleRect.Top + 3);
    // Dragging the title sets a custom place and moves its rectangle by the drag's 30 pixels.
    Drag(&f.graph, title, title + QPoint(30, 0), Qt::LeftButton);
    QCOMPARE(c.ChartTitle.Place, TQSHorzPlace::haCustom);
    QCOMPARE(f.Layout().ChartTitleRect.Left, layout.ChartTitleRect.Left + 30);

    const QPoint edge(layout.Plot.Left, (layout.Plot.Top + layout.Plot.Bottom) / 2);
    // The plot's left edge at mid height: dragging it 25 pixels right raises ShiftBegin to 65.
    // Dragging it to the widget's left border ends at 4, not 0.
    Drag(&f.graph, edge, edge + QPoint(25, 0), Qt::LeftButton);
    QCOMPARE(c.AxisX.ShiftBegin, 65);
    Drag(&f.graph, edge + QPoint(25, 0), QPoint(0, edge.y()), Qt::LeftButton);
    QCOMPARE(c.AxisX.ShiftBegin, 4);
}

void GraphTest::aLegendCheckBoxClickHidesAndShowsItsLine() {
    Fixture f;
    TQSLineData& other = f.graph.Chart().AddLine("Set:Other");
    other.AddPoint(1, 50);
    f.graph.Chart().Legend.CheckBoxes = true;
    f.graph.Changed();
    f.graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.graph));
    QSignalSpy clicked(&f.graph, &TQSGraph::LegendCheckClicked);
    // The centre of entry 1's check box: half the box size in from the entry's X, and mid-height
    // of its text.
    const auto box = [&f] {
        const TChartLayout layout = f.Layout();
        const TLegendEntry& entry = layout.LegendEntries[1];
        return QPoint(layout.LegendRect.Left + entry.X + TQSLegend::CheckBoxSize / 2,
                      layout.LegendRect.Top + entry.Y + entry.TextHeight / 2);
    };
    // The other line's point at 50 stretches the Y scale to 50.
    QCOMPARE(f.graph.Chart().AxisY.DrawMaxVal, 50.0);
    QTest::mouseClick(&f.graph, Qt::LeftButton, {}, box());
    QVERIFY(f.graph.Chart().LinesList[1].Hidden);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toInt(), 1);
    QCOMPARE(f.Layout().LegendEntries.size(), std::size_t(2)); // the entry stays to click again
    QCOMPARE(f.graph.Chart().AxisY.DrawMaxVal, 10.0);          // and the scale forgets the line
    // A picture's legend has no check boxes and leaves the hidden line out.
    const QByteArray svg = ChartPicture::Svg(f.graph.Drawer(), f.graph.PictureSize(), QString());
    const QStringList texts = SvgTexts(svg);
    QVERIFY2(texts.contains("Line"), qPrintable(texts.join('|')));
    QVERIFY(!texts.contains("Other"));
    // A second click on the same box shows the line again, and the scale returns to 50.
    QTest::mouseClick(&f.graph, Qt::LeftButton, {}, box());
    QVERIFY(!f.graph.Chart().LinesList[1].Hidden);
    QCOMPARE(clicked.size(), 2);
    f.Layout();
    QCOMPARE(f.graph.Chart().AxisY.DrawMaxVal, 50.0);
}

void GraphTest::popupMenuEntriesByElement() {
    Fixture f;
    const TChartLayout layout = f.Layout();
    // Builds a menu at a widget point and lists its entries in order, with separators shown as
    // "-".
    auto texts = [&](QPoint at) {
        TQSInternalPopupMenu menu(f.graph, layout, at);
        QStringList list;
        for (QAction* a : menu.actions())
            list << (a->isSeparator() ? "-" : a->text());
        return list;
    };
    // 8 pixels below the plot, under X 5, hits the X axis, whose full entry list is checked.
    const QStringList axis = texts(QPoint(f.At(5, 0).x(), layout.Plot.Bottom + 8));
    QCOMPARE(axis,
             (QStringList{"&Properties", "-", "L&abel", "&Color", "&Width", "Ma&jor gridlines",
                          "Mi&nor gridlines", "&Scale", "-", "&ToolBar", "-", "&User defined..."}));
    const QStringList legend = texts(QPoint(layout.LegendRect.Left + 3, layout.LegendRect.Top + 3));
    QVERIFY(legend.contains("&Over Plot Area"));
    QVERIFY(legend.contains("Full nam&es"));
    QVERIFY(!legend.contains("&Scale"));
    const QStringList point = texts(f.At(3, 3));
    QVERIFY(point.contains("Po&int"));
    QVERIFY(point.contains("&Line"));
    const QStringList title =
        texts(QPoint(layout.ChartTitleRect.Left + 2, layout.ChartTitleRect.Top + 2));
    QVERIFY(title.contains("&Alignment"));

    // "Logarithmic" of the Y axis menu sets its scale.
    TQSInternalPopupMenu menu(f.graph, layout, QPoint(layout.Plot.Left - 8, f.At(0, 5).y()));
    QCOMPARE(menu.Target(), TPopupTarget::AxisY);
    menu.Entry("Logarithmic")->trigger();
    QVERIFY(f.graph.Chart().AxisY.IsLog());
    QVERIFY(!f.graph.Chart().AxisX.IsLog());
}

void GraphTest::popupGoesToTheOwnerWhenInternalIsOff() {
    Fixture f;
    f.graph.show();
    QMenu owner;
    owner.addAction("Owner entry");
    // With the internal menu off, a right click on the plot shows the owner's menu instead.
    f.graph.OwnerPopupMenu = &owner;
    f.graph.Chart().MouseActions.AllowPopupMenu = false;
    // A drag outside the plot is no click.
    Drag(&f.graph, QPoint(5, 200), QPoint(30, 250), Qt::RightButton);
    // The short wait gives a popup time to appear if the drag had opened one.
    QTest::qWait(50);
    QVERIFY(!owner.isVisible());
    Click(&f.graph, f.At(5, 2), Qt::RightButton);
    QTRY_VERIFY(owner.isVisible());
    // Hidden so the menu does not stay open after the test.
    owner.hide();
}

void GraphTest::textsFollowTheLanguage() {
    Fixture f;
    // The language change relabels the existing toolbar's tooltips and menus built afterwards.
    // FilterText takes its language as an argument.
    f.graph.SetLanguage(TQSLanguage::l_Russian);
    QCOMPARE(f.graph.ToolBarButton(TQSToolBarOption::tbUndoZoom)->toolTip(),
             QString("Отменить масштабирование осей"));
    const TChartLayout layout = f.Layout();
    TQSInternalPopupMenu menu(f.graph, layout, f.At(5, 2));
    QCOMPARE(menu.actions().front()->text(), QString("&Свойства"));
    QCOMPARE(ChartPicture::FilterText(TChartPictureType::ptBmp, TQSLanguage::l_Ukrainian),
             QString("Малюнок Windows Bitmap (*.bmp)"));
    f.graph.SetLanguage(TQSLanguage::l_English);
    QCOMPARE(f.graph.ToolBarButton(TQSToolBarOption::tbUndoZoom)->toolTip(), QString("Undo zoom"));
}

// Rows show when the type's extension is appended: not when the name already ends in it, in any
// case, dot included. "chartbmp" lacks the dot and gets ".bmp", and "chart.png" saved as BMP
// becomes "chart.png.bmp".
void GraphTest::extensionRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::newRow("appended") << "chart" << int(TChartPictureType::ptSvg) << "chart.svg";
    QTest::newRow("kept") << "chart.svg" << int(TChartPictureType::ptSvg) << "chart.svg";
    QTest::newRow("any case") << "Chart.PNG" << int(TChartPictureType::ptPng) << "Chart.PNG";
    QTest::newRow("letters without the dot")
        << "chartbmp" << int(TChartPictureType::ptBmp) << "chartbmp.bmp";
    QTest::newRow("another type's extension")
        << "chart.png" << int(TChartPictureType::ptBmp) << "chart.png.bmp";
}

void GraphTest::extensionRule() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, path);
    QCOMPARE(ChartPicture::WithExtension(name, static_cast<TChartPictureType>(type)), path);
}

void GraphTest::saveAsksBeforeReplacing() {
    Fixture f;
    QTemporaryDir dir;
    const QString base = dir.filePath("picture");
    {
        QFile old(base + ".png");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString asked;
    bool answer = false;
    // AskSaveFile returns a name without an extension. AskConfirm receives the question about the
    // existing file, and its answer decides whether the file is replaced.
    f.graph.AskSaveFile = [&] { return std::make_pair(base, TChartPictureType::ptPng); };
    f.graph.AskConfirm = [&](const QString& text) {
        asked = text;
        return answer;
    };
    f.graph.SaveToFile();
    QVERIFY(asked.contains("picture.png"));
    QFile kept(base + ".png");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old"));
    kept.close();
    answer = true;
    f.graph.SaveToFile();
    QImage written(base + ".png");
    QCOMPARE(written.size(), f.graph.PictureSize() * 2); // twice the density, for print
    // No question for a new name.
    asked.clear();
    // A name with no existing file is written without any question.
    f.graph.AskSaveFile = [&] { return std::make_pair(base + "2", TChartPictureType::ptBmp); };
    f.graph.SaveToFile();
    QVERIFY(asked.isEmpty());
    QVERIFY(QFile::exists(base + "2.bmp"));
}

void GraphTest::anUnwritableFileIsReportedAndNothingIsLeft() {
    Fixture f;
    QTemporaryDir dir;
    QString error;
    f.graph.ShowError = [&error](const QString& text) { error = text; };
    // A folder that does not exist.
    const QString path = dir.filePath("missing/chart.svg");
    QVERIFY(!f.graph.SavePicture(path, TChartPictureType::ptSvg));
    // The error names the path in the platform's native separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // A name taken by a folder: the folder stays and no temporary file is left beside it.
    const QString taken = dir.filePath("taken.png");
    QVERIFY(QDir().mkpath(taken));
    error.clear();
    // The target name is taken by a directory, so the save must fail, leaving the directory as the
    // only entry.
    QVERIFY(!f.graph.SavePicture(taken, TChartPictureType::ptPng));
    QVERIFY2(error.contains("taken.png"), qPrintable(error));
    QVERIFY(QFileInfo(taken).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"taken.png"});
}

void GraphTest::savedPicturesOfEachType() {
    Fixture f;
    QTemporaryDir dir;
    // Each type's file must start with its format's signature: PNG's, "BM" for BMP, and an XML
    // declaration for SVG.
    for (auto [type, magic] : {std::pair{TChartPictureType::ptPng, QByteArray("\x89PNG")},
                               std::pair{TChartPictureType::ptBmp, QByteArray("BM")},
                               std::pair{TChartPictureType::ptSvg, QByteArray("<?xml")}}) {
        const QString path = dir.filePath("c" + ChartPicture::Extension(type));
        QVERIFY(f.graph.SavePicture(path, type));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(magic));
    }
}

void GraphTest::svgHoldsTheLinesAndTitles() {
    TQSChart chart;
    for (int i = 0; i < 3; ++i) {
        TQSLineData& line = chart.AddLine("Series " + std::to_string(i));
        line.LineVisible = true;
        line.PointsVisible = false;
        // Three visible lines of 20 points each on y = x·(i+1), with points hidden.
        for (int x = 0; x < 20; ++x)
            line.AddPoint(x, x * (i + 1));
    }
    chart.AxisX.Title.Text = "Energy, MeV";
    chart.AxisX.Title.CaptionFormat.clear();
    const QByteArray svg =
        ChartPicture::Svg(chart, QSize(600, 400), QApplication::palette(), "Test chart");
    QDomDocument document;
    QVERIFY(document.setContent(svg));
    QStringList texts;
    const QDomNodeList textNodes = document.elementsByTagName("text");
    for (int i = 0; i < textNodes.size(); ++i)
        texts << textNodes.at(i).toElement().text().trimmed();
    // "Chart Title" appears although no title was set.
    QVERIFY2(texts.contains("Chart Title"), qPrintable(texts.join("|")));
    QVERIFY(texts.contains("Energy, MeV"));
    QVERIFY(texts.contains("Series 0"));
    QVERIFY(texts.contains("Series 2"));
    // One polyline of 20 points per line (the legend samples are single segments).
    int lines = 0;
    const QDomNodeList polylines = document.elementsByTagName("polyline");
    for (int i = 0; i < polylines.size(); ++i)
        if (polylines.at(i).toElement().attribute("points").trimmed().split(' ').size() == 20)
            ++lines;
    QCOMPARE(lines, 3);
}

void GraphTest::aVerticalTitleInCyrillicKeepsItsLetters() {
    TQSChart chart;
    chart.AxisY.Title.Text = "Энергия, МэВ";
    chart.AxisY.Title.CaptionFormat.clear();
    const QByteArray svg = ChartPicture::Svg(chart, QSize(600, 400), QApplication::palette(), "");
    QDomDocument document;
    QVERIFY(document.setContent(svg));
    QString all;
    const QDomNodeList textNodes = document.elementsByTagName("text");
    for (int i = 0; i < textNodes.size(); ++i)
        all += textNodes.at(i).toElement().text().trimmed();
    QVERIFY2(all.contains("Энергия,МэВ"), qPrintable(all));
}

void GraphTest::copyToClipboard() {
    Fixture f;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    // An empty answer cancels the copy and leaves the clipboard as it was. true puts both an SVG
    // and an image there, and false puts only an image at twice the picture size.
    f.graph.AskCopyFormat = [] { return std::optional<bool>(); };
    f.graph.CopyToClipboard();
    QCOMPARE(clipboard->text(), QString("before"));
    f.graph.AskCopyFormat = [] { return std::optional<bool>(true); };
    f.graph.CopyToClipboard();
    QVERIFY(clipboard->mimeData()->hasFormat("image/svg+xml"));
    QVERIFY(clipboard->mimeData()->hasImage());
    f.graph.AskCopyFormat = [] { return std::optional<bool>(false); };
    f.graph.CopyToClipboard();
    QVERIFY(!clipboard->mimeData()->hasFormat("image/svg+xml"));
    QCOMPARE(qvariant_cast<QImage>(clipboard->mimeData()->imageData()).size(),
             f.graph.PictureSize() * 2);
    // The dialog offers the vector picture first.
    TQSToClipbrForm form(TQSLanguage::l_English);
    QVERIFY(form.VectorChosen());
    QCOMPARE(form.VectorButton()->text(), QString("Vector picture (SVG)"));
}

namespace {

// Fixed axes 0..10 without legend, title or grid, drawn into an image.
QImage BarPicture(const std::vector<std::pair<double, double>>& first,
                  const std::vector<std::pair<double, double>>& second,
                  TChartLayout* layout = nullptr, TQSChart* out = nullptr) {
    TQSChart chart;
    chart.Legend.Visible = false;
    chart.ChartTitle.Visible = false;
    for (TQSAxis* axis : {&chart.AxisX, &chart.AxisY}) {
        // Turning automatic scaling off and fixing 0..10 makes bar positions independent of the
        // data.
        axis->SetAllAuto(false);
        axis->ValMin = 0;
        axis->ValMax = 10;
    }
    int index = 0;
    // Each non-empty list becomes its own points-only bar line, 5 pixels wide, with different line
    // and frame colours so fill and frame can be told apart. The index counts only added lines, so
    // a lone list is always named "bars 0".
    for (const auto* points : {&first, &second}) {
        if (points->empty())
            continue;
        TQSLineData& line =
            chart.AddLine("bars " + std::to_string(index++), 0x0000FF, TQSLineStyle::lsLinear,
                          false, 1, true, TQSPointStyle::psBar, TQSPointShape::ptSquare, 5);
        line.LineType = TQSLineType::ltPointsOnly;
        line.PointFrameColor = 0xFF0000;
        for (auto [x, y] : *points)
            line.AddPoint(x, y);
    }
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    // Paint returns the layout it used. It is handed out with the axes, so the caller can map
    // values to pixels as this drawing did.
    const TChartLayout drawn =
        TChartPainter(chart, QApplication::palette()).Paint(painter, {0, 0, 400, 300});
    if (layout)
        *layout = drawn;
    if (out) {
        out->AxisX = chart.AxisX;
        out->AxisY = chart.AxisY;
    }
    return image;
}

} // namespace

void GraphTest::barsOfBarPoints() {
    TChartLayout layout;
    TQSChart axes;
    // The bars stand at (5,5), at (8,20) above the axis maximum, and at (2,-1) below the minimum.
    const QImage image = BarPicture({{5, 5}, {8, 20}, {2, -1}}, {}, &layout, &axes);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    // px is the centre column of the bar at X 5, and top is the pixel row of Y 5.
    const int px = axes.ScreenX(layout, 5), top = axes.ScreenY(layout, 5);
    // Five pixels wide from px - 2: frame columns at both edges, fill between, a top frame line.
    QCOMPARE(image.pixel(px - 2, top + 10), blue);
    QCOMPARE(image.pixel(px, top + 10), red);
    QCOMPARE(image.pixel(px + 2, top + 10), blue);
    QVERIFY(image.pixel(px - 3, top + 10) != blue && image.pixel(px - 3, top + 10) != red);
    QCOMPARE(image.pixel(px, top), blue);
    QVERIFY(image.pixel(px, top - 1) != blue);
    QCOMPARE(image.pixel(px, layout.Plot.Bottom - 1), red);
    // Cut at the top of the plot: no top frame line.
    const int cut = axes.ScreenX(layout, 8);
    // The bar at 8 is cut at the plot's top, where that row shows fill in the middle and frame at
    // the side.
    QCOMPARE(image.pixel(cut, layout.Plot.Top), red);
    QCOMPARE(image.pixel(cut - 2, layout.Plot.Top), blue);
    // Below the drawn minimum: no bar.
    const int none = axes.ScreenX(layout, 2);
    QVERIFY(image.pixel(none, layout.Plot.Bottom - 5) != red);
}

void GraphTest::aHiddenHistogramLeavesNoTrace() {
    // The same check runs on linear and logarithmic Y. The histogram is added with both boolean
    // arguments of AddLine false and must leave no pixel of its colour.
    for (const bool logY : {false, true}) {
        TQSChart chart;
        chart.Legend.Visible = false;
        chart.ChartTitle.Visible = false;
        chart.AxisY.ViewStyle = logY ? TQSViewStyle::vsLogarithmic : TQSViewStyle::vsLinear;
        TQSLineData& line =
            chart.AddLine("histogram", 0x00FF00, TQSLineStyle::lsHistogram, false, 1, false,
                          TQSPointStyle::psBar, TQSPointShape::ptSquare, 2);
        // Fill and frame share the line colour, so any drawn part would be counted.
        line.PointFillColor = line.PointFrameColor = 0x00FF00;
        for (int i = 1; i <= 5; ++i)
            line.AddPoint(i, i, TQSViewError::veNone, TQSStyleError::seCustom, i - 0.5, i + 0.5);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TChartPainter(chart, QApplication::palette()).Paint(painter, {0, 0, 400, 300});
        }
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                green += image.pixel(x, y) == qRgb(0, 255, 0);
        QCOMPARE(green, 0);
    }
}

void GraphTest::aTextBoxStaysInsideThePlot() {
    TQSChart chart;
    const TRect plot{50, 40, 300, 200};
    // Asked for at the plot's right, bottom and top-left corners.
    for (const QPoint at : {QPoint(290, 100), QPoint(100, 195), QPoint(20, 10)}) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TChartPainter(chart, QApplication::palette())
                .PaintTextBox(painter, at, "X = 4.9015999   Y = 3.7", plot);
        }
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Every pixel that is not white must lie inside the plot, and at least one must
                // exist, so the box was drawn.
                if (image.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                QVERIFY2(plot.Contains(x, y), qPrintable(QString("%1, %2").arg(x).arg(y)));
                ++inside;
            }
        }
        QVERIFY(inside > 0);
    }
}

void GraphTest::coveredBarsChangeNoPixel_data() {
    QTest::addColumn<double>("earlier");
    QTest::addColumn<double>("later");
    QTest::addColumn<bool>("same");
    // Two bars share X 5: the earlier one leaves no trace when the later one is at least as tall,
    // and shows above it when it is taller.
    QTest::newRow("covered by a taller later bar") << 4.0 << 6.0 << true;
    QTest::newRow("covered by an equal later bar") << 6.0 << 6.0 << true;
    QTest::newRow("a taller earlier bar shows") << 8.0 << 6.0 << false;
}

void GraphTest::coveredBarsChangeNoPixel() {
    QFETCH(double, earlier);
    QFETCH(double, later);
    QFETCH(bool, same);
    // Within one line and across lines: the picture equals the one without the earlier bar.
    QCOMPARE(BarPicture({{5, earlier}, {5, later}}, {}) == BarPicture({{5, later}}, {}), same);
    QCOMPARE(BarPicture({{5, earlier}}, {{5, later}}) == BarPicture({}, {{5, later}}), same);
}

void GraphTest::gallery() {
    const QPalette palette = QApplication::palette();
    // Saves a PNG and an SVG of the chart, plus the SVG drawn back into a PNG.
    const auto save = [&](TQSChart& chart, const QString& name, QSize size) {
        QVERIFY(ChartPicture::Image(chart, size, palette).save(GalleryFile(name + ".png")));
        const QByteArray bytes = ChartPicture::Svg(chart, size, palette, name);
        QFile svg(GalleryFile(name + ".svg"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write(bytes);
        // The vector picture drawn back, to look at beside the bitmap.
        QSvgRenderer renderer(bytes);
        QVERIFY(renderer.isValid());
        QImage back(size, QImage::Format_RGB32);
        back.fill(Qt::white);
        QPainter painter(&back);
        renderer.render(&painter);
        QVERIFY(back.save(GalleryFile(name + "-from-svg.png")));
    };
    TQSChart linear;
    gallery::FillLinear(linear);
    save(linear, "chart-linear", QSize(760, 480));
    TQSChart spectrum;
    // 3000 bar points over the 14 series, 138 line points and 52 histogram bins.
    gallery::FillSpectrum(spectrum, 3000, 138, 52);
    save(spectrum, "chart-spectrum", QSize(1280, 800));

    // The widget with a zoom rectangle being dragged and a point hint.
    TQSGraph graph;
    gallery::FillLinear(graph.Chart());
    graph.resize(760, 511);
    graph.show();
    graph.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&graph));
    const TChartLayout layout = graph.CurrentLayout();
    const TQSChart& c = graph.Chart();
    const QPoint from(c.ScreenX(layout, 3.2), c.ScreenY(layout, 95));
    const QPoint to(c.ScreenX(layout, 6.5), c.ScreenY(layout, 30));
    // The press and one move, with no release yet, leave the zoom rectangle on screen for the
    // grab; the release and undo then restore the range.
    Send(&graph, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    Send(&graph, QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
    QImage picture = graph.grab().toImage();
    Send(&graph, QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    graph.UndoZoom();
    QTRY_VERIFY(!graph.Animating());
    graph.CurrentLayout();
    const QPoint point(c.ScreenX(graph.CurrentLayout(), 4),
                       c.ScreenY(graph.CurrentLayout(), 100 * std::exp(-1.0)));
    Send(&graph, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    QVERIFY(!graph.ShownHint().isEmpty());
    {
        QPainter painter(&picture);
        // The hint is a separate window; its global position is mapped into the graph to paint its
        // grab onto the picture.
        const QPoint hintAt = graph.mapFromGlobal(graph.HintWindow()->pos());
        painter.drawPixmap(hintAt, graph.HintWindow()->grab());
    }
    QVERIFY(picture.save(GalleryFile("chart-widget.png")));

    // The options dialog on its lines page.
    TQSMainDialog dialog(graph);
    auto* sets = dialog.findChild<QTabWidget*>();
    // Index 2 is the Lines set in the dialog's order of page sets.
    sets->setCurrentIndex(2);
    dialog.SelectLine(1);
    dialog.resize(640, 420);
    QVERIFY(dialog.grab().save(GalleryFile("chart-options.png")));
}

QTEST_MAIN(GraphTest)
#include "GraphTest.moc"
