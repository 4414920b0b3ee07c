/*
 * Tests for the caption, title, hint and border-area types, run as Qt Test slots. Most tests lay
 * text out on the FakeSurface, whose integer metrics make each width and height predictable. They
 * then read the fields the caption computed (Lines, Ascent, Descent, XShift, YShift) or the
 * drawing calls the surface recorded. Size must run before Paint, and before those fields are
 * read, because it fills them. Only the border-style test paints through TQPainterTextSurface into
 * a QImage and counts its pixels.
 */
#include "text/Caption.h"
#include "FakeTextSurface.h"
#include "text/QPainterTextSurface.h"

#include <QImage>
#include <QPainter>

#include <QTest>

using namespace kam;

namespace {

// A caption in an 8-point font on the monospaced surface: 5 pixels a character, 3 pixels in the
// reduced script size; ascent and descent from the surface's default split.
TQSCustomCaption Caption(const std::string& text) {
    // Adding with true starts the text with the default character format, so each test begins from
    // plain 8-point characters.
    TQSCustomCaption caption;
    caption.Add(text, true);
    return caption;
}

// Measures on a fresh surface with a wide default limit of 1000 pixels and returns only the width.
// The call also leaves the caption's Lines filled, which caretsAndForcedBreaks reads afterwards.
int MeasuredWidth(TQSCustomCaption& caption, int width = 1000) {
    FakeSurface surface;
    int w = 0, h = 0;
    caption.Size(surface, width, w, h);
    return w;
}

// Width of n characters of the caption font.
int Chars(int n) {
    // Uses the same integer order as FakeSurface::TextWidth, multiplying before dividing: Chars(3)
    // = 48 / 3 = 16 and Chars(7) = 112 / 3 = 37, not 7 × 5 = 35.
    return n * 8 * 2 / 3;
}

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the table rows for the
// slot of the same name.
class CaptionTest : public QObject {
    Q_OBJECT
private slots:
    void editingKeepsOneFormatPerCharacter();
    void aFormatListOfTheWrongLengthIsIgnored();
    void caretsAndForcedBreaks();
    void wordWrapBreaksAtSpaces();
    void stackedScriptsTakeTheWiderWidth();
    void scriptExtents();
    void spaceForOutlineAndShadow();
    void transitionsEndAtTheirColours_data();
    void transitionsEndAtTheirColours();
    void borderAreas();
    void hintsTakeTheApplicationsValues();
    void titlesArePlacedAlongTheirEdge();
    void verticalTitlesAreTurned();
    void fontCaptionsFollowTheirOwner();
    void extendedShadowsFollowTheirShift();
    void scriptSizesAreRounded_data();
    void scriptSizesAreRounded();
    void bordersKeepTheirStyleAndWidth();
};

void CaptionTest::editingKeepsOneFormatPerCharacter() {
    TQSCustomCaption caption = Caption("ab");
    caption.SetFontStyle(1, 2, fs_Bold);
    caption.Add("cd", false); // copies the last character's format
    QCOMPARE(int(caption.CaptionFormat.size()), 4);
    QCOMPARE(int(caption.CaptionFormat[3].FontStyle), int(fs_Bold));
    // Adding with true resets the format, so the new character equals a default TQSCharFormat
    // rather than copying the bold of "d".
    caption.Add("e", true);
    QCOMPARE(caption.CaptionFormat[4], TQSCharFormat{});
    // Replaces positions 0 to 2, the "ab", with "XYZ": the text grows to six characters and the
    // format list grows with it.
    caption.Replace("XYZ", 0, 2, true);
    QCOMPARE(QString::fromStdString(caption.Text), QString("XYZcde"));
    QCOMPARE(int(caption.CaptionFormat.size()), 6);
    // The range is half-open: positions 1 to 4 of "XYZcde" remove "YZc", leaving "Xde".
    caption.Delete(1, 4);
    QCOMPARE(QString::fromStdString(caption.Text), QString("Xde"));
    QCOMPARE(int(caption.CaptionFormat.size()), 3);
    caption.SetVertPlace(1, 2, TQSVertPlace::vpSuperscript);
    QCOMPARE(caption.GetVertPlace(1), TQSVertPlace::vpSuperscript);
}

void CaptionTest::aFormatListOfTheWrongLengthIsIgnored() {
    TQSCustomCaption caption = Caption("Ab");
    caption.SetFontStyle(0, 1, fs_Bold);
    caption.CaptionFormat.pop_back(); // one format for two characters
    // FormatsApply is false once the list is shorter than the text. Size and Paint then draw the
    // whole text as one plain run, so the bold set on "A" never shows.
    QVERIFY(!caption.FormatsApply());
    FakeSurface surface;
    int w = 0, h = 0;
    caption.Size(surface, 100, w, h);
    caption.Paint(surface, 0, 0, {});
    QCOMPARE(int(surface.Texts.size()), 1);
    QCOMPARE(surface.Texts[0].Text, std::string("Ab"));
    QVERIFY(!surface.Texts[0].Font.Bold);
}

void CaptionTest::caretsAndForcedBreaks() {
    // A doubled caret measures as one literal caret, so "a^^b" is three characters wide.
    TQSCustomCaption caret = Caption("a^^b");
    QCOMPARE(MeasuredWidth(caret), Chars(3)); // a ^ b
    // With WordWrap on, "^l" forces a break, so "one" and "two" each get a line of three
    // characters.
    TQSCustomCaption lines = Caption("one^ltwo");
    lines.WordWrap = true;
    MeasuredWidth(lines);
    QCOMPARE(int(lines.Lines.size()), 2);
    QCOMPARE(lines.Lines[0].Width, Chars(3));
    QCOMPARE(lines.Lines[1].Width, Chars(3));
    TQSCustomCaption oneLine = Caption("one two");
    QCOMPARE(MeasuredWidth(oneLine, 10), Chars(7)); // without word wrap one line however narrow
}

void CaptionTest::wordWrapBreaksAtSpaces() {
    // At 40 pixels "aaa bbb" (37) fits but adding " ccc" would not, so the third word starts line
    // two.
    TQSCustomCaption caption = Caption("aaa bbb ccc");
    caption.WordWrap = true;
    caption.ParaInterval = 1.5;
    FakeSurface surface;
    int w = 0, h = 0;
    caption.Size(surface, 40, w, h);
    QCOMPARE(int(caption.Lines.size()), 2);
    QCOMPARE(caption.Lines[0].Width, Chars(7)); // "aaa bbb"
    QCOMPARE(caption.Lines[1].Width, Chars(3));
    QCOMPARE(w, Chars(7));
    const int lineHeight = caption.Lines[0].Ascent + caption.Lines[0].Descent;
    // ParaInterval 1.5 adds half a line, rounded, after each line. With the 8-point line of 12
    // pixels, each line takes 12 + 6, so h = 36.
    QCOMPARE(h, 2 * (lineHeight + int(std::lround(lineHeight * 0.5))));
}

void CaptionTest::stackedScriptsTakeTheWiderWidth() {
    TQSCustomCaption caption = Caption("X23");
    caption.SetVertPlace(1, 2, TQSVertPlace::vpSuperscript);
    caption.SetVertPlace(2, 3, TQSVertPlace::vpSubscript);
    // With UseFreeSpace the superscript "2" and subscript "3" stack and take the wider of their
    // widths, 3, after the 5 of "X". Without it they sit side by side, for 11.
    QCOMPARE(MeasuredWidth(caption), 5 + 3);
    caption.UseFreeSpace = false;
    QCOMPARE(MeasuredWidth(caption), 5 + 3 + 3);
}

void CaptionTest::scriptExtents() {
    TQSCustomCaption caption = Caption("Xs");
    caption.SetVertPlace(1, 2, TQSVertPlace::vpSuperscript);
    FakeSurface surface;
    int w = 0, h = 0;
    caption.Size(surface, 100, w, h);
    // Normal 8 pt: height 12, ascent 9, descent 3. Superscript at 5 pt: height 9,
    // a = 9 + 9 / 4 = 11, d = 9 - 11 = -2.
    QCOMPARE(caption.Ascent, 11);
    // The superscript's descent of -2 is below the normal 3, so the caption keeps 3 and h = 11 + 3
    // = 14.
    QCOMPARE(caption.Descent, 3);
    QCOMPARE(h, 14);
    TQSCustomCaption sub = Caption("Xs");
    sub.SetVertPlace(1, 2, TQSVertPlace::vpSubscript);
    sub.Size(surface, 100, w, h);
    QCOMPARE(sub.Ascent, 9);
    // The subscript's descent, 9 - 9 / 2 = 5 in integer arithmetic, exceeds the normal 3, while
    // the ascent stays at the normal 9.
    QCOMPARE(sub.Descent, 9 - 9 / 2);
}

void CaptionTest::spaceForOutlineAndShadow() {
    TQSCustomCaption caption = Caption("ab");
    const int plain = MeasuredWidth(caption);
    caption.Outline.Style = TQSOutlineStyle::osOutline;
    caption.Outline.Width = 2;
    caption.Shadow.Visible = true;
    caption.Shadow.HorzShift = -3;
    // An outline of width 2 adds 2 on each side, and the shadow's shift of 3 adds its size once,
    // hence plain + 4 + 3.
    QCOMPARE(MeasuredWidth(caption), plain + 4 + 3);
    // A shadow shifted left moves the text right by 3 on top of the outline's 2. Vertically only
    // the outline's 2 applies here.
    QCOMPARE(caption.XShift, 2 + 3);
    QCOMPARE(caption.YShift, 2);
}

void CaptionTest::transitionsEndAtTheirColours_data() {
    QTest::addColumn<int>("style");
    // Rows 0 to 5 are named by their number and cast to TQSTransitionStyle in the test slot.
    for (int style = 0; style <= 5; ++style)
        QTest::newRow(QByteArray::number(style)) << style;
}

void CaptionTest::transitionsEndAtTheirColours() {
    QFETCH(int, style);
    TQSTransition transition;
    transition.Style = static_cast<TQSTransitionStyle>(style);
    transition.ParamValue = 3;
    // Steps count from 1: step 1 of 5 gives the start colour and step 5 of 5 the end colour
    // exactly, whatever the style and its ParamValue.
    QCOMPARE(transition.GetTransitionColor(0x102030, 0xF0E0D0, 5, 1), TColor(0x102030));
    QCOMPARE(transition.GetTransitionColor(0x102030, 0xF0E0D0, 5, 5), TColor(0xF0E0D0));
    const TColor middle = transition.GetTransitionColor(0x000000, 0x0000FF, 3, 2);
    // The middle step of 3 from black to 0x0000FF must lie strictly between the two, so no style
    // may jump to either end.
    QVERIFY(middle > 0 && middle < 0xFF);
}

void CaptionTest::borderAreas() {
    FakeSurface surface;
    TQSBorderArea invisible;
    invisible.BorderVisible = false;
    invisible.AreaTransparent = true;
    invisible.Paint(surface, {10, 10, 50, 30});
    // A hidden border over a transparent area draws nothing at all.
    QVERIFY(surface.Fills.empty());
    QCOMPARE(surface.Lines, 0);
    TQSBorderArea filled;
    filled.BorderVisible = false;
    // Fills collects every paint on this one surface, so the bordered area's fill is read below
    // with back().
    filled.Paint(surface, {10, 10, 50, 30});
    QCOMPARE(int(surface.Fills.size()), 1);
    TQSBorderArea bordered;
    bordered.BorderWidth = 2;
    bordered.Shadow = true;
    // The fill grows by half the border width of 2 on each side, and its right edge by one more
    // pixel with Shadow on. Four lines draw the border.
    bordered.Paint(surface, {10, 10, 50, 30});
    QCOMPARE(surface.Fills.back().first.Left, 10 - 1); // grown so the border lies outside
    QCOMPARE(surface.Fills.back().first.Right, 50 + 1 + 1);
    QCOMPARE(surface.Lines, 4);
}

void CaptionTest::hintsTakeTheApplicationsValues() {
    TQSCustomHint hint;
    hint.MaxWidth = 350;
    // While UseAppMaxWidth holds, the hint ignores its own 350 and reports the application's 200.
    QCOMPARE(hint.EffectiveMaxWidth(), 200);
    hint.UseAppMaxWidth = false;
    QCOMPARE(hint.EffectiveMaxWidth(), 350);
    // The pause is set on the application-wide defaults, not on the hint, and the hint picks it
    // up. Nothing here resets it afterwards.
    ApplicationHintDefaults().HidePause = 10000;
    QCOMPARE(hint.EffectiveHidePause(), 10000);
}

void CaptionTest::titlesArePlacedAlongTheirEdge() {
    TQSTitle title;
    title.Add("Energy", true);
    QCOMPARE(title.Font.Color, ClNavy);
    QCOMPARE(title.Font.PointSize(), 11);
    FakeSurface surface;
    title.CalcTitleSize(surface);
    // Six letters at the title's 11 points give 6 × 22 / 3 = 44 pixels. Centred in 200 the title
    // starts at 78, and right-aligned at 156.
    const int width = 6 * 11 * 2 / 3;
    QCOMPARE(title.Width, width);
    QCOMPARE(title.PlaceIn(200), (200 - width) / 2);
    title.Place = TQSHorzPlace::haRight;
    QCOMPARE(title.PlaceIn(200), 200 - width);
    title.Place = TQSHorzPlace::haCustom;
    QCOMPARE(title.PlaceIn(200), 140);
    // With LetterShadow the title is drawn twice: first the 0x333333 shadow, then the text 2
    // pixels to its left at the centred position.
    title.LetterShadow = true;
    title.PaintInRect(surface, {0, 0, 200, 100});
    QCOMPARE(int(surface.Texts.size()), 2);
    QCOMPARE(surface.Texts[0].Font.Color, TColor(0x333333)); // the shadow first
    QCOMPARE(surface.Texts[1].Rect.Left, surface.Texts[0].Rect.Left - 2);
    QCOMPARE(surface.Texts[1].Rect.Left, (200 - width) / 2);
    title.Visible = false;
    // Texts is cleared so the check below sees only what the hidden title's Paint draws.
    surface.Texts.clear();
    title.Paint(surface, 0, 0);
    QVERIFY(surface.Texts.empty());
}

void CaptionTest::verticalTitlesAreTurned() {
    TQSCustomTitle title;
    title.Add("Yield", true);
    FakeSurface surface;
    title.VertPaint(surface, 5, 10);
    // Each of the five letters is drawn on its own, turned by Angle 900, which is 90 degrees in
    // tenths.
    QCOMPARE(int(surface.Texts.size()), 5);
    for (const auto& drawn : surface.Texts)
        QCOMPARE(drawn.Font.Angle, 900);
    QVERIFY(surface.Texts[1].Rect.Bottom < surface.Texts[0].Rect.Bottom); // reading upwards
    // After painting, the surface's own font angle is back at 0.
    QCOMPARE(surface.Font.Angle, 0);
}

void CaptionTest::fontCaptionsFollowTheirOwner() {
    TQSFontCaption caption;
    TQSFontData owner;
    owner.Name = "Owner";
    caption.OwnFont.Name = "Own";
    // ParentFont holds at first, so the caption takes the owner's font. Once it is cleared,
    // UseOwnerFont keeps OwnFont instead.
    caption.UseOwnerFont(owner);
    QCOMPARE(QString::fromStdString(caption.Font.Name), QString("Owner"));
    caption.ParentFont = false;
    caption.UseOwnerFont(owner);
    QCOMPARE(QString::fromStdString(caption.Font.Name), QString("Own"));
}

void CaptionTest::extendedShadowsFollowTheirShift() {
    FakeSurface surface;
    TQSExtBorderArea area;
    area.BorderVisible = false;
    area.ExtShadow.Visible = true;
    area.ExtShadow.HorzShift = 4;
    area.ExtShadow.VertShift = -2;
    // The shadow's fill is the area moved by its shift: left 10 + 4 = 14 and top 10 - 2 = 8.
    area.Paint(surface, {10, 10, 50, 30});
    QCOMPARE(int(surface.Fills.size()), 2); // the shadow, then the area
    QCOMPARE(surface.Fills[0].first.Left, 14);
    QCOMPARE(surface.Fills[0].first.Top, 8);
    QCOMPARE(surface.Fills[0].second, ClBtnShadow);
}

void CaptionTest::scriptSizesAreRounded_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("script");
    // Each script size is two thirds of the base size rounded to the nearest point. For example,
    // 10 × 2 / 3 = 6.67 gives 7, and 11 gives 7.33, hence also 7.
    QTest::newRow("8") << 8 << 5;
    QTest::newRow("9") << 9 << 6;
    QTest::newRow("10") << 10 << 7;
    QTest::newRow("11") << 11 << 7;
    QTest::newRow("14") << 14 << 9;
}

