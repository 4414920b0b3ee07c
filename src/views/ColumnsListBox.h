#pragma once

#include <QListWidget>

#include <functional>

namespace kam {

// A list box whose items run down a fixed number of columns, each a share of the box's width,
// scrolling sideways. It can take drops from other controls: `OnDropFrom` is asked whether it
// accepts one from a source (a null function accepts none) and is told of the drop.
class TColumnsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TColumnsListBox(int columns, QWidget* parent = nullptr);

    int Columns() const { return FColumns; }
    std::function<bool(QObject* source)> AcceptsDropFrom;
    std::function<void(QObject* source)> OnDropFrom;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateGrid();
    bool Accepts(QObject* source) const { return AcceptsDropFrom && AcceptsDropFrom(source); }
    int FColumns;
};

} // namespace kam
