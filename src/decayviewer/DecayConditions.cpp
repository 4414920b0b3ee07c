/*
 * Builds the Decay page's column of conditions and turns it into the time or dates, activity unit
 * and kerma distance of a decay request. The constructor lays out two radio buttons that choose
 * between an elapsed time with its unit and a pair of UTC dates, then adds the activity unit and
 * the distance. Each field's change is forwarded to the one OnChange signal. Fill reads the radio
 * choice: dates fill From and To, and otherwise TimeArgument fills a single Times entry from the
 * number and TimeSymbol.
 */
#include "DecayConditions.h"

#include "common/ShortestDecimal.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "inputs/QSFloatEdit.h"
#include "inputs/QSTimeUnitComboBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace kam {
namespace {

constexpr double DefaultDistanceM = 1;
constexpr const char* ShownDateForm = "yyyy-MM-dd HH:mm";
// The quoted 'T' is a literal letter between date and time, where the shown form has a space; only
// this form goes into the request.
constexpr const char* ArgumentDateForm = "yyyy-MM-dd'T'HH:mm";

QLabel* Caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

// The edit starts at midnight UTC of the date and keeps UTC as its time spec, so FromArgument and
// ToArgument give back the same clock time as the field shows.
QDateTimeEdit* DateEdit(const QDate& date, QWidget* parent) {
    auto* edit = new QDateTimeEdit(QDateTime(date, QTime(0, 0), Qt::UTC), parent);
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(QString::fromUtf8(ShownDateForm));
    edit->setCalendarPopup(true);
    edit->setToolTip(QStringLiteral("UTC; a date before the first corrects back"));
    return edit;
}

// With the minimum enabled at 0, the edit's logic holds times and distances at zero or above. The
// width is fourteen advances of the digit zero, enough for a long number without stretching the
// column.
TQSFloatEdit* NumberEdit(const char* name, double value, QWidget* parent) {
    auto* edit = new TQSFloatEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->Logic().SetMinValue(0);
    edit->Logic().SetMinValueEnabled(true);
    edit->SetValue(value);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14);
    return edit;
}

} // namespace

// One column of fields: the time or the two dates, then the unit and the distance.
TDecayConditions::TDecayConditions(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 0, 4, 0);
    // Elapsed is checked by default, so a new widget fills Times rather than From and To. The two
    // buttons share a parent and are auto-exclusive, so checking one unchecks the other.
    FElapsed = new QRadioButton(QStringLiteral("Time:"), this);
    FElapsed->setChecked(true);
    FBetween = new QRadioButton(QStringLiteral("From:"), this);
    FTime = NumberEdit("feDecayTime", 30, this);
    FTimeUnit = new TQSTimeUnitComboBox(this);
    FTimeUnit->SetEnabledTimeUnits({TQSTimeUnit::tuYear, TQSTimeUnit::tuDay, TQSTimeUnit::tuHour,
                                    TQSTimeUnit::tuMin, TQSTimeUnit::tuSec});
    FTimeUnit->SetValue(TQSTimeUnit::tuDay);
    // The dates default to the year ending today in UTC.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    FFrom = DateEdit(today.addYears(-1), this);
    FTo = DateEdit(today, this);
    FActivityUnit = new TQSActivityUnitComboBox(this);
    FDistance = NumberEdit("feDecayDistance", DefaultDistanceM, this);
    FDistance->setToolTip(QStringLiteral("The distance of the air kerma rates: a point source "
                                         "in air, without attenuation or build-up"));
    auto* to = Caption("to:", this);
    to->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(FElapsed, 0, 0);
    grid->addWidget(FTime, 0, 1);
    grid->addWidget(FTimeUnit, 0, 2);
    grid->addWidget(FBetween, 1, 0);
    grid->addWidget(FFrom, 1, 1, 1, 2);
    grid->addWidget(to, 2, 0);
    grid->addWidget(FTo, 2, 1, 1, 2);
    grid->addWidget(Caption("Activities in:", this), 3, 0);
    grid->addWidget(FActivityUnit, 3, 1, 1, 2);
    grid->addWidget(Caption("Kerma distance, m:", this), 4, 0);
    grid->addWidget(FDistance, 4, 1);
    grid->setRowStretch(5, 1);
    for (TQSFloatEdit* edit : {FTime, FDistance})
        connect(edit, &TQSFloatEdit::OnChange, this, &TDecayConditions::OnChange);
    connect(FActivityUnit, &TQSActivityUnitComboBox::OnChange, this, &TDecayConditions::OnChange);
    connect(FTimeUnit, &TQSTimeUnitComboBox::OnChange, this, &TDecayConditions::OnChange);
    for (QDateTimeEdit* edit : {FFrom, FTo})
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, &TDecayConditions::OnChange);
    // Only FElapsed's toggled is connected. Either button's change toggles FElapsed as well, so
    // this reports each switch once rather than twice.
    connect(FElapsed, &QRadioButton::toggled, this, &TDecayConditions::OnChange);
}

// Any unit not listed, including tuSec, gets "s".
const char* TDecayConditions::TimeSymbol(TQSTimeUnit unit) {
    switch (unit) {
    case TQSTimeUnit::tuYear:
        return "y";
    case TQSTimeUnit::tuDay:
        return "d";
    case TQSTimeUnit::tuHour:
        return "h";
    case TQSTimeUnit::tuMin:
        return "min";
    default:
        return "s";
    }
}

std::string TDecayConditions::TimeArgument() const {
    // The number's text from ShortestTypedText is followed directly by the unit symbol, with no
    // space.
    return ShortestTypedText(FTime->Value()) + TimeSymbol(FTimeUnit->Value());
}

std::string TDecayConditions::FromArgument() const {
    return FFrom->dateTime().toUTC().toString(QString::fromUtf8(ArgumentDateForm)).toStdString();
}

std::string TDecayConditions::ToArgument() const {
    return FTo->dateTime().toUTC().toString(QString::fromUtf8(ArgumentDateForm)).toStdString();
}

bool TDecayConditions::DatesChosen() const {
    return FBetween->isChecked();
}

// Checking the other button toggles FElapsed, so a real switch reaches OnChange. Choosing the mode
// that is already set changes nothing and emits nothing.
void TDecayConditions::ChooseDates(bool dates) {
    (dates ? FBetween : FElapsed)->setChecked(true);
}

TQSTimeUnit TDecayConditions::TimeUnit() const {
    return FTimeUnit->Value();
}

void TDecayConditions::Fill(TDecayRequest& request) const {
    // Only one of Times or From and To is written here. The other fields keep whatever values the
    // request already had.
    if (DatesChosen()) {
        request.From = FromArgument();
        request.To = ToArgument();
    } else {
        request.Times = {TimeArgument()};
    }
    request.ActivityUnit = FActivityUnit->Value();
    // Masses are always requested, whichever mode is chosen.
    request.Mass = true;
    request.KermaDistanceM = FDistance->Value();
}

} // namespace kam
