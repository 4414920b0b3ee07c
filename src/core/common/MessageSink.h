#pragma once

#include <string>

namespace kam {

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, Cancel, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Where the core's message boxes go: the viewer shows them as dialogs, the command-line
// tool prints them, tests record them. The answer matters only for questions.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    virtual MessageAnswer Show(const std::string& caption, const std::string& text,
                               MessageKind kind, MessageButtons buttons) = 0;
};

// The process-wide sink; until one is installed, messages go to standard error and questions
// are answered No (or Cancel).
TMessageSink& MessageSink();
// Installs a sink (nullptr restores the default) and returns the previous one.
TMessageSink* SetMessageSink(TMessageSink* sink);

// A modal error message: caption and text, one OK button.
void ShowErrorMessage(const std::string& caption, const std::string& text);

} // namespace kam
