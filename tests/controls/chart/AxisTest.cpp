/*
 * Tests TQSAxis and FormatTickLabel. TQSAxis turns a data range into a drawn range, a major and a
 * minor step, pixel positions, ticks and tick labels; FormatTickLabel writes a value in each label
 * format. Each slot builds its own axis and sets the options under test. It then calls CalcRange
 * with the lines' data and the spacing coefficients 0.1 and 40 (0 and 20 in one test), and reads
 * DrawMinVal, DrawMaxVal, MajorStep or the ticks from Ticks. The ticks and pixels checked
 * afterwards follow from the range and step that call found. Each _data slot gives the rows that
 * QFETCH reads in the slot of the same name.
 */
#include "chart/QSAxis.h"

#include <QTest>

#include <cmath>

using namespace kam;

namespace {

TAxisLinesData Data(double min, double max) {
    // The first field is true, and the fourth is min when positive, else max when positive, else
    // 0; so Data(2, 7) passes 2 and Data(-5, -1) passes 0.
    return {true, min, max, min > 0 ? min : (max > 0 ? max : 0)};
}

// A linear or logarithmic axis of `len` pixels on a 1280-pixel screen over the data.
TQSAxis RangedAxis(double min, double max, bool log, int len = 400) {
    TQSAxis axis;
    axis.ViewStyle = log ? TQSViewStyle::vsLogarithmic : TQSViewStyle::vsLinear;
    axis.LenAxis = len;
    // CalcRange sets the drawn range and the steps as well, so the axis comes back ready for Ticks
    // and ValueToPixel.
    axis.CalcRange(Data(min, max), 0.1, 40);
    return axis;
}

} // namespace

class AxisTest : public QObject {
    Q_OBJECT
private slots:
    void automaticStepOfTheScreenSpacing();
    void automaticStepRounding_data();
    void automaticStepRounding();
    void linearRanges_data();
    void linearRanges();
    void logarithmicRanges_data();
    void logarithmicRanges();
    void aRangeFoundFromTheLinesIsWrittenBack();
    void softScalingWidensTheRange();
    void aFixedStepUnlessItMakesTooManyTicks();
    void valueToPixelAndBack_data();
    void valueToPixelAndBack();
    void ticksOfALinearAxis();
    void theLabelEventHasTheLastWord();
    void ticksOfALogarithmicAxis();
    void overlappingLabelsAreSkipped();
    void neighbouringLabelsNeverReadTheSame_data();
    void neighbouringLabelsNeverReadTheSame();
    void labelFormats_data();
    void labelFormats();
    void aValueBelowHalfAStepIsZero();
    void anUnjustifiedLogStartIsWrittenInPowerForm();
};

void AxisTest::automaticStepOfTheScreenSpacing() {
    // 1280-pixel screen: Coeff1 0.1, Coeff2 40; 400 pixels give a spacing of 80 pixels.
    const TQSAxis axis = RangedAxis(0, 1, false);
    // A range of 1 over five spacings of 80 pixels gives a raw step of 0.2, which is already a
    // round step.
    QCOMPARE(axis.MajorStep, 0.2);
    QCOMPARE(axis.DrawMinVal, 0.0);
    QCOMPARE(axis.DrawMaxVal, 1.0);
    // The minor step divides the major one into five.
    QCOMPARE(axis.MinorStep, 0.2 / 5);
}

void AxisTest::automaticStepRounding_data() {
    QTest::addColumn<double>("raw");
    QTest::addColumn<double>("step");
    // The rows show the step falling to the largest of 1, 2, 4 or 5 times a power of ten not above
    // the raw value, as 3.7 to 2 and 4.4 to 4. A value as close to 10 as 9.996 counts as 10, while
    // 9.99 still falls to 5.
    QTest::newRow("3.7 gives 2") << 3.7 << 2.0;
    QTest::newRow("7.1 gives 5") << 7.1 << 5.0;
    QTest::newRow("9.99 gives 5") << 9.99 << 5.0;
    QTest::newRow("9.996 rounds up to 10") << 9.996 << 10.0;
    QTest::newRow("1 stays") << 1.0 << 1.0;
    QTest::newRow("2.5 gives 2") << 2.5 << 2.0;
    QTest::newRow("4.4 gives 4") << 4.4 << 4.0;
    QTest::newRow("6 gives 5") << 6.0 << 5.0;
    QTest::newRow("0.037 gives 0.02") << 0.037 << 0.02;
    QTest::newRow("370 gives 200") << 370.0 << 200.0;
}

