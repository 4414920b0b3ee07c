/*
 * Shows a core message as a modal QMessageBox and maps the button the user pressed back to a
 * MessageAnswer.
 */
#include "MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

namespace kam {

MessageAnswer TMessageBoxSink::Show(const std::string& caption, const std::string& text,
                                    MessageKind kind, MessageButtons buttons) {
    // Both tables are indexed by the enums' integer values, so their entries must stay in the same
    // order as the MessageKind and MessageButtons enumerators.
    constexpr QMessageBox::Icon Icons[] = {QMessageBox::Critical, QMessageBox::Warning,
                                           QMessageBox::Information, QMessageBox::Question};
    constexpr QMessageBox::StandardButtons Buttons[] = {QMessageBox::Ok, QMessageBox::Cancel,
                                                        QMessageBox::Ok | QMessageBox::Cancel,
                                                        QMessageBox::Yes | QMessageBox::No};
    QMessageBox box(Icons[static_cast<int>(kind)], QString::fromStdString(caption),
                    QString::fromStdString(text), Buttons[static_cast<int>(buttons)],
                    QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    // Cancel, and any result other than Ok, Yes or No, is reported as Cancel.
    default:
        return MessageAnswer::Cancel;
    }
}

} // namespace kam
