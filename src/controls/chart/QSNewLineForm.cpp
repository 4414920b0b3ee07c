#include "QSNewLineForm.h"

#include "ChartTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kam {
namespace {

// The offered types in the order of the list, with the line type each stands for.
constexpr std::pair<TChartText, TQSLineType> Types[] = {
    {TChartText::DlgNormal, TQSLineType::ltNormal},
    {TChartText::DlgNonSmooth, TQSLineType::ltNonSmooth},
    {TChartText::DlgPointsOnly, TQSLineType::ltPointsOnly},
    {TChartText::DlgXConst, TQSLineType::ltXConst},
    {TChartText::DlgYConst, TQSLineType::ltYConst},
    {TChartText::DlgXRange, TQSLineType::ltXRange},
    {TChartText::DlgYRange, TQSLineType::ltYRange},
    {TChartText::DlgRectangle, TQSLineType::ltRectangle},
    {TChartText::DlgStraightLine, TQSLineType::ltStraightLine},
    {TChartText::DlgExponent, TQSLineType::ltExponent},
};

} // namespace

TQSNewLineForm::TQSNewLineForm(TQSLanguage language, QWidget* parent) : QDialog(parent) {
    auto text = [language](TChartText t) { return QString::fromStdString(ChartText(t, language)); };
    setWindowTitle(text(TChartText::DlgNewLineCaption));
    FName = new QLineEdit(this);
    FName->setMaxLength(300);
    FType = new QComboBox(this);
    for (const auto& [caption, type] : Types)
        FType->addItem(text(caption));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text(TChartText::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(TChartText::Cancel));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(FName, &QLineEdit::textChanged, this, [buttons](const QString& name) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!name.trimmed().isEmpty());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(text(TChartText::DlgName), FName);
    layout->addRow(text(TChartText::DlgLineType), FType);
    layout->addRow(buttons);
}

QString TQSNewLineForm::LineName() const {
    return FName->text();
}

TQSLineType TQSNewLineForm::LineType() const {
    return Types[std::max(0, FType->currentIndex())].second;
}

} // namespace kam
