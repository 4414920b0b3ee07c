#pragma once

#include "decay/DecayRun.h"
#include "dose/Units.h"

#include <QWidget>

#include <string>

class QDateTimeEdit;
class QRadioButton;

namespace kam {

class TQSActivityUnitComboBox;
class TQSFloatEdit;
class TQSTimeUnitComboBox;

// The Decay page's conditions: the time after time 0 or two dates, the unit of the table's
// activities, and the distance of the air kerma rates.
class TDecayConditions : public QWidget {
    Q_OBJECT
public:
    explicit TDecayConditions(QWidget* parent = nullptr);

    // Times or dates, activity unit and distance, as kamdata decay takes them.
    void Fill(TDecayRequest& request) const;
    // The time as `kamdata decay --time` takes it, e.g. "30d".
    std::string TimeArgument() const;
    static const char* TimeSymbol(TQSTimeUnit unit);
    // "2026-03-01T14:30" (UTC), as --from and --to take them.
    std::string FromArgument() const;
    std::string ToArgument() const;
    bool DatesChosen() const;
    void ChooseDates(bool dates);
    // The unit of the chart's time axis.
    TQSTimeUnit TimeUnit() const;

    TQSFloatEdit* TimeEdit() const { return FTime; }
    TQSTimeUnitComboBox* TimeUnitBox() const { return FTimeUnit; }
    QDateTimeEdit* FromEdit() const { return FFrom; }
    QDateTimeEdit* ToEdit() const { return FTo; }
    TQSActivityUnitComboBox* ActivityUnitBox() const { return FActivityUnit; }
    TQSFloatEdit* DistanceEdit() const { return FDistance; }

signals:
    void OnChange();

private:
    QRadioButton* FElapsed = nullptr;
    QRadioButton* FBetween = nullptr;
    TQSFloatEdit* FTime = nullptr;
    TQSTimeUnitComboBox* FTimeUnit = nullptr;
    QDateTimeEdit* FFrom = nullptr;
    QDateTimeEdit* FTo = nullptr;
    TQSActivityUnitComboBox* FActivityUnit = nullptr;
    TQSFloatEdit* FDistance = nullptr;
};

} // namespace kam
