#include "DatedOutcome.h"

#include "common/FloatFormat.h"
#include "common/IsoDate.h"
#include "common/JsonWriter.h"
#include "dose/SelectionNames.h"

namespace kam {
namespace {

void OptionalNumber(JsonWriter& json, const std::optional<double>& value) {
    if (value)
        json.Number(*value);
    else
        json.Null();
}

void WriteIntake(JsonWriter& json, const DatedIntakeOutcome& intake) {
    json.BeginObject().Key("type").String(intake.Intake.Chronic ? "chronic" : "acute");
    if (intake.Intake.Chronic)
        json.Key("from")
            .String(IsoDateText(intake.Intake.From))
            .Key("to")
            .String(IsoDateText(intake.Intake.To));
    else
        json.Key("date").String(IsoDateText(intake.Intake.From));
    json.Key("intake_bq")
        .Number(intake.IntakeBq)
        .Key("intake_ci95_bq")
        .Numbers({intake.Ci95Bq[0], intake.Ci95Bq[1]})
        .Key("committed_effective_dose_sv")
        .Number(intake.DoseSv)
        .Key("note");
    if (intake.Note.empty())
        json.Null();
    else
        json.String(intake.Note);
    json.EndObject();
}

void WriteMeasurement(JsonWriter& json, const IntakeFunctions& functions,
                      const DatedMeasurementResult& row) {
    const auto c = static_cast<std::size_t>(row.Input.Compartment);
    json.BeginObject()
        .Key("compartment")
        .String(SourceOrganNames[c])
        .Key("measured_radionuclide")
        .String(functions.Measured[c])
        .Key("date")
        .String(IsoDateText(row.Input.Days))
        .Key("value_bq")
        .Number(row.Input.ValueBq)
        .Key("sf")
        .Number(row.Input.SF)
        .Key("less_than")
        .Boolean(row.Input.LessThan)
        .Key("m_per_bq")
        .Numbers(row.MPerBq)
        .Key("predicted_bq")
        .Number(row.PredictedBq)
        .Key("ratio")
        .Number(row.Ratio)
        .Key("residual");
    OptionalNumber(json, row.Residual);
    json.Key("p_below_limit");
    OptionalNumber(json, row.PBelowLimit);
    json.EndObject();
}

std::string Number(double value) {
    return FormatExp(4, value);
}

// What each selection's JSON begins with.
void WriteSelection(JsonWriter& json, const IntakeSelection& selection,
                    const IntakeFunctions& functions, const DoseDataSource& source) {
    WriteSource(json, source);
    json.Key("radionuclide")
        .String(functions.Radionuclide)
        .Key("route")
        .String(RouteName(functions.Route))
        .Key("material")
        .String(functions.Material)
        .Key("material_index")
        .Integer(selection.Material)
        .Key("amad");
    if (functions.AmadApplies)
        json.String(AMADTexts()[static_cast<std::size_t>(functions.Amad)]);
    else
        json.Null();
}

void WriteFit(JsonWriter& json, const std::optional<double>& chi2, const std::optional<int>& dof,
              const std::optional<double>& pValue) {
    json.Key("chi2");
    OptionalNumber(json, chi2);
    json.Key("dof");
    if (dof)
        json.Integer(*dof);
    else
        json.Null();
    json.Key("p_value");
    OptionalNumber(json, pValue);
}

} // namespace

void PrintUnknownDateJson(std::ostream& out, const UnknownDateOutcome& outcome) {
    const UnknownDateResult& result = outcome.Result;
    const AssessmentResult& at = result.AtDate;
    JsonWriter json(out);
    json.BeginObject();
    WriteSelection(json, outcome.Selection, *outcome.Functions, outcome.Source);
    json.Key("intake_pattern")
        .BeginObject()
        .Key("type")
        .String("unknown_date")
        .Key("from")
        .String(IsoDateText(result.From))
        .Key("to")
        .String(IsoDateText(result.To))
        .EndObject()
        .Key("intake_date")
        .String(IsoDateText(result.IntakeDate))
        .Key("intake_bq")
        .Number(*at.IntakeBq)
        .Key("intake_ci95_bq")
        .Numbers({(*at.IntakeCi95Bq)[0], (*at.IntakeCi95Bq)[1]})
        .Key("e50_sv_per_bq")
        .Number(at.E50SvPerBq)
        .Key("committed_effective_dose_sv")
        .Number(at.EffectiveDoseSv)
        .Key("dose_range_sv")
        .Numbers({result.DoseRangeSv[0], result.DoseRangeSv[1]});
    WriteFit(json, at.Chi2, at.Dof, at.PValue);
    json.Key("measurements").BeginArray();
    for (const MeasurementResult& row : at.Measurements) {
        const auto c = static_cast<std::size_t>(row.Input.Compartment);
        json.BeginObject()
            .Key("compartment")
            .String(SourceOrganNames[c])
            .Key("measured_radionuclide")
            .String(outcome.Functions->Measured[c])
            .Key("date")
            .String(IsoDateText(result.IntakeDate + row.Input.Days))
            .Key("value_bq")
            .Number(row.Input.ValueBq)
            .Key("sf")
            .Number(row.Input.SF)
            .Key("less_than")
            .Boolean(row.Input.LessThan)
            .Key("m_per_bq")
            .Number(row.MPerBq)
            .Key("predicted_bq")
            .Number(row.PredictedBq)
            .Key("ratio")
            .Number(row.Ratio)
            .Key("residual");
        OptionalNumber(json, row.Residual);
        json.Key("p_below_limit");
        OptionalNumber(json, row.PBelowLimit);
        json.EndObject();
    }
    json.EndArray().EndObject();
    out << '\n';
}

void PrintUnknownDateTsv(std::ostream& out, const UnknownDateOutcome& outcome,
                         const AssessmentUnits& units) {
    const UnknownDateResult& result = outcome.Result;
    const AssessmentResult& at = result.AtDate;
    const std::string activity(ActivityUnitText(units.Activity, TQSLanguage::l_English));
    const std::string dose(DoseUnitText(units.Dose, TQSLanguage::l_English));
    out << "Radionuclide\t" << outcome.Functions->Radionuclide << "\r\nIntake\tUnknown date from "
        << IsoDateText(result.From) << " to " << IsoDateText(result.To) << "\r\nDose data\t"
        << outcome.Source.Text() << "\r\n\r\nMost likely date\t" << IsoDateText(result.IntakeDate)
        << "\r\nIntake, " << activity << '\t' << Number(units.ShownActivity(*at.IntakeBq))
        << "\r\n95 % interval, " << activity << '\t'
        << Number(units.ShownActivity((*at.IntakeCi95Bq)[0])) << '\t'
        << Number(units.ShownActivity((*at.IntakeCi95Bq)[1])) << "\r\nCommitted effective dose, "
        << dose << '\t' << Number(units.ShownDose(at.EffectiveDoseSv)) << "\r\nDose range, " << dose
        << '\t' << Number(units.ShownDose(result.DoseRangeSv[0])) << '\t'
        << Number(units.ShownDose(result.DoseRangeSv[1])) << "\r\nChi-square\t"
        << (at.Chi2 ? Number(*at.Chi2) : "-") << "\r\nDegrees of freedom\t"
        << (at.Dof ? std::to_string(*at.Dof) : "-") << "\r\np-value\t"
        << (at.PValue ? Number(*at.PValue) : "-") << "\r\n";
}

void PrintDatedJson(std::ostream& out, const DatedOutcome& outcome) {
    const IntakeFunctions& functions = *outcome.Functions;
    const DatedAssessmentResult& result = outcome.Result;
    JsonWriter json(out);
    json.BeginObject();
    WriteSelection(json, outcome.Selection, functions, outcome.Source);
    json.Key("intake_pattern").BeginObject().Key("type").String("dated").EndObject();
    json.Key("intakes").BeginArray();
    for (const DatedIntakeOutcome& intake : result.Intakes)
        WriteIntake(json, intake);
    json.EndArray();
    json.Key("intake_bq")
        .Number(result.IntakeBq)
        .Key("intake_ci95_bq")
        .Null()
        .Key("e50_sv_per_bq")
        .Number(result.E50SvPerBq)
        .Key("committed_effective_dose_sv")
        .Number(result.EffectiveDoseSv);
    WriteFit(json, result.Chi2, result.Dof, result.PValue);
    json.Key("measurements").BeginArray();
    for (const DatedMeasurementResult& row : result.Measurements)
        WriteMeasurement(json, functions, row);
    json.EndArray().EndObject();
    out << '\n';
}

void PrintDatedTsv(std::ostream& out, const DatedOutcome& outcome, const AssessmentUnits& units) {
    const IntakeFunctions& functions = *outcome.Functions;
    const DatedAssessmentResult& result = outcome.Result;
    const std::string activity(ActivityUnitText(units.Activity, TQSLanguage::l_English));
    const std::string dose(DoseUnitText(units.Dose, TQSLanguage::l_English));
    out << "Radionuclide\t" << functions.Radionuclide << "\r\nRoute of Intake\t"
        << IntakePathNames[static_cast<std::size_t>(functions.Route)] << "\r\nMaterial\t"
        << functions.Material << "\r\nDose data\t" << outcome.Source.Text() << "\r\n\r\n";
    out << "Compartment\tDate\tValue, " << activity << "\tSF\tBelow limit\tPredicted, " << activity
        << "\tMeasured/Predicted\tResidual\tP below limit\r\n";
    for (const DatedMeasurementResult& row : result.Measurements)
        out << SourceOrganNames[static_cast<std::size_t>(row.Input.Compartment)] << '\t'
            << IsoDateText(row.Input.Days) << '\t' << Number(units.ShownActivity(row.Input.ValueBq))
            << '\t' << FormatFloat("0.0##", row.Input.SF) << '\t' << (row.Input.LessThan ? "<" : "")
            << '\t' << Number(units.ShownActivity(row.PredictedBq)) << '\t' << Number(row.Ratio)
            << '\t' << (row.Residual ? FormatFloat("0.000", *row.Residual) : "-") << '\t'
            << (row.PBelowLimit ? Number(*row.PBelowLimit) : "-") << "\r\n";
    out << "\r\nIntake\tFrom\tTo\tAmount, " << activity << "\t95 % low, " << activity
        << "\t95 % high, " << activity << "\tCommitted effective dose, " << dose << "\tNote\r\n";
    for (std::size_t j = 0; j < result.Intakes.size(); ++j) {
        const DatedIntakeOutcome& intake = result.Intakes[j];
        out << j + 1 << '\t' << IsoDateText(intake.Intake.From) << '\t'
            << (intake.Intake.Chronic ? IsoDateText(intake.Intake.To) : "") << '\t'
            << Number(units.ShownActivity(intake.IntakeBq)) << '\t'
            << Number(units.ShownActivity(intake.Ci95Bq[0])) << '\t'
            << Number(units.ShownActivity(intake.Ci95Bq[1])) << '\t'
            << Number(units.ShownDose(intake.DoseSv)) << '\t' << intake.Note << "\r\n";
    }
    out << "Total\t\t\t" << Number(units.ShownActivity(result.IntakeBq)) << "\t\t\t"
        << Number(units.ShownDose(result.EffectiveDoseSv)) << "\t\r\n\r\nChi-square\t"
        << (result.Chi2 ? Number(*result.Chi2) : "-") << "\r\nDegrees of freedom\t"
        << (result.Dof ? std::to_string(*result.Dof) : "-") << "\r\np-value\t"
        << (result.PValue ? Number(*result.PValue) : "-") << "\r\n";
}

} // namespace kam
