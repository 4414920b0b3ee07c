#pragma once

#include "QSCustomUnitComboBox.h"
#include "dose/Units.h"

namespace kam {

class TQSTimeUnitComboBox : public TQSCustomUnitComboBox {
    Q_OBJECT
public:
    explicit TQSTimeUnitComboBox(QWidget* parent = nullptr);

    static constexpr TQSTimeUnit DefaultValue = TQSTimeUnit::tuHour;
    static const TQSTimeUnitSet DefaultEnabled;

    TQSTimeUnit Value() const { return static_cast<TQSTimeUnit>(ValueOrdinal()); }
    void SetValue(TQSTimeUnit value) { SetValueOrdinal(static_cast<int>(value)); }
    TQSTimeUnitSet EnabledTimeUnits() const { return TQSTimeUnitSet::FromBits(EnabledBits()); }
    // An empty set restores the default set.
    void SetEnabledTimeUnits(TQSTimeUnitSet units) { SetEnabledBits(units.ToBits()); }

    bool UseLongNames() const { return LongNames(); }
    void SetUseLongNames(bool useLongNames) { SetLongNames(useLongNames); }
};

} // namespace kam
