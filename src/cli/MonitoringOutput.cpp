#include "MonitoringOutput.h"

#include "common/CsvWriter.h"
#include "common/JsonWriter.h"
#include "dose/SelectionNames.h"
#include "views/MonitoringTable.h"

namespace kam {
namespace {

void OptionalNumber(JsonWriter& json, const std::optional<double>& value) {
    if (value)
        json.Number(*value);
    else
        json.Null();
}

void WriteInterval(JsonWriter& json, const MonitoringInterval& interval) {
    json.BeginObject()
        .Key("days")
        .Number(interval.Days)
        .Key("m_mid_per_bq")
        .Number(interval.MMidPerBq)
        .Key("m_end_per_bq")
        .Number(interval.MEndPerBq)
        .Key("factor");
    OptionalNumber(json, interval.Factor);
    json.Key("detectable_intake_bq");
    OptionalNumber(json, interval.DetectableIntakeBq);
    json.Key("detectable_dose_sv");
    OptionalNumber(json, interval.DetectableDoseSv);
    json.Key("missed_dose_per_year_sv");
    OptionalNumber(json, interval.MissedDosePerYearSv);
    json.Key("meets").Boolean(interval.Meets).EndObject();
}

void WriteCompartment(JsonWriter& json, const IntakeFunctions& functions,
                      const CompartmentMonitoring& compartment) {
    const auto c = static_cast<std::size_t>(compartment.Compartment);
    json.BeginObject()
        .Key("compartment")
        .String(SourceOrganNames[c])
        .Key("measured_radionuclide")
        .String(functions.Measured[c])
        .Key("limit_bq")
        .Number(compartment.LimitBq)
        .Key("intervals")
        .BeginArray();
    for (const MonitoringInterval& interval : compartment.Intervals)
        WriteInterval(json, interval);
    json.EndArray().Key("longest_interval_days");
    if (compartment.LongestIntervalDays)
        json.Integer(*compartment.LongestIntervalDays);
    else
        json.Null();
    json.EndObject();
}

void PrintJson(std::ostream& out, const MonitoringReport& report) {
    const IntakeFunctions& functions = report.Functions;
    JsonWriter json(out);
    json.BeginObject();
    WriteSource(json, report.Source);
    json.Key("radionuclide")
        .String(functions.Radionuclide)
        .Key("route")
        .String(RouteName(functions.Route))
        .Key("material_index")
        .Integer(report.Input.Selection.Material)
        .Key("material")
        .String(functions.Material)
        .Key("amad");
    if (functions.AmadApplies)
        json.String(AMADTexts()[static_cast<std::size_t>(functions.Amad)]);
    else
        json.Null();
    json.Key("annual_dose_sv")
        .Number(report.Input.Criteria.AnnualDoseSv)
        .Key("factor_limit")
        .Number(report.Input.Criteria.FactorLimit)
        .Key("compartments")
        .BeginArray();
    for (const CompartmentMonitoring& compartment : report.Design)
        WriteCompartment(json, functions, compartment);
    json.EndArray().EndObject();
    out << '\n';
}

std::string Precise(const std::optional<double>& value) {
    return value ? PreciseNumber(*value) : std::string();
}

// The table's headers with the longest interval added; the longest rows are left out, as
// every line carries the longest interval of its compartment.
void PrintCsv(std::ostream& out, const MonitoringReport& report, const AssessmentUnits& units) {
    const MonitoringTable table(report.Functions, report.Design, report.Input.Criteria, units);
    std::vector<std::string> header = table.Intervals().front();
    header.push_back("Longest interval, days");
    out << CsvRecordText(header);
    for (const CompartmentMonitoring& compartment : report.Design) {
        const auto c = static_cast<std::size_t>(compartment.Compartment);
        const auto activity = [&](const std::optional<double>& bq) {
            return Precise(bq ? std::optional(units.ShownActivity(*bq)) : std::nullopt);
        };
        const auto dose = [&](const std::optional<double>& sv) {
            return Precise(sv ? std::optional(units.ShownDose(*sv)) : std::nullopt);
        };
        for (const MonitoringInterval& interval : compartment.Intervals)
            out << CsvRecordText(
                {std::string(SourceOrganNames[c]), report.Functions.Measured[c],
                 activity(compartment.LimitBq), PreciseNumber(interval.Days),
                 PreciseNumber(interval.MMidPerBq), PreciseNumber(interval.MEndPerBq),
                 Precise(interval.Factor), activity(interval.DetectableIntakeBq),
                 dose(interval.DetectableDoseSv), dose(interval.MissedDosePerYearSv),
                 interval.Meets ? "true" : "false",
                 compartment.LongestIntervalDays ? std::to_string(*compartment.LongestIntervalDays)
                                                 : std::string()});
    }
}

} // namespace

void PrintMonitoring(std::ostream& out, TableFormat format, const MonitoringReport& report,
                     const AssessmentUnits& units) {
    switch (format) {
    case TableFormat::Tsv:
        out << MonitoringTable(report.Functions, report.Design, report.Input.Criteria, units)
                   .ClipboardText(report.Source.Text());
        break;
    case TableFormat::Csv:
        PrintCsv(out, report, units);
        break;
    case TableFormat::Json:
        PrintJson(out, report);
        break;
    }
}

} // namespace kam
