#include "GridRoom.h"

#include "grid/QSStringGrid.h"
#include "text/QPainterTextSurface.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <utility>

namespace kam {

void KeepRowsInView(TQSStringGrid& grid, int titleHeight, int rows) {
    const TQSGridModel& m = grid.Model();
    grid.setMinimumHeight(2 * grid.frameWidth() + grid.horizontalScrollBar()->sizeHint().height() +
                          m.WithLine(titleHeight) + rows * m.WithLine(m.DefaultRowHeight));
}

namespace {

// The height the titles of row 0 need, wrapped at their columns' widths.
int TitleRowHeight(const TQSStringGrid& grid) {
    const TQSGridModel& m = grid.Model();
    const QFontMetrics metrics(
        TQPainterTextSurface::FontOf(m.FixedCellsFormat.Normal.Font.ToSurfaceFont()));
    constexpr int Padding = 4; // the cell's inner margin, above and below
    int height = 0;
    for (int col = 0; col < m.ColCount(); ++col) {
        const int width = m.ColWidths(col) - Padding;
        const QString title = QString::fromStdString(m.Cells(col, 0))
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (width <= 0 || title.isEmpty())
            continue;
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000),
                                                  Qt::TextWordWrap | Qt::AlignHCenter, title);
        height = std::max(height, bounds.height() + Padding);
    }
    return height;
}

// Before each paint of the grid: a title row that no longer fits grows, one that fits again
// shrinks back to the design.
class TTitleRowFitter : public QObject {
public:
    TTitleRowFitter(TQSStringGrid& grid, int designedHeight)
        : QObject(&grid), FGrid(grid), FDesignedHeight(designedHeight) {
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || !TitlesOrWidthsChanged())
            return false;
        // Read through the const model: the writable one schedules a new layout, and with it
        // another paint.
        const int height = std::max(FDesignedHeight, TitleRowHeight(FGrid));
        if (height != std::as_const(FGrid).Model().RowHeights(0)) {
            FGrid.Model().SetRowHeight(0, height);
            FGrid.LayoutChanged();
        }
        return false;
    }

private:
    // Measuring wrapped text on every paint would cost every scroll step; only a new title, a
    // new column width or another title font can change the height.
    bool TitlesOrWidthsChanged() {
        const TQSGridModel& m = std::as_const(FGrid).Model();
        const TQSFontData& font = m.FixedCellsFormat.Normal.Font;
        std::string measured = font.Name + '\t' + std::to_string(font.Height);
        for (int col = 0; col < m.ColCount(); ++col)
            measured += '\t' + std::to_string(m.ColWidths(col)) + '\t' + m.Cells(col, 0);
        if (measured == FMeasured)
            return false;
        FMeasured = std::move(measured);
        return true;
    }

    TQSStringGrid& FGrid;
    int FDesignedHeight;
    std::string FMeasured; // the fonts, widths and titles last measured
};

} // namespace

void FitTitleRowToText(TQSStringGrid& grid, int designedHeight) {
    new TTitleRowFitter(grid, designedHeight);
}

} // namespace kam
