#pragma once

#include "DoseCommandSupport.h"
#include "views/TabSeparated.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace kam {

// A unit as every output of the command line spells it: "Sv/Bq", never "Sv per Bq".
std::string SlashUnits(std::string unit);

// A view's header "name, unit" with its unit spelled so.
std::string HeaderWithSlashUnit(const std::string& header);

// "name, unit": the header of a column that holds a quantity.
std::string WithUnit(const std::string& name, std::string_view unit);

// One line of a text table: cells padded to their widths for reading, or separated by tabs for
// a spreadsheet; the same printer serves both formats.
class TableLine {
public:
    TableLine(std::ostream& out, bool tabs) : FOut(out), FTabs(tabs) {}
    ~TableLine() { FOut << '\n'; }
    TableLine(const TableLine&) = delete;
    TableLine& operator=(const TableLine&) = delete;

    // A cell; `width` pads it in the aligned form (0 for the last cell of the line).
    TableLine& Cell(std::string_view text, std::size_t width = 0);

private:
    std::ostream& FOut;
    bool FTabs;
    bool FFirst = true;
};

// CSV text (RFC 4180) as tab-separated text: the fields unquoted, a tab or line break inside a
// field turned into a blank.
std::string CsvAsTabs(std::string_view csv);

// What `printCsv(stream)` writes, as it is or, with `tabs`, as tab-separated text.
template <typename PrintCsv> void PrintDelimited(std::ostream& out, bool tabs, PrintCsv printCsv) {
    if (!tabs) {
        printCsv(out);
        return;
    }
    std::ostringstream csv;
    printCsv(csv);
    out << CsvAsTabs(csv.str());
}

// Lines of "label: value" as "label<TAB>value", the tab-separated form of a record.
std::string LabelledLinesAsTabs(const std::string& text);

// A view's table as CSV: the headers that `header(col)` gives (with their units), then the
// rows that `rowCopied` picks, numbers at full precision and texts quoted where they need it;
// without `keepTexts` a cell without a number (a dash) is an empty field.
template <typename Table, typename RowCopied, typename Header>
std::string CsvRows(const Table& table, int cols, int rows, RowCopied rowCopied, Header header,
                    bool keepTexts = true) {
    return SeparatedRows(table, cols, rows, rowCopied, ',', "\n", [&](int col, int row) {
        if (row == 0)
            return CsvField(header(col));
        const auto value = table.Value(col, row);
        if (value)
            return PreciseNumber(*value);
        return keepTexts ? CsvField(CopiedText(table.Cell(col, row))) : std::string();
    });
}

} // namespace kam
