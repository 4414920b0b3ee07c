#include "QSNewPointForm.h"

#include "ChartTexts.h"
#include "inputs/QSFloatEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace kam {
namespace {

// Exponent form for small and large values, plain decimals between 0.1 and 1000.
TQSFloatEdit* CoordinateEdit(TQSLanguage language, QWidget* parent) {
    auto* edit = new TQSFloatEdit(parent);
    TNumberEditLogic& logic = edit->Logic();
    logic.Language = language;
    logic.FloatFormatList.DefaultFormat = "0.#####e-0";
    logic.FloatFormatList.AddValue(0.1, "0.#####");
    logic.FloatFormatList.AddValue(1000, "0.#####e-0");
    edit->SetValue(0);
    return edit;
}

} // namespace

TQSNewPointForm::TQSNewPointForm(TQSLanguage language, QWidget* parent) : QDialog(parent) {
    auto text = [language](TChartText t) { return QString::fromStdString(ChartText(t, language)); };
    setWindowTitle(text(TChartText::DlgNewPointCaption));
    FX = CoordinateEdit(language, this);
    FY = CoordinateEdit(language, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text(TChartText::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(TChartText::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    auto* xLabel = new QLabel(text(TChartText::DlgX), this);
    auto* yLabel = new QLabel(text(TChartText::DlgY), this);
    xLabel->setBuddy(FX);
    yLabel->setBuddy(FY);
    layout->addRow(xLabel, FX);
    layout->addRow(yLabel, FY);
    layout->addRow(buttons);
}

double TQSNewPointForm::X() const {
    return FX->Value();
}

double TQSNewPointForm::Y() const {
    return FY->Value();
}

} // namespace kam
