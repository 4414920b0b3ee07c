/*
 * Builds the materials page's table from dose data and the user's ticks. Fill copies the choice
 * and turns each ticked route, material and particle size into a pair looked up in the data. Row 0
 * is the header; each pair then takes two rows, male at odd and female at even rows, so a row maps
 * to pair (row - 1) / 2 and sex (row - 1) % 2. Columns are the label, e(50), sex and the organ
 * doses from column 3. Value converts stored Sv per Bq into the chosen units, Cell formats it, and
 * ClipboardText copies the rows RowCopied picks.
 */
#include "MaterialsTable.h"

#include "common/ShortestDecimal.h"

#include "TabSeparated.h"
#include "common/FloatFormat.h"
#include "dose/VELTRNDosesData.h"

namespace kam {
namespace {

// Headers of columns 0 to 2; later columns take organ names.
constexpr const char* FixedHeaders[] = {"Material", "Dose Coefficient e(50)",
                                        "Dose Coefficients hT(50)"};
constexpr const char* SexTexts[] = {"Male", "Female"};
constexpr const char* Injection = "Injection";
constexpr const char* Ingestion = "Ingestion";
constexpr const char* Inhalation = "Inhalation";

// An index past the end counts as unticked, so a choice shorter than the list is allowed.
bool Ticked(const std::vector<bool>& ticks, std::size_t index) {
    return index < ticks.size() && ticks[index];
}

} // namespace

TMaterialsChoice TMaterialsChoice::AtStart(const TVELTRNDosesData& data) {
    TMaterialsChoice choice;
    // Every list item starts ticked, sized to the lists the data give now.
    choice.Ingestion.assign(
        TMaterialsTable::MaterialTexts(data, TVELTIntakePath::ipIngestion).size(), true);
    choice.Inhalation.assign(
        TMaterialsTable::MaterialTexts(data, TVELTIntakePath::ipInhalation).size(), true);
    choice.Amad[DefaultAMADIndex] = true;
    return choice;
}

std::vector<std::string> TMaterialsTable::MaterialTexts(const TVELTRNDosesData& data,
                                                        TVELTIntakePath route) {
    std::vector<std::string> texts;
    data.GetCompoundsList(route, texts);
    return texts;
}

std::string TMaterialsTable::HeaderText(int col) {
    if (col < FirstOrganCol)
        return FixedHeaders[col];
    // Column 3 gives the first organ name; the column is not range-checked.
    return std::string(TargetOrganNames[static_cast<std::size_t>(col - FirstOrganCol)]);
}

const std::string& TMaterialsTable::AmadCaption(int amadIndex) {
    // Built on first use and kept, so the returned reference stays valid.
    static const std::array<std::string, AMADCount> captions = [] {
        std::array<std::string, AMADCount> texts;
        for (int i = 0; i < AMADCount; ++i)
            texts[i] = AMADTexts()[i] + " µm";
        return texts;
    }();
    return captions[static_cast<std::size_t>(amadIndex)];
}

void TMaterialsTable::AddPair(const TVELTRNDosesData& data, TVELTIntakePath route, int material,
                              int amad, bool amadApplies, std::string label) {
    TMaterialsPair pair;
    pair.Label = std::move(label);
    pair.Route = route;
    pair.MaterialIndex = material;
    pair.AmadIndex = amad;
    pair.AmadApplies = amadApplies;
    // Found records whether the data hold the combination; Value shows nothing for a pair that was
    // not found.
    pair.Found = data.GetDoses(route, material, amad, pair.Doses, pair.E50);
    FPairs.push_back(std::move(pair));
}

// Pairs in the page's order: injection, ingested materials, aerosols by ascending particle
// size within each material, gases.
void TMaterialsTable::Fill(const TVELTRNDosesData& data, const TMaterialsChoice& choice) {
    FChoice = choice;
    FPairs.clear();
    if (choice.Injection)
        AddPair(data, TVELTIntakePath::ipInjection, 0, 0, false, Injection);
    const auto ingested = MaterialTexts(data, TVELTIntakePath::ipIngestion);
    for (std::size_t i = 0; i < ingested.size(); ++i) {
        if (Ticked(choice.Ingestion, i))
            AddPair(data, TVELTIntakePath::ipIngestion, static_cast<int>(i), 0, false,
                    std::string(Ingestion) + ", " + ingested[i]);
    }
    const auto inhaled = MaterialTexts(data, TVELTIntakePath::ipInhalation);
    // The first aerosols items of the inhalation list take particle sizes; items after them are
    // gases.
    const std::size_t aerosols = static_cast<std::size_t>(data.GetAerosolDataCount());
    for (std::size_t i = 0; i < inhaled.size() && i < aerosols; ++i) {
        if (!Ticked(choice.Inhalation, i) || !ItemEnabled(inhaled[i]))
            continue;
        // One pair per ticked particle size, in index order; two sizes for one material give two
        // pairs, four rows.
        for (int amad = 0; amad < AMADCount; ++amad) {
            if (choice.Amad[static_cast<std::size_t>(amad)])
                AddPair(data, TVELTIntakePath::ipInhalation, static_cast<int>(i), amad, true,
                        std::string(Inhalation) + ", " + inhaled[i] + ", " + AmadCaption(amad));
        }
    }
    // Gases get a single pair with size index 0 and no size in the label.
    for (std::size_t i = aerosols; i < inhaled.size(); ++i) {
        if (Ticked(choice.Inhalation, i) && ItemEnabled(inhaled[i]))
            AddPair(data, TVELTIntakePath::ipInhalation, static_cast<int>(i), 0, false,
                    std::string(Inhalation) + ", " + inhaled[i]);
    }
}

int TMaterialsTable::RowCount() const {
    // With no pairs, the header and one hidden empty pair make 3 rows; otherwise 4 pairs give 2 ×
    // 4 + 1 = 9.
    return FPairs.empty() ? 3 : 2 * static_cast<int>(FPairs.size()) + 1;
}

double TMaterialsTable::InUnits(float svPerBq) const {
    return CoefficientFromSvPerBq(StoredValue(svPerBq), FChoice.DoseUnit, FChoice.ActivityUnit);
}

std::string TMaterialsTable::UnitText() const {
    return std::string(DoseUnitText(FChoice.DoseUnit, TQSLanguage::l_English)) + " per " +
           std::string(ActivityUnitText(FChoice.ActivityUnit, TQSLanguage::l_English));
}

std::optional<double> TMaterialsTable::Value(int col, int row) const {
    // Header, label and sex cells are text, not numbers.
    if (row == 0 || FPairs.empty() || col == 0 || col == 2)
        return std::nullopt;
    const TMaterialsPair& pair = FPairs[static_cast<std::size_t>((row - 1) / 2)];
    // Row 1 gives sex 0 (male), row 2 sex 1 (female).
    const int sex = (row - 1) % 2; // male rows are odd
    // e(50) is shown only on the male row.
    if (!pair.Found || (col == 1 && sex != 0))
        return std::nullopt;
    if (col == 1)
        return InUnits(pair.E50);
    const int organ = col - FirstOrganCol;
    // Doses holds all male organs, then all female ones: a female row in column 5 reads
    // TargetOrganCount + 2.
    return InUnits(pair.Doses[static_cast<std::size_t>(sex * TargetOrganCount + organ)]);
}

std::string TMaterialsTable::Cell(int col, int row) const {
    if (row == 0)
        return HeaderText(col);
    if (FPairs.empty())
        return {};
    // Number cells print with 2 digits in exponent form.
    if (const auto value = Value(col, row))
        return FormatExp(2, *value);
    const int sex = (row - 1) % 2;
    if (col == 2)
        return SexTexts[sex];
    // The label appears only on the pair's male row.
    if (col == 0 && sex == 0)
        return FPairs[static_cast<std::size_t>((row - 1) / 2)].Label;
    return {};
}

bool TMaterialsTable::RowCopied(int row) const {
    if (RowHidden(row))
        return false;
    // Without organ doses only the header and the odd, male rows are copied.
    return FChoice.Organs || row == 0 || row % 2 == 1;
}

std::string TMaterialsTable::ClipboardText(const std::string& radionuclide) const {
    // Two head lines and a blank line come before the rows, which TabSeparatedRows builds from the
    // copied rows.
    return "Radionuclide\t" + radionuclide + "\r\nUnits\t" + UnitText() + "\r\n\r\n" +
           TabSeparatedRows(*this, ColCount, RowCount(),
                            [this](int row) { return RowCopied(row); });
}

} // namespace kam
