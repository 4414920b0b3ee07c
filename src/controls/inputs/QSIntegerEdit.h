#pragma once

#include "QSCustomNumberEdit.h"

namespace kam {

// The integer field, with a spin button by default.
class TQSIntegerEdit : public TQSCustomNumberEdit {
public:
    explicit TQSIntegerEdit(QWidget* parent = nullptr) : TQSCustomNumberEdit(false, parent) {}
};

} // namespace kam
