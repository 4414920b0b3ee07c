/*
 * Typed activity-unit face of the generic unit list: values and sets are cast to and from the
 * base's ordinals and bitmask.
 */
#pragma once

#include "QSCustomUnitComboBox.h"
#include "dose/Units.h"

namespace kam {

class TQSActivityUnitComboBox : public TQSCustomUnitComboBox {
    Q_OBJECT
public:
    explicit TQSActivityUnitComboBox(QWidget* parent = nullptr);

    static constexpr TQSActivityUnit DefaultValue = TQSActivityUnit::au_Bq;
    static const TQSActivityUnitSet DefaultEnabled;

    TQSActivityUnit Value() const { return static_cast<TQSActivityUnit>(ValueOrdinal()); }
    // The base ignores a unit that is outside the enabled set or equal to the current one.
    void SetValue(TQSActivityUnit value) { SetValueOrdinal(static_cast<int>(value)); }
    TQSActivityUnitSet EnabledActivityUnits() const {
        return TQSActivityUnitSet::FromBits(EnabledBits());
    }
    // An empty set restores the default set.
    void SetEnabledActivityUnits(TQSActivityUnitSet units) { SetEnabledBits(units.ToBits()); }
};

} // namespace kam
