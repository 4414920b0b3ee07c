#pragma once

#include "common/MessageSink.h"

#include <ostream>

namespace kam {

// Prints the core's messages to a stream, one line each, and answers questions with a fixed
// answer; installed for its lifetime.
class StreamMessageSink : public TMessageSink {
public:
    StreamMessageSink(std::ostream& out, bool answerYes)
        : FOut(out), FAnswerYes(answerYes), FPrevious(SetMessageSink(this)) {}
    ~StreamMessageSink() override { SetMessageSink(FPrevious); }

    MessageAnswer Show(const std::string& caption, const std::string& text, MessageKind kind,
                       MessageButtons buttons) override;

private:
    std::ostream& FOut;
    bool FAnswerYes;
    TMessageSink* FPrevious;
};

} // namespace kam
