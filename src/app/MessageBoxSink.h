#pragma once

#include "common/MessageSink.h"

class QWidget;

namespace kam {

// Shows the core's messages as message boxes of the window.
class TMessageBoxSink : public TMessageSink {
public:
    MessageAnswer Show(const std::string& caption, const std::string& text, MessageKind kind,
                       MessageButtons buttons) override;
};

} // namespace kam
