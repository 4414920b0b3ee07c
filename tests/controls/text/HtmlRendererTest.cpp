#include "text/HtmlRenderer.h"
#include "FakeTextSurface.h"
#include "text/Caption.h"
#include "text/QPainterTextSurface.h"
#include "text/TipWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kam;

namespace {

// Leaves MeasureOnly as the options default it. Draw differs only in setting it false and passing
// a hit point. The rectangle is 1000 high, so height never limits the layout.
THTMLResults Measure(FakeSurface& surface, const std::string& text, int width = 200,
                     bool wrap = true) {
    THTMLOptions options;
    options.WordWrap = wrap;
    THTMLResults results;
    mxHTMLDraw(surface, text, {0, 0, width, 1000}, options, results);
    return results;
}

// The default hit point at -100, -100 lies outside the drawing, so it hits nothing.
THTMLResults Draw(FakeSurface& surface, const std::string& text, int width = 200, bool wrap = true,
                  int hitX = -100, int hitY = -100) {
    THTMLOptions options;
    options.WordWrap = wrap;
    options.MeasureOnly = false;
    options.HitX = hitX;
    options.HitY = hitY;
    THTMLResults results;
    mxHTMLDraw(surface, text, {0, 0, width, 1000}, options, results);
    return results;
}

// The function result: whether the point lies on a link or a control.
bool Hits(FakeSurface& surface, const std::string& text, int x, int y) {
    THTMLOptions options;
    options.MeasureOnly = false;
    options.HitX = x;
    options.HitY = y;
    THTMLResults results;
    return mxHTMLDraw(surface, text, {0, 0, 300, 1000}, options, results);
}

} // namespace

class HtmlRendererTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyTextIsOneLineHighAndDrawsNothing();
    void entities();
    void centringStaysAfterTheParagraph();
    void subscriptAndSuperscriptAddAQuarterOfTheirHeight();
    void closingSubReturnsToTheBaseSize();
    void bgcolorWrittenBeforeColorGivesTheFontColour();
    void wordWrapOffEndsInAnEllipsis();
    void overLongWordsStayAndAreClipped();
    void wordWrapBreaksAtSpaces();
    void linksAreCountedAndHit();
    void lineBreaksAndPlainText();
    void listItemOutsideAList();
    void theSurfaceIsRestored();
    void stripAndColours();
    void gallery();
    void tipStandsAboveThePointAndHidesOnClick();
    void hugeNumbersInMarkupAreHeldToABound();
};

void HtmlRendererTest::anEmptyTextIsOneLineHighAndDrawsNothing() {
    FakeSurface surface;
    // The default 9-point line is 9 + 4 = 13 pixels high even with no text.
    QCOMPARE(Draw(surface, "").TotalHeight, 13);
    QVERIFY(surface.Texts.empty());
}

void HtmlRendererTest::entities() {
    FakeSurface surface;
    // &amp; comes out doubled as "&&", while a bare & as in "&File" is a prefix mark that
    // WithoutPrefixes removes.
    QCOMPARE(QString::fromStdString(Measure(surface, "A&amp;B").PlainText), QString("A&&B"));
    QCOMPARE(QString::fromStdString(Measure(surface, "A&AMP;B &COPY;").PlainText),
             QString("A&&B ©"));
    QCOMPARE(QString::fromStdString(Measure(surface, "a&nbsp;b &lt;c&gt;").PlainText),
             QString("a b <c>"));
    // Upper-case names work for AMP and COPY, but &NBSP; stays as written.
    QCOMPARE(QString::fromStdString(Measure(surface, "a&NBSP;b").PlainText), QString("a&NBSP;b"));
    Draw(surface, "&File");
    QCOMPARE(TTextSurface::WithoutPrefixes(surface.Texts.back().Text), std::string("File"));
}

void HtmlRendererTest::centringStaysAfterTheParagraph() {
    FakeSurface surface;
    Draw(surface, "<p align=\"center\">abc</p>def", 100);
    QCOMPARE(int(surface.Texts.size()), 2);
    // "abc" is 3 × 6 = 18 wide. The text area starts at x 1 and spans 99, so the text starts at 1
    // + 81 / 2 = 41.
    QCOMPARE(surface.Texts[0].Rect.Left, 1 + (99 - 18) / 2);
    QCOMPARE(surface.Texts[1].Rect.Left, 1 + (99 - 18) / 2);
    // "def" after </p> stays centred and sits one 13-pixel line down.
    QCOMPARE(surface.Texts[1].Rect.Top, 13);
}

