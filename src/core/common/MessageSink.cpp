#include "MessageSink.h"

#include <iostream>

namespace kam {
namespace {

class StandardErrorSink : public TMessageSink {
public:
    MessageAnswer Show(const std::string& caption, const std::string& text, MessageKind,
                       MessageButtons buttons) override {
        std::cerr << caption << ": " << text << '\n';
        switch (buttons) {
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::Cancel:
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::Ok:
            break;
        }
        return MessageAnswer::Ok;
    }
};

StandardErrorSink DefaultSink;
TMessageSink* CurrentSink = nullptr;

} // namespace

TMessageSink& MessageSink() {
    return CurrentSink ? *CurrentSink : DefaultSink;
}

TMessageSink* SetMessageSink(TMessageSink* sink) {
    TMessageSink* previous = CurrentSink;
    CurrentSink = sink;
    return previous;
}

void ShowErrorMessage(const std::string& caption, const std::string& text) {
    MessageSink().Show(caption, text, MessageKind::Error, MessageButtons::Ok);
}

} // namespace kam