void AxisTest::automaticStepRounding() {
    QFETCH(double, raw);
    QFETCH(double, step);
    // No proportional spacing and a constant 100 pixels over 100: the raw step is the range.
    const double found = TQSAxis::AutoStep(0, raw, 100, 0, 100);
    // The comparison uses a relative tolerance of 1e-12 rather than exact equality, because steps
    // such as 0.02 come from scaling by powers of ten.
    QVERIFY2(std::abs(found - step) < step * 1e-12, qPrintable(QString::number(found)));
}

void AxisTest::linearRanges_data() {
    QTest::addColumn<double>("dataMin");
    QTest::addColumn<double>("dataMax");
    QTest::addColumn<int>("justify");
    QTest::addColumn<double>("drawMin");
    QTest::addColumn<double>("drawMax");
    // Equal data widen by 5 on each side, so 3 gives -2 and 8. Justify 1 rounds the data outward
    // to whole steps, 0.13 to 0.1 and 0.87 to 0.9. Justify 2 adds a reserve step, giving 0 and 1.
    QTest::newRow("equal data 3") << 3.0 << 3.0 << 0 << -2.0 << 8.0;
    QTest::newRow("unjustified keeps the data") << 0.13 << 0.87 << 0 << 0.13 << 0.87;
    QTest::newRow("justified to whole steps") << 0.13 << 0.87 << 1 << 0.1 << 0.9;
    QTest::newRow("whole steps stay") << 0.2 << 0.6 << 1 << 0.2 << 0.6;
    QTest::newRow("reserve step") << 0.13 << 0.87 << 2 << 0.0 << 1.0;
    // Magnitudes too small to draw are treated like equal data near 0, so the range becomes -5 to
    // 5, and ±1e300 is cut to ±1e250.
    QTest::newRow("tiny magnitudes cut") << 1e-300 << 2e-300 << 0 << -5.0 << 5.0;
    QTest::newRow("huge magnitudes cut") << -1e300 << 1e300 << 0 << -1e250 << 1e250;
}

void AxisTest::linearRanges() {
    QFETCH(double, dataMin);
    QFETCH(double, dataMax);
    QFETCH(int, justify);
    QFETCH(double, drawMin);
    QFETCH(double, drawMax);
    TQSAxis axis;
    axis.LenAxis = 400;
    axis.JustifyLinear = static_cast<TQSJustifyType>(justify);
    axis.CalcRange(Data(dataMin, dataMax), 0.1, 40);
    // The tolerance scales with the expected value, so an expected 0 must be met exactly.
    QVERIFY2(std::abs(axis.DrawMinVal - drawMin) <= std::abs(drawMin) * 1e-12,
             qPrintable(QString::number(axis.DrawMinVal, 'g', 17)));
    QVERIFY2(std::abs(axis.DrawMaxVal - drawMax) <= std::abs(drawMax) * 1e-12,
             qPrintable(QString::number(axis.DrawMaxVal, 'g', 17)));
}

void AxisTest::logarithmicRanges_data() {
    QTest::addColumn<double>("dataMin");
    QTest::addColumn<double>("dataMax");
    QTest::addColumn<int>("justify");
    QTest::addColumn<double>("drawMin");
    QTest::addColumn<double>("drawMax");
    QTest::addColumn<int>("power");
    // Equal data 3 widen by one decade each side to 0.3 and 30 unjustified, or to whole decades
    // 0.1 and 100 justified. 3 to 250 justified becomes 1 to 1000, and the reserve adds a further
    // decade each side, giving 0.1 to 10000. In every row `power` is the decade exponent of
    // drawMin, so 0.3 gives -1 and 1 gives 0.
    QTest::newRow("equal 3 unjustified") << 3.0 << 3.0 << 0 << 0.3 << 30.0 << -1;
    QTest::newRow("equal 3 justified") << 3.0 << 3.0 << 1 << 0.1 << 100.0 << -1;
    QTest::newRow("3 to 250 justified") << 3.0 << 250.0 << 1 << 1.0 << 1000.0 << 0;
    QTest::newRow("decades stay") << 0.01 << 100.0 << 1 << 0.01 << 100.0 << -2;
    QTest::newRow("reserve decade") << 3.0 << 250.0 << 2 << 0.1 << 10000.0 << -1;
    // Without positive data the range falls back to 0.01 to 1.
    QTest::newRow("no positive data") << -5.0 << -1.0 << 0 << 0.01 << 1.0 << -2;
}

