#include "QSSplitter.h"

#include <QMouseEvent>

namespace kam {
namespace {

class DoubleClickHandle : public QSplitterHandle {
public:
    DoubleClickHandle(Qt::Orientation orientation, TQSSplitter* parent)
        : QSplitterHandle(orientation, parent), FOwner(parent) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            emit FOwner->OnDblClick();
    }

private:
    TQSSplitter* FOwner;
};

} // namespace

TQSSplitter::TQSSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setChildrenCollapsible(false);
}

QSplitterHandle* TQSSplitter::createHandle() {
    auto* handle = new DoubleClickHandle(orientation(), this);
    handle->setToolTip(FHint);
    return handle;
}

void TQSSplitter::SetHint(const QString& hint) {
    FHint = hint;
    for (int i = 0; i < count(); ++i)
        handle(i)->setToolTip(hint);
}

void TQSSplitter::SetWidgetSize(int index, int size) {
    QList<int> all = sizes();
    if (index < 0 || index >= all.size() || all.size() < 2)
        return;
    const int neighbour = index + 1 < all.size() ? index + 1 : index - 1;
    const int total = all[index] + all[neighbour];
    size = std::clamp(size, 0, total);
    all[index] = size;
    all[neighbour] = total - size;
    setSizes(all);
}

} // namespace kam
