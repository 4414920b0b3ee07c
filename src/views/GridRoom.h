#pragma once

namespace kam {

class TQSStringGrid;

// Keeps a grid at least as high as its title row and `rows` rows of the default height, with
// a horizontal scroll bar below them, so that a small window still shows a readable table.
void KeepRowsInView(TQSStringGrid& grid, int titleHeight, int rows);

} // namespace kam
