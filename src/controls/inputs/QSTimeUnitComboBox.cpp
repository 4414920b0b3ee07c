#include "QSTimeUnitComboBox.h"

namespace kam {

const TQSTimeUnitSet TQSTimeUnitComboBox::DefaultEnabled =
    TQSTimeUnitSet::Range(TQSTimeUnit::tuDay, TQSTimeUnit::tuSec);

namespace {

std::string_view UnitText(int ordinal, TQSLanguage language, bool longNames) {
    const auto unit = static_cast<TQSTimeUnit>(ordinal);
    return longNames ? TimeUnitLongName(unit, language) : TimeUnitShortName(unit, language);
}

const UnitListTraits Traits = {TimeUnitCount, static_cast<int>(TQSTimeUnitComboBox::DefaultValue),
                               TQSTimeUnitComboBox::DefaultEnabled.ToBits(), UnitText};

} // namespace

TQSTimeUnitComboBox::TQSTimeUnitComboBox(QWidget* parent) : TQSCustomUnitComboBox(Traits, parent) {}

} // namespace kam
