#pragma once

#include "ChartTypes.h"
#include "common/Language.h"

#include <QDialog>

class QLineEdit;
class QComboBox;

namespace kam {

// "Insert New Line": a name of at most 300 characters and a line type.
class TQSNewLineForm : public QDialog {
    Q_OBJECT
public:
    explicit TQSNewLineForm(TQSLanguage language, QWidget* parent = nullptr);
    QString LineName() const;
    TQSLineType LineType() const;
    QLineEdit* NameEdit() const { return FName; }
    QComboBox* TypeBox() const { return FType; }

private:
    QLineEdit* FName;
    QComboBox* FType;
};

} // namespace kam
