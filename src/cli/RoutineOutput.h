#pragma once

#include "assessment/RoutineMonitoring.h"
#include "dose/DoseDataSource.h"

#include <ostream>
#include <string>

namespace kam {

// One worker's answer: the record, or why the worker could not be assessed.
struct RoutineOutcome {
    std::string Worker;
    const RoutineRecord* Record = nullptr;
    const DoseDataSource* Source = nullptr;
    std::string Error;
};

// Written worker by worker as the answers come: `Begin` before the first, `End` after the last.
class RoutineOutput {
public:
    enum class Format { Json, Csv, Tsv };
    RoutineOutput(std::ostream& out, Format format) : FOut(out), FFormat(format) {}

    void Begin();
    void Write(const RoutineOutcome& outcome);
    void End();

private:
    void WriteJson(const RoutineOutcome& outcome);
    void WriteTable(const RoutineOutcome& outcome);

    std::ostream& FOut;
    Format FFormat;
    bool FFirst = true;
};

} // namespace kam
