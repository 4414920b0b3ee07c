/*
 * Prints a message as one "caption: text" line with newlines turned into spaces, then returns the
 * fixed answer its buttons allow.
 */
#include "StreamMessageSink.h"

namespace kam {

MessageAnswer StreamMessageSink::Show(const std::string& caption, const std::string& text,
                                      MessageKind, MessageButtons buttons) {
    std::string oneLine = text;
    for (char& c : oneLine) {
        if (c == '\n')
            c = ' ';
    }
    FOut << caption << ": " << oneLine;
    // Yes/No echoes the fixed answer, Cancel always cancels, OK/Cancel gives OK only when the
    // answer is yes, and OK gives OK.
    switch (buttons) {
    case MessageButtons::YesNo:
        FOut << (FAnswerYes ? " Yes" : " No") << '\n';
        return FAnswerYes ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::Cancel:
        FOut << '\n';
        return MessageAnswer::Cancel;
    case MessageButtons::OkCancel:
        FOut << '\n';
        return FAnswerYes ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    FOut << '\n';
    return MessageAnswer::Ok;
}

} // namespace kam
