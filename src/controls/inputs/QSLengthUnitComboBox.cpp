#include "QSLengthUnitComboBox.h"

namespace kam {

const TQSLengthUnitSet TQSLengthUnitComboBox::DefaultEnabled =
    TQSLengthUnitSet::Range(TQSLengthUnit::lu_nm, TQSLengthUnit::lu_km);

namespace {

std::string_view UnitText(int ordinal, TQSLanguage language, bool longNames) {
    const auto unit = static_cast<TQSLengthUnit>(ordinal);
    (void)longNames;
    return LengthUnitText(unit, language);
}

const UnitListTraits Traits = {LengthUnitCount,
                               static_cast<int>(TQSLengthUnitComboBox::DefaultValue),
                               TQSLengthUnitComboBox::DefaultEnabled.ToBits(), UnitText};

} // namespace

TQSLengthUnitComboBox::TQSLengthUnitComboBox(QWidget* parent)
    : TQSCustomUnitComboBox(Traits, parent) {}

} // namespace kam
