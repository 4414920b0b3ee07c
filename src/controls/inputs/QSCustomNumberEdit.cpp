/*
 * A QLineEdit that hands every edit to its TNumberEditLogic and then shows the logic's text and
 * selection again. Keys, paste, drop and button clicks first copy the box's selection into the
 * rules (SyncSelectionToLogic), then run a rule, then copy text and selection back
 * (SyncFromLogic). Text changed by QLineEdit's own editing arrives through textEdited in
 * UserEdited. LayoutButtons places the buttons at the right edge and sets the right text margin so
 * the text never runs under them.
 */
#include "QSCustomNumberEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

namespace kam {
namespace {
constexpr int SpinWidth = 15;

struct EditMenuTexts {
    const char* Undo;
    const char* Redo;
    const char* Cut;
    const char* Copy;
    const char* Paste;
    const char* Delete;
    const char* SelectAll;
};

// Context menu labels, one row per language in the order LanguageIndex gives; the & marks the
// accelerator letter.
constexpr EditMenuTexts EditMenu[LanguageCount] = {
    {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"},
    {"&Отменить", "&Повторить", "&Вырезать", "&Копировать", "Вст&авить", "Удалить", "Выделить все"},
    {"&Скасувати", "&Повторити", "&Вирізати", "&Копіювати", "Вст&авити", "Видалити",
     "Виділити все"}};
} // namespace

// The spin buttons are shown by default only for the integer field.
TQSCustomNumberEdit::TQSCustomNumberEdit(bool isFloat, QWidget* parent)
    : QLineEdit(parent), FLogic(isFloat), FUpDownButtons(!isFloat), FUp(new QToolButton(this)),
      FDown(new QToolButton(this)) {
    setAlignment(Qt::AlignCenter);
    resize(121, 25);
    // As high as the font needs: its character height and the borders.
    setMinimumHeight(fontMetrics().height() + 8);
    // By default a critical message box is shown; the logic's messages reach it through OnMessage,
    // converted to QString.
    MessageHandler = [this](const QString& caption, const QString& text) {
        QMessageBox::critical(this, caption, text);
    };
    FLogic.OnMessage = [this](const std::string& caption, const std::string& text) {
        if (MessageHandler)
            MessageHandler(QString::fromStdString(caption), QString::fromStdString(text));
    };
    FLogic.OnChange = [this] { emit OnChange(); };
    // The spin buttons never take focus, so stepping leaves the caret in the field, and they
    // repeat while held down.
    for (auto [button, arrow] : {std::pair{FUp, Qt::UpArrow}, std::pair{FDown, Qt::DownArrow}}) {
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
    }
    connect(FUp, &QToolButton::clicked, this, [this] {
        FLogic.StepUp();
        SyncFromLogic();
    });
    connect(FDown, &QToolButton::clicked, this, [this] {
        FLogic.StepDown();
        SyncFromLogic();
    });
    // textEdited fires only for edits made in the box, not for setText, so texts written by
    // SyncFromLogic are not read back.
    connect(this, &QLineEdit::textEdited, this, &TQSCustomNumberEdit::UserEdited);
    SyncFromLogic();
    LayoutButtons();
}

void TQSCustomNumberEdit::SetUpDownButtons(bool visible) {
    FUpDownButtons = visible;
    LayoutButtons();
}

void TQSCustomNumberEdit::AddButton(QToolButton* button, int width) {
    button->setParent(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    FExtraButtons.emplace_back(button, width);
    LayoutButtons();
}

int TQSCustomNumberEdit::ButtonsWidth() const {
    int width = FUpDownButtons ? SpinWidth : 0;
    for (const auto& [button, buttonWidth] : FExtraButtons)
        width += button->isVisible() || !isVisible() ? buttonWidth : 0;
    return width;
}

void TQSCustomNumberEdit::LayoutButtons() {
    const int frame = 2;
    // Buttons fill the height inside a 2-pixel frame and are stacked leftwards from the right edge
    // in the order they were added.
    const int height = this->height() - 2 * frame;
    int right = width() - frame;
    for (const auto& [button, buttonWidth] : FExtraButtons) {
        right -= buttonWidth;
        button->setGeometry(right, frame, buttonWidth, height);
    }
    FUp->setVisible(FUpDownButtons);
    FDown->setVisible(FUpDownButtons);
    if (FUpDownButtons) {
        right -= SpinWidth;
        // Up takes the upper half and down takes the rest: an inner height of 21 gives 10 and 11.
        FUp->setGeometry(right, frame, SpinWidth, height / 2);
        FDown->setGeometry(right, frame + height / 2, SpinWidth, height - height / 2);
    }
    // The right text margin covers all buttons plus the frame: at width 121, two 25-wide buttons
    // and the spin give right 54 and a margin of 65.
    setTextMargins(0, 0, width() - frame - right, 0);
}

void TQSCustomNumberEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    LayoutButtons();
}

void TQSCustomNumberEdit::SetValue(double value) {
    FLogic.SetValue(value);
    SyncFromLogic();
}

void TQSCustomNumberEdit::SetReadOnly(bool readOnly) {
    FLogic.ReadOnly = readOnly;
    setReadOnly(readOnly);
}

// The rules may be switched read-only directly; the edit box follows before it handles input.
void TQSCustomNumberEdit::SyncReadOnly() {
    if (isReadOnly() != FLogic.ReadOnly)
        setReadOnly(FLogic.ReadOnly);
}

void TQSCustomNumberEdit::PasteText(const QString& text) {
    SyncReadOnly();
    // The insertion point is taken from the edit box just before pasting.
    SyncSelectionToLogic();
    if (FLogic.Paste(text.toStdString()))
        SyncFromLogic();
}

QMenu* TQSCustomNumberEdit::CreateEditMenu(QWidget* parent) {
    SyncReadOnly();
    const EditMenuTexts& texts = EditMenu[LanguageIndex(FLogic.Language)];
    const bool editable = !FLogic.ReadOnly;
    const bool selected = hasSelectedText();
    auto* menu = new QMenu(parent);
    auto add = [&](const char* text, const QKeySequence& keys, bool enabled, auto slot) {
        QAction* action = menu->addAction(QString::fromUtf8(text), this, slot);
        action->setShortcut(keys);
        action->setEnabled(enabled);
    };
    // Undo, cut and delete change the text through the edit box, which reads the value again.
    add(texts.Undo, QKeySequence::Undo, editable && isUndoAvailable(), &QLineEdit::undo);
    add(texts.Redo, QKeySequence::Redo, editable && isRedoAvailable(), &QLineEdit::redo);
    menu->addSeparator();
    add(texts.Cut, QKeySequence::Cut, editable && selected, &QLineEdit::cut);
    add(texts.Copy, QKeySequence::Copy, selected, &QLineEdit::copy);
    // Paste goes through the number rules instead of QLineEdit::paste, so only a number is
    // inserted.
    add(texts.Paste, QKeySequence::Paste, editable,
        [this] { PasteText(QApplication::clipboard()->text()); });
    add(texts.Delete, QKeySequence(), editable && selected, &QLineEdit::del);
    menu->addSeparator();
    add(texts.SelectAll, QKeySequence::SelectAll, !text().isEmpty(), &QLineEdit::selectAll);
    return menu;
}

void TQSCustomNumberEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateEditMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool TQSCustomNumberEdit::AcceptsDrop(const QMimeData* data) const {
    // Only a text that reads as a number, after trimming and with the field's separator, is
    // accepted, and never on a read-only field.
    return !FLogic.ReadOnly && data && data->hasText() &&
           TNumberEditLogic::ReadNumber(data->text().trimmed().toStdString(), FLogic.IsFloat(),
                                        FLogic.DecimalSeparator);
}

void TQSCustomNumberEdit::dragEnterEvent(QDragEnterEvent* event) {
    SyncReadOnly();
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TQSCustomNumberEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event); // shows the caret at the drop place
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// A dropped text is pasted at the drop place; it is copied, never moved, so that a refused
// drop cannot take text away from its source.
void TQSCustomNumberEdit::dropEvent(QDropEvent* event) {
    SyncReadOnly();
    if (!AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    // Clearing the selection and moving the caret to the drop point makes PasteText insert there
    // rather than over an old selection.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    PasteText(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TQSCustomNumberEdit::SyncFromLogic() {
    // The flag keeps UserEdited from reading back the text written here.
    FSyncing = true;
    const QString text = QString::fromStdString(FLogic.Text());
    // setText clears the undo history and moves the caret, so it is skipped when the text is
    // unchanged.
    if (this->text() != text)
        setText(text);
    if (FLogic.SelLength() > 0)
        setSelection(FLogic.SelStart(), FLogic.SelLength());
    else
        setCursorPosition(FLogic.SelStart());
    FSyncing = false;
}

void TQSCustomNumberEdit::SyncSelectionToLogic() {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    FLogic.SetSelection(start, static_cast<int>(selectedText().size()));
}

void TQSCustomNumberEdit::UserEdited(const QString& text) {
    if (FSyncing)
        return;
    SyncSelectionToLogic();
    FLogic.TextChanged(text.toStdString());
    // After the rules have read the text, the caret is taken from the box with no selection, so it
    // stays where the user typed.
    FLogic.SetSelection(cursorPosition(), 0);
    SyncFromLogic();
}

// Keys are tried in a fixed order: stepping, keypad multiply and divide, paste, cut on a read-only
// field, then printable characters. Any other key is left to QLineEdit, for example navigation and
// Backspace.
bool TQSCustomNumberEdit::HandleKey(QKeyEvent* event) {
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Keypad plus without Shift is not a step; it falls to the character rule below.
    if (UsePlusMinusKeys &&
        (event->key() == Qt::Key_Up || (keypad && shift && event->key() == Qt::Key_Plus)))
        return FLogic.StepUp(), true;
    if (UsePlusMinusKeys &&
        (event->key() == Qt::Key_Down || (keypad && shift && event->key() == Qt::Key_Minus)))
        return FLogic.StepDown(), true;
    if (UseMulDivKeys && keypad &&
        (event->key() == Qt::Key_Asterisk || event->key() == Qt::Key_Slash)) {
        const bool multiply = event->key() == Qt::Key_Asterisk;
        if (shift) {
            const std::string clipboard = QApplication::clipboard()->text().toStdString();
            // With Shift the factor is the number on the clipboard instead of the field's own
            // factor.
            multiply ? FLogic.MultiplyBy(clipboard) : FLogic.DivideBy(clipboard);
        } else {
            multiply ? FLogic.Multiply() : FLogic.Divide();
        }
        return true;
    }
    if (event->matches(QKeySequence::Paste))
        return FLogic.Paste(QApplication::clipboard()->text().toStdString()), true;
    // Cut is swallowed on a read-only field; copy still falls through to QLineEdit.
    if (event->matches(QKeySequence::Cut) && FLogic.ReadOnly)
        return true;
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        FLogic.TypeChar(text[0].toLatin1());
        return true; // characters the rules refuse are dropped
    }
    return false;
}

void TQSCustomNumberEdit::keyPressEvent(QKeyEvent* event) {
    SyncReadOnly();
    SyncSelectionToLogic();
    // A handled key is followed by copying the rules' text and selection back into the box.
    if (HandleKey(event)) {
        SyncFromLogic();
        event->accept();
        return;
    }
    if (FLogic.ReadOnly && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete))
        return;
    QLineEdit::keyPressEvent(event);
}

void TQSCustomNumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (AutoSelect && event->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TQSCustomNumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!FLogic.Leave()) {
        SyncFromLogic();
        // The focus is taken back after the current focus change completes, since it has already
        // moved away.
        QTimer::singleShot(0, this,
                           [this] { setFocus(); }); // a text that is no number keeps the focus
        return;
    }
    SyncFromLogic();
}

} // namespace kam
