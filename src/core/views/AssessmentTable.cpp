/*
 * Turns an intake assessment into rows of text cells, with every label in English. The rows form
 * three blocks: a head describing the case, a measurement table, and a result table with organ
 * doses. Activities, doses and times are converted into the chosen display units through
 * AssessmentUnits before formatting. Numeric values use four-digit exponent notation.
 * ClipboardText joins the three blocks into tab-separated lines.
 */
#include "AssessmentTable.h"

#include "common/FloatFormat.h"

namespace kam {
namespace {

constexpr int Digits = 4;

std::string Number(double value) {
    return FormatExp(Digits, value);
}

// Absent values show as "-", as do the residual and degrees-of-freedom cells.
std::string Optional(const std::optional<double>& value) {
    return value ? Number(*value) : "-";
}

// Times are kept in days and converted only for display, with up to six decimals.
std::string TimeText(double days, const AssessmentUnits& units) {
    return FormatFloat("0.######", units.ShownTime(days));
}

// Cells are joined by tabs and each row ends with CR LF, so each row becomes one line of
// tab-separated cells.
void AppendRows(std::string& text, const AssessmentTable::Rows& rows) {
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i ? "\t" : "") + row[i];
        text += "\r\n";
    }
}

} // namespace

AssessmentTable::AssessmentTable(const IntakeFunctions& functions, const IntakePattern& pattern,
                                 const AssessmentResult& result, const AssessmentUnits& units)
    : FFunctions(functions), FPattern(pattern), FResult(result), FUnits(units) {}

std::string AssessmentTable::ActivityUnit() const {
    return std::string(ActivityUnitText(FUnits.Activity, TQSLanguage::l_English));
}

std::string AssessmentTable::DoseUnit() const {
    return std::string(DoseUnitText(FUnits.Dose, TQSLanguage::l_English));
}

std::string AssessmentTable::Activity(double bq) const {
    return Number(FUnits.ShownActivity(bq));
}

std::string AssessmentTable::Dose(double sv) const {
    return Number(FUnits.ShownDose(sv));
}

std::string AssessmentTable::PatternText(const IntakePattern& pattern,
                                         const AssessmentUnits& units) {
    const std::string unit(TimeUnitPluralName(units.Time, TQSLanguage::l_English));
    // An acute intake has no time span; a chronic intake names its start and end in the shown time
    // unit.
    if (!pattern.Chronic)
        return "Acute";
    return "Chronic from " + TimeText(pattern.T0Days, units) + " to " +
           TimeText(pattern.T1Days, units) + " " + unit;
}

AssessmentTable::Rows AssessmentTable::Head(const std::string& source) const {
    // The AMTD/AMAD cell shows "-" when the particle size does not apply, instead of indexing
    // AMADTexts.
    return {{"Radionuclide", FFunctions.Radionuclide},
            {"Route of Intake",
             std::string(IntakePathNames[static_cast<std::size_t>(FFunctions.Route)])},
            {"Material", FFunctions.Material},
            {"AMTD/AMAD, µm",
             FFunctions.AmadApplies ? AMADTexts()[static_cast<std::size_t>(FFunctions.Amad)] : "-"},
            {"Intake", PatternText(FPattern, FUnits)},
            {"Dose data", source}};
}

AssessmentTable::Rows AssessmentTable::Measurements() const {
    const std::string time(TimeUnitPluralName(FUnits.Time, TQSLanguage::l_English));
    // The eleven header cells match, in order, the eleven cells of each measurement row below.
    Rows rows = {{"Compartment", "Measured", "Time, " + time, "Value, " + ActivityUnit(), "SF",
                  "Below limit", "Content per Intake, Bq/Bq", "Predicted, " + ActivityUnit(),
                  "Measured/Predicted", "Residual", "P below limit"}};
    for (const MeasurementResult& row : FResult.Measurements) {
        // The compartment indexes both the organ names and the per-compartment measured text.
        const auto c = static_cast<std::size_t>(row.Input.Compartment);
        rows.push_back({std::string(SourceOrganNames[c]), FFunctions.Measured[c],
                        TimeText(row.Input.Days, FUnits), Activity(row.Input.ValueBq),
                        FormatFloat("0.0##", row.Input.SF), row.Input.LessThan ? "<" : "",
                        Number(row.MPerBq), Activity(row.PredictedBq), Number(row.Ratio),
                        row.Residual ? FormatFloat("0.000", *row.Residual) : "-",
                        Optional(row.PBelowLimit)});
    }
    return rows;
}