void CaptionTest::scriptSizesAreRounded() {
    QFETCH(int, size);
    QFETCH(int, script);
    TQSCustomCaption caption = Caption("X2");
    // A negative Height gives the font's pixel height from its point size, so PointSize() reads
    // back the row's size.
    caption.Font.Height = -size * caption.Font.PixelsPerInch / 72;
    caption.SetVertPlace(1, 2, TQSVertPlace::vpSuperscript);
    QCOMPARE(caption.Font.PointSize(), size);
    FakeSurface surface;
    int w = 0, h = 0;
    caption.Size(surface, 100, w, h);
    caption.Paint(surface, 0, 0, {0, 0, 100, 100});
    QCOMPARE(int(surface.Texts.size()), 2);
    // Texts[1] is the superscript "2", drawn after "X".
    QCOMPARE(surface.Texts[1].Font.Size, script);
}

namespace {

// Pixels of the colour along a row of the picture, from x0 to x1 inclusive.
int CountAlongRow(const QImage& image, int y, int x0, int x1, QRgb colour) {
    int count = 0;
    for (int x = x0; x <= x1; ++x)
        count += image.pixel(x, y) == colour;
    return count;
}

} // namespace

void CaptionTest::bordersKeepTheirStyleAndWidth() {
    // RGB32 keeps every pixel opaque, so pixel() compares exactly with qRgb values.
    QImage image(120, 60, QImage::Format_RGB32);
    // Each paint refills the image white, and the painter ends with the lambda, so every count
    // sees only the border just drawn.
    auto paint = [&image](TQSPenStyle style, int width) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TQPainterTextSurface surface(painter, QPalette());
        TQSBorderArea area;
        area.BorderStyle = style;
        area.BorderWidth = width;
        area.BorderColor = ClBlack;
        area.AreaColor = 0xFFFFFF;
        area.Paint(surface, {20, 20, 100, 40});
    };
    const QRgb black = qRgb(0, 0, 0);
    paint(TQSPenStyle::qspsSolid, 1);
    // Row 19 lies just above the area's top of 20, where a one-pixel border sits. x from 30 to 90
    // spans 61 pixels, all black for a solid line.
    const int solid = CountAlongRow(image, 19, 30, 90, black);
    QCOMPARE(solid, 61);
    paint(TQSPenStyle::qspsDash, 1);
    const int dashed = CountAlongRow(image, 19, 30, 90, black);
    QVERIFY2(dashed > 10 && dashed < solid, qPrintable(QString::number(dashed)));
    paint(TQSPenStyle::qspsDot, 1);
    const int dotted = CountAlongRow(image, 19, 30, 90, black);
    QVERIFY2(dotted > 10 && dotted < solid, qPrintable(QString::number(dotted)));
    // A thick border covers as many rows as it is wide, all outside the area.
    paint(TQSPenStyle::qspsSolid, 3);
    int rows = 0;
    for (int y = 10; y < 20; ++y)
        rows += image.pixel(60, y) == black;
    QCOMPARE(rows, 3);
    // The first row inside the area keeps the white area colour.
    QCOMPARE(image.pixel(60, 20), qRgb(255, 255, 255));
}

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(CaptionTest)
#include "CaptionTest.moc"
