/*
 * Reads a routine monitoring CSV one worker at a time. The constructor maps the header names to
 * column indices, checks the required columns and reads one record ahead into FPending. Next takes
 * every consecutive record that carries the same worker name. It parses the worker's selection
 * from the first of those rows and turns each row into a RoutineResult. A bad row or selection is
 * kept in the worker's Error instead of being thrown, so the reading of later workers goes on.
 * FDone remembers finished names, to mark a worker whose rows come back after another worker's.
 */
#include "RoutineRows.h"

#include "MeasurementFields.h"
#include "common/InputError.h"
#include "common/IsoDate.h"
#include "common/TextCompare.h"
#include "dose/SelectionNames.h"

#include <algorithm>

namespace kam {
namespace {

using R = RoutineFileReader;

// The order must match the Column enum, because a name's place in this array is the Column value
// used to index FColumns.
constexpr std::array<const char*, R::ColumnCount> ColumnNames = {
    "worker",       "date",  "compartment",        "value",
    "less_than",    "sf",    "decision_threshold", "interval_start",
    "radionuclide", "route", "material",           "amad"};
constexpr R::Column Required[] = {R::Worker, R::Date, R::Compartment, R::Value};
constexpr R::Column SelectionColumns[] = {R::Nuclide, R::Route, R::Material, R::Amad};

std::string LineText(const CsvRecord& record) {
    return "line " + std::to_string(record.Line);
}

} // namespace

RoutineFileReader::RoutineFileReader(std::istream& in) : FRecords(in) {
    const auto header = NextRecord();
    if (!header)
        throw AssessmentError("the file is empty: it needs a header line");
    // If a header name repeats, the later column's index overwrites the earlier one.
    for (std::size_t i = 0; i < header->Fields.size(); ++i) {
        // Names match after trimming and lowercasing, while the error quotes the raw field.
        const std::string name = AsciiLower(TrimmedField(header->Fields[i]));
        const auto found = std::find(ColumnNames.begin(), ColumnNames.end(), name);
        if (found == ColumnNames.end())
            throw AssessmentError(LineText(*header) + ": unknown column '" + header->Fields[i] +
                                  "'");
        FColumns[static_cast<std::size_t>(found - ColumnNames.begin())] = i;
    }
    for (Column column : Required)
        if (!FColumns[column])
            throw AssessmentError(LineText(*header) + ": the column '" + ColumnNames[column] +
                                  "' is missing");
    // Reads ahead to the first data row. A file with only a header leaves this empty, so the first
    // Next returns nothing.
    FPending = NextRecord();
}

std::optional<CsvRecord> RoutineFileReader::NextRecord() {
    try {
        // CSV errors become AssessmentError. Because Next calls this outside its try blocks, such
        // an error ends the whole read, not just one worker.
        return FRecords.Next();
    } catch (const ECsvError& error) {
        throw AssessmentError(error.what());
    }
}

std::string RoutineFileReader::Field(const CsvRecord& record, Column column) const {
    // A column absent from the header, or a row too short to reach it, reads as an empty string,
    // so optional columns need no special case.
    const auto& index = FColumns[column];
    return index && *index < record.Fields.size() ? TrimmedField(record.Fields[*index])
                                                  : std::string();
}

void RoutineFileReader::ReadRow(const CsvRecord& record, RoutineWorker& worker) const {
    const std::string where = LineText(record);
    RoutineResult result;
    result.Line = record.Line;
    try {
        result.Date = ParseIsoDate(Field(record, Date));
    } catch (const InputError& error) {
        throw InputError(where + ": date " + error.what());
    }
    result.Compartment = RequireCompartment(Field(record, Compartment), where);
    result.ValueBq = RequireNumber(Field(record, Value), "value", where);
    // An empty optional means the text matched none of the accepted forms.
    const auto lessThan = LessThanFlag(Field(record, LessThan));
    if (!lessThan)
        throw InputError(where + ": less_than '" + Field(record, LessThan) +
                         "' is not <, lt, 1, true, 0, false or empty");
    result.LessThan = *lessThan;
    ScatteringFactor(Field(record, SF), result.Compartment, where); // read, to refuse a bad one
    // Left empty, the threshold stays 0, so any positive net value reveals an intake.
    if (const std::string text = Field(record, DecisionThreshold); !text.empty())
        result.DecisionThresholdBq = RequireNumber(text, "decision_threshold", where);
    if (const std::string text = Field(record, IntervalStart); !text.empty()) {
        try {
            result.IntervalStart = ParseIsoDate(text);
        } catch (const InputError& error) {
            throw InputError(where + ": interval_start " + error.what());
        }
    }
    worker.Results.push_back(result);
}

std::optional<RoutineWorker> RoutineFileReader::Next() {
    if (!FPending)
        return std::nullopt;
    RoutineWorker worker;
    // The selection comes from the worker's first row; every row, including this one, is compared
    // with it in the loop below.
    worker.Name = Field(*FPending, Worker);
    std::vector<std::string> selection;
    for (Column column : SelectionColumns)
        selection.push_back(Field(*FPending, column));
    // The error is set, but the loop still consumes these rows, so the next call starts at another
    // worker.
    if (FDone.count(worker.Name))
        worker.Error = LineText(*FPending) + ": the rows of worker '" + worker.Name +
                       "' are split by another worker's; keep a worker's rows together";
    try {
        if (!selection[0].empty())
            worker.Radionuclide = ParseRadionuclide(selection[0]);
        if (!selection[1].empty())
            worker.Route = ParseRoute(AsciiLower(selection[1]));
        if (!selection[2].empty())
            worker.Material = ParseMaterialIndex(selection[2]);
        if (!selection[3].empty())
            worker.Amad = ParseAmadIndex(selection[3]);
    } catch (const InputError& error) {
        worker.Error = LineText(*FPending) + ": " + error.what();
    }
    // Consumes every consecutive row with this name, even after an error, so the reader never
    // stops inside a worker.
    for (; FPending && Field(*FPending, Worker) == worker.Name; FPending = NextRecord()) {
        if (!worker.Error.empty())
            continue;
        std::vector<std::string> own;
        for (Column column : SelectionColumns)
            own.push_back(Field(*FPending, column));
        try {
            // Compared as trimmed raw text, so values that parse alike but are written differently
            // still count as a disagreement.
            if (own != selection)
                throw InputError(LineText(*FPending) + ": the rows of worker '" + worker.Name +
                                 "' disagree on its radionuclide, route, material or AMAD");
            ReadRow(*FPending, worker);
        } catch (const InputError& error) {
            // The first bad row fails the whole worker: earlier results are cleared and later rows
            // are skipped by the continue above.
            worker.Error = error.what();
            worker.Results.clear();
        }
    }
    FDone.insert(worker.Name);
    return worker;
}

} // namespace kam
