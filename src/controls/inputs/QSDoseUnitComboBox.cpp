/*
 * Binds dose units to the generic unit list, as the activity list does. An ordinal is cast to its
 * dose unit to get its text, and long names change nothing. One traits object is shared by
 * reference by each box.
 */
#include "QSDoseUnitComboBox.h"

namespace kam {

const TQSDoseUnitSet TQSDoseUnitComboBox::DefaultEnabled = {
    TQSDoseUnit::du_mkSv, TQSDoseUnit::du_mSv, TQSDoseUnit::du_Sv, TQSDoseUnit::du_mRem,
    TQSDoseUnit::du_Rem};

namespace {

std::string_view UnitText(int ordinal, TQSLanguage language, bool longNames) {
    const auto unit = static_cast<TQSDoseUnit>(ordinal);
    (void)longNames;
    return DoseUnitText(unit, language);
}

const UnitListTraits Traits = {DoseUnitCount, static_cast<int>(TQSDoseUnitComboBox::DefaultValue),
                               TQSDoseUnitComboBox::DefaultEnabled.ToBits(), UnitText};

} // namespace

TQSDoseUnitComboBox::TQSDoseUnitComboBox(QWidget* parent) : TQSCustomUnitComboBox(Traits, parent) {}

} // namespace kam
