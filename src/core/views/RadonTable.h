#pragma once

#include "dose/RadonData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kam {

// The table of the radon page: its layout (columns, fixed columns, widths, merged groups of
// rows), every cell text, its caption and the text of its copy. A display whose data did not
// load keeps the layout it had, shows an empty table and a red caption.
class TRadonTable {
public:
    static constexpr int RowCount = 7;
    static constexpr int HeaderHeight = 40;
    static constexpr int DefaultWidth = 80; // organ columns
    static constexpr const char* NotLoadedCaption =
        "<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>";
    static constexpr const char* ContributionsCaption =
        "<p align=\"center\">Contributions to total dose from the unattached and attached "
        "progeny are shown</p>";

    // ShowRadonData: the table of `data` (loaded or not) for its display.
    void Show(const TRadonData& data, bool organDoses);

    TRadonDataType Display() const { return FLayoutDisplay; }
    bool OrganDoses() const { return FOrganDoses; }
    bool Loaded() const { return FLoaded; }
    int ColCount() const { return FirstOrganCol() + RadonOrganCount; }
    int FixedCols() const;
    // 0 for a hidden column.
    int ColWidth(int col) const;
    bool ColHidden(int col) const { return ColWidth(col) == 0; }
    // Rows merged in a fixed column: each group of this many rows is one cell (1: none).
    int MergedRows(int col) const;
    const std::string& Cell(int col, int row) const;
    // The number behind a value cell; nothing for a text or empty cell.
    std::optional<double> Value(int col, int row) const;
    const std::string& Caption() const { return FCaption; }
    // The caption without its markup, then a line break, then the shown columns of every row,
    // tab separated, each row ending in CR LF.
    std::string ClipboardText() const;

    int FirstOrganCol() const { return FLayoutDisplay == TRadonDataType::rdtGasAlone ? 3 : 4; }
    // The unit of every dose shown: per intake for the gases, per exposure for the progeny.
    std::string_view UnitText() const {
        return FLayoutDisplay == TRadonDataType::rdtGasAlone ? "Sv per Bq" : "mSv per mJ·h·m-3";
    }

private:
    void SetCell(int col, int row, std::string text, std::optional<double> value = {});
    void FillHeaders();
    void FillGas(const TRadonData& data);
    void FillProgeny(const TRadonData& data);

    TRadonDataType FLayoutDisplay = TRadonDataType::rdtGasAlone;
    bool FOrganDoses = false;
    bool FLoaded = false;
    std::string FCaption;
    std::vector<std::string> FCells;            // column by column, RowCount each
    std::vector<std::optional<double>> FValues; // likewise
};

} // namespace kam