void AxisTest::logarithmicRanges() {
    QFETCH(double, dataMin);
    QFETCH(double, dataMax);
    QFETCH(int, justify);
    QFETCH(double, drawMin);
    QFETCH(double, drawMax);
    QFETCH(int, power);
    TQSAxis axis;
    axis.ViewStyle = TQSViewStyle::vsLogarithmic;
    axis.LenAxis = 400;
    axis.JustifyLog = static_cast<TQSJustifyType>(justify);
    // The fourth field is passed as 0 for non-positive minima, so the no-positive-data row gives
    // the axis no positive value at all.
    axis.CalcRange({true, dataMin, dataMax, dataMin > 0 ? dataMin : 0}, 0.1, 40);
    QVERIFY2(std::abs(axis.DrawMinVal - drawMin) <= drawMin * 1e-12,
             qPrintable(QString::number(axis.DrawMinVal, 'g', 17)));
    QVERIFY2(std::abs(axis.DrawMaxVal - drawMax) <= drawMax * 1e-12,
             qPrintable(QString::number(axis.DrawMaxVal, 'g', 17)));
    QCOMPARE(axis.Power, power);
}

void AxisTest::aRangeFoundFromTheLinesIsWrittenBack() {
    // State carries over between the CalcRange calls on this axis, so each case below changes only
    // what it needs and restores Auto before the next.
    TQSAxis axis;
    axis.LenAxis = 400;
    axis.CalcRange(Data(2, 7), 0.1, 40);
    // With automatic limits, the data range found is written into ValMin and ValMax.
    QCOMPARE(axis.ValMin, 2.0);
    QCOMPARE(axis.ValMax, 7.0);

    // A fixed minimum above the data maximum: the automatic maximum moves 10 above it.
    axis.AutoMinLinear.Auto = false;
    axis.ValMin = 20;
    axis.CalcRange(Data(2, 7), 0.1, 40);
    QCOMPARE(axis.DrawMinVal, 20.0);
    QCOMPARE(axis.DrawMaxVal, 30.0);

    // A fixed maximum below the automatic minimum: the minimum moves 10 below it.
    axis.AutoMinLinear.Auto = true;
    axis.AutoMaxLinear.Auto = false;
    axis.ValMax = 1;
    axis.CalcRange(Data(2, 7), 0.1, 40);
    QCOMPARE(axis.DrawMinVal, -9.0);
    QCOMPARE(axis.DrawMaxVal, 1.0);

    // A non-positive fixed logarithmic minimum starts at maximum / 100.
    TQSAxis log;
    log.ViewStyle = TQSViewStyle::vsLogarithmic;
    log.JustifyLog = TQSJustifyType::jtNone;
    log.LenAxis = 400;
    log.AutoMinLog.Auto = false;
    log.ValMin = 0;
    log.CalcRange(Data(3, 50), 0.1, 40);
    // The data maximum 50 divided by 100 gives 0.5, and without justification the maximum stays at
    // 50.
    QCOMPARE(log.DrawMinVal, 0.5);
    QCOMPARE(log.DrawMaxVal, 50.0);

    // Limits: the maximum limit cuts, and a range left empty falls 10 below it.
    TQSAxis limited;
    limited.LenAxis = 400;
    limited.ValMaxLimit = 5;
    limited.CalcRange(Data(0, 20), 0.1, 40);
    QCOMPARE(limited.DrawMaxVal, 5.0);
    limited.CalcRange(Data(8, 20), 0.1, 40);
    // Data 8 to 20 lie wholly above the limit 5, so the maximum is 5 and the minimum falls 10
    // below it, to -5; a minimum limit of 0 then holds the minimum at 0.
    QCOMPARE(limited.DrawMinVal, -5.0);
    QCOMPARE(limited.DrawMaxVal, 5.0);
    limited.ValMinLimit = 0;
    limited.CalcRange(Data(8, 20), 0.1, 40);
    QCOMPARE(limited.DrawMinVal, 0.0);
}

