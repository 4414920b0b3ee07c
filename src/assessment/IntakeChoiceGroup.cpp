/*
 * Holds the intake choice: the radionuclide panel, the route, material and AMAD lists, and an
 * acute or chronic pattern with its period. Choosing a route refills the materials, and a material
 * refills the AMADs. Choosing a radionuclide loads its data into the shared FData and refills both
 * lists. FFilling is set while lists or fields are being filled, so their own change signals
 * neither refill again nor emit changed. Selection and Pattern read the widgets back, and the
 * period fields are turned into days on reading.
 */
#include "IntakeChoiceGroup.h"

#include "QSRNXPanel.h"
#include "RadionuclideChoice.h"
#include "dose/VELTRNData.h"
#include "inputs/QSFloatEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace kam {
namespace {

// Wide enough for six digits and a decimal place: a period of 40000 days shows whole.
void SetUpPeriodEdit(TQSFloatEdit& edit) {
    TNumberEditLogic& logic = edit.Logic();
    // Up to six decimals, with trailing zeros dropped.
    logic.FloatFormatList.DefaultFormat = "0.######";
    edit.SetValue(0);
    // Negative period ends are refused.
    logic.SetMinValue(0);
    logic.SetMinValueEnabled(true);
    const int digits = edit.fontMetrics().horizontalAdvance(QStringLiteral("000000.0"));
    // Never narrower than the edit's own minimum size hint.
    edit.setFixedWidth(std::max(edit.minimumSizeHint().width(), digits + 16));
}

QString PeriodUnitText(const AssessmentUnits& units) {
    return QString::fromUtf8(std::string(TimeUnitPluralName(units.Time, TQSLanguage::l_English)));
}

} // namespace

TIntakeChoiceGroup::TIntakeChoiceGroup(TVELTRNData& data, QWidget* parent)
    : QGroupBox(QStringLiteral("Intake"), parent), FData(data), FPanel(new TQSRNXPanel),
      FRoute(new QComboBox), FMaterial(new QComboBox), FAmad(new QComboBox),
      FAcute(new QRadioButton(QStringLiteral("Acute"))),
      FChronic(new QRadioButton(QStringLiteral("Chronic from"))), FStart(new TQSFloatEdit),
      FEnd(new TQSFloatEdit), FPeriodUnit(new QLabel) {
    auto* grid = new QGridLayout(this);
    BuildLists(*grid);
    // The pattern row spans both columns, below the radionuclide row and the three list rows.
    grid->addWidget(BuildPattern(), 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(FPanel, &TQSRNXPanel::OnRNXChanged, this, &TIntakeChoiceGroup::RadionuclideChosen);
}

void TIntakeChoiceGroup::BuildLists(QGridLayout& grid) {
    FPanel->setObjectName(QStringLiteral("rnpAssessmentIntake"));
    FPanel->setFixedSize(FPanel->size()); // the panel places its boxes itself
    grid.addWidget(new QLabel(QStringLiteral("Radionuclide")), 0, 0);
    grid.addWidget(FPanel, 0, 1);
    for (const auto& name : IntakePathNames)
        FRoute->addItem(QString::fromUtf8(std::string(name).c_str()));
    // Inhalation is the starting route. The material and AMAD lists stay empty until a
    // radionuclide is loaded, because the signals are connected only after this line.
    FRoute->setCurrentIndex(static_cast<int>(TVELTIntakePath::ipInhalation));
    const std::pair<const char*, QComboBox*> rows[] = {
        {"Route of Intake", FRoute}, {"Material", FMaterial}, {"AMTD/AMAD, µm", FAmad}};
    // Rows 1 to 3, below the radionuclide in row 0.
    for (int row = 0; row < 3; ++row) {
        grid.addWidget(new QLabel(QString::fromUtf8(rows[row].first)), row + 1, 0);
        grid.addWidget(rows[row].second, row + 1, 1);
    }
    connect(FRoute, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        // Refilling the materials also refills the AMADs, so the whole chain follows the route.
        FillMaterialList();
        Changed();
    });
    connect(FMaterial, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        FillAmadList();
        Changed();
    });
    // An AMAD change only emits changed, because no list depends on it.
    connect(FAmad, &QComboBox::currentIndexChanged, this, &TIntakeChoiceGroup::Changed);
}

QWidget* TIntakeChoiceGroup::BuildPattern() {
    auto* part = new QWidget;
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    // Acute is the default, so PatternChanged below disables the period fields.
    FAcute->setChecked(true);
    SetUpPeriodEdit(*FStart);
    SetUpPeriodEdit(*FEnd);
    // The default chronic period runs from 0 to 1 in the shown unit.
    FEnd->SetValue(1);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             FAcute, FChronic, FStart, new QLabel(QStringLiteral("to")), FEnd, FPeriodUnit})
        layout->addWidget(widget);
    layout->addStretch();
    connect(FChronic, &QRadioButton::toggled, this, &TIntakeChoiceGroup::PatternChanged);
    for (TQSFloatEdit* edit : {FStart, FEnd})
        connect(edit, &TQSCustomNumberEdit::OnChange, this, &TIntakeChoiceGroup::Changed);
    PatternChanged();
    return part;
}

