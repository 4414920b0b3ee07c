/*
 * Adds two factor buttons to the number field and routes their clicks to the rules' multiply and
 * divide, then copies the result back into the edit box. The buttons start hidden.
 */
#include "QSFloatEdit.h"

#include <QToolButton>

namespace kam {
namespace {
constexpr int MulDivButtonsWidth = 25;
}

TQSFloatEdit::TQSFloatEdit(QWidget* parent)
    : TQSCustomNumberEdit(true, parent), FDivide(new QToolButton), FMultiply(new QToolButton) {
    // The "/ " button stands at the right edge, the "• " button left of it.
    AddButton(FDivide, MulDivButtonsWidth);
    AddButton(FMultiply, MulDivButtonsWidth);
    connect(FMultiply, &QToolButton::clicked, this, [this] {
        Logic().Multiply();
        SyncFromLogic();
    });
    connect(FDivide, &QToolButton::clicked, this, [this] {
        Logic().Divide();
        SyncFromLogic();
    });
    UpdateButtonTexts();
    // Hidden by default; showing them later lays the buttons out again, so the text margin grows
    // by their widths.
    SetMulDivButtons(false);
}

void TQSFloatEdit::SetMulDivButtons(bool visible) {
    FMulDivButtons = visible;
    FDivide->setVisible(visible);
    FMultiply->setVisible(visible);
    LayoutButtons();
}

void TQSFloatEdit::SetMulDivValue(int factor) {
    Logic().SetMulDivValue(factor);
    UpdateButtonTexts();
}

// SetMulDivValue calls this again so the labels follow the factor.
void TQSFloatEdit::UpdateButtonTexts() {
    const QString factor = QString::number(Logic().MulDivValue());
    FMultiply->setText(QStringLiteral("• ") + factor);
    FDivide->setText(QStringLiteral("/ ") + factor);
}

} // namespace kam
