#pragma once

#include <string>
#include <vector>

namespace kam {

// A CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break,
// each quote doubled.
std::string CsvField(const std::string& text);

// The fields of one record, comma separated, ending in CR LF.
std::string CsvRecordText(const std::vector<std::string>& fields);

} // namespace kam
