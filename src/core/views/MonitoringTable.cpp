/*
 * Builds the text of a monitoring programme design in the chosen units. The constructor converts
 * every interval of every compartment into a row of strings once, and keeps a parallel list of row
 * kinds. Each compartment contributes one row per interval, then one row for its longest interval.
 * Head builds label and value pairs for the intake and the criteria on demand. ClipboardText joins
 * the head and the interval rows. The criteria and units are stored as copies, but the intake
 * functions are held by reference, so they must outlive the table, since Head reads them later.
 */
#include "MonitoringTable.h"

#include "common/FloatFormat.h"
#include "common/ShortestDecimal.h"

namespace kam {
namespace {

// The digits argument given to FormatExp for every numeric cell built through Number.
constexpr int Digits = 4;

// An absent value prints as "-", so a missing result never leaves a blank cell.
std::string Number(const std::optional<double>& value) {
    return value ? FormatExp(Digits, *value) : "-";
}

// Cells are joined by tabs with no trailing tab, and every row ends in CR LF: {"a", "b"} appends
// "a\tb\r\n". An empty row appends only CR LF.
void AppendRows(std::string& text, const MonitoringTable::Rows& rows) {
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i ? "\t" : "") + row[i];
        text += "\r\n";
    }
}

} // namespace

MonitoringTable::MonitoringTable(const IntakeFunctions& functions,
                                 const std::vector<CompartmentMonitoring>& design,
                                 const MonitoringCriteria& criteria, const AssessmentUnits& units)
    : FFunctions(functions), FCriteria(criteria), FUnits(units) {
    // The leading ", " makes a header read "Detection limit" followed by a comma and the unit
    // text.
    const std::string activity = ", " + ActivityUnit();
    const std::string dose = ", " + DoseUnit();
    // The title row has 11 columns, so "Meets" is at index 10, which is MeetsColumn. No kind is
    // pushed for this row, so Kinds()[i] describes Intervals()[i + 1].
    FIntervals.push_back({"Compartment", "Measured", "Detection limit" + activity, "Interval, days",
                          "m(T/2), Bq/Bq", "m(T), Bq/Bq", "Factor: m(T/2)/m(T)",
                          "Detectable intake" + activity, "Detectable dose" + dose,
                          "Missed dose per year" + dose, "Meets"});
    for (const CompartmentMonitoring& compartment : design) {
        for (const MonitoringInterval& interval : compartment.Intervals) {
            FIntervals.push_back(
                IntervalRow(compartment, interval, FormatFloat("0.######", interval.Days)));
            FKinds.push_back(RowKind::Interval);
        }
        // The int cast truncates the days of the longest interval, so 30.7 days shows as "Longest:
        // 30".
        if (compartment.AtLongest) {
            FIntervals.push_back(IntervalRow(
                compartment, *compartment.AtLongest,
                "Longest: " + std::to_string(static_cast<int>(compartment.AtLongest->Days))));
        } else {
            // A default interval still fills columns 0 to 3 (compartment, measured, limit, days),
            // and every column from index 4 on is then overwritten with "-".
            std::vector<std::string> none =
                IntervalRow(compartment, MonitoringInterval{}, "Longest: none");
            std::fill(none.begin() + 4, none.end(), "-");
            FIntervals.push_back(std::move(none));
        }
        // Exactly one Longest kind is pushed per compartment, whichever branch built the row.
        FKinds.push_back(RowKind::Longest);
    }
}

std::string MonitoringTable::ActivityUnit() const {
    // The unit text is always English, whatever the interface language.
    return std::string(ActivityUnitText(FUnits.Activity, TQSLanguage::l_English));
}

std::string MonitoringTable::DoseUnit() const {
    return std::string(DoseUnitText(FUnits.Dose, TQSLanguage::l_English));
}

std::vector<std::string> MonitoringTable::IntervalRow(const CompartmentMonitoring& compartment,
                                                      const MonitoringInterval& interval,
                                                      const std::string& days) const {
    // The compartment value indexes both SourceOrganNames and FFunctions.Measured, so both need an
    // entry for every compartment.
    const auto c = static_cast<std::size_t>(compartment.Compartment);
    // The value is converted to the shown unit only when it is present; otherwise Number prints
    // "-".
    const auto activity = [this](const std::optional<double>& bq) {
        return Number(bq ? std::optional(FUnits.ShownActivity(*bq)) : std::nullopt);
    };
    const auto dose = [this](const std::optional<double>& sv) {
        return Number(sv ? std::optional(FUnits.ShownDose(*sv)) : std::nullopt);
    };
    // The last cell is the Yes constant or "no", so a caller can test column MeetsColumn against
    // Yes.
    return {std::string(SourceOrganNames[c]),
            FFunctions.Measured[c],
            ShortestText(FUnits.ShownActivity(compartment.LimitBq)),
            days,
            Number(interval.MMidPerBq),
            Number(interval.MEndPerBq),
            interval.Factor ? FormatFloat("0.000", *interval.Factor) : "-",
            activity(interval.DetectableIntakeBq),
            dose(interval.DetectableDoseSv),
            dose(interval.MissedDosePerYearSv),
            interval.Meets ? Yes : "no"};
}

// Seven label and value rows. The AMAD value is looked up only when AmadApplies; otherwise it is
// "-".
MonitoringTable::Rows MonitoringTable::Head(const std::string& source) const {
    return {{"Radionuclide", FFunctions.Radionuclide},
            {"Route of Intake",
             std::string(IntakePathNames[static_cast<std::size_t>(FFunctions.Route)])},
            {"Material", FFunctions.Material},
            {"AMTD/AMAD, µm",
             FFunctions.AmadApplies ? AMADTexts()[static_cast<std::size_t>(FFunctions.Amad)] : "-"},
            {"Annual dose criterion, " + DoseUnit(),
             ShortestText(FUnits.ShownDose(FCriteria.AnnualDoseSv))},
            {"Factor criterion", ShortestText(FCriteria.FactorLimit)},
            {"Dose data", source}};
}

std::string MonitoringTable::ClipboardText(const std::string& source) const {
    std::string text;
    AppendRows(text, Head(source));
    // This is the blank line that separates the head from the interval block.
    text += "\r\n";
    AppendRows(text, FIntervals);
    return text;
}

} // namespace kam