// The panel may pass through other radionuclides while its list changes: none is loaded.
void TIntakeChoiceGroup::SetAvailable(const std::vector<std::string>& names) {
    FFilling = true;
    OfferOnly(*FPanel, names);
    FFilling = false;
}

bool TIntakeChoiceGroup::SelectRadionuclide(const std::string& name) {
    if (!ShowInPanel(*FPanel, name))
        return false;
    // If FData already holds this radionuclide, no load is needed.
    if (FData.FRNuclide.Name().str() != name)
        RadionuclideChosen(FPanel->GetBasicRNX()); // the panel tells only of changes it saw
    // True only if FData ends up holding this radionuclide; a failed load puts the previous one
    // back.
    return FData.IsLoaded() && FData.FRNuclide.Name().str() == name;
}

void TIntakeChoiceGroup::SetChoice(TVELTIntakePath route, int material, int amad) {
    FRoute->setCurrentIndex(static_cast<int>(route)); // refills the lists when it changes
    if (material >= 0 && material < FMaterial->count())
        FMaterial->setCurrentIndex(material);
    // The AMAD is set only when the list has all AMADCount entries, the same condition Selection
    // checks.
    if (FAmad->count() == AMADCount && amad >= 0 && amad < AMADCount)
        FAmad->setCurrentIndex(amad);
}

void TIntakeChoiceGroup::SetPattern(const IntakePattern& pattern, const AssessmentUnits& units) {
    // Keeps the three changes from emitting changed; PatternChanged emits once at the end.
    FFilling = true;
    FStart->SetValue(units.ShownTime(pattern.T0Days));
    FEnd->SetValue(units.ShownTime(pattern.T1Days));
    (pattern.Chronic ? FChronic : FAcute)->setChecked(true);
    FFilling = false;
    FPeriodUnit->setText(PeriodUnitText(units));
    PatternChanged();
}

// The period keeps its days, chosen or not.
void TIntakeChoiceGroup::SetTimeUnit(const AssessmentUnits& before, const AssessmentUnits& after) {
    const double start = before.Days(FStart->Value()), end = before.Days(FEnd->Value());
    // No changed signal, because the period still covers the same days.
    FFilling = true;
    FStart->SetValue(after.ShownTime(start));
    FEnd->SetValue(after.ShownTime(end));
    FFilling = false;
    FPeriodUnit->setText(PeriodUnitText(after));
}

IntakeSelection TIntakeChoiceGroup::Selection() const {
    IntakeSelection selection;
    selection.Radionuclide = FData.FRNuclide;
    // An empty list, whose index is -1, reads as index 0.
    selection.Route = static_cast<TVELTIntakePath>(std::max(0, FRoute->currentIndex()));
    selection.Material = std::max(0, FMaterial->currentIndex());
    // An AMAD list without all its entries reads as DefaultAMADIndex, not as its own index.
    selection.Amad = FAmad->count() == AMADCount ? FAmad->currentIndex() : DefaultAMADIndex;
    return selection;
}

IntakePattern TIntakeChoiceGroup::Pattern(const AssessmentUnits& units) const {
    // Acute: the default pattern, with no period.
    if (!FChronic->isChecked())
        return {};
    // The fields are in the shown unit, and Days turns them into days.
    return {true, units.Days(FStart->Value()), units.Days(FEnd->Value())};
}

// A dose data file that cannot be read puts the previous radionuclide back.
void TIntakeChoiceGroup::RadionuclideChosen(const TBasicRNX* rnx) {
    // Changes the panel makes while it is being filled or restored are ignored.
    if (!rnx || FFilling)
        return;
    LoadChosenRadionuclide(FData, *rnx, *FPanel, FFilling, ShowError);
    // The lists are refilled for whatever FData holds now, either the new radionuclide or the
    // previous one.
    FillMaterialList();
    Changed();
}

void TIntakeChoiceGroup::FillMaterialList() {
    FFilling = true;
    // Without loaded data, the box is filled without data.
    FillMaterialBox(*FMaterial, FData.IsLoaded() ? &FData : nullptr,
                    static_cast<TVELTIntakePath>(FRoute->currentIndex()));
    FFilling = false;
    FillAmadList();
}

void TIntakeChoiceGroup::FillAmadList() {
    FFilling = true;
    FillAmadBox(*FAmad, FData.IsLoaded() ? &FData : nullptr,
                static_cast<TVELTIntakePath>(FRoute->currentIndex()), FMaterial->currentIndex());
    FFilling = false;
}

void TIntakeChoiceGroup::PatternChanged() {
    FStart->setEnabled(FChronic->isChecked());
    FEnd->setEnabled(FChronic->isChecked());
    Changed();
}

void TIntakeChoiceGroup::Changed() {
    if (!FFilling)
        emit changed();
}

} // namespace kam