void HtmlRendererTest::subscriptAndSuperscriptAddAQuarterOfTheirHeight() {
    FakeSurface surface;
    // The 7-point script is 11 high, and its line grows by 11 / 4 = 2 to 15.
    QCOMPARE(Measure(surface, "h<sub>T</sub>").TotalHeight, 13 + 11 / 4);
    QCOMPARE(Measure(surface, "m<sup>-3</sup>").TotalHeight, 13 + 11 / 4);
    Draw(surface, "h<sub>T</sub>");
    QCOMPARE(int(surface.Texts.size()), 2);
    const int baseline = surface.Texts[0].Rect.Bottom;
    // The line's text bottom is 13, two above the grown line's 15, and the subscript reaches down
    // to 15.
    QCOMPARE(baseline, 15 - 2);
    QCOMPARE(surface.Texts[1].Rect.Bottom, baseline + 2); // below the baseline
    QCOMPARE(surface.Texts[1].Font.Size, 7);
    Draw(surface, "m<sup>-3</sup>");
    QCOMPARE(surface.Texts.back().Rect.Bottom, 15 - 2); // raised above the line's bottom
}

void HtmlRendererTest::closingSubReturnsToTheBaseSize() {
    FakeSurface surface;
    // The font tag sets 16 points and the subscript 14. After </sub>, "y" comes back at the
    // surface's base 9, not at 16.
    Draw(surface, "<font size=\"5\">a<sub>x</sub>y");
    QCOMPARE(surface.Texts[0].Font.Size, 16);
    QCOMPARE(surface.Texts[1].Font.Size, 14);
    QCOMPARE(surface.Texts[2].Font.Size, 9);
}

void HtmlRendererTest::bgcolorWrittenBeforeColorGivesTheFontColour() {
    FakeSurface surface;
    // mxHTMLColor orders bytes as blue-green-red, so 0x0000FF is clRed. Written first, bgcolor
    // sets the font colour, and after </font> the colour is black again.
    Draw(surface, "<font bgcolor=\"clRed\" color=\"clBlue\">x</font>y");
    QCOMPARE(surface.Texts[0].Font.Color, TColor(0x0000FF));
    QCOMPARE(surface.Texts[1].Font.Color, TColor(ClBlack));
}

void HtmlRendererTest::wordWrapOffEndsInAnEllipsis() {
    FakeSurface surface;
    // At 50 pixels only part of the first line fits. One text is drawn, marked for an ellipsis,
    // and neither <br> nor "next" adds a line.
    const THTMLResults results = Draw(surface, "aaaa bbbb cccc dddd<br>next", 50, false);
    QCOMPARE(results.TotalHeight, 13);
    QCOMPARE(int(surface.Texts.size()), 1);
    QVERIFY(surface.Texts[0].Ellipsis);
}

void HtmlRendererTest::overLongWordsStayAndAreClipped() {
    FakeSurface surface;
    // Sixteen letters are 96 pixels, more than the 50. The word keeps one line, and its rectangle
    // ends at the right edge, 50.
    const THTMLResults results = Draw(surface, "abcdefghijklmnop", 50);
    QCOMPARE(results.TotalHeight, 13);
    QCOMPARE(int(surface.Texts.size()), 1);
    QCOMPARE(surface.Texts[0].Rect.Right, 50);
}

void HtmlRendererTest::wordWrapBreaksAtSpaces() {
    FakeSurface surface;
    // "aaa bbb" is 7 × 6 = 42 and fits in 50. "ccc" wraps, so two lines of 13 make 26.
    const THTMLResults results = Measure(surface, "aaa bbb ccc", 50);
    QCOMPARE(results.TotalHeight, 26);
    QCOMPARE(results.MaxWidth, 42); // one trailing space is not counted
}

