#pragma once

#include "dose/Units.h"

namespace kam {

// The units of the values a user gives and reads; the engine works in days, Bq and Sv.
struct AssessmentUnits {
    TQSTimeUnit Time = TQSTimeUnit::tuDay;
    TQSActivityUnit Activity = TQSActivityUnit::au_Bq;
    TQSDoseUnit Dose = TQSDoseUnit::du_Sv;

    double Days(double time) const { return time / TimeUnitFactor365(Time); }
    double Bq(double activity) const { return activity * ActivityUnitFactor(Activity); }
    double ShownTime(double days) const { return days * TimeUnitFactor365(Time); }
    double ShownActivity(double bq) const { return ActivityFromBq(bq, Activity); }
    double ShownDose(double sv) const { return DoseFromSv(sv, Dose); }
};

} // namespace kam
