#pragma once

#include "NumberEditLogic.h"

#include <QLineEdit>

#include <functional>

class QMenu;
class QMimeData;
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

    // Read-only for the rules and for the edit box alike.
    void SetReadOnly(bool readOnly);
    // Inserts a text at the selection by the paste rule: only a number is taken.
    void PasteText(const QString& text);
    // The edit menu of the field; its entries change the text only through the number rules.
    QMenu* CreateEditMenu(QWidget* parent);

signals:
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Buttons at the right edge, right to left; the float field adds its factor buttons.
    virtual void LayoutButtons();
    int ButtonsWidth() const;
    void AddButton(QToolButton* button, int width);

    void SyncFromLogic();

private:
    void SyncSelectionToLogic();
    void UserEdited(const QString& text);
    bool HandleKey(QKeyEvent* event);
    void SyncReadOnly();
    bool AcceptsDrop(const QMimeData* data) const;

    TNumberEditLogic FLogic;
    bool FUpDownButtons;
    QToolButton* FUp;
    QToolButton* FDown;
    std::vector<std::pair<QToolButton*, int>> FExtraButtons;
    bool FSyncing = false;
};

} // namespace kam
