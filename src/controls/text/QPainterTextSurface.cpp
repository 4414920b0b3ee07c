#include "QPainterTextSurface.h"

#include "Utf8.h"

#include <QFontMetrics>
#include <QPainter>

namespace kam {
namespace {

// Windows system colour indexes and the palette roles that play their part here.
QPalette::ColorRole RoleOfSystemColor(int index) {
    switch (index) {
    case 5:
        return QPalette::Base;
    case 8:
    case 7:
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    case 9:
    case 19:
        return QPalette::WindowText;
    default:
        return QPalette::Window;
    }
}

} // namespace

QRect ToQtRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

TQPainterTextSurface::TQPainterTextSurface(QPainter& painter, const QPalette& palette)
    : FPainter(painter), FPalette(palette) {}

QColor TQPainterTextSurface::ToQColor(TColor color) const {
    return ColorOf(color, FPalette);
}

QColor TQPainterTextSurface::ColorOf(TColor color, const QPalette& palette) {
    if (color >= SystemColorBase) {
        const int index = static_cast<int>(color - SystemColorBase);
        if (index == 17)
            return palette.color(QPalette::Disabled, QPalette::Text);
        return palette.color(RoleOfSystemColor(index));
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont TQPainterTextSurface::ToQFont(const TSurfaceFont& font) const {
    return FontOf(font);
}

QFont TQPainterTextSurface::FontOf(const TSurfaceFont& font) {
    QFont qfont(QString::fromStdString(font.Name));
    qfont.setPointSize(std::max(1, font.Size));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    return qfont;
}

int TQPainterTextSurface::TextWidth(std::string_view text) {
    return QFontMetrics(ToQFont(Font), FPainter.device())
        .horizontalAdvance(FromUtf8(WithoutPrefixes(text)));
}

int TQPainterTextSurface::TextHeight(std::string_view) {
    return QFontMetrics(ToQFont(Font), FPainter.device()).lineSpacing();
}

void TQPainterTextSurface::DrawText(const TRect& rect, std::string_view text, bool ellipsis) {
    const QFont font = ToQFont(Font);
    FPainter.setFont(font);
    FPainter.setPen(ToQColor(Font.Color));
    const QRect area = ToQtRect(rect);
    QString shown = FromUtf8(text);
    int flags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs;
    if (ellipsis) {
        shown = QFontMetrics(font, FPainter.device())
                    .elidedText(FromUtf8(WithoutPrefixes(text)), Qt::ElideRight, area.width());
    } else {
        flags |= Qt::TextShowMnemonic;
    }
    FPainter.save();
    if (Font.Angle != 0) {
        // Turned text starts at the rectangle's bottom left and runs along the angle.
        FPainter.translate(area.left() + QFontMetrics(font, FPainter.device()).ascent(),
                           area.bottom());
        FPainter.rotate(-Font.Angle / 10.0);
        FPainter.drawText(0, 0, FromUtf8(WithoutPrefixes(text)));
    } else {
        FPainter.setClipRect(area);
        FPainter.drawText(area, flags, shown);
    }
    FPainter.restore();
}

void TQPainterTextSurface::FillRect(const TRect& rect, TColor color) {
    FPainter.fillRect(ToQtRect(rect), ToQColor(color));
}

void TQPainterTextSurface::DrawLine(int x1, int y1, int x2, int y2, TColor color) {
    FPainter.setPen(QPen(ToQColor(color), 1));
    FPainter.drawLine(x1, y1, x2, y2);
}

void TQPainterTextSurface::DrawFocusRect(const TRect& rect) {
    FPainter.setPen(QPen(FPalette.color(QPalette::Text), 1, Qt::DotLine));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(ToQtRect(rect).adjusted(0, 0, -1, -1));
}

void TQPainterTextSurface::DrawRectangle(const TRect& rect, TColor pen, int penStyle, int penWidth,
                                         TColor fill) {
    // Indexed by the pen styles: solid, dash, dot, dash-dot, dash-dot-dot.
    constexpr Qt::PenStyle Styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
    if (fill != NoColor)
        FillRect(rect, fill);
    const int styleIndex = penStyle >= 0 && penStyle < 5 ? penStyle : 0;
    QPen qpen(ToQColor(pen), std::max(1, penWidth), Styles[styleIndex], Qt::SquareCap,
              Qt::MiterJoin);
    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setPen(qpen);
    FPainter.setBrush(Qt::NoBrush);
    // The pen runs along the outermost pixels of the rectangle, centred on them.
    FPainter.drawRect(
        QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.Width() - 1.0, rect.Height() - 1.0));
    FPainter.restore();
}

void TQPainterTextSurface::DrawControl(const std::string& type, const TRect& rect, bool checked,
                                       bool pressed, std::string_view text) {
    const QRect area = ToQtRect(rect);
    FPainter.setPen(QPen(ToQColor(ClGray), 1));
    FPainter.setBrush(pressed ? FPalette.color(QPalette::Dark) : FPalette.color(QPalette::Button));
    if (type == "RADIO")
        FPainter.drawEllipse(area.adjusted(0, 0, -1, -1));
    else
        FPainter.drawRect(area.adjusted(0, 0, -1, -1));
    if (checked) {
        FPainter.setBrush(FPalette.color(QPalette::Text));
        FPainter.drawEllipse(area.center(), area.width() / 4, area.height() / 4);
    }
    if (!text.empty()) {
        FPainter.setPen(FPalette.color(QPalette::ButtonText));
        FPainter.setFont(ToQFont(Font));
        const int align = type == "BUTTON" ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        FPainter.drawText(area.adjusted(2, 0, -2, 0), align, FromUtf8(text));
    }
}

} // namespace kam
