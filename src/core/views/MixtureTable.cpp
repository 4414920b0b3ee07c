/*
 * Keeps each grid row of the radionuclides table in step with the list behind it: row 0 is the
 * header and grid row r shows list element r - 1. A user's choice goes through SetText, which
 * reloads the element's radionuclide or resets the material and particle size, then asks for a
 * recomputation. RecalcRow turns the route, material and AMAD texts into indices for the dose
 * coefficient query, and Recalc finishes with RecalcDoses and Remember. Inside a Batch,
 * recomputation requests only set FRecalcPending, and material lists are kept per data object and
 * route until the outermost batch ends.
 */
#include "MixtureTable.h"

#include "common/ShortestDecimal.h"

#include "TabSeparated.h"
#include "common/FlagScope.h"
#include "common/FloatFormat.h"
#include "dose/VELTRNList.h"

#include <algorithm>

namespace kam {
namespace {

// Indexed by Column. The marker column has an empty title, and HeaderText appends units to the
// dose, intake and committed dose titles.
constexpr const char* Headers[TMixtureTable::ColCount] = {
    "",         "Element",       "Radionuclide", "Route of Intake",
    "Material", "AMTD/AMAD, µm", "Intake",       "Dose Coefficient e(50)",
    "%",        "Committed dose"};
// RecalcRow uses a particle size only if its text is one of AMADTexts; otherwise it gets -1 and
// AmadApplies stays false.
constexpr const char* StartAmad = "5";

// The text before the first hyphen, so "Xe-133" gives "Xe". A name without a hyphen comes back
// whole, because find returns npos and substr then takes the whole string.
std::string SymbolOf(const std::string& name) {
    return name.substr(0, name.find('-'));
}

} // namespace

// Each element symbol is kept once, in order of first appearance, so "Cs-134", "Cs-137", "I-131"
// give Cs and I. Names without a hyphen add no element.
TMixtureTable::TMixtureTable(TVELTRNList& list, std::vector<std::string> available)
    : FList(list), FAvailable(std::move(available)) {
    for (const std::string& name : FAvailable) {
        if (name.find('-') == std::string::npos)
            continue;
        std::string symbol = SymbolOf(name);
        if (std::find(FElements.begin(), FElements.end(), symbol) == FElements.end())
            FElements.push_back(std::move(symbol));
    }
    // One empty row per list element, so that Row(r) is valid for every grid row before
    // FillFromList writes any text.
    FRows.resize(static_cast<std::size_t>(FList.Count()));
}

const std::vector<std::string>& TMixtureTable::RouteTexts() {
    // Copied once and indexed by TVELTIntakePath value, like IntakePathNames.
    static const std::vector<std::string> texts(IntakePathNames.begin(), IntakePathNames.end());
    return texts;
}

TVELTIntakePath TMixtureTable::IntakePathByName(const std::string& text) {
    if (text == IntakePathNames[static_cast<int>(TVELTIntakePath::ipInhalation)])
        return TVELTIntakePath::ipInhalation;
    if (text == IntakePathNames[static_cast<int>(TVELTIntakePath::ipInjection)])
        return TVELTIntakePath::ipInjection;
    // Any other text counts as ingestion, an empty route cell included.
    return TVELTIntakePath::ipIngestion;
}

bool TMixtureTable::IsAvailable(const std::string& name) const {
    return std::find(FAvailable.begin(), FAvailable.end(), name) != FAvailable.end();
}

const TVELTRNDosesData* TMixtureTable::Data(int row) const {
    // Grid row 1 is list element 0. Callers test the result for null before they use it.
    return FList.GetRNDosesData(row - 1);
}

TMixtureTable::TextList TMixtureTable::MaterialTexts(int row, TVELTIntakePath route) const {
    const TVELTRNDosesData* data = Data(row);
    // Outside a batch, every call asks the data object for a new list; a row without data gets an
    // empty list.
    const auto fresh = [data, route] {
        auto texts = std::make_shared<std::vector<std::string>>();
        if (data)
            data->GetCompoundsList(route, *texts);
        return texts;
    };
    if (!FBatch)
        return fresh();
    // The cache key is the data pointer and the route. The entry is rebuilt when the stored
    // radionuclide differs, because a freed object's address can come back for another
    // radionuclide.
    const TRNXRec radionuclide = data ? data->FRNuclide : TRNXRec();
    BatchMaterials& kept = FBatchMaterials[{data, route}];
    if (!kept.Texts || !(kept.Radionuclide == radionuclide))
        kept = {radionuclide, fresh()};
    return kept.Texts;
}

// An aerosol's text: its position in the inhaled list lies below the number of aerosols.
bool TMixtureTable::IsAerosolText(int row, const std::string& material) const {
    const TVELTRNDosesData* data = Data(row);
    if (!data)
        return false;
    // The material is always searched in the inhaled list, whatever the row's route, so the answer
    // depends only on the text.
    const auto texts = MaterialTexts(row, TVELTIntakePath::ipInhalation);
    const auto found = std::find(texts->begin(), texts->end(), material);
    return found != texts->end() && data->IsAerosol(static_cast<int>(found - texts->begin()));
}

void TMixtureTable::FillFromList() {
    {
        // FillingGrid lets the route edit in FillRow pass the guards for an unchanged text. The
        // batch holds back the recomputations that each row asks for, and one Recalc runs after it
        // closes.
        const FlagScope filling(FillingGrid, true);
        const Batch batch(*this);
        // assign drops every old text and hint, so elements without a loaded radionuclide are left
        // as blank rows.
        FRows.assign(static_cast<std::size_t>(FList.Count()), TRow{});
        for (int row = 1; row < RowCount(); ++row) {
            if (!Data(row)->IsLoaded())
                continue;
            FillRow(row, RouteTexts()[static_cast<int>(TVELTIntakePath::ipInhalation)]);
            // This overwrites whatever the route edit chose, so a non-aerosol row also shows "5";
            // RecalcRow reads the size only for an inhaled aerosol.
            Row(row).Cells[colAmad] = StartAmad;
        }
    }
    Recalc();
}

// The cells are written directly, and then the route goes through SetText with the same text.
// Because every caller sets FillingGrid, that edit derives the material and particle size and asks
// for a recomputation.
void TMixtureTable::FillRow(int row, const std::string& route) {
    const std::string name = Data(row)->FRNuclide.Name().str();
    TRow& r = Row(row);
    r.Cells[colElement] = SymbolOf(name);
    r.Cells[colRadionuclide] = name;
    r.Cells[colRoute] = route;
    SetText(colRoute, row, route);
}

void TMixtureTable::RequestRecalc() {
    // Inside a batch the work is only marked as due; ChangeRows, or a later request made outside
    // any batch, carries it out.
    if (FBatch)
        FRecalcPending = true;
    else
        Recalc();
}

void TMixtureTable::Recalc() {
    // The pending flag is cleared first, so that requests made during this pass can mark new work.
    FRecalcPending = false;
    {
        // The rows share the batch's material lists, and RecalcDoses runs after it so that it
        // reads every row's new coefficient.
        const Batch batch(*this);
        for (int row = 1; row < RowCount(); ++row)
            RecalcRow(row);
    }
    RecalcDoses();
    Remember();
}

// A material not in the route's list gives index -1, except for injection, which falls back to 0.
// The AMAD index is looked up only for an inhaled aerosol and otherwise stays 0. A row without
// data keeps e50 = 0.
void TMixtureTable::RecalcRow(int row) {
    TRow& r = Row(row);
    r.Shown = 0;
    r.AmadApplies = false;
    float e50 = 0;
    if (const TVELTRNDosesData* data = Data(row)) {
        const TVELTIntakePath route = IntakePathByName(r.Cells[colRoute]);
        const auto texts = MaterialTexts(row, route);
        const auto found = std::find(texts->begin(), texts->end(), r.Cells[colMaterial]);
        int material = found == texts->end() ? -1 : static_cast<int>(found - texts->begin());
        if (material < 0 && route == TVELTIntakePath::ipInjection)
            material = 0;
        int amad = 0;
        if (route == TVELTIntakePath::ipInhalation && data->IsAerosol(material)) {
            const auto& amads = AMADTexts();
            const auto size = std::find(amads.begin(), amads.end(), r.Cells[colAmad]);
            amad = size == amads.end() ? -1 : static_cast<int>(size - amads.begin());
            r.AmadApplies = amad >= 0;
        }
        data->GetEffDose(route, material, amad, e50); // 0 when not found
    }
    r.E50SvPerBq = StoredValue(e50);
    // Shown holds the coefficient in the chosen units, and the cell shows it in exponent form with
    // 2 digits.
    r.Shown = CoefficientFromSvPerBq(r.E50SvPerBq, FDoseUnit, FActivityUnit);
    r.Cells[colDose] = FormatExp(2, r.Shown);
}

void TMixtureTable::SetUnits(TQSDoseUnit dose, TQSActivityUnit activity) {
    FDoseUnit = dose;
    FActivityUnit = activity;
    // Every row is recomputed even when the units are unchanged.
    Recalc();
}

std::string TMixtureTable::UnitText() const {
    return std::string(DoseUnitText(FDoseUnit, TQSLanguage::l_English)) + "/" +
           std::string(ActivityUnitText(FActivityUnit, TQSLanguage::l_English));
}

void TMixtureTable::SetCurrentRow(int row) {
    FCurrentRow = row;
    Remember();
}

// RememberMixtureRow.
void TMixtureTable::Remember() {
    // If the current row is out of range, the last texts are kept. SetText compares new choices
    // with these texts to ignore re-picking the same value.
    if (FCurrentRow < 1 || FCurrentRow >= RowCount())
        return;
    const TRow& r = Row(FCurrentRow);
    FLastEl = r.Cells[colElement];
    FLastRN = r.Cells[colRadionuclide];
    FLastPath = r.Cells[colRoute];
    FLastType = r.Cells[colMaterial];
}

void TMixtureTable::SetText(int col, int row, const std::string& text) {
    // Only the element to AMAD columns of a real row with data take a choice.
    if (row < 1 || row >= RowCount() || col <= colCurrent || col > colAmad)
        return;
    if (!Data(row))
        return;
    TRow& r = Row(row);
    // The cell is written before the guards, so re-picking the same text stores it but triggers
    // nothing else.
    r.Cells[col] = text;
    switch (col) {
    case colElement: {
        if (text == FLastEl && !FillingGrid)
            return;
        // The hyphen keeps "C" from matching "Cs-137". The first available name with the prefix is
        // taken, and if there is none only the element cell changes.
        const std::string prefix = text + "-";
        const auto name = std::find_if(FAvailable.begin(), FAvailable.end(),
                                       [&](const std::string& n) { return n.starts_with(prefix); });
        if (name == FAvailable.end())
            return;
        r.Cells[colRadionuclide] = *name;
        // If loading throws here, the row keeps the texts it was just given.
        FList.AssignRNuclide(row - 1, *name);
        RefreshMaterial(row);
        return;
    }
    case colRadionuclide:
        if (text == FLastRN && !FillingGrid)
            return;
        FList.AssignRNuclide(row - 1, text);
        RefreshMaterial(row);
        return;
    case colRoute:
        if (text == FLastPath && !FillingGrid)
            return;
        // A new route always resets the material to that route's first one.
        RefreshMaterial(row);
        // The particle size of an inhaled aerosol explains itself in the cell's own hint.
        if (IsAerosolText(row, Row(row).Cells[colMaterial]) &&
            IntakePathByName(text) == TVELTIntakePath::ipInhalation)
            Row(row).AmadHint = true;
        else if (Row(row).AmadHint)
            Row(row).AmadHint = false;
        return;
    case colMaterial: {
        if (text == FLastType && !FillingGrid)
            return;
        const TVELTIntakePath route = IntakePathByName(r.Cells[colRoute]);
        // An aerosol keeps its particle size; the size becomes StartAmad only if it was NoAmad.
        SetAmadAfterMaterial(row,
                             route == TVELTIntakePath::ipInhalation && IsAerosolText(row, text));
        RequestRecalc();
        return;
    }
    case colAmad:
        // A new particle size needs no guard and only asks for a recomputation.
        RequestRecalc();
        return;
    default:
        return;
    }
}

void TMixtureTable::SetAmadAfterMaterial(int row, bool aerosol) {
    std::string& amad = Row(row).Cells[colAmad];
    // Non-aerosols always show NoAmad, while an aerosol keeps any size it already had.
    if (!aerosol)
        amad = NoAmad;
    else if (amad == NoAmad)
        amad = StartAmad;
}

// The route's first material, and the particle size that goes with it.
void TMixtureTable::RefreshMaterial(int row) {
    TRow& r = Row(row);
    const TVELTIntakePath route = IntakePathByName(r.Cells[colRoute]);
    const auto texts = MaterialTexts(row, route);
    // A route without materials leaves the cell empty. The aerosol test uses material index 0,
    // which matches the first text chosen here.
    r.Cells[colMaterial] = texts->empty() ? std::string() : texts->front();
    SetAmadAfterMaterial(row, route == TVELTIntakePath::ipInhalation && Data(row)->IsAerosol(0));
    RequestRecalc();
}

// The committed dose, share and dose columns are never editable. Intake is editable only while the
// intakes are shown, and material only when the route cell holds a known route text.
bool TMixtureTable::CanEdit(int col, int row) const {
    if (row < 1 || row >= RowCount())
        return false;
    const TRow& r = Row(row);
    const auto& routes = RouteTexts();
    switch (col) {
    case colElement:
    case colRadionuclide:
    case colRoute:
        return true;
    case colIntake:
        return FIntakesShown;
    case colMaterial:
        return std::find(routes.begin(), routes.end(), r.Cells[colRoute]) != routes.end();
    case colAmad: {
        const TVELTRNDosesData* data = Data(row);
        return IntakePathByName(r.Cells[colRoute]) == TVELTIntakePath::ipInhalation && data &&
               data->IsLoaded() && IsAerosolText(row, r.Cells[colMaterial]);
    }
    default:
        return false;
    }
}

bool TMixtureTable::HandCursor(int col, int row) const {
    if (row < 1 || row >= RowCount())
        return false;
    // Element to material always show the hand on real rows, and AMAD only when it is editable.
    return (col >= colElement && col <= colMaterial) || (col == colAmad && CanEdit(col, row));
}

std::vector<std::string> TMixtureTable::DropDown(int col, int row) const {
    if (row < 1 || row >= RowCount())
        return {};
    const TRow& r = Row(row);
    switch (col) {
    case colElement:
        return FElements;
    case colRadionuclide: {
        std::vector<std::string> names;
        if (!Data(row))
            return names;
        // Only names of the row's element, in available order; with the hyphen, element "I" gets
        // "I-131" but not "In-111".
        const std::string prefix = r.Cells[colElement] + "-";
        for (const std::string& name : FAvailable)
            if (name.starts_with(prefix))
                names.push_back(name);
        return names;
    }
    case colRoute:
        return RouteTexts();
    case colMaterial:
        return *MaterialTexts(row, IntakePathByName(r.Cells[colRoute]));
    case colAmad:
        // Every size is offered, whether or not the row's material is an aerosol.
        return {AMADTexts().begin(), AMADTexts().end()};
    default:
        return {};
    }
}

std::string TMixtureTable::HeaderText(int col) const {
    const std::string title = Headers[col];
    if (col == colDose)
        return title + ", " + UnitText();
    if (col == colIntake && FIntakesShown)
        return title + ", " + std::string(ActivityUnitText(FActivityUnit, TQSLanguage::l_English));
    if (col == colCommittedDose)
        return title + ", " + std::string(DoseUnitText(FDoseUnit, TQSLanguage::l_English));
    return title;
}

std::string TMixtureTable::Cell(int col, int row) const {
    // Row 0 is the header; any other row out of range throws std::out_of_range from at().
    if (row == 0)
        return HeaderText(col);
    return Row(row).Cells[static_cast<std::size_t>(col)];
}

std::optional<double> TMixtureTable::Value(int col, int row) const {
    if (row == 0)
        return std::nullopt;
    // The dose column gives its number in the chosen units. The other columns go through
    // IntakeValue, which gives nothing while the intakes are hidden.
    if (col == colDose)
        return Row(row).Shown;
    return IntakeValue(col, row);
}

TVELTIntakePath TMixtureTable::Route(int row) const {
    return IntakePathByName(Row(row).Cells[colRoute]);
}

std::optional<double> TMixtureTable::AmadMicrometres(int row) const {
    const TRow& r = Row(row);
    // AmadApplies is true only after the last RecalcRow found this text among AMADTexts, so the
    // index below is valid then.
    if (!r.AmadApplies)
        return std::nullopt;
    const auto& amads = AMADTexts();
    const auto size = std::find(amads.begin(), amads.end(), r.Cells[colAmad]);
    return StoredValue(AMADValues[static_cast<std::size_t>(size - amads.begin())]);
}

std::string TMixtureTable::ClipboardText() const {
    // The marker column is shown but never copied.
    struct Copied {
        const TMixtureTable& Table;
        bool ColHidden(int col) const { return !Table.ColCopied(col); }
        std::string Cell(int col, int row) const { return Table.Cell(col, row); }
    } copied{*this};
    // The adapter applies the copy's column rule to TabSeparatedRows, and the row filter accepts
    // every row. The total line comes last and is empty while the intakes are hidden.
    return TabSeparatedRows(copied, ColCount, RowCount(), [](int) { return true; }) +
           CopiedTotalLine();
}

} // namespace kam