void HtmlRendererTest::linksAreCountedAndHit() {
    FakeSurface surface;
    const std::string text = "go <a href=\"one\">here</a> or <a href=\"two\">there</a>";
    // At 6 pixels a character, x 70 falls in "there" and x 20 in "here", while x 55 lands on "or"
    // and x 3 on "go".
    QVERIFY(Hits(surface, text, 70, 5));
    THTMLResults results = Draw(surface, text, 300, true, 70, 5);
    QCOMPARE(results.LinkCount, 2);
    // HitLink numbers links from 1, so this is the second link, whose value is "two".
    QCOMPARE(results.HitLink, 2);
    QCOMPARE(QString::fromStdString(results.HitValue), QString("two"));
    QVERIFY(!Hits(surface, text, 3, 5));
    QVERIFY(!Hits(surface, text, 55, 5)); // between the links
    results = Draw(surface, text, 300, true, 20, 5);
    QCOMPARE(results.HitLink, 1);
    // Texts[1] is the link "here", drawn underlined.
    QVERIFY(surface.Texts[1].Font.Underline);
}

void HtmlRendererTest::lineBreaksAndPlainText() {
    FakeSurface surface;
    const THTMLResults results = Measure(surface, "<b>Red</b> line<br>second\rthird");
    // <br> and a raw \r each start a line, so three lines of 13 make 39. PlainText writes both
    // breaks as \r.
    QCOMPARE(results.TotalHeight, 39);
    QCOMPARE(QString::fromStdString(results.PlainText), QString("Red line\rsecond\rthird"));
}

void HtmlRendererTest::listItemOutsideAList() {
    FakeSurface surface;
    Draw(surface, "ab<li>cd");
    // Outside a list the item still gets an "o" bullet at the line's left, where "ab" starts, with
    // its text indented 12 pixels.
    QCOMPARE(surface.Texts[1].Text, std::string("o"));
    QCOMPARE(surface.Texts[1].Rect.Left, surface.Texts[0].Rect.Left + 12 - 12);
    QCOMPARE(surface.Texts[2].Rect.Left, surface.Texts[0].Rect.Left + 12);
}

void HtmlRendererTest::theSurfaceIsRestored() {
    FakeSurface surface;
    surface.BrushColor = 0x123456;
    // The tags are never closed, yet font size, bold and brush must return to their state before
    // the call.
    Draw(surface, "<b><font color=\"clRed\" size=\"4\"><p bgcolor=\"clYellow\">x");
    QCOMPARE(surface.Font.Size, 9);
    QVERIFY(!surface.Font.Bold);
    QCOMPARE(surface.BrushColor, TColor(0x123456));
    // The paragraph's bgcolor still filled its background.
    QVERIFY(!surface.Fills.empty());
}

void HtmlRendererTest::stripAndColours() {
    // Stripping removes tags only; entities such as &amp; stay as written.
    QCOMPARE(QString::fromStdString(mxStripHTMLTags("h<sub>T</sub>(50) &amp;")),
             QString("hT(50) &amp;"));
    // #RRGGBB becomes 0xBBGGRR, so #00ff80 gives 0x80FF00. Names ignore case, system names map
    // above SystemColorBase, and an unknown name gives 0.
    QCOMPARE(mxHTMLColor("#FF0000"), TColor(0x0000FF));
    QCOMPARE(mxHTMLColor("#00ff80"), TColor(0x80FF00));
    QCOMPARE(mxHTMLColor("clRed"), TColor(0x0000FF));
    QCOMPARE(mxHTMLColor("CLBTNFACE"), SystemColorBase + 15);
    QCOMPARE(mxHTMLColor("nonsense"), TColor(0));
}

