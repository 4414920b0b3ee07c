#pragma once

#include "common/Language.h"

#include <QDialog>

class QRadioButton;

namespace kam {

// Asks in which form the chart goes to the clipboard: a vector picture (the first choice) or a
// bitmap.
class TQSToClipbrForm : public QDialog {
    Q_OBJECT
public:
    explicit TQSToClipbrForm(TQSLanguage language, QWidget* parent = nullptr);
    bool VectorChosen() const;
    QRadioButton* VectorButton() const { return FVector; }
    QRadioButton* BitmapButton() const { return FBitmap; }

private:
    QRadioButton* FVector;
    QRadioButton* FBitmap;
};

} // namespace kam
