#pragma once

#include "common/Language.h"

#include <QComboBox>

#include <cstdint>
#include <string_view>

namespace kam {

// What distinguishes one kind of unit list from another: how many units, their texts,
// the default value and the default enabled set.
struct UnitListTraits {
    int UnitCount;
    int DefaultValue;
    std::uint32_t DefaultEnabled;
    std::string_view (*Text)(int ordinal, TQSLanguage language, bool longNames);
};

// A read-only drop-down list of physical units: shows the enabled units in ascending order,
// in the list's language, centred. Programmatic changes are silent; a choice by the user
// stores the unit and then emits OnChange.
class TQSCustomUnitComboBox : public QComboBox {
    Q_OBJECT
public:
    TQSCustomUnitComboBox(const UnitListTraits& traits, QWidget* parent);

    TQSLanguage Language() const { return FLanguage; }
    void SetLanguage(TQSLanguage language);

    // Copies the looks, then the enabled set and the value, to a list of the same kind.
    void AssignToComboBox(TQSCustomUnitComboBox& target) const;

signals:
    void OnChange();

protected:
    int ValueOrdinal() const { return FValue; }
    void SetValueOrdinal(int ordinal);
    std::uint32_t EnabledBits() const { return FEnabled; }
    void SetEnabledBits(std::uint32_t bits);
    bool LongNames() const { return FLongNames; }
    void SetLongNames(bool longNames);

    void paintEvent(QPaintEvent* event) override;

private:
    bool IsEnabledOrdinal(int ordinal) const;
    void RebuildItems();
    void UpdateItemTexts();
    void SelectValueItem();
    void UserActivated(int index);

    const UnitListTraits& FTraits;
    TQSLanguage FLanguage = TQSLanguage::l_English;
    int FValue;
    std::uint32_t FEnabled;
    bool FLongNames = false;
};

} // namespace kam
