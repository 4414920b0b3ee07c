#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kam {

// A panel with a header strip: a caption and one small button that minimises the panel or,
// when it is minimised, restores it. The owner decides the heights on the two events.
class TQSHeaderPanel : public QWidget {
    Q_OBJECT
public:
    explicit TQSHeaderPanel(QWidget* parent = nullptr);

    QWidget* Header() const { return FHeader; }
    QToolButton* MinimizeButton() const { return FButton; }
    int HeaderHeight() const;
    void SetHeaderHeight(int height);
    QString Caption() const;
    void SetCaption(const QString& caption);
    // Widgets below the header, from top to bottom.
    QVBoxLayout* BodyLayout() const { return FBody; }

    bool Minimized() const { return FMinimized; }
    // As the button does: raises OnMinimize or OnRestore.
    void Toggle();

signals:
    void OnMinimize();
    void OnRestore();

private:
    void UpdateButton();

    QWidget* FHeader;
    QLabel* FCaption;
    QToolButton* FButton;
    QVBoxLayout* FBody;
    bool FMinimized = false;
};

} // namespace kam
