#include "GridRoom.h"

#include "grid/QSStringGrid.h"

#include <QScrollBar>

namespace kam {

void KeepRowsInView(TQSStringGrid& grid, int titleHeight, int rows) {
    const TQSGridModel& m = grid.Model();
    grid.setMinimumHeight(2 * grid.frameWidth() + grid.horizontalScrollBar()->sizeHint().height() +
                          m.WithLine(titleHeight) + rows * m.WithLine(m.DefaultRowHeight));
}

} // namespace kam