void AxisTest::softScalingWidensTheRange() {
    TQSAxis axis;
    axis.LenAxis = 400;
    axis.ScalingType = TQSScalingType::stSoft;
    axis.SoftValMin = 0;
    axis.SoftValMax = 10;
    // The soft values set the smallest range shown: data 2 to 7 inside them give 0 to 10, while
    // data -3 to 12 beyond them widen it.
    axis.CalcRange(Data(2, 7), 0.1, 40);
    QCOMPARE(axis.DrawMinVal, 0.0);
    QCOMPARE(axis.DrawMaxVal, 10.0);
    axis.CalcRange(Data(-3, 12), 0.1, 40);
    QCOMPARE(axis.DrawMinVal, -3.0);
    QCOMPARE(axis.DrawMaxVal, 12.0);
    // Without lines the soft values are the range.
    axis.CalcRange({}, 0.1, 40);
    QCOMPARE(axis.DrawMinVal, 0.0);
    QCOMPARE(axis.DrawMaxVal, 10.0);
}

void AxisTest::aFixedStepUnlessItMakesTooManyTicks() {
    TQSAxis axis;
    axis.LenAxis = 400;
    axis.MajorTick.AutoStep = false;
    axis.MajorTick.Step = 0.25;
    axis.CalcRange(Data(0, 1), 0.1, 40);
    // A fixed step of 0.25 gives four steps of 100 pixels, so it is kept.
    QCOMPARE(axis.MajorStep, 0.25);
    // 1,000 steps on 400 pixels: more than half the pixels, so the automatic step is used.
    axis.MajorTick.Step = 0.001;
    axis.CalcRange(Data(0, 1), 0.1, 40);
    QCOMPARE(axis.MajorStep, 0.2);
}

void AxisTest::valueToPixelAndBack_data() {
    QTest::addColumn<bool>("log");
    QTest::addColumn<int>("margin");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    QTest::newRow("linear middle") << false << 0 << 0.5 << 200;
    // 0.30126 × 400 = 120.504, which rounds to 121; values outside the range are clamped to the
    // ends.
    QTest::newRow("linear rounds") << false << 0 << 0.30126 << 121;
    QTest::newRow("linear below") << false << 0 << -4.0 << 0;
    QTest::newRow("linear above") << false << 0 << 3.0 << 400;
    // On the log axis from 1 to 100, the value 10 lies halfway through the decades, at pixel 200.
    QTest::newRow("log decade") << true << 0 << 10.0 << 200;
    QTest::newRow("log below") << true << 0 << 0.5 << 0;
    QTest::newRow("log above") << true << 0 << 1e5 << 400;
    // End margins: the range spans 390 pixels from pixel 5.
    QTest::newRow("margin: linear middle") << false << 5 << 0.5 << 200;
    // With margin 5, 0.25 maps to 5 + 0.25 × 390 = 102.5, which rounds to 103.
    QTest::newRow("margin: linear quarter") << false << 5 << 0.25 << 103;
    QTest::newRow("margin: linear below") << false << 5 << -4.0 << 5;
    QTest::newRow("margin: log minimum") << true << 5 << 1.0 << 5;
    QTest::newRow("margin: log maximum") << true << 5 << 100.0 << 395;
    QTest::newRow("margin: log above") << true << 5 << 1e5 << 395;
}

void AxisTest::valueToPixelAndBack() {
    QFETCH(bool, log);
    QFETCH(int, margin);
    QFETCH(double, value);
    QFETCH(int, pixel);
    TQSAxis axis = log ? RangedAxis(1, 100, true) : RangedAxis(0, 1, false);
    axis.EndMargin = margin;
    QCOMPARE(axis.ValueToPixel(value), pixel);
    // The round trip is checked only strictly inside the ends, because clamped pixels do not map
    // back; 2% covers the rounding to whole pixels.
    if (pixel > margin && pixel < 400 - margin)
        QVERIFY(std::abs(axis.PixelToValue(axis.ValueToPixel(value)) - value) <
                std::abs(value) * 0.02);
    // The end ticks stand where the range ends.
    const auto ticks = axis.Ticks([](const TTickLabelText&) { return 10; });
    // The callback measures every label as 10 pixels wide, and with margin 5 the end ticks sit at
    // pixels 5 and 395.
    QCOMPARE(ticks.front().Pixel, margin);
    QCOMPARE(ticks.back().Pixel, 400 - margin);
}

