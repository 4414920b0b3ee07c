/*
 * Collects the monitoring design inputs: a detection limit per compartment in a chosen activity
 * unit, an annual dose criterion in a chosen dose unit, a factor and a list of intervals. The
 * number texts are always shown in the units held in FShownUnits. When a unit box changes,
 * UnitsChanged rescales the texts from those units to the new ones and then updates FShownUnits.
 * Limits, Criteria and Intervals parse the texts on demand into base units through RequireNumber,
 * naming the group and field. User edits and unit changes both emit changed.
 */
#include "MonitoringInputs.h"

#include "assessment/MeasurementFields.h"
#include "common/InputError.h"
#include "common/ShortestDecimal.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSDoseUnitComboBox.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <sstream>

namespace kam {
namespace {

constexpr int NumberWidth = 80;

// Rescales the number in text from the old unit factor to the new one.
QString Converted(const QString& text, double before, double after) {
    return QString::fromStdString(ConvertedNumberText(text.toStdString(), before, after));
}

// Joined with commas, which Intervals splits on.
QString DefaultIntervalsText() {
    QStringList days;
    for (double interval : DefaultMonitoringIntervals)
        days << QString::fromStdString(ShortestText(interval));
    return days.join(QStringLiteral(", "));
}

// RequireNumber takes the field name before the group.
double Required(const QLineEdit& edit, const std::string& where, const std::string& what) {
    return RequireNumber(edit.text().toStdString(), what, where);
}

} // namespace

TMonitoringInputs::TMonitoringInputs(QWidget* parent)
    : QWidget(parent), FActivityUnit(new TQSActivityUnitComboBox),
      FDoseUnit(new TQSDoseUnitComboBox), FAnnualDose(NewEdit(QStringLiteral("edAnnualDose"))),
      FAnnualDoseUnit(new QLabel), FFactor(NewEdit(QStringLiteral("edFactor"))),
      FIntervals(NewEdit(QStringLiteral("edIntervals"))) {
    // FShownUnits must match the combo boxes before the default texts are written, or the first
    // unit change would rescale from the wrong unit.
    FShownUnits.Dose = FDoseUnit->Value();
    FShownUnits.Activity = FActivityUnit->Value();
    // The default criterion is written in the shown dose unit, matching how Criteria scales it
    // back.
    FAnnualDose->setText(QString::fromStdString(ShortestText(
        DecimalScaled(MonitoringCriteria{}.AnnualDoseSv, 1, DoseUnitFactor(FShownUnits.Dose)))));
    FFactor->setText(QString::fromStdString(ShortestText(MonitoringCriteria{}.FactorLimit)));
    FIntervals->setText(DefaultIntervalsText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildLimits());
    layout->addWidget(BuildCriteria());
    connect(FActivityUnit, &TQSCustomUnitComboBox::OnChange, this,
            &TMonitoringInputs::UnitsChanged);
    connect(FDoseUnit, &TQSCustomUnitComboBox::OnChange, this, &TMonitoringInputs::UnitsChanged);
    ShowUnitTexts();
}

// textEdited fires only for user typing, so programmatic rescaling emits changed once, from
// UnitsChanged.
QLineEdit* TMonitoringInputs::NewEdit(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMinimumWidth(NumberWidth);
    connect(edit, &QLineEdit::textEdited, this, &TMonitoringInputs::changed);
    return edit;
}

QWidget* TMonitoringInputs::BuildLimits() {
    auto* group = new QGroupBox(QStringLiteral("Detection limits"));
    auto* layout = new QVBoxLayout(group);
    auto* units = new QHBoxLayout;
    units->addWidget(new QLabel(QStringLiteral("Activity unit")));
    units->addWidget(FActivityUnit);
    units->addStretch();
    layout->addLayout(units);
    auto* note = new QLabel(
        QStringLiteral("Excreta per 24-hour sample. A compartment left empty is not measured."));
    note->setWordWrap(true);
    layout->addWidget(note);
    FLimitsLayout = new QGridLayout;
    FLimitsLayout->setColumnStretch(0, 1);
    layout->addLayout(FLimitsLayout);
    return group;
}

QWidget* TMonitoringInputs::BuildCriteria() {
    auto* group = new QGroupBox(QStringLiteral("Criteria"));
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* dose = new QHBoxLayout;
    dose->addWidget(FAnnualDose);
    dose->addWidget(FAnnualDoseUnit);
    form->addRow(QStringLiteral("Dose unit"), FDoseUnit);
    form->addRow(QStringLiteral("Missed dose a year at most"), dose);
    form->addRow(QStringLiteral("m(T/2)/m(T) at most"), FFactor);
    form->addRow(QStringLiteral("Intervals, days"), FIntervals);
    return group;
}

void TMonitoringInputs::SetCompartments(
    const std::vector<std::pair<TVELTSourceOrgan, std::string>>& titles) {
    // New widgets are built for every title, each taking over the text of the same compartment's
    // old edit; compartments no longer listed lose their limits.
    std::vector<LimitField> kept;
    for (const auto& [compartment, title] : titles) {
        // Read before the old fields are deleted, while FLimits still holds them.
        QLineEdit* old = LimitEdit(compartment);
        auto field =
            LimitField{compartment, new QLabel(QString::fromStdString(title)),
                       NewEdit(QStringLiteral("edLimit%1").arg(int(compartment))), new QLabel};
        field.Title->setWordWrap(true); // a long name keeps the field in view
        if (old)
            field.Edit->setText(old->text());
        kept.push_back(field);
    }
    for (const LimitField& field : FLimits)
        for (QWidget* widget :
             {static_cast<QWidget*>(field.Title), static_cast<QWidget*>(field.Edit),
              static_cast<QWidget*>(field.Unit)})
            delete widget;
    FLimits = std::move(kept);
    for (std::size_t row = 0; row < FLimits.size(); ++row) {
        FLimitsLayout->addWidget(FLimits[row].Title, static_cast<int>(row), 0);
        FLimitsLayout->addWidget(FLimits[row].Edit, static_cast<int>(row), 1);
        FLimitsLayout->addWidget(FLimits[row].Unit, static_cast<int>(row), 2);
    }
    ShowUnitTexts();
}

QLineEdit* TMonitoringInputs::LimitEdit(TVELTSourceOrgan compartment) const {
    for (const LimitField& field : FLimits)
        if (field.Compartment == compartment)
            return field.Edit;
    return nullptr;
}

void TMonitoringInputs::SetUnits(TQSActivityUnit activity, TQSDoseUnit dose) {
    // Blocks UnitsChanged while both boxes are set, so the texts are rescaled once, from
    // FShownUnits straight to both new units.
    FApplying = true;
    FActivityUnit->SetValue(activity);
    FDoseUnit->SetValue(dose);
    FApplying = false;
    UnitsChanged();
}

AssessmentUnits TMonitoringInputs::Units() const {
    AssessmentUnits units;
    units.Activity = FActivityUnit->Value();
    units.Dose = FDoseUnit->Value();
    return units;
}

void TMonitoringInputs::UnitsChanged() {
    if (FApplying)
        return;
    const AssessmentUnits units = Units();
    // Limits scale by the ratio of Bq(1) in the old and new units, and the dose by the ratio of
    // the dose unit factors.
    for (const LimitField& field : FLimits)
        field.Edit->setText(Converted(field.Edit->text(), FShownUnits.Bq(1), units.Bq(1)));
    FAnnualDose->setText(Converted(FAnnualDose->text(), DoseUnitFactor(FShownUnits.Dose),
                                   DoseUnitFactor(units.Dose)));
    // Updated only after both rescalings, since they read the old units.
    FShownUnits = units;
    ShowUnitTexts();
    emit changed();
}

void TMonitoringInputs::ShowUnitTexts() {
    const AssessmentUnits units = Units();
    const QString activity = QString::fromUtf8(
        std::string(ActivityUnitText(units.Activity, TQSLanguage::l_English)).c_str());
    for (const LimitField& field : FLimits)
        field.Unit->setText(activity);
    FAnnualDoseUnit->setText(
        QString::fromUtf8(std::string(DoseUnitText(units.Dose, TQSLanguage::l_English)).c_str()));
}

std::vector<DetectionLimit> TMonitoringInputs::Limits() const {
    const AssessmentUnits units = Units();
    std::vector<DetectionLimit> limits;
    for (const LimitField& field : FLimits)
        if (!field.Edit->text().trimmed().isEmpty())
            limits.push_back(
                {field.Compartment,
                 DecimalScaled(Required(*field.Edit, "Detection limits",
                                        "the limit of " + field.Title->text().toStdString()),
                               ActivityUnitFactor(units.Activity))});
    return limits;
}

MonitoringCriteria TMonitoringInputs::Criteria() const {
    MonitoringCriteria criteria;
    criteria.AnnualDoseSv = DecimalScaled(Required(*FAnnualDose, "Criteria", "the annual dose"),
                                          DoseUnitFactor(Units().Dose));
    // The factor has no unit and is taken as typed.
    criteria.FactorLimit = Required(*FFactor, "Criteria", "the factor");
    return criteria;
}

std::vector<double> TMonitoringInputs::Intervals() const {
    std::vector<double> intervals;
    // Empty text gives no intervals. In "1,,2" the empty middle field is still passed to
    // RequireNumber.
    std::stringstream list(FIntervals->text().toStdString());
    for (std::string field; std::getline(list, field, ',');)
        intervals.push_back(RequireNumber(field, "the interval", "Intervals"));
    return intervals;
}

} // namespace kam