std::string AssessmentTable::LimitNote(std::size_t measurement) const {
    // at() throws std::out_of_range for a measurement index past the list.
    const MeasurementResult& row = FResult.Measurements.at(measurement);
    const std::string time(TimeUnitPluralName(FUnits.Time, TQSLanguage::l_English));
    return "The limit < " + Activity(row.Input.ValueBq) + " " + ActivityUnit() + " of " +
           std::string(SourceOrganNames[static_cast<std::size_t>(row.Input.Compartment)]) + " at " +
           TimeText(row.Input.Days, FUnits) + " " + time +
           " lies below what the fit predicts: P below limit " + Optional(row.PBelowLimit) + ".";
}

AssessmentTable::Rows AssessmentTable::Results() const {
    const std::string activity = ", " + ActivityUnit();
    const std::string dose = ", " + DoseUnit();
    Rows rows;
    // With an upper bound, only the bound and its dose are shown. Otherwise the rows show the
    // central intake, both ends of its 95 % interval, and the dose. Each branch dereferences its
    // own optionals, which the result must have set.
    if (FResult.UpperBound) {
        rows.push_back({"Intake upper bound (95 %)" + activity, Activity(*FResult.IntakeUpperBq)});
        rows.push_back(
            {"Committed effective dose upper bound" + dose, Dose(FResult.EffectiveDoseSv)});
    } else {
        rows.push_back({"Intake" + activity, Activity(*FResult.IntakeBq)});
        rows.push_back({"95 % interval" + activity, Activity((*FResult.IntakeCi95Bq)[0]),
                        Activity((*FResult.IntakeCi95Bq)[1])});
        rows.push_back({"Committed effective dose" + dose, Dose(FResult.EffectiveDoseSv)});
    }
    rows.push_back({"e(50), Sv/Bq", Number(FResult.E50SvPerBq)});
    rows.push_back({"Chi-square", Optional(FResult.Chi2)});
    rows.push_back({"Degrees of freedom", FResult.Dof ? std::to_string(*FResult.Dof) : "-"});
    rows.push_back({"p-value", Optional(FResult.PValue)});
    AddOrganDoses(rows);
    return rows;
}

void AssessmentTable::AddOrganDoses(Rows& rows) const {
    // A header row, then one row per target organ with male and female doses, each found through
    // DoseIndex in the flat OrganDosesSv array.
    rows.push_back({"Organ", "Male" + std::string(", ") + DoseUnit(), "Female, " + DoseUnit()});
    for (int organ = 0; organ < TargetOrganCount; ++organ) {
        const auto o = static_cast<TVELTTargetOrgan>(organ);
        rows.push_back(
            {std::string(TargetOrganNames[static_cast<std::size_t>(organ)]),
             Dose(FResult.OrganDosesSv[static_cast<std::size_t>(DoseIndex(TVELTSex::sMale, o))]),
             Dose(
                 FResult.OrganDosesSv[static_cast<std::size_t>(DoseIndex(TVELTSex::sFemale, o))])});
    }
}

std::string AssessmentTable::ClipboardText(const std::string& source) const {
    // The three blocks are separated by an empty line.
    std::string text;
    AppendRows(text, Head(source));
    text += "\r\n";
    AppendRows(text, Measurements());
    text += "\r\n";
    AppendRows(text, Results());
    return text;
}

} // namespace kam
