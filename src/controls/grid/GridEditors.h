#pragma once

#include <QLineEdit>

namespace kam {

class TQSStringGrid;

// The single-line text editor of a grid cell: moves within its text and hands the keys that
// leave the cell to the grid.
class TQSGridTextEditor : public QLineEdit {
    Q_OBJECT
public:
    TQSGridTextEditor(TQSStringGrid& grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool PassesToGrid(const QKeyEvent& event) const;
    TQSStringGrid& FGrid;
};

// The editor for a cell by its column type, wired to write every change back to the cell;
// nullptr for check box and button cells.
QWidget* CreateCellEditor(TQSStringGrid& grid, int col, int row);

} // namespace kam