void AxisTest::theLabelEventHasTheLastWord() {
    TQSAxis axis = RangedAxis(0.01, 1000, true);
    axis.MajorTick.TickLabel.LogNumberFormat = TQSLogNumberFormat::nfCustom;
    axis.MajorTick.TickLabel.LogNumberFormatStr = "0.###E-#";
    std::vector<double> asked;
    // The callback runs after the custom pattern has formatted the label and can rewrite its text;
    // here values from 1 upward are bracketed.
    axis.OnGetLabel = [&asked](double value, TTickLabelText& label) {
        asked.push_back(value);
        if (value >= 1)
            label.Text = "[" + label.Text + "]";
    };
    std::vector<std::string> texts;
    for (const TAxisTick& tick : axis.Ticks([](const TTickLabelText&) { return 10; }))
        if (tick.HasLabel)
            texts.push_back(tick.Label.Text);
    QCOMPARE(texts, (std::vector<std::string>{"1E-2", "1E-1", "[1E0]", "[1E1]", "[1E2]", "[1E3]"}));
    // One call per labelled tick: the count of values asked for equals the count of labels shown.
    QCOMPARE(asked.size(), texts.size());
}

void AxisTest::ticksOfALinearAxis() {
    TQSAxis axis = RangedAxis(0, 1, false);
    axis.MajorTick.GridLines = true;
    const auto ticks = axis.Ticks([](const TTickLabelText&) { return 10; });
    std::vector<double> majors;
    int minors = 0;
    for (const TAxisTick& tick : ticks) {
        if (tick.Major)
            majors.push_back(tick.Value);
        else
            ++minors;
    }
    // The majors are 0, 0.2, …, 1, which is six ticks, with four minors in each of the five
    // intervals.
    QCOMPARE(majors.size(), std::size_t(6));
    for (std::size_t i = 0; i < majors.size(); ++i)
        QVERIFY(std::abs(majors[i] - 0.2 * static_cast<double>(i)) < 1e-12);
    QCOMPARE(minors, 5 * 4);
    QCOMPARE(ticks.front().Label.Text, std::string("0"));
    QCOMPARE(ticks.back().Label.Text, std::string("1"));
    QVERIFY(!ticks.front().Grid);
    QVERIFY(ticks.back().Grid);

    // Major ticks 80 pixels apart: minor ticks stay while 5 intervals get 10 pixels each.
    TQSAxis dense = RangedAxis(0, 1, false, 40);
    dense.MinorTick.Intervals = 25;
    // On 40 pixels, 25 minor intervals are too dense, so MinorIntervals gives 0 until the grid
    // type is set to gtAlways.
    QCOMPARE(dense.MinorIntervals(), 0);
    dense.MinorTick.GridType = TQSGridType::gtAlways;
    QCOMPARE(dense.MinorIntervals(), 25);
}

void AxisTest::ticksOfALogarithmicAxis() {
    const TQSAxis axis = RangedAxis(1, 1000, true);
    const auto ticks = axis.Ticks({});
    std::vector<std::string> labels;
    int minors = 0;
    for (const TAxisTick& tick : ticks) {
        if (tick.Major)
            labels.push_back(tick.Label.Text + "^" + tick.Label.Superscript);
        else
            ++minors;
    }
    QCOMPARE(labels, (std::vector<std::string>{"10^0", "10^1", "10^2", "10^3"}));
    // Log labels are the base 10 with the exponent as superscript, and each of the three decades
    // holds eight minor ticks. Twelve decades on 400 pixels leave about 33 pixels each, under the
    // 35-pixel bound, so that axis has no minor ticks.
    QCOMPARE(minors, 3 * 8);
    // A decade on 35 pixels or less has no minor ticks.
    QCOMPARE(RangedAxis(1, 1e12, true, 400).MinorIntervals(), 0);
}

