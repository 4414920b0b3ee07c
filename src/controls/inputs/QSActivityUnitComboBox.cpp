/*
 * Binds activity units to the generic unit list. A text function casts an ordinal to its activity
 * unit and returns that unit's text in the given language. One traits object, built from the unit
 * count, the default value and the default set, is handed by reference to each box.
 */
#include "QSActivityUnitComboBox.h"

namespace kam {

const TQSActivityUnitSet TQSActivityUnitComboBox::DefaultEnabled = {
    TQSActivityUnit::au__mBq, TQSActivityUnit::au_Bq,   TQSActivityUnit::au_kBq,
    TQSActivityUnit::au_MBq,  TQSActivityUnit::au_GBq,  TQSActivityUnit::au_TBq,
    TQSActivityUnit::au_nCi,  TQSActivityUnit::au_mkCi, TQSActivityUnit::au_mCi,
    TQSActivityUnit::au_Ci,   TQSActivityUnit::au_kCi,  TQSActivityUnit::au__MCi};

namespace {

// The long-names flag is accepted but changes nothing for these units.
std::string_view UnitText(int ordinal, TQSLanguage language, bool longNames) {
    const auto unit = static_cast<TQSActivityUnit>(ordinal);
    (void)longNames;
    return ActivityUnitText(unit, language);
}

const UnitListTraits Traits = {ActivityUnitCount,
                               static_cast<int>(TQSActivityUnitComboBox::DefaultValue),
                               TQSActivityUnitComboBox::DefaultEnabled.ToBits(), UnitText};

} // namespace

TQSActivityUnitComboBox::TQSActivityUnitComboBox(QWidget* parent)
    : TQSCustomUnitComboBox(Traits, parent) {}

} // namespace kam
