#pragma once

#include "RoutineMonitoring.h"
#include "common/CsvRecordStream.h"

#include <array>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kam {

// The results of one worker as a routine file gives them, with the worker's own selection
// where the file names one.
struct RoutineWorker {
    std::string Name;
    std::optional<TRNXRec> Radionuclide;
    std::optional<TVELTIntakePath> Route;
    std::optional<int> Material;
    std::optional<int> Amad;
    std::vector<RoutineResult> Results;
    std::string Error; // rows that cannot be read: the worker fails, the others go on
};

// A routine monitoring file, worker by worker: a worker's rows stand together, so that only one
// worker is held at a time. Columns by their header names, in any order: worker, date,
// compartment, value; less_than, sf, decision_threshold (Bq), interval_start; radionuclide,
// route, material, amad.
class RoutineFileReader {
public:
    // AssessmentError naming the problem for a header that cannot be read.
    explicit RoutineFileReader(std::istream& in);

    // The next worker; nothing at the end of the file.
    std::optional<RoutineWorker> Next();

    enum Column {
        Worker,
        Date,
        Compartment,
        Value,
        LessThan,
        SF,
        DecisionThreshold,
        IntervalStart,
        Nuclide,
        Route,
        Material,
        Amad,
        ColumnCount
    };

private:
    std::string Field(const CsvRecord& record, Column column) const;
    void ReadRow(const CsvRecord& record, RoutineWorker& worker) const;
    std::optional<CsvRecord> NextRecord();

    CsvRecordStream FRecords;
    std::array<std::optional<std::size_t>, ColumnCount> FColumns;
    std::optional<CsvRecord> FPending; // the first row of the next worker
    std::set<std::string> FDone;       // to find a worker whose rows are split
    bool FEnded = false;
};

} // namespace kam