// Renders the markup texts the views use into a picture to look at.
void HtmlRendererTest::gallery() {
    const char* texts[] = {
        "h<sub>T</sub>(50)",
        "f<sub>A</sub>=",
        "mSv per mJ·h·m<sup>-3</sup>",
        "<p align=\"center\">Committed effective dose per exposure to radon (Rn-222) progeny for "
        "indoor workplace (mSv per mJ·h·m<sup>-3</sup>).</p>",
        "<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>",
        "<p align=\"center\"><b>Urine</b></p><p align=\"center\">X: <b>12.5</b>; Y: "
        "<b>1.2E-8</b></p>",
        "<p bgcolor=\"#FFFFCC\">Highlighted &amp; <i>italic</i>, <u>underlined</u>, <s>struck</s>, "
        "<e>misspelt</e>, <a href=\"x\">a link</a></p>"};
    QImage image(460, 380, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQPainterTextSurface surface(painter, QGuiApplication::palette());
    int top = 6;
    // Each text is first measured in a 200-pixel rectangle. It is then drawn in one exactly as
    // high as measured and framed in grey.
    for (const char* text : texts) {
        THTMLOptions options;
        THTMLResults measured;
        mxHTMLDraw(surface, text, {10, top, 450, top + 200}, options, measured);
        options.MeasureOnly = false;
        THTMLResults drawn;
        mxHTMLDraw(surface, text, {10, top, 450, top + measured.TotalHeight}, options, drawn);
        painter.setPen(Qt::lightGray);
        painter.drawRect(9, top - 1, 442, measured.TotalHeight + 1);
        top += measured.TotalHeight + 10;
        QVERIFY(measured.TotalHeight > 0);
    }
    // Formatted captions and titles.
    TQSCaption caption;
    // Positions count across the adds: "h" is 0, "T" is 1, "(50), m" takes 2 to 8 and "-3" takes 9
    // and 10, hence the ranges 1 to 2 and 9 to 11.
    caption.Add("h", true);
    caption.Add("T", true);
    caption.SetVertPlace(1, 2, TQSVertPlace::vpSubscript);
    caption.Add("(50), m", true);
    caption.Add("-3", true);
    caption.SetVertPlace(9, 11, TQSVertPlace::vpSuperscript);
    caption.Shadow.Visible = true;
    caption.Font.Height = -16;
    int w = 0, h = 0;
    caption.Size(surface, 200, w, h);
    caption.Paint(surface, 10, top, {});
    TQSTitle title;
    title.Add("Energy, MeV", true);
    title.LetterShadow = true;
    title.PaintInRect(surface, {150, top, 450, top + 30});
    title.VertPaint(surface, 420, top + 5);
    // The painter must end before the save so that the painting is complete.
    painter.end();
    QVERIFY(image.save(QStringLiteral(KAM_GALLERY_FILE)));
}

void HtmlRendererTest::tipStandsAboveThePointAndHidesOnClick() {
    const QString text = QStringLiteral("<p align=\"center\"><b>Urine</b></p>"
                                        "<p align=\"center\">X: <b>12.5</b>; Y: <b>1.2E-8</b></p>");
    // The tip is 160 wide and centred on x 300, so it starts at 220, and its bottom rests at y
    // 400.
    mxShowTip(text, 300, 400, 160, true);
    TmxTipForm& tip = TmxTipForm::Instance();
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.width(), 160);
    QCOMPARE(tip.x(), 300 - 80);
    QVERIFY(tip.height() > 20);
    QCOMPARE(tip.y() + tip.height(), 400); // above the point
    QTest::mouseClick(&tip, Qt::LeftButton);
    QVERIFY(!tip.isVisible());
    // An x far beyond the screen must still leave the tip within the primary screen's width.
    mxShowTip(text, 100000, 100, 160, false); // kept on the screen
    QVERIFY(tip.x() + tip.width() <= QGuiApplication::primaryScreen()->geometry().width());
    // Hides the shared tip instance so it is not left visible.
    tip.hide();
}

void HtmlRendererTest::hugeNumbersInMarkupAreHeldToABound() {
    // Returns the drawn text's left edge, or -1 when not exactly one text was drawn, which fails
    // the comparisons.
    auto textLeft = [](const std::string& indent) {
        FakeSurface surface;
        Draw(surface, "<P INDENT=\"" + indent + "\">x</P>");
        return surface.Texts.size() == 1 ? surface.Texts[0].Rect.Left : -1;
    };
    // Overflowing digits must not wrap around: they end at the bound.
    QCOMPARE(textLeft("09999999999"), textLeft("1000000"));
    QCOMPARE(textLeft("-99999999999999"), textLeft("-1000000"));
    // The bound itself is reached: 1000000 still indents further than 999999.
    QVERIFY(textLeft("1000000") > textLeft("999999"));
}

QTEST_MAIN(HtmlRendererTest)
#include "HtmlRendererTest.moc"
