#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace kam {

// A splitter whose handles carry a hint and report double-clicks, on which owners restore a
// designed layout.
class TQSSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TQSSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The hint of every handle.
    void SetHint(const QString& hint);
    const QString& Hint() const { return FHint; }
    // The size, along the splitter, of widget `index`; the neighbour after it (or before it,
    // for the last) takes up the difference.
    void SetWidgetSize(int index, int size);

signals:
    void OnDblClick();

protected:
    QSplitterHandle* createHandle() override;

private:
    QString FHint;
};

} // namespace kam
