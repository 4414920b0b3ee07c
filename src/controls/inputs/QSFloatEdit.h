#pragma once

#include "QSCustomNumberEdit.h"

namespace kam {

// The floating-point field; the factor buttons "• " and "/ " multiply and divide.
class TQSFloatEdit : public TQSCustomNumberEdit {
    Q_OBJECT
public:
    explicit TQSFloatEdit(QWidget* parent = nullptr);

    bool MulDivButtons() const { return FMulDivButtons; }
    void SetMulDivButtons(bool visible);
    void SetMulDivValue(int factor);

private:
    void UpdateButtonTexts();
    bool FMulDivButtons = false;
    QToolButton* FDivide;
    QToolButton* FMultiply;
};

} // namespace kam