void AxisTest::neighbouringLabelsNeverReadTheSame_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("first"); // the label of the first major tick inside the axis
    const int custom = static_cast<int>(TQSLogNumberFormat::nfCustom);
    const int general = static_cast<int>(TQSLogNumberFormat::nfGeneral);
    // When the pattern cannot tell neighbouring labels apart, they gain digits. A step of 0.005
    // under "# ##0.##" gives 4.865, and "0" on 0 to 2 gives 0.4. A pattern that already suffices,
    // such as 0.## with a step of 0.2, is kept as it is.
    QTest::newRow("pattern, step 0.005") << custom << "# ##0.##" << 4.86 << 4.9 << "4.865";
    QTest::newRow("pattern without decimals") << custom << "0" << 0.0 << 2.0 << "0.4";
    QTest::newRow("general, 3 digits") << general << "" << 1000.0 << 1000.04 << "1000.005";
    QTest::newRow("pattern that suffices") << custom << "0.##" << 0.0 << 1.0 << "0.2";
}

void AxisTest::neighbouringLabelsNeverReadTheSame() {
    QFETCH(int, format);
    QFETCH(QString, pattern);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, first);
    TQSAxis axis;
    axis.MajorTick.TickLabel.LinearNumberFormat = static_cast<TQSLogNumberFormat>(format);
    axis.MajorTick.TickLabel.LinearNumberFormatStr = pattern.toStdString();
    axis.LenAxis = 400;
    axis.CalcRange(Data(min, max), 0.1, 40);
    std::vector<std::string> labels;
    // Edge ticks at the range ends are left out, so only the inner major labels must differ from
    // their neighbours.
    for (const TAxisTick& tick : axis.Ticks({}))
        if (tick.Major && !tick.Edge)
            labels.push_back(tick.Label.Text);
    QVERIFY2(labels.size() >= 3, std::to_string(labels.size()).c_str());
    for (std::size_t i = 1; i < labels.size(); ++i)
        QVERIFY2(labels[i] != labels[i - 1], labels[i].c_str());
    QCOMPARE(QString::fromStdString(labels[0]), first);
}

void AxisTest::overlappingLabelsAreSkipped() {
    // 20 steps of 20 pixels and labels 30 pixels wide: never two within 3 pixels.
    TQSAxis axis;
    axis.LenAxis = 400;
    axis.MajorTick.AutoStep = false;
    axis.MajorTick.Step = 1;
    // Coefficients 0 and 20 with a fixed step of 1 place the 21 ticks from 0 to 20 at 20-pixel
    // intervals.
    axis.CalcRange(Data(0, 20), 0, 20);
    const auto ticks = axis.Ticks([](const TTickLabelText&) { return 30; });
    int shown = 0, previousEnd = -1000;
    for (const TAxisTick& tick : ticks) {
        if (!tick.HasLabel)
            continue;
        // Labels are centred on their tick, so a 30-pixel label starts 15 pixels before it.
        const int start = tick.Pixel - 15;
        QVERIFY2(start > previousEnd + 3, qPrintable(QString::number(tick.Value)));
        previousEnd = start + 30;
        ++shown;
    }
    QCOMPARE(ticks.front().HasLabel, true);
    // Every second tick keeps its label. The first label at pixel 0 ends at 15; the tick at 20
    // would start at 5 and is skipped, while the one at 40 starts at 25, beyond 15 + 3. That
    // leaves the values 0, 2, …, 20, which is eleven labels.
    QCOMPARE(shown, 11);
}

