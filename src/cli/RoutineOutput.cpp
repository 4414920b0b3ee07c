/*
 * Writes routine monitoring outcomes as one JSON array, or as CSV or TSV lines with one line per
 * worker and year. Begin writes the opening bracket or the header, Write handles each outcome in
 * turn, and End closes the array; FFirst tells WriteJson whether a comma is needed. A JSON object
 * carries the source, intakes, rows and years only when there is a record, and always carries
 * "error", which is null or the message. TSV lines end in CRLF and CSV lines in LF.
 */
#include "RoutineOutput.h"

#include "DoseCommandSupport.h"
#include "common/CsvWriter.h"
#include "common/IsoDate.h"
#include "common/JsonWriter.h"

#include <algorithm>

namespace kam {
namespace {

// The columns of the table formats: one line per worker and year.
constexpr const char* CsvHeader = "worker,year,intakes,dose_sv,level,error";
// The same six columns as CsvHeader, with names for people to read.
constexpr const char* TsvHeader =
    "Worker\tYear\tIntakes\tCommitted effective dose, Sv\tLevel\tError";

void WriteIntakes(JsonWriter& json, const RoutineRecord& record) {
    json.Key("intakes").BeginArray();
    for (const RoutineIntake& intake : record.Intakes)
        json.BeginObject()
            .Key("date")
            .String(IsoDateText(intake.Date))
            .Key("intake_bq")
            .Number(intake.IntakeBq)
            .Key("committed_effective_dose_sv")
            .Number(intake.DoseSv)
            .Key("row")
            .Integer(intake.Line)
            .EndObject();
    json.EndArray();
}

// One object per measurement row. The compartment enum value indexes SourceOrganNames.
void WriteRows(JsonWriter& json, const RoutineRecord& record) {
    json.Key("rows").BeginArray();
    for (const RoutineRowOutcome& row : record.Rows)
        json.BeginObject()
            .Key("row")
            .Integer(row.Input.Line)
            .Key("date")
            .String(IsoDateText(row.Input.Date))
            .Key("compartment")
            .String(SourceOrganNames[static_cast<std::size_t>(row.Input.Compartment)])
            .Key("value_bq")
            .Number(row.Input.ValueBq)
            .Key("less_than")
            .Boolean(row.Input.LessThan)
            .Key("predicted_from_earlier_bq")
            .Number(row.PredictedFromEarlierBq)
            .Key("net_bq")
            .Number(row.NetBq)
            .Key("new_intake")
            .Boolean(row.NewIntake)
            .EndObject();
    json.EndArray();
}

void WriteYears(JsonWriter& json, const RoutineRecord& record) {
    json.Key("years").BeginArray();
    for (const RoutineYear& year : record.Years)
        json.BeginObject()
            .Key("year")
            .Integer(year.Year)
            .Key("committed_effective_dose_sv")
            .Number(year.DoseSv)
            .Key("level")
            .Integer(year.Level)
            .EndObject();
    json.EndArray();
}

// Counts the intakes whose date falls in the given calendar year, for the intakes column.
int IntakesIn(const RoutineRecord& record, int year) {
    return static_cast<int>(
        std::count_if(record.Intakes.begin(), record.Intakes.end(),
                      [year](const RoutineIntake& i) { return CalendarYear(i.Date) == year; }));
}

} // namespace

void RoutineOutput::Begin() {
    if (FFormat == Format::Json)
        FOut << '[';
    else if (FFormat == Format::Csv)
        FOut << CsvHeader << '\n';
    else
        FOut << TsvHeader << "\r\n";
}

void RoutineOutput::Write(const RoutineOutcome& outcome) {
    if (FFormat == Format::Json)
        WriteJson(outcome);
    else
        WriteTable(outcome);
    // Cleared in every format, but only the JSON writer reads it.
    FFirst = false;
}

void RoutineOutput::End() {
    if (FFormat == Format::Json)
        FOut << "]\n";
}

void RoutineOutput::WriteJson(const RoutineOutcome& outcome) {
    // A comma goes before every object except the first, so the objects form a valid array between
    // Begin and End.
    if (!FFirst)
        FOut << ',';
    JsonWriter json(FOut);
    json.BeginObject().Key("worker").String(outcome.Worker);
    if (outcome.Record) {
        // Source is dereferenced whenever Record is set, so both must be set together.
        WriteSource(json, *outcome.Source);
        WriteIntakes(json, *outcome.Record);
        WriteRows(json, *outcome.Record);
        WriteYears(json, *outcome.Record);
    }
    json.Key("error");
    if (outcome.Error.empty())
        json.Null();
    else
        json.String(outcome.Error);
    json.EndObject();
}

void RoutineOutput::WriteTable(const RoutineOutcome& outcome) {
    const bool csv = FFormat == Format::Csv;
    const char separator = csv ? ',' : '\t';
    const char* end = csv ? "\n" : "\r\n";
    // CSV fields are quoted by CsvField; TSV fields go out as they are.
    const auto text = [csv](const std::string& field) { return csv ? CsvField(field) : field; };
    if (!outcome.Record) {
        // Four separators and one more give six fields, with year, intakes, dose and level left
        // empty. For example: "ann,,,,,cannot read".
        FOut << text(outcome.Worker) << std::string(4, separator) << separator
             << text(outcome.Error) << end;
        return;
    }
    // One line per year, each with an empty error field. A record with no years writes no line at
    // all.
    for (const RoutineYear& year : outcome.Record->Years)
        FOut << text(outcome.Worker) << separator << year.Year << separator
             << IntakesIn(*outcome.Record, year.Year) << separator << PreciseNumber(year.DoseSv)
             << separator << year.Level << separator << end;
}

} // namespace kam
