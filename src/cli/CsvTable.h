#pragma once

#include "DoseCommandSupport.h"
#include "views/TabSeparated.h"

#include <string>
#include <string_view>

namespace kam {

// A unit as every output of the command line spells it: "Sv/Bq", never "Sv per Bq".
std::string SlashUnits(std::string unit);

// A view's header "name, unit" with its unit spelled so.
std::string HeaderWithSlashUnit(const std::string& header);

// "name, unit": the header of a column that holds a quantity.
std::string WithUnit(const std::string& name, std::string_view unit);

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
