#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

// A comma-separated record with the line it starts on (1-based).
struct CsvRecord {
    int Line = 0;
    std::vector<std::string> Fields;
};

// A text that is not valid CSV; the message names the line.
class ECsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads CSV as RFC 4180 writes it: quoted fields may hold commas, quotes (doubled) and line
// breaks; lines end in CR LF or LF. Blank lines and a leading UTF-8 byte order mark are
// skipped.
std::vector<CsvRecord> ReadCsv(std::string_view text);

} // namespace kam