void AxisTest::labelFormats_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("precision");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("second");
    using F = TQSLogNumberFormat;
    auto row = [](const char* name, F f, const char* pattern, int p, double v, const char* text,
                  const char* raised = "", const char* second = "") {
        QTest::newRow(name) << static_cast<int>(f) << QString(pattern) << p << v
                            << QString::fromUtf8(text) << QString(raised) << QString(second);
    };
    // Precision counts significant digits in the general form: 12.345 gives 12.3, and 12345
    // switches to the exponent form 1.23e4.
    row("general fixed", F::nfGeneral, "", 3, 12.345, "12.3");
    row("general exponent", F::nfGeneral, "", 3, 12345, "1.23e4");
    row("general small", F::nfGeneral, "", 3, 1e-7, "1e-7");
    row("exponent", F::nfExponent, "", 3, 1500, "1.50e3");
    // An exponent of zero is dropped, so 1.5 reads 1.50 rather than 1.50e0.
    row("exponent of zero removed", F::nfExponent, "", 3, 1.5, "1.50");
    row("exponent precision 1", F::nfExponent, "", 1, 1500, "2e3");
    row("fixed", F::nfFixed, "", 3, 2.5, "2.500");
    row("number", F::nfNumber, "", 2, 12345.678, "12,345.68");
    row("percentage", F::nfPercentage, "", 3, 0.25, "25 %");
    // Power forms put the mantissa and the base 10 in the text and the exponent in the
    // superscript; the general variants trim zeros and leave small powers in plain form, as with
    // 15 and 0.0001.
    row("power", F::nfPower, "", 3, 1500, "1.50\u202210", "3");
    row("power general", F::nfPowerGeneral, "", 3, 1500, "1.5\u202210", "3");
    row("power general plain", F::nfPowerGeneral, "", 3, 15, "15");
    row("power only", F::nfPowerOnly, "", 3, 1000, "10", "3");
    row("power only negative", F::nfPowerOnly, "", 3, 0.01, "10", "-2");
    row("power only general near", F::nfPowerOnlyGeneral, "", 3, 1e-4, "0.0001");
    row("power only general far", F::nfPowerOnlyGeneral, "", 3, 1e5, "10", "5");
    row("custom number", F::nfCustom, "# ##0.##", 3, 12345.678, "12 345.68");
    // Custom date and time patterns read the value as days and its fraction as the time of day: .5
    // gives 12:00 on the second line, and 0.75 gives 18:00:00.
    row("custom date and time", F::nfCustom, "dd/mm/yyyy hh:nn", 3, 45000.5, "15/03/2023", "",
        "12:00");
    row("custom time", F::nfCustom, "h:nn:ss", 3, 0.75, "18:00:00");
}

void AxisTest::labelFormats() {
    QFETCH(int, format);
    QFETCH(QString, pattern);
    QFETCH(int, precision);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, raised);
    QFETCH(QString, second);
    TTickLabelStyle style;
    style.Format = static_cast<TQSLogNumberFormat>(format);
    style.FormatStr = pattern.toStdString();
    style.Precision = precision;
    // FormatTickLabel returns the main text, the superscript and a second line, and each is
    // compared below.
    const TTickLabelText label = FormatTickLabel(value, style);
    QCOMPARE(QString::fromStdString(label.Text), text);
    QCOMPARE(QString::fromStdString(label.Superscript), raised);
    QCOMPARE(QString::fromStdString(label.SecondLine), second);
}

void AxisTest::aValueBelowHalfAStepIsZero() {
    // Steps of 0.2 from -0.4: the tick at 2.8e-17 of binary noise reads "0".
    TQSAxis axis = RangedAxis(-0.4, 0.4, false);
    axis.MajorTick.TickLabel.LinearNumberFormat = TQSLogNumberFormat::nfExponent;
    QCOMPARE(axis.LabelFor(2.8e-17, true).Text, std::string("0"));
    // A value of a whole step or more is formatted normally.
    QCOMPARE(axis.LabelFor(0.2, true).Text, std::string("2.00e-1"));
    axis.MajorTick.TickLabel.LinearNumberFormat = TQSLogNumberFormat::nfFixed;
    // In the fixed format the zero keeps its three decimals.
    QCOMPARE(axis.LabelFor(2.8e-17, true).Text, std::string("0.000"));
}

void AxisTest::anUnjustifiedLogStartIsWrittenInPowerForm() {
    TQSAxis axis;
    axis.ViewStyle = TQSViewStyle::vsLogarithmic;
    axis.JustifyLog = TQSJustifyType::jtNone;
    axis.LenAxis = 400;
    // Unjustified, the range stays 3 to 250, so the end ticks stand at the data values.
    axis.CalcRange(Data(3, 250), 0.1, 40);
    const auto ticks = axis.Ticks({});
    // 3 lies in the decade with exponent 0, which is dropped, so its label has no power part; 250
    // reads as 2.50 times 10 with 2 as the superscript.
    QCOMPARE(ticks.front().Label.Text, std::string("3.00"));
    QCOMPARE(ticks.front().Label.Superscript, std::string());
    QCOMPARE(ticks.back().Label.Text, std::string("2.50\u202210"));
    QCOMPARE(ticks.back().Label.Superscript, std::string("2"));
}

QTEST_MAIN(AxisTest)
#include "AxisTest.moc"
