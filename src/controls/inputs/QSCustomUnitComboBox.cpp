/*
 * Keeps the chosen unit as an ordinal and the enabled units as a bitmask, and mirrors them into
 * combo items whose data is the ordinal. RebuildItems lists the enabled ordinals in ascending
 * order, UpdateItemTexts asks the traits for each text in the current language, and
 * SelectValueItem selects the stored value with signals blocked. As a result only UserActivated
 * emits OnChange. The traits are held by reference and must outlive the box.
 */
#include "QSCustomUnitComboBox.h"

#include "text/Utf8.h"

#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kam {
namespace {

constexpr int InitialWidth = 64;

} // namespace

TQSCustomUnitComboBox::TQSCustomUnitComboBox(const UnitListTraits& traits, QWidget* parent)
    : QComboBox(parent), FTraits(traits), FValue(traits.DefaultValue),
      FEnabled(traits.DefaultEnabled) {
    setEditable(false);
    RebuildItems();
    resize(InitialWidth, sizeHint().height());
    connect(this, &QComboBox::activated, this, &TQSCustomUnitComboBox::UserActivated);
}

void TQSCustomUnitComboBox::SetLanguage(TQSLanguage language) {
    if (language == FLanguage)
        return;
    FLanguage = language;
    UpdateItemTexts();
}

void TQSCustomUnitComboBox::SetLongNames(bool longNames) {
    if (longNames == FLongNames)
        return;
    FLongNames = longNames;
    UpdateItemTexts();
}

void TQSCustomUnitComboBox::SetValueOrdinal(int ordinal) {
    if (ordinal == FValue || !IsEnabledOrdinal(ordinal))
        return;
    FValue = ordinal;
    SelectValueItem();
}

void TQSCustomUnitComboBox::SetEnabledBits(std::uint32_t bits) {
    // Mask of the units that exist: with 5 units it is 0b11111. From 32 units on every bit counts,
    // which also keeps the shift in range.
    const std::uint32_t all =
        FTraits.UnitCount >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << FTraits.UnitCount) - 1;
    bits &= all;
    // A set with no enabled unit falls back to the default set rather than giving an empty list.
    if (bits == 0)
        bits = FTraits.DefaultEnabled;
    if (bits == FEnabled)
        return;
    FEnabled = bits;
    // A value that is no longer enabled moves to the lowest enabled ordinal, if there is one.
    if (!IsEnabledOrdinal(FValue)) {
        for (int ordinal = 0; ordinal < FTraits.UnitCount; ++ordinal) {
            if (IsEnabledOrdinal(ordinal)) {
                FValue = ordinal;
                break;
            }
        }
    }
    RebuildItems();
}

void TQSCustomUnitComboBox::AssignToComboBox(TQSCustomUnitComboBox& target) const {
    // Only a box built on the same traits object is of the same kind; copying a box into itself is
    // skipped.
    if (&target.FTraits != &FTraits || &target == this)
        return;
    target.setPalette(palette());
    target.setFont(font());
    target.SetEnabledBits(FEnabled);
    target.SetValueOrdinal(FValue);
}

bool TQSCustomUnitComboBox::IsEnabledOrdinal(int ordinal) const {
    // The bound of 32 keeps the shift within the 32-bit mask.
    return ordinal >= 0 && ordinal < FTraits.UnitCount && ordinal < 32 &&
           (FEnabled & (std::uint32_t{1} << ordinal)) != 0;
}

void TQSCustomUnitComboBox::RebuildItems() {
    const QSignalBlocker blocker(this);
    clear();
    for (int ordinal = 0; ordinal < FTraits.UnitCount; ++ordinal) {
        if (!IsEnabledOrdinal(ordinal))
            continue;
        addItem(QString(), ordinal);
        setItemData(count() - 1, Qt::AlignCenter, Qt::TextAlignmentRole);
    }
    UpdateItemTexts();
    SelectValueItem();
}

void TQSCustomUnitComboBox::UpdateItemTexts() {
    for (int index = 0; index < count(); ++index) {
        const std::string_view text = FTraits.Text(itemData(index).toInt(), FLanguage, FLongNames);
        setItemText(index, FromUtf8(text));
    }
    update();
}

void TQSCustomUnitComboBox::SelectValueItem() {
    const QSignalBlocker blocker(this);
    // findData gives -1 when the value has no item, which leaves nothing selected.
    setCurrentIndex(findData(FValue));
}

void TQSCustomUnitComboBox::UserActivated(int index) {
    const int ordinal = itemData(index).toInt();
    if (IsEnabledOrdinal(ordinal))
        FValue = ordinal;
    emit OnChange();
}

void TQSCustomUnitComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    // The style draws the label without text, which stops it placing the text on the left. The
    // text is then drawn centred in the edit field.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(field, Qt::AlignCenter, text);
}

} // namespace kam
