#pragma once

namespace kam {

class TQSStringGrid;

// Keeps a grid at least as high as its title row and `rows` rows of the default height, with
// a horizontal scroll bar below them, so that a small window still shows a readable table.
void KeepRowsInView(TQSStringGrid& grid, int titleHeight, int rows);

// Keeps a grid's title row (row 0, word-wrapped) as high as its titles need at the column
// widths of the moment, and never below `designedHeight`: narrow columns of a small window
// wrap a title into more lines than the design has room for.
void FitTitleRowToText(TQSStringGrid& grid, int designedHeight);

} // namespace kam
