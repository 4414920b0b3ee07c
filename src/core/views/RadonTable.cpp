/*
 * Lays out and fills the radon dose table and produces its caption and copy text. Cells and values
 * are stored column by column, with RowCount rows per column, so cell (col, row) sits at col *
 * RowCount + row. Show fixes the layout from the data type, resizes the storage, then fills the
 * organ headers and either the gas layout or the progeny layout, and finally sets the caption. The
 * layout decides the first organ column (3 for gases, 4 for progeny), and through it the column
 * count, widths and merged rows. A display whose data did not load keeps the previous layout and
 * its header row.
 */
#include "RadonTable.h"

#include "common/ShortestDecimal.h"

#include "TabSeparated.h"
#include "common/FloatFormat.h"
#include "dose/DoseTypes.h"

namespace kam {
namespace {

// Returned by reference for cells outside the storage, so it needs static lifetime.
const std::string Empty;

constexpr const char* GasRoutes[] = {"Ingestion Rn-222 (radon)", "Inhalation Rn-222 (radon)",
                                     "Inhalation Rn-220 (thoron)"};
constexpr const char* Components[] = {"Unattached", "Attached", "Total"};

std::string Formatted(float value) {
    return FormatExp(3, value);
}

} // namespace

// Without organ doses, only the label and effective dose columns are fixed, and ColWidth hides the
// rest. With organ doses, every column before the first organ column is fixed.
int TRadonTable::FixedCols() const {
    if (!FOrganDoses)
        return 2;
    return FirstOrganCol();
}

// Column 2 is wide in the gas layout, where it holds the sex labels alone. In the progeny layout
// column 2 is the narrow sex column and column 3 holds the component names. Every column from 2 on
// has width 0, meaning hidden, without organ doses.
int TRadonTable::ColWidth(int col) const {
    if (col == 0)
        return 230;
    if (col == 1)
        return 200;
    if (!FOrganDoses)
        return 0;
    const bool gas = FLayoutDisplay == TRadonDataType::rdtGasAlone;
    if (col == 2)
        return gas ? 120 : 60;
    if (col == 3 && !gas)
        return 200;
    return DefaultWidth;
}

// In the gas layout each route label and its effective dose span that route's male and female rows
// (2). In the progeny layout the single row label spans all six dose rows. There, column 2 merges
// the three component rows under each sex.
int TRadonTable::MergedRows(int col) const {
    const bool gas = FLayoutDisplay == TRadonDataType::rdtGasAlone;
    if (col <= 1)
        return gas ? 2 : 6;
    if (col == 2 && FOrganDoses && !gas)
        return 3;
    return 1;
}

const std::string& TRadonTable::Cell(int col, int row) const {
    // For example, col 2, row 3 is at index 17. Before the first Show the storage is empty, so
    // every lookup returns Empty.
    const std::size_t at = static_cast<std::size_t>(col) * RowCount + static_cast<std::size_t>(row);
    return at < FCells.size() ? FCells[at] : Empty;
}

std::optional<double> TRadonTable::Value(int col, int row) const {
    const std::size_t at = static_cast<std::size_t>(col) * RowCount + static_cast<std::size_t>(row);
    return at < FValues.size() ? FValues[at] : std::nullopt;
}

// There is no bounds check here, so callers must stay within ColCount() by RowCount of the storage
// that Show sized.
void TRadonTable::SetCell(int col, int row, std::string text, std::optional<double> value) {
    const std::size_t at = static_cast<std::size_t>(col) * RowCount + static_cast<std::size_t>(row);
    FCells[at] = std::move(text);
    FValues[at] = value;
}

// Row 0 of each organ column holds its organ name, starting at the layout's first organ column.
void TRadonTable::FillHeaders() {
    for (int organ = 0; organ < RadonOrganCount; ++organ)
        SetCell(FirstOrganCol() + organ, 0, std::string(TargetOrganNames[organ]));
}

// Route r takes row 2r+1 for males and 2r+2 for females, so route 2 uses rows 5 and 6, the last
// two of RowCount. The effective dose goes only into the male row, and only when FEffDose has an
// entry for that route.
void TRadonTable::FillGas(const TRadonData& data) {
    SetCell(1, 0, "Dose Coefficient e(50),\r\nSv per Bq");
    SetCell(2, 0, "Dose Coefficients hT(50), Sv per Bq");
    for (int route = 0; route < 3; ++route) {
        SetCell(0, 2 * route + 1, GasRoutes[route]);
        SetCell(2, 2 * route + 1, "Male");
        SetCell(2, 2 * route + 2, "Female");
        if (static_cast<std::size_t>(route) < data.FEffDose.size())
            SetCell(1, 2 * route + 1, Formatted(data.FEffDose[route]),
                    StoredValue(data.FEffDose[route]));
        for (int organ = 0; organ < RadonOrganCount; ++organ) {
            for (const bool female : {false, true}) {
                const float value = data.Value(route, female, organ);
                SetCell(FirstOrganCol() + organ, 2 * route + 1 + (female ? 1 : 0), Formatted(value),
                        StoredValue(value));
            }
        }
    }
}

// Males take rows 1 to 3 and females rows 4 to 6, in the component order Unattached, Attached,
// Total. The female Attached row is therefore 5. The effective dose fills only row 1, from the
// first FEffDose entry.
void TRadonTable::FillProgeny(const TRadonData& data) {
    SetCell(1, 0, "Effective dose per exposure,<br>mSv per mJ·h·m-3");
    SetCell(0, 1, RadonCaptions(FLayoutDisplay).RowLabel);
    if (!data.FEffDose.empty())
        SetCell(1, 1, Formatted(data.FEffDose[0]), StoredValue(data.FEffDose[0]));
    SetCell(2, 0, "Sex");
    SetCell(2, 1, "Male");
    SetCell(2, 4, "Female");
    SetCell(3, 0, "Equivalent doses per exposure,<br>mSv per mJ·h·m-3");
    for (int component = 0; component < 3; ++component) {
        SetCell(3, component + 1, Components[component]);
        SetCell(3, component + 4, Components[component]);
        for (int organ = 0; organ < RadonOrganCount; ++organ) {
            for (const bool female : {false, true}) {
                const float value = data.Value(component, female, organ);
                SetCell(FirstOrganCol() + organ, component + 1 + (female ? 3 : 0), Formatted(value),
                        StoredValue(value));
            }
        }
    }
}

void TRadonTable::Show(const TRadonData& data, bool organDoses) {
    FOrganDoses = organDoses;
    FLoaded = data.FDataLoaded;
    // A display that did not load keeps the layout before it (or, at first, its own).
    if (FLoaded || FCells.empty())
        FLayoutDisplay = data.FRadonDataType;
    // The size is taken after FLayoutDisplay is updated, so switching between gas and progeny
    // changes the column count.
    const std::size_t size = static_cast<std::size_t>(ColCount()) * RowCount;
    // Row 0 of the old storage is saved before the clear. For an unloaded display the layout has
    // not changed, so the saved columns line up with the new ones.
    std::vector<std::string> header(static_cast<std::size_t>(ColCount()));
    // On the first call the storage is empty and every saved header stays empty.
    for (int col = 0; col < ColCount() && !FCells.empty(); ++col)
        header[static_cast<std::size_t>(col)] = Cell(col, 0);
    FCells.assign(size, {});
    FValues.assign(size, std::nullopt);
    // An unloaded display keeps only its header row; every other cell stays blank.
    if (!FLoaded) {
        for (int col = 0; col < ColCount(); ++col)
            SetCell(col, 0, header[static_cast<std::size_t>(col)]);
        FCaption = NotLoadedCaption;
        return;
    }
    FillHeaders();
    if (FLayoutDisplay == TRadonDataType::rdtGasAlone)
        FillGas(data);
    else
        FillProgeny(data);
    const TRadonCaptions& captions = RadonCaptions(FLayoutDisplay);
    FCaption = organDoses ? captions.WithOrganDoses : captions.WithoutOrganDoses;
    // The contributions note is added only for progeny with organ doses, the case where the
    // unattached and attached rows are shown.
    if (organDoses && FLayoutDisplay != TRadonDataType::rdtGasAlone)
        FCaption += ContributionsCaption;
}

std::string TRadonTable::ClipboardText() const {
    // The predicate accepts every column, so hidden columns are copied too.
    return CopiedText(FCaption) + "\r\n" +
           TabSeparatedRows(*this, ColCount(), RowCount, [](int) { return true; });
}

} // namespace kam
