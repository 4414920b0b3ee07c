#include "GridRoom.h"

#include "grid/QSStringGrid.h"
#include "text/QPainterTextSurface.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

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
        if (event->type() == QEvent::Paint) {
            const int height = std::max(FDesignedHeight, TitleRowHeight(FGrid));
            if (height != FGrid.Model().RowHeights(0)) {
                FGrid.Model().SetRowHeight(0, height);
                FGrid.LayoutChanged();
            }
        }
        return false;
    }

private:
    TQSStringGrid& FGrid;
    int FDesignedHeight;
};

} // namespace

void FitTitleRowToText(TQSStringGrid& grid, int designedHeight) {
    new TTitleRowFitter(grid, designedHeight);
}

} // namespace kam
