/*
 * Installs one format callback for the grid's fixed, inner and selected cells, a painter for the
 * marker column and the material text, and a cursor callback. Every callback asks `table` for the
 * shown table on each call, so a table that is later replaced or removed is picked up without
 * rewiring. A null table only drops the typed-intake shading and the hand cursor. The lambdas hold
 * `grid` by reference and live in that same grid.
 */
#include "MixtureGridLook.h"

#include "MaterialText.h"
#include "grid/QSStringGrid.h"
#include "text/QPainterTextSurface.h"

#include <QPainter>

namespace kam {
namespace {

using T = TMixtureTable;

constexpr TColor LightYellow = 0xCCFFFF; // RGB 255, 255, 204 as 0x00BBGGRR
constexpr TColor LightCyan = 0xFFFFCC;   // RGB 204, 255, 255

} // namespace

void WireMixtureGridLook(TQSStringGrid& grid, std::function<const TMixtureTable*()> table) {
    auto look = [&grid, table](int col, int row, TQSDrawCellFormat& format, TRect&,
                               TQSGridDrawState& state, std::string&) {
        // The header row is centred and wrapped, and it skips all the shading below.
        if (row == 0) {
            format.HorzAlignment = TQSHorzAlignment::haCenter;
            format.MultiLine = true;
            // The dose column cannot be edited; its title looks like the others all the same.
            format.Font.Color = grid.Model().FixedCellsFormat.Normal.Font.Color;
            return;
        }
        // The marker column keeps the grid's own format; OnDrawCell paints its triangle.
        if (col == T::colCurrent)
            return;
        format.Style = TQSCellStyle::csNormal;
        format.Font.Color = ClBlack;
        const TMixtureTable* shown = table();
        const bool typed = col == T::colIntake && shown && shown->IntakesShown();
        // Columns up to colAmad are always shaded. The intake column is shaded only while the
        // table shows intakes.
        format.Color = col <= T::colAmad || typed ? LightYellow : ClWhite;
        // The selection colour replaces both the yellow and the white.
        if (state & qsgdSelected)
            format.Color = LightCyan;
        format.HorzAlignment =
            col == T::colMaterial ? TQSHorzAlignment::haLeft : TQSHorzAlignment::haCenter;
        if (col == T::colMaterial)
            format.DefaultDrawText = false; // drawn below, with its subscript
    };
    grid.OnGetFixedCellFormat = look;
    grid.OnGetInnerCellFormat = look;
    grid.OnGetSelectedCellFormat = look;
    grid.OnDrawCell = [&grid](int col, int row, const TRect& rect, TQSGridDrawState state,
                              QPainter& painter, TTextSurface&) {
        if (row == 0)
            return;
        const QRect r(rect.Left, rect.Top, rect.Width(), rect.Height());
        painter.save();
        // The triangle is drawn only in the grid's current row. It points right, 6 pixels wide and
        // 10 high about the cell centre: x runs from c.x()-3 to c.x()+3 and y from c.y()-5 to
        // c.y()+5.
        if (col == T::colCurrent && row == grid.Model().Row) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            const QPointF c = QRectF(r).center();
            painter.drawPolygon(QPolygonF({QPointF(c.x() - 3, c.y() - 5), QPointF(c.x() + 3, c.y()),
                                           QPointF(c.x() - 3, c.y() + 5)}));
        } else if (col == T::colMaterial) {
            // The material text uses the default font data, turned bold when the cell is selected.
            QFont font = TQPainterTextSurface::FontOf(TQSFontData{}.ToSurfaceFont());
            font.setBold(state & qsgdSelected);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The clip stops the text at the cell's last pixel column and row.
            const QRect area = r.adjusted(0, 0, -1, -1);
            painter.setClipRect(area);
            DrawMaterialText(painter, area, QString::fromStdString(grid.Model().Cells(col, row)));
        }
        // The restore drops this cell's clip, font, pen, brush and render hint before the next
        // cell is painted.
        painter.restore();
    };
    grid.OnGetCellCursor = [table](int col, int row, Qt::CursorShape& cursor) {
        if (const TMixtureTable* shown = table(); shown && shown->HandCursor(col, row))
            cursor = Qt::PointingHandCursor;
    };
}

} // namespace kam
