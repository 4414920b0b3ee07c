#include "CsvRecordStream.h"

#include <algorithm>

namespace kam {

// A record ends at the end of a line outside quotes: lines are joined while a quote is open.
std::optional<CsvRecord> CsvRecordStream::Next() {
    std::string text, line;
    int first = 0;
    while (std::getline(FIn, line)) {
        ++FLine;
        if (text.empty())
            first = FLine;
        text += line;
        text += '\n';
        if (std::count(text.begin(), text.end(), '"') % 2 != 0)
            continue;
        std::vector<CsvRecord> records;
        try {
            records = ReadCsv(text);
        } catch (const ECsvError& error) {
            // The reader counts from the record's first line: the file's line number replaces it.
            const std::string what = error.what();
            const std::size_t colon = what.find(": ");
            throw ECsvError("line " + std::to_string(first) + what.substr(colon));
        }
        if (records.empty()) {
            text.clear();
            continue; // a blank line
        }
        CsvRecord record = std::move(records.front());
        record.Line = first;
        return record;
    }
    if (!text.empty())
        throw ECsvError("line " + std::to_string(first) + ": a quoted field is not closed");
    return std::nullopt;
}

} // namespace kam
