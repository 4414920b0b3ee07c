#pragma once

#include "IntakeFunctions.h"

#include <optional>
#include <string>
#include <vector>

namespace kam {

// One routine result of a worker: at a date (days since 1970-01-01, UTC), its monitoring
// interval from `IntervalStart` or from the worker's previous result in the compartment.
// Values of 0 or below are net results at or below the threshold.
struct RoutineResult {
    int Line = 0; // in the file, to name the row
    double Date = 0;
    TVELTSourceOrgan Compartment = TVELTSourceOrgan::soDailyUrine;
    double ValueBq = 0;
    bool LessThan = false;
    double DecisionThresholdBq = 0;
    std::optional<double> IntervalStart;
};

// Where in its interval an intake of unknown date is taken.
enum class IntakeTimeInInterval : std::uint8_t { Middle, Start };

struct RoutineIntake {
    double Date = 0;
    double IntakeBq = 0;
    double DoseSv = 0;
    int Line = 0; // of the result that revealed it
};

struct RoutineRowOutcome {
    RoutineResult Input;
    double PredictedFromEarlierBq = 0;
    double NetBq = 0;
    bool NewIntake = false;
};

// The committed dose of the intakes of a calendar year and its level of effort: 0 below
// 0.1 mSv, 1 from 0.1 to 1 mSv, 2 from 1 to 6 mSv, 3 from 6 mSv.
struct RoutineYear {
    int Year = 0;
    double DoseSv = 0;
    int Level = 0;
};

struct RoutineRecord {
    std::vector<RoutineIntake> Intakes;
    std::vector<RoutineRowOutcome> Rows; // in date order
    std::vector<RoutineYear> Years;      // every year with a result or an intake
};

int DoseLevel(double doseSv);

// The dose record of one worker from the results in any order. Each result first has what the
// intakes found so far predict subtracted; a result that is no limit and whose net value lies
// above its decision threshold reveals a new acute intake in its interval. AssessmentError
// naming the line for a result that cannot be assessed.
RoutineRecord AssessRoutine(const IntakeFunctions& functions, std::vector<RoutineResult> results,
                            IntakeTimeInInterval at);

} // namespace kam
