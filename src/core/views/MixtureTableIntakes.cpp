/*
 * Turns each row's intake, route and dose coefficient into committed doses, shares and a total,
 * and formats them for the intake, share and committed dose cells, the total line and the copy.
 * RecalcDoses rebuilds FDoses from every row at once, so one intake change updates every row's
 * share. The list holds intakes in Bq, and the chosen activity unit is applied only when a value
 * is shown or entered.
 */
#include "MixtureTable.h"

#include "TabSeparated.h"
#include "common/FloatFormat.h"
#include "common/ShortestDecimal.h"
#include "dose/VELTRNList.h"

#include <cmath>

// The intakes of the rows and what follows from them: committed doses, shares and the total.
namespace kam {
namespace {

constexpr const char* TotalTitle = "Total";
constexpr const char* TotalLabel = "Total committed effective dose: ";
constexpr int CommittedDoseDigits = 3;
constexpr const char* NoBreak = "\u00a0";

} // namespace

void TMixtureTable::RecalcDoses() {
    // FDoses is rebuilt even while the intakes are hidden, so TotalText and TotalCell stay
    // current. Index row - 1 in FDoses matches the list element.
    std::vector<TMixtureIntake> intakes;
    intakes.reserve(FRows.size());
    for (int row = 1; row < RowCount(); ++row)
        intakes.push_back({Route(row), IntakeBq(row), Row(row).E50SvPerBq});
    FDoses = TMixtureDoses(intakes);
    for (int row = 1; row < RowCount(); ++row) {
        auto& cells = Row(row).Cells;
        if (!FIntakesShown) {
            // While the intakes are hidden, these cells are blanked so that a later show writes
            // them fresh.
            for (int col : {colIntake, colPercent, colCommittedDose})
                cells[col].clear();
            continue;
        }
        cells[colIntake] = IntakeText(ActivityFromBq(IntakeBq(row), FActivityUnit));
        cells[colPercent] = TMixtureDoses::ShareText(FDoses.Share(row - 1));
        cells[colCommittedDose] =
            FormatExp(CommittedDoseDigits, DoseFromSv(FDoses.DoseSv(row - 1), FDoseUnit));
    }
}

void TMixtureTable::ShowIntakes(bool shown) {
    FIntakesShown = shown;
    RecalcDoses();
}

bool TMixtureTable::SetIntake(int row, double intake) {
    // The number in the chosen activity unit is scaled to Bq through DecimalScaled before it is
    // stored.
    return SetIntakeBq(row, DecimalScaled(intake, ActivityUnitFactor(FActivityUnit)));
}

bool TMixtureTable::SetIntakeBq(int row, double becquerels) {
    // !(becquerels >= 0) rejects NaN as well as negative numbers, and isfinite rejects infinity,
    // so the list only ever receives finite non-negative intakes.
    if (row < 1 || row >= RowCount() || !(becquerels >= 0) || !std::isfinite(becquerels))
        return false;
    FList.SetIntakeBq(row - 1, becquerels);
    RequestDoses();
    return true;
}

void TMixtureTable::RequestDoses() {
    // Inside a batch this marks a full Recalc as pending, which also redoes the doses.
    if (FBatch)
        FRecalcPending = true;
    else
        RecalcDoses();
}

double TMixtureTable::IntakeBq(int row) const {
    return FList.IntakeBq(row - 1);
}

const TQSFloatFormatList& TMixtureTable::IntakeFormats() {
    // Exponent form for the very small and the very large, plain decimals between.
    static const TQSFloatFormatList formats = [] {
        TQSFloatFormatList list;
        // Zero gets this format because it lies below every threshold added below.
        list.DefaultFormat = "0.###"; // zero
        list.AddValue(1e-300, "0.###e-0");
        list.AddValue(1e-3, "0.######");
        list.AddValue(1, "0.###");
        list.AddValue(1e6, "0.###e-0");
        return list;
    }();
    return formats;
}

std::string TMixtureTable::IntakeText(double intake) {
    return FormatFloat(IntakeFormats().GetFormat(intake), intake);
}

std::string TMixtureTable::TotalText() const {
    // A narrow label wraps between the parts, never inside one.
    std::string text = TotalLabel + TotalCell(colCommittedDose) + NoBreak +
                       std::string(DoseUnitText(FDoseUnit, TQSLanguage::l_English)) +
                       "    Intakes:";
    const std::string unit(ActivityUnitText(FActivityUnit, TQSLanguage::l_English));
    // The routes appear in IntakePathNames order, each with the sum of its rows' intakes in the
    // chosen unit.
    for (int route = 0; route < IntakePathCount; ++route) {
        const auto path = static_cast<TVELTIntakePath>(route);
        text += std::string(route == 0 ? " " : ", ") + RouteTexts()[route] + NoBreak +
                IntakeText(ActivityFromBq(FDoses.IntakeBq(path), FActivityUnit)) + NoBreak + unit;
    }
    return text;
}

std::string TMixtureTable::TotalCell(int col) const {
    switch (col) {
    case colElement:
        return TotalTitle;
    case colPercent:
        // With a zero total no share can be worked out, so nothing is passed and no percentage is
        // shown.
        return TMixtureDoses::ShareText(FDoses.TotalSv() > 0 ? std::optional(1.0) : std::nullopt);
    case colCommittedDose:
        return FormatExp(CommittedDoseDigits, DoseFromSv(FDoses.TotalSv(), FDoseUnit));
    default:
        return {};
    }
}

std::optional<double> TMixtureTable::TotalValue(int col) const {
    // 100, not 1, on the same percent scale as IntakeValue's shares.
    if (col == colPercent && FDoses.TotalSv() > 0)
        return 100.0;
    if (col == colCommittedDose)
        return DoseFromSv(FDoses.TotalSv(), FDoseUnit);
    return std::nullopt;
}

std::optional<double> TMixtureTable::IntakeValue(int col, int row) const {
    if (!FIntakesShown)
        return std::nullopt;
    switch (col) {
    case colIntake:
        return ActivityFromBq(IntakeBq(row), FActivityUnit);
    case colPercent:
        if (const auto share = FDoses.Share(row - 1))
            return *share * 100;
        return std::nullopt;
    case colCommittedDose:
        return DoseFromSv(FDoses.DoseSv(row - 1), FDoseUnit);
    default:
        return std::nullopt;
    }
}

// A single row of the copy; TotalCell ignores the row index.
std::string TMixtureTable::CopiedTotalLine() const {
    if (!FIntakesShown)
        return {};
    struct Total {
        const TMixtureTable& Table;
        bool ColHidden(int col) const { return !Table.ColCopied(col); }
        std::string Cell(int col, int) const { return Table.TotalCell(col); }
    } total{*this};
    return TabSeparatedRows(total, ColCount, 1, [](int) { return true; });
}

} // namespace kam
