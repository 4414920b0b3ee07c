/*
 * Paints the decay chain diagram from positions the layout has already computed, in drawing
 * coordinates rather than viewport ones. PaintDrawing fills a background at least as large as the
 * viewport. It then makes two passes, ancestors first and daughters second, each drawing the
 * arrows that start in that chain and then that chain's boxes, so within a chain the boxes cover
 * the arrow ends. DrawBox draws the frame, the optional 3D bevel and the highlight ring, then
 * hands the text to DrawTitle and DrawHalfLife, which measure with the look's fonts and place text
 * through AlignedX. Every colour passes through Color, which resolves it with the widget's
 * palette.
 */
#include "QSRNXDecayChainControl.h"

#include "text/QPainterTextSurface.h"
#include "text/Utf8.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

// How the diagram is drawn: boxes, titles, half-lives and arrows.
namespace kam {

// Hands the palette to ColorOf along with the colour, so the result may depend on the widget's
// palette as well as on the stored value.
QColor TQSRNXDecayChainControl::Color(TColor color) const {
    return TQPainterTextSurface::ColorOf(color, palette());
}

void TQSRNXDecayChainControl::PaintDrawing(QPainter& painter) {
    // The area is the larger of the drawing and the viewport in each direction, so a small diagram
    // still gets a background over the whole window: a 300×200 drawing in a 500×400 viewport fills
    // 500×400.
    const QRect area(0, 0, std::max(FLayout.DrawingWidth(), viewport()->width()),
                     std::max(FLayout.DrawingHeight(), viewport()->height()));
    painter.fillRect(area, palette().color(QPalette::Window));
    painter.setPen(Color(FLook.BorderColor));
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one pixel at the right and bottom because an aliased one-pixel outline of a QRect
    // reaches one pixel past those edges; this keeps the border inside the filled area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // With both chains empty only the background and border are drawn, and FArrows is not
    // consulted.
    if (FLayout.DChain().empty() && FLayout.AChain().empty())
        return;
    // Aliased painting keeps the one-pixel box outlines and the shade panels on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // AChain's arrows and boxes, then DChain's.
    for (const auto* chain : {&FLayout.AChain(), &FLayout.DChain()}) {
        // An arrow is drawn in the pass of the chain that holds its From box; an arrow whose From
        // is in neither chain is never drawn. The search is linear in the chain for each arrow.
        for (const TQSChainArrow& arrow : FArrows) {
            if (std::find(chain->begin(), chain->end(), arrow.From) != chain->end())
                DrawArrow(painter, arrow);
        }
        // Fission boxes get no box of their own, although arrows leading to them are still drawn
        // above.
        for (const TQSRNXBox* box : *chain) {
            if (!box->IsFission)
                DrawBox(painter, *box);
        }
    }
}

QColor TQSRNXDecayChainControl::ArrowColor(TArrowColorKind kind) const {
    // SameDecayColor overrides every kind with DecayColor; otherwise the default branch gives
    // ITColor to any kind not listed.
    if (FLook.SameDecayColor)
        return Color(FLook.DecayColor);
    switch (kind) {
    case TArrowColorKind::Alpha:
        return Color(FLook.AlphaColor);
    case TArrowColorKind::BetaMinus:
        return Color(FLook.BetaMinusColor);
    case TArrowColorKind::BetaPlus:
        return Color(FLook.BetaPlusColor);
    case TArrowColorKind::SF:
        return Color(FLook.SFColor);
    default:
        return Color(FLook.ITColor);
    }
}

// Draws the shaft with the configured weight, dotted or solid, then the head as a filled triangle
// outlined with a one-pixel pen so its size does not grow with the weight, then the optional
// label.
void TQSRNXDecayChainControl::DrawArrow(QPainter& painter, const TQSChainArrow& arrow) {
    const QColor color = ArrowColor(arrow.ColorKind);
    const int weight = FLayout.Settings.ArrowWeight;
    painter.setPen(QPen(color, weight, arrow.Dotted ? Qt::DotLine : Qt::SolidLine));
    painter.drawLine(arrow.Start.X, arrow.Start.Y, arrow.End.X, arrow.End.Y);
    const QPoint head[3] = {{arrow.Head[0].X, arrow.Head[0].Y},
                            {arrow.Head[1].X, arrow.Head[1].Y},
                            {arrow.Head[2].X, arrow.Head[2].Y}};
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawPolygon(head, 3);
    // The brush is reset so no later outline drawn with this painter is filled with the arrow
    // colour.
    painter.setBrush(Qt::NoBrush);
    // A zero TextWidth means the layout placed no label for this arrow.
    if (arrow.TextWidth == 0)
        return;
    painter.setFont(FLook.YieldFont);
    painter.setPen(FLook.SameYieldFontColorAsLine ? color : Color(FLook.YieldFontColor));
    // The label rectangle is the layout's measured text box, made 8 pixels wider and 4 taller.
    const QRect room(arrow.TextLeft, arrow.TextTop, arrow.TextWidth + 8, arrow.TextHeight + 4);
    int x = arrow.TextLeft;
    if (!arrow.Greek.empty()) {
        const QString greek = FromUtf8(arrow.Greek);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, greek);
        // The Greek part is drawn first and the rest follows one pixel after its advance: with
        // TextLeft 100 and a Greek advance of 7, the rest starts at 108, the room's left edge
        // moved by 8.
        x += QFontMetrics(FLook.YieldFont).horizontalAdvance(greek) + 1;
    }
    painter.drawText(room.adjusted(x - arrow.TextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     FromUtf8(arrow.Rest));
}

QColor TQSRNXDecayChainControl::TitleColor(const TQSRNXBox& box) const {
    // With SameRNXFontColor every title shares RNXFontColor; otherwise the layout's classification
    // of the box picks the colour, and the root or any unlisted kind falls back to RNXFontColor.
    if (FLook.SameRNXFontColor)
        return Color(FLook.RNXFontColor);
    switch (FLayout.TitleColorKind(box)) {
    case TTitleColorKind::Daughter:
        return Color(FLook.DRNXFontColor);
    case TTitleColorKind::Stable:
        return Color(FLook.StableFontColor);
    case TTitleColorKind::MainAncestor:
        return Color(FLook.AMainRNXFontColor);
    case TTitleColorKind::Ancestor:
        return Color(FLook.ARNXFontColor);
    default:
        return Color(FLook.RNXFontColor);
    }
}

QColor TQSRNXDecayChainControl::HalfLifeColor(const TQSRNXBox& box) const {
    // SameHLFontColor gives every half-life HalfLifeTimeFontColor; otherwise daughters, stable
    // boxes and any unlisted kind take DHLFontColor, while the root keeps HalfLifeTimeFontColor.
    if (FLook.SameHLFontColor)
        return Color(FLook.HalfLifeTimeFontColor);
    switch (FLayout.TitleColorKind(box)) {
    case TTitleColorKind::MainAncestor:
        return Color(FLook.AMainHLFontColor);
    case TTitleColorKind::Ancestor:
        return Color(FLook.AHLFontColor);
    case TTitleColorKind::Root:
        return Color(FLook.HalfLifeTimeFontColor);
    default:
        return Color(FLook.DHLFontColor);
    }
}

void TQSRNXDecayChainControl::DrawBox(QPainter& painter, const TQSRNXBox& box) {
    const TQSChainBoxMetrics& m = FLayout.Metrics();
    const bool box3D = FLayout.Settings.IsBox3D;
    // A box looks pressed only while it is the pressed box and the pointer is still over it, so
    // dragging off it raises it again.
    const bool pressed = &box == FPressed && FPressedDrawn;
    const QRect rect(box.Left, box.Top, m.BoxWidth, m.BoxHeight);
    painter.setPen(Color(FLook.BoxLineColor));
    painter.setBrush(Color(FLook.BoxBackColor));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    // The bevel sits one pixel inside the frame and is drawn sunken while pressed.
    if (box3D)
        qDrawShadePanel(&painter, rect.adjusted(1, 1, -1, -1), palette(), pressed, 2);
    if (!FHighlighted.empty() && box.RNXname.str() == FHighlighted) {
        // The box whose data the window shows.
        painter.setPen(QPen(palette().color(QPalette::Highlight), HighlightWidth));
        painter.drawRect(rect.adjusted(1, 1, -HighlightWidth, -HighlightWidth));
    }
    // Text starts 4 pixels in, 3 more past a 3D bevel and 1 more while pressed, so the text shifts
    // like a pushed button: a pressed 3D box has an inset of 8.
    const int inset = 4 + (box3D ? 3 : 0) + (pressed ? 1 : 0);
    // In every view but nvMassRight the mass is raised above the symbol, so the title line moves
    // down by MassShift to leave room for it.
    const bool withMass = FLayout.Settings.RNXView != TQSRNXView::nvMassRight;
    const int y = box.Top + inset + (withMass ? m.MassShift : 0);
    DrawTitle(painter, box, box.Left + inset, y);
    // Half-lives appear only in hlHalfLifeTime mode and never for stable boxes.
    if (FLayout.Settings.ShowHLType == TQSShowHLType::hlHalfLifeTime && !box.IsStable) {
        int lineY = y + m.TitleHeight + 4;
        // In nvMassCharge the atomic number hangs below the symbol, so the line moves further down
        // by how far the number reaches past the title: ChargeShift 6, MassHeight 10 and
        // TitleHeight 14 add 2.
        if (FLayout.Settings.RNXView == TQSRNXView::nvMassCharge)
            lineY += m.ChargeShift + m.MassHeight - m.TitleHeight;
        DrawHalfLife(painter, box, box.Left + inset, lineY);
    }
}

// Left-aligned text's x moved for the other alignments of a text `width` wide.
static int AlignedX(TQSBoxAlignment alignment, int x, int width, const QRect& box, int inset) {
    // Right alignment leaves a margin on the right equal to the inset on the left: a box at left
    // 10 that is 80 wide has right() 89, so with inset 4 a text 30 wide starts at 90 − 4 − 30 =
    // 56. Centring ignores the inset.
    switch (alignment) {
    case TQSBoxAlignment::taRightJustify:
        return box.right() + 1 - inset - width;
    case TQSBoxAlignment::taCenter:
        return box.left() + (box.width() - width) / 2;
    default:
        return x;
    }
}

// The atomic number is ElementOrdinal plus one. The width to align is the whole name in
// nvMassRight; otherwise it is a mass column plus the symbol. In nvMassCharge that column is as
// wide as the wider of mass and number, so both right-align in it.
void TQSRNXDecayChainControl::DrawTitle(QPainter& painter, const TQSRNXBox& box, int x, int y) {
    const TQSChainBoxMetrics& m = FLayout.Metrics();
    const TQSRNXView view = FLayout.Settings.RNXView;
    const QFont massFont = TQSDecayChainLook::Resized(FLook.RNXFont, m.MassFontSize);
    const QFontMetrics titleMetrics(FLook.RNXFont);
    const QFontMetrics massMetrics(massFont);
    const QString symbol = FromUtf8(ElementSymbol(box.Element));
    const QString mass = FromUtf8(box.AMass.str());
    const QString charge = QString::number(ElementOrdinal(box.Element) + 1);
    const int massWidth =
        view == TQSRNXView::nvMassCharge
            ? std::max(massMetrics.horizontalAdvance(mass), massMetrics.horizontalAdvance(charge))
            : massMetrics.horizontalAdvance(mass);
    const int width = view == TQSRNXView::nvMassRight
                          ? titleMetrics.horizontalAdvance(FromUtf8(box.RNXname.str()))
                          : massWidth + titleMetrics.horizontalAdvance(symbol);
    // The inset is recovered from x so that AlignedX can mirror it on the right.
    const int inset = x - box.Left;
    x = AlignedX(FLook.RNXAlignment, x, width, QRect(box.Left, box.Top, m.BoxWidth, m.BoxHeight),
                 inset);
    painter.setPen(TitleColor(box));
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    // nvMassRight draws the stored name as a single string in the title font and nothing else.
    if (view == TQSRNXView::nvMassRight) {
        painter.setFont(FLook.RNXFont);
        painter.drawText(QRect(x, y, m.BoxWidth, m.TitleHeight), flags,
                         FromUtf8(box.RNXname.str()));
        return;
    }
    painter.setFont(massFont);
    // The mass right-aligned over the atomic number when both are shown.
    const int massX = x + massWidth - massMetrics.horizontalAdvance(mass);
    // The mass sits MassShift above the title line and the number ChargeShift below it; with a
    // mass 18 pixels wide and a number 12 wide, the number starts 6 pixels right of x.
    painter.drawText(QRect(massX, y - m.MassShift, m.BoxWidth, m.MassHeight), flags, mass);
    if (view == TQSRNXView::nvMassCharge) {
        const int chargeX = x + massWidth - massMetrics.horizontalAdvance(charge);
        painter.drawText(QRect(chargeX, y + m.ChargeShift, m.BoxWidth, m.MassHeight), flags,
                         charge);
    }
    painter.setFont(FLook.RNXFont);
    // The symbol follows the mass column, whatever its width.
    painter.drawText(QRect(x + massWidth, y, m.BoxWidth, m.TitleHeight), flags, symbol);
}

// The half-life text comes from ChainHalfLifeText in the layout's language. With ShowT_1_2 it is
// preceded by a T, a smaller 1/2 lowered by SubscriptLowering and an equals sign, and their widths
// count when the line is aligned.
void TQSRNXDecayChainControl::DrawHalfLife(QPainter& painter, const TQSRNXBox& box, int x, int y) {
    const TQSChainBoxMetrics& m = FLayout.Metrics();
    const QFontMetrics metrics(FLook.HalfLifeTimeFont);
    const QFont subFont = TQSDecayChainLook::Resized(FLook.HalfLifeTimeFont, m.SubscriptFontSize);
    const QString text = FromUtf8(ChainHalfLifeText(box, FLayout.Settings.Language));
    const bool prefix = FLayout.Settings.ShowT_1_2;
    const int width =
        metrics.horizontalAdvance(text) +
        (prefix ? m.TWidth + m.EqualsWidth + QFontMetrics(subFont).horizontalAdvance("1/2") : 0);
    x = AlignedX(FLook.HLAlignment, x, width,
                 QRect(box.Left, box.Top, FLayout.BoxWidth(), FLayout.BoxHeight()), x - box.Left);
    painter.setPen(HalfLifeColor(box));
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    // Each piece is drawn in a rectangle as wide as a box, starting from the running x.
    const int room = FLayout.BoxWidth();
    if (prefix) {
        painter.setFont(FLook.HalfLifeTimeFont);
        painter.drawText(QRect(x, y, room, metrics.height()), flags, "T");
        x += m.TWidth;
        painter.setFont(subFont);
        painter.drawText(QRect(x, y + m.SubscriptLowering, room, metrics.height()), flags, "1/2");
        x += QFontMetrics(subFont).horizontalAdvance("1/2");
        painter.setFont(FLook.HalfLifeTimeFont);
        painter.drawText(QRect(x, y, room, metrics.height()), flags, " = ");
        x += m.EqualsWidth;
    }
    painter.setFont(FLook.HalfLifeTimeFont);
    painter.drawText(QRect(x, y, room, metrics.height()), flags, text);
}

} // namespace kam
