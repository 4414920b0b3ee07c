/*
 * Typed dose-unit face of the generic unit list: values and sets are cast to and from the base's
 * ordinals and bitmask.
 */
#pragma once

#include "QSCustomUnitComboBox.h"
#include "dose/Units.h"

namespace kam {

class TQSDoseUnitComboBox : public TQSCustomUnitComboBox {
    Q_OBJECT
public:
    explicit TQSDoseUnitComboBox(QWidget* parent = nullptr);

    static constexpr TQSDoseUnit DefaultValue = TQSDoseUnit::du_mSv;
    static const TQSDoseUnitSet DefaultEnabled;

    TQSDoseUnit Value() const { return static_cast<TQSDoseUnit>(ValueOrdinal()); }
    // The base ignores this when the unit is disabled or already chosen.
    void SetValue(TQSDoseUnit value) { SetValueOrdinal(static_cast<int>(value)); }
    TQSDoseUnitSet EnabledDoseUnits() const { return TQSDoseUnitSet::FromBits(EnabledBits()); }
    // An empty set restores the default set.
    void SetEnabledDoseUnits(TQSDoseUnitSet units) { SetEnabledBits(units.ToBits()); }
};

} // namespace kam
