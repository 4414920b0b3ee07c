#pragma once

#include "TextSurface.h"

#include <QPalette>
#include <QRect>

class QPainter;
class QFont;
class QColor;

namespace kam {

QRect ToQtRect(const TRect& rect);

// The renderer's surface on a QPainter: fonts and colours map to Qt's, system colours to the
// palette roles that correspond.
class TQPainterTextSurface : public TTextSurface {
public:
    TQPainterTextSurface(QPainter& painter, const QPalette& palette);

    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void DrawText(const TRect& rect, std::string_view text, bool ellipsis) override;
    void FillRect(const TRect& rect, TColor color) override;
    void DrawLine(int x1, int y1, int x2, int y2, TColor color) override;
    void DrawFocusRect(const TRect& rect) override;
    void DrawRectangle(const TRect& rect, TColor pen, int penStyle, int penWidth,
                       TColor fill) override;
    void DrawControl(const std::string& type, const TRect& rect, bool checked, bool pressed,
                     std::string_view text) override;

    QColor ToQColor(TColor color) const;
    QFont ToQFont(const TSurfaceFont& font) const;
    // The same mappings without a painter, for widgets that take colours and fonts.
    static QColor ColorOf(TColor color, const QPalette& palette);
    static QFont FontOf(const TSurfaceFont& font);

private:
    QPainter& FPainter;
    QPalette FPalette;
};

} // namespace kam
