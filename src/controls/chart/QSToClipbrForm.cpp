#include "QSToClipbrForm.h"

#include "ChartTexts.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kam {

TQSToClipbrForm::TQSToClipbrForm(TQSLanguage language, QWidget* parent) : QDialog(parent) {
    auto text = [language](TChartText t) { return QString::fromStdString(ChartText(t, language)); };
    setWindowTitle(text(TChartText::CopyCaption));
    auto* group = new QGroupBox(text(TChartText::CopyFormat), this);
    FVector = new QRadioButton(text(TChartText::CopyVector), group);
    FBitmap = new QRadioButton(text(TChartText::CopyBitmap), group);
    FVector->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FVector);
    groupLayout->addWidget(FBitmap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text(TChartText::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(TChartText::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

bool TQSToClipbrForm::VectorChosen() const {
    return FVector->isChecked();
}

} // namespace kam
