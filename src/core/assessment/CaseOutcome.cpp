#include "CaseOutcome.h"

#include "common/JsonWriter.h"
#include "dose/SelectionNames.h"
#include "views/AssessmentTable.h"

namespace kam {
namespace {

void OptionalNumber(JsonWriter& json, const std::optional<double>& value) {
    if (value)
        json.Number(*value);
    else
        json.Null();
}

std::vector<double> SexDoses(const AssessmentResult& result, TVELTSex sex) {
    const auto first = result.OrganDosesSv.begin() + DoseIndex(sex, TVELTTargetOrgan::toR_marrow);
    return std::vector<double>(first, first + TargetOrganCount);
}

void WritePattern(JsonWriter& json, const IntakePattern& pattern) {
    json.Key("intake_pattern")
        .BeginObject()
        .Key("type")
        .String(pattern.Chronic ? "chronic" : "acute");
    json.Key("t0_days");
    OptionalNumber(json, pattern.Chronic ? std::optional(pattern.T0Days) : std::nullopt);
    json.Key("t1_days");
    OptionalNumber(json, pattern.Chronic ? std::optional(pattern.T1Days) : std::nullopt);
    json.EndObject();
}

void WriteMeasurements(JsonWriter& json, const IntakeFunctions& functions,
                       const AssessmentResult& result) {
    json.Key("measurements").BeginArray();
    for (const MeasurementResult& row : result.Measurements) {
        const auto c = static_cast<std::size_t>(row.Input.Compartment);
        json.BeginObject()
            .Key("compartment")
            .String(SourceOrganNames[c])
            .Key("measured_radionuclide")
            .String(functions.Measured[c])
            .Key("days")
            .Number(row.Input.Days)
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
    json.EndArray();
}

void WriteResult(JsonWriter& json, const IntakeFunctions& functions,
                 const AssessmentResult& result) {
    json.Key("intake_bq");
    OptionalNumber(json, result.IntakeBq);
    json.Key("intake_ci95_bq");
    if (result.IntakeCi95Bq)
        json.Numbers({(*result.IntakeCi95Bq)[0], (*result.IntakeCi95Bq)[1]});
    else
        json.Null();
    json.Key("upper_bound").Boolean(result.UpperBound).Key("intake_upper_bq");
    OptionalNumber(json, result.IntakeUpperBq);
    json.Key("e50_sv_per_bq")
        .Number(result.E50SvPerBq)
        .Key("committed_effective_dose_sv")
        .Number(result.EffectiveDoseSv)
        .Key("organ_doses_sv")
        .BeginObject()
        .Key("male")
        .Numbers(SexDoses(result, TVELTSex::sMale))
        .Key("female")
        .Numbers(SexDoses(result, TVELTSex::sFemale))
        .EndObject()
        .Key("chi2");
    OptionalNumber(json, result.Chi2);
    json.Key("dof");
    if (result.Dof)
        json.Integer(*result.Dof);
    else
        json.Null();
    json.Key("p_value");
    OptionalNumber(json, result.PValue);
    WriteMeasurements(json, functions, result);
}

void WriteOutcome(JsonWriter& json, const CaseOutcome& outcome, bool named) {
    json.BeginObject();
    if (named)
        json.Key("case").String(outcome.Name);
    if (outcome.Result) {
        const IntakeFunctions& functions = *outcome.Functions;
        WriteSource(json, outcome.Source);
        json.Key("radionuclide")
            .String(functions.Radionuclide)
            .Key("route")
            .String(RouteName(functions.Route))
            .Key("material")
            .String(functions.Material)
            .Key("material_index")
            .Integer(outcome.Selection.Material)
            .Key("amad");
        if (functions.AmadApplies)
            json.String(AMADTexts()[static_cast<std::size_t>(functions.Amad)]);
        else
            json.Null();
        WritePattern(json, outcome.Pattern);
        WriteResult(json, functions, *outcome.Result);
    }
    if (named) {
        json.Key("error");
        if (outcome.Error.empty())
            json.Null();
        else
            json.String(outcome.Error);
    }
    json.EndObject();
}

} // namespace

void PrintAssessmentJson(std::ostream& out, const std::vector<CaseOutcome>& outcomes, bool named) {
    JsonWriter json(out);
    if (named)
        json.BeginArray();
    for (const CaseOutcome& outcome : outcomes)
        WriteOutcome(json, outcome, named);
    if (named)
        json.EndArray();
    out << '\n';
}

void PrintAssessmentTsv(std::ostream& out, const std::vector<CaseOutcome>& outcomes,
                        const AssessmentUnits& units) {
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const CaseOutcome& outcome = outcomes[i];
        if (i > 0)
            out << "\r\n";
        if (!outcome.Name.empty())
            out << "Case\t" << outcome.Name << "\r\n";
        if (!outcome.Result) {
            out << "Error\t" << outcome.Error << "\r\n";
            continue;
        }
        out << AssessmentTable(*outcome.Functions, outcome.Pattern, *outcome.Result, units)
                   .ClipboardText(outcome.Source.Text());
    }
}

} // namespace kam
