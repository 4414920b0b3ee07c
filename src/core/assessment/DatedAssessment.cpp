#include "DatedAssessment.h"

#include "IntakeFit.h"
#include "SeveralIntakesFit.h"
#include "common/IsoDate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kam {
namespace {

std::string MeasurementText(std::size_t index, const Measurement& measurement) {
    return "measurement " + std::to_string(index + 1) + " (" +
           std::string(SourceOrganNames[static_cast<std::size_t>(measurement.Compartment)]) +
           " on " + IsoDateText(measurement.Days) + ")";
}

std::string IntakeText(std::size_t index, const DatedIntake& intake) {
    return "intake " + std::to_string(index + 1) + " (" + IsoDateText(intake.From) +
           (intake.Chronic ? " to " + IsoDateText(intake.To) : std::string()) + ")";
}

void CheckIntakes(const std::vector<DatedIntake>& intakes) {
    if (intakes.empty())
        throw AssessmentError("no intake to assess");
    for (std::size_t j = 0; j < intakes.size(); ++j)
        if (intakes[j].Chronic && !(intakes[j].To > intakes[j].From))
            throw AssessmentError(IntakeText(j, intakes[j]) + ": a period must end after it "
                                                              "begins");
}

// Content per unit amount of one intake at a measurement's date; 0 before the intake.
double ContentOf(const BioassayFunction& function, const DatedIntake& intake,
                 const Measurement& measurement, const std::string& where) {
    const double elapsed = measurement.Days - intake.From;
    try {
        if (intake.Chronic)
            return function.Chronic(elapsed, 0, intake.To - intake.From);
        if (elapsed == 0)
            throw AssessmentError(where + ": it lies at the very time of the intake");
        return elapsed > 0 ? function.Acute(elapsed) : 0;
    } catch (const std::domain_error& error) {
        throw AssessmentError(where + ": " + error.what());
    }
}

std::vector<std::vector<double>> ContentTable(const IntakeFunctions& functions,
                                              const std::vector<DatedIntake>& intakes,
                                              const std::vector<Measurement>& measurements) {
    std::vector<std::vector<double>> table;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        const Measurement& measurement = measurements[i];
        const std::string where = MeasurementText(i, measurement);
        RequireFittableValue(measurement, where);
        const auto& function =
            functions.Functions[static_cast<std::size_t>(measurement.Compartment)];
        if (!function)
            throw AssessmentError(where + ": the material has no function for this compartment");
        std::vector<double> row;
        for (std::size_t j = 0; j < intakes.size(); ++j)
            row.push_back(ContentOf(*function, intakes[j], measurement, where));
        if (std::none_of(row.begin(), row.end(), [](double m) { return m > 0; }))
            throw AssessmentError(where + ": it lies before every intake");
        table.push_back(row);
    }
    return table;
}

void GoodnessOfFit(DatedAssessmentResult& result) {
    double chi2 = 0;
    int results = 0;
    for (const DatedMeasurementResult& row : result.Measurements)
        if (row.Residual) {
            chi2 += *row.Residual * *row.Residual;
            ++results;
        }
    const int amounts =
        static_cast<int>(std::count_if(result.Intakes.begin(), result.Intakes.end(),
                                       [](const auto& i) { return i.IntakeBq > 0; }));
    result.Chi2 = chi2;
    result.Dof = std::max(0, results - amounts);
    if (*result.Dof > 0)
        result.PValue = ChiSquarePValue(chi2, *result.Dof);
}

} // namespace

DatedAssessmentResult AssessDatedIntakes(const IntakeFunctions& functions,
                                         const std::vector<DatedIntake>& intakes,
                                         const std::vector<Measurement>& measurements) {
    if (measurements.empty())
        throw AssessmentError("no measurement to assess");
    CheckIntakes(intakes);
    const auto table = ContentTable(functions, intakes, measurements);
    // An intake that no measurement sees takes no part in the fit.
    std::vector<std::size_t> seen;
    DatedAssessmentResult result;
    for (std::size_t j = 0; j < intakes.size(); ++j) {
        result.Intakes.push_back({intakes[j]});
        if (std::any_of(table.begin(), table.end(), [j](const auto& row) { return row[j] > 0; }))
            seen.push_back(j);
        else
            result.Intakes.back().Note = "it lies after every measurement: its amount is 0";
    }
    std::vector<SeveralIntakesPoint> points;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        SeveralIntakesPoint point{
            measurements[i].ValueBq, {}, std::log(measurements[i].SF), measurements[i].LessThan};
        for (std::size_t j : seen)
            point.MPerBq.push_back(table[i][j]);
        points.push_back(point);
    }
    SeveralIntakesFit fit;
    try {
        fit = FitSeveralIntakes(points);
    } catch (const IndistinguishableIntakes& error) {
        std::string names;
        for (std::size_t k : error.Intakes)
            names += (names.empty() ? "" : ", ") + IntakeText(seen[k], intakes[seen[k]]);
        throw AssessmentError("the measurements cannot tell " + names +
                              " apart from the other intakes");
    } catch (const std::invalid_argument& error) {
        throw AssessmentError(error.what());
    }
    for (std::size_t k = 0; k < seen.size(); ++k) {
        DatedIntakeOutcome& outcome = result.Intakes[seen[k]];
        outcome.IntakeBq = fit.AmountsBq[k];
        outcome.Ci95Bq = fit.Ci95Bq[k];
        if (!(outcome.IntakeBq > 0))
            outcome.Note = "the measurements do not support it: its amount is 0";
    }
    result.E50SvPerBq = functions.E50;
    for (DatedIntakeOutcome& outcome : result.Intakes) {
        outcome.DoseSv = outcome.IntakeBq * functions.E50;
        result.IntakeBq += outcome.IntakeBq;
        result.EffectiveDoseSv += outcome.DoseSv;
    }
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        DatedMeasurementResult row{measurements[i], table[i]};
        for (std::size_t j = 0; j < intakes.size(); ++j)
            row.PredictedBq += result.Intakes[j].IntakeBq * table[i][j];
        row.Ratio = row.Input.ValueBq / row.PredictedBq;
        const double z = std::log(row.Input.ValueBq / row.PredictedBq) / std::log(row.Input.SF);
        if (row.Input.LessThan)
            row.PBelowLimit =
                ProbabilityBelow({std::log(row.Input.ValueBq), std::log(row.Input.SF), true},
                                 std::log(row.PredictedBq));
        else
            row.Residual = z;
        result.Measurements.push_back(row);
    }
    GoodnessOfFit(result);
    return result;
}

} // namespace kam
