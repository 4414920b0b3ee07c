#pragma once

#include "common/Language.h"

#include <QDialog>

namespace kam {

class TQSFloatEdit;

// "Insert New Point": the X and Y of a point in floating-point fields.
class TQSNewPointForm : public QDialog {
    Q_OBJECT
public:
    explicit TQSNewPointForm(TQSLanguage language, QWidget* parent = nullptr);
    double X() const;
    double Y() const;
    TQSFloatEdit* XEdit() const { return FX; }
    TQSFloatEdit* YEdit() const { return FY; }

private:
    TQSFloatEdit* FX;
    TQSFloatEdit* FY;
};

} // namespace kam
