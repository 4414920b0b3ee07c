#pragma once

#include "CsvReader.h"

#include <istream>
#include <optional>

namespace kam {

// The records of a CSV stream one at a time, as ReadCsv reads a whole text, so that a file of
// any length is read in the memory of one record.
class CsvRecordStream {
public:
    explicit CsvRecordStream(std::istream& in) : FIn(in) {}

    // The next record that is not blank; nothing at the end. ECsvError naming the line.
    std::optional<CsvRecord> Next();

private:
    std::istream& FIn;
    int FLine = 0; // the last line read
};

} // namespace kam
