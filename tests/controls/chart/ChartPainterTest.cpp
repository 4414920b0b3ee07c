/*
 * Checks how TChartPainter::PaintShape fills point shapes and how ChartPicture::Svg dashes minor
 * grid lines. Each shape test paints one shape into a fresh 41-by-41 white image through Painted.
 * It then probes pixels at offsets from the centre with Filled, where any pixel that is not white
 * counts as covered. The grid test gives both axes a logarithmic scale so that minor gridlines are
 * drawn, then searches the SVG text for the dash pattern of the chosen style.
 */
#include "chart/ChartPainter.h"
#include "chart/ChartPicture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kam;

using S = TQSPointShape;

// Point shapes and grid pens as the painter draws them.
class ChartPainterTest : public QObject {
    Q_OBJECT
private slots:
    void shapesCoverTheirCorners_data();
    void shapesCoverTheirCorners();
    void aFramelessShapeKeepsItsSize();
    void minorGridLinesInTheirPenStyle_data();
    void minorGridLinesInTheirPenStyle();
};

namespace {

// Passed as PaintShape's size argument; with Centre at (20, 20) a shape reaching 8 pixels each way
// spans 12..28 and stays well inside the 41-pixel image.
constexpr int Size = 8; // half the shape's extent
const QPointF Centre(20, 20);

QImage Painted(S shape, QColor fill, QColor frame, int frameWidth) {
    QImage image(41, 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TChartPainter::PaintShape(painter, shape, Centre, Size, fill, frame, frameWidth);
    return image;
}

// Fill and frame colours both count as covered; the offset is rounded by toPoint, so (6, -6)
// probes pixel (26, 14).
bool Filled(const QImage& image, QPointF offset) {
    return image.pixelColor((Centre + offset).toPoint()) != QColor(Qt::white);
}

} // namespace

// Each row names one shape, an offset that must be covered and an offset that must stay white. The
// centre is checked in every row as well. The hexagon appears twice: once for its top edge, where
// (0, -7) is covered and (-7, -7) is not, and once for its sides.
void ChartPainterTest::shapesCoverTheirCorners_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QPointF>("outside");
    QTest::newRow("left triangle") << int(S::ptTriangleLeft) << QPointF(6, -6) << QPointF(-6, -6);
    QTest::newRow("right triangle") << int(S::ptTriangleRight) << QPointF(-6, 6) << QPointF(6, 6);
    QTest::newRow("hexagon: flat top") << int(S::ptHexagon) << QPointF(0, -7) << QPointF(-7, -7);
    QTest::newRow("hexagon: pointed sides") << int(S::ptHexagon) << QPointF(-7, 0) << QPointF(7, 7);
    QTest::newRow("up triangle") << int(S::ptTriangle1) << QPointF(6, 6) << QPointF(6, -6);
    QTest::newRow("down triangle") << int(S::ptTriangle2) << QPointF(6, -6) << QPointF(6, 6);
}

void ChartPainterTest::shapesCoverTheirCorners() {
    QFETCH(int, shape);
    QFETCH(QPointF, inside);
    QFETCH(QPointF, outside);
    // Fill and frame share one colour at width 1, so a probe landing on the frame gives the same
    // answer as one on the fill.
    const QImage image = Painted(static_cast<S>(shape), Qt::blue, Qt::blue, 1);
    QVERIFY(Filled(image, {0, 0}));
    QVERIFY(Filled(image, inside));
    QVERIFY(!Filled(image, outside));
}

// Without a frame the fill alone covers the shape, and nothing of the frame colour is drawn.
void ChartPainterTest::aFramelessShapeKeepsItsSize() {
    // The framed square shows red at Centre + (Size, 0) = (28, 20), which proves the frame colour
    // reaches the shape's edge; the frameless square must then show red nowhere.
    const QImage framed = Painted(S::ptSquare, Qt::blue, Qt::red, 1);
    const QImage frameless = Painted(S::ptSquare, Qt::blue, Qt::red, 0);
    QVERIFY(framed.pixelColor((Centre + QPointF(Size, 0)).toPoint()) == QColor(Qt::red));
    for (int y = 0; y < frameless.height(); ++y)
        for (int x = 0; x < frameless.width(); ++x)
            QVERIFY(frameless.pixelColor(x, y) != QColor(Qt::red));
    // (27, 27) is still covered while (29, 20) is white, so the frameless fill spans the full
    // ±Size and does not shrink by a frame width.
    QVERIFY(Filled(frameless, {Size - 1, Size - 1}));
    QVERIFY(!Filled(frameless, {Size + 1, 0}));
}

// Each row pairs a minor grid style with the start of the stroke-dasharray value it must produce
// in the SVG.
void ChartPainterTest::minorGridLinesInTheirPenStyle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("dotted by default") << int(TQSPenStyle::qspsDot) << QByteArray("1,2");
    QTest::newRow("dashed") << int(TQSPenStyle::qspsDash) << QByteArray("4,2");
}

void ChartPainterTest::minorGridLinesInTheirPenStyle() {
    QFETCH(int, style);
    QFETCH(QByteArray, pattern);
    TQSChart chart;
    // Points at 1 and 1000 give both logarithmic axes three decades, so there are minor ticks
    // between the majors and minor gridlines get drawn.
    TQSLineData& line = chart.AddLine("Line");
    line.AddPoint(1, 1);
    line.AddPoint(1000, 1000);
    for (TQSAxis* axis : {&chart.AxisX, &chart.AxisY}) {
        axis->ViewStyle = TQSViewStyle::vsLogarithmic;
        axis->MajorTick.GridLines = axis->MinorTick.GridLines = true;
        axis->MinorTick.GridStyle = static_cast<TQSPenStyle>(style);
    }
    const QByteArray svg =
        ChartPicture::Svg(chart, QSize(600, 400), QApplication::palette(), QString());
    // On failure the first 3000 bytes of the SVG are printed as the message.
    QVERIFY2(svg.contains("stroke-dasharray=\"" + pattern), svg.left(3000).constData());
    // No element of the picture may carry the other style's pattern, so the chosen style is the
    // only dashed one present.
    const QByteArray other = pattern == "1,2" ? "4,2" : "1,2";
    QVERIFY(!svg.contains("stroke-dasharray=\"" + other));
}

QTEST_MAIN(ChartPainterTest)
#include "ChartPainterTest.moc"
