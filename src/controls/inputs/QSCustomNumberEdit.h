#pragma once

#include "NumberEditLogic.h"

#include <QLineEdit>

#include <functional>

class QToolButton;

namespace kam {

// A single-line field for numbers: filters typing, keeps the value within its limits with
// messages, steps with the arrow keys or the spin button, multiplies and divides with the keypad
// or the factor buttons. The rules live in TNumberEditLogic; this widget feeds it keys.
class TQSCustomNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    TQSCustomNumberEdit(bool isFloat, QWidget* parent);

    TNumberEditLogic& Logic() { return FLogic; }
    const TNumberEditLogic& Logic() const { return FLogic; }

    bool UpDownButtons() const { return FUpDownButtons; }
    void SetUpDownButtons(bool visible);
    bool UseMulDivKeys = true;
    bool UsePlusMinusKeys = true;
    bool AutoSelect = true;

    // Shows the limit messages; replaced by tests.
    std::function<void(const QString& caption, const QString& text)> MessageHandler;

    void SetValue(double value);
    double Value() const { return FLogic.Value(); }

signals:
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Buttons at the right edge, right to left; the float field adds its factor buttons.
    virtual void LayoutButtons();
    int ButtonsWidth() const;
    void AddButton(QToolButton* button, int width);

    void SyncFromLogic();

private:
    void SyncSelectionToLogic();
    void UserEdited(const QString& text);
    bool HandleKey(QKeyEvent* event);

    TNumberEditLogic FLogic;
    bool FUpDownButtons;
    QToolButton* FUp;
    QToolButton* FDown;
    std::vector<std::pair<QToolButton*, int>> FExtraButtons;
    bool FSyncing = false;
};

} // namespace kam
