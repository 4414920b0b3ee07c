#pragma once

#include "QSCustomUnitComboBox.h"
#include "dose/Units.h"

namespace kam {

class TQSLengthUnitComboBox : public TQSCustomUnitComboBox {
    Q_OBJECT
public:
    explicit TQSLengthUnitComboBox(QWidget* parent = nullptr);

    static constexpr TQSLengthUnit DefaultValue = TQSLengthUnit::lu_m;
    static const TQSLengthUnitSet DefaultEnabled;

    TQSLengthUnit Value() const { return static_cast<TQSLengthUnit>(ValueOrdinal()); }
    void SetValue(TQSLengthUnit value) { SetValueOrdinal(static_cast<int>(value)); }
    TQSLengthUnitSet EnabledLengthUnits() const {
        return TQSLengthUnitSet::FromBits(EnabledBits());
    }
    // An empty set restores the default set.
    void SetEnabledLengthUnits(TQSLengthUnitSet units) { SetEnabledBits(units.ToBits()); }
};

} // namespace kam
