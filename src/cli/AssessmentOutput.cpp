#include "AssessmentOutput.h"

#include "DoseCommandSupport.h"

namespace kam {
namespace {

std::string UnitText(TQSActivityUnit unit) {
    return std::string(ActivityUnitText(unit, TQSLanguage::l_English));
}

// The limit the fit contradicts most, to find such cases in a batch.
std::optional<double> SmallestPBelowLimit(const AssessmentResult& result) {
    std::optional<double> smallest;
    for (const MeasurementResult& row : result.Measurements)
        if (row.PBelowLimit && (!smallest || *row.PBelowLimit < *smallest))
            smallest = row.PBelowLimit;
    return smallest;
}

} // namespace

void PrintAssessmentCsv(std::ostream& out, const std::vector<CaseOutcome>& outcomes,
                        const AssessmentUnits& units) {
    const std::string activity = UnitText(units.Activity);
    const std::string dose(DoseUnitText(units.Dose, TQSLanguage::l_English));
    out << "case,intake_" << activity << ",intake_low_" << activity << ",intake_high_" << activity
        << ",upper_bound,dose_" << dose << ",chi2,dof,p_value,min_p_below_limit,error\n";
    const auto number = [](const std::optional<double>& value) {
        return value ? PreciseNumber(*value) : std::string();
    };
    for (const CaseOutcome& outcome : outcomes) {
        out << CsvField(outcome.Name) << ',';
        if (const auto& result = outcome.Result) {
            const double intake = result->IntakeBq ? *result->IntakeBq : *result->IntakeUpperBq;
            out << PreciseNumber(units.ShownActivity(intake)) << ',';
            if (result->IntakeCi95Bq)
                out << PreciseNumber(units.ShownActivity((*result->IntakeCi95Bq)[0])) << ','
                    << PreciseNumber(units.ShownActivity((*result->IntakeCi95Bq)[1]));
            else
                out << ',';
            out << ',' << (result->UpperBound ? "true" : "false") << ','
                << PreciseNumber(units.ShownDose(result->EffectiveDoseSv)) << ','
                << number(result->Chi2) << ',' << (result->Dof ? std::to_string(*result->Dof) : "")
                << ',' << number(result->PValue) << ',' << number(SmallestPBelowLimit(*result))
                << ',';
        } else {
            out << ",,,,,,,,,";
        }
        out << CsvField(outcome.Error) << '\n';
    }
}

} // namespace kam
