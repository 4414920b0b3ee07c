#pragma once

#include "MixtureDoses.h"
#include "common/FloatFormatList.h"
#include "dose/DoseTypes.h"
#include "dose/Units.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kam {

class TVELTRNDosesData;
class TVELTRNList;

// The table of the radionuclides page: one row per element of the list behind it (grid row r
// shows list element r - 1), each with its own route, material and particle size, and the
// committed effective dose coefficient of every row. It holds the rules of editing the rows,
// of moving, removing and adding them, and the text of its copy. The page's grid shows
// exactly this. With the intakes shown, each row also carries its intake (held by its list
// element, in Bq), its committed effective dose and its share of the mixture's total.
// A radionuclide that "Add radionuclides" could not load, and the reader's reason.
struct TMixtureAddFailure {
    std::string Name;
    std::string Reason;
};

class TMixtureTable {
public:
    enum Column : int {
        colCurrent,
        colElement,
        colRadionuclide,
        colRoute,
        colMaterial,
        colAmad,
        colIntake,
        colDose,
        colPercent,
        colCommittedDose
    };
    static constexpr int ColCount = 10;
    // The grid has no committed dose column while the intakes are hidden.
    static constexpr int ColCountWithoutIntakes = 9;
    static constexpr int HeaderHeight = 36;
    static constexpr int RowHeight = 20;
    // Design widths of the columns shown without the intakes; a hidden column has none.
    static constexpr std::array<int, ColCount> DesignWidths = {16, 59, 81,  97, 364,
                                                               88, 0,  105, 0,  0};
    // Weights of the automatic widths: the material and dose columns share what is left.
    static constexpr std::array<int, ColCount> WidthWeights = {0, 0, 0, 0, 387, 0, 0, 90, 0, 0};
    // With the intakes shown: a narrower material, so that every column fits a page about
    // 1000 pixels wide; the coefficients keep their widths (their headers need them) and only
    // the material and the committed dose share what a wider page leaves.
    static constexpr std::array<int, ColCount> DesignWidthsWithIntakes = {16, 59, 81,  97, 300,
                                                                          88, 72, 105, 44, 90};
    static constexpr std::array<int, ColCount> WidthWeightsWithIntakes = {0, 0, 0, 0, 387,
                                                                          0, 0, 0, 0, 90};
    static constexpr const char* NoAmad = "-";

    // `available`: the names of the radionuclides with a dose data file, in list order.
    TMixtureTable(TVELTRNList& list, std::vector<std::string> available);

    // A programmatic fill is in progress: every edit takes effect. True until start-up ends.
    bool FillingGrid = true;

    // FillMixtureGrid: a row per list element; an element with a radionuclide is inhaled, its
    // first inhaled material at 5 µm.
    void FillFromList();
    // RecalcMixture: e(50) of every row in the chosen units, then RememberMixtureRow.
    void Recalc();
    // The units of the dose column; the header and every value follow.
    void SetUnits(TQSDoseUnit dose, TQSActivityUnit activity);
    TQSDoseUnit DoseUnit() const { return FDoseUnit; }
    TQSActivityUnit ActivityUnit() const { return FActivityUnit; }
    // "Sv/Bq", as the end of the dose column's header.
    std::string UnitText() const;

    // The intake, share and committed dose columns, and the total; hidden at first.
    void ShowIntakes(bool shown);
    bool IntakesShown() const { return FIntakesShown; }
    // A row's intake in the chosen activity unit; false, changing nothing, for a negative or
    // not finite number.
    bool SetIntake(int row, double intake);
    bool SetIntakeBq(int row, double becquerels);
    double IntakeBq(int row) const;
    const TMixtureDoses& Doses() const { return FDoses; }
    // "Total committed effective dose: ..." with the intakes by route.
    std::string TotalText() const;
    // The copy's last line: "Total", the total dose and its share; nothing in other columns.
    std::string TotalCell(int col) const;
    std::optional<double> TotalValue(int col) const;
    // How the intake cells show their numbers (the grid's float column uses the same).
    static const TQSFloatFormatList& IntakeFormats();
    static std::string IntakeText(double intake);

    // The grid's current row (RememberMixtureRow takes the texts of this row).
    int CurrentRow() const { return FCurrentRow; }
    void SetCurrentRow(int row);

    // What a user's choice in a cell does (the grid's set-text event). Loading a radionuclide
    // may raise EWrongDataFileException; the row then keeps its new texts.
    void SetText(int col, int row, const std::string& text);
    bool CanEdit(int col, int row) const;
    // The pointing hand: the cells a click opens a list in.
    bool HandCursor(int col, int row) const;
    // The items of a cell's drop-down list.
    std::vector<std::string> DropDown(int col, int row) const;
    // Whether the AMAD cell of a row has a hint of its own that is shown.
    bool AmadHintShown(int row) const { return Row(row).AmadHint.value_or(false); }

    // tbAddRN: appends a row per radionuclide, ingested, first material. One that cannot be
    // loaded gets no row (an empty row would read as a zero dose); the others are still added.
    // `dealt` hears, before each name, how many were dealt with.
    std::vector<TMixtureAddFailure> Add(const std::vector<std::string>& names,
                                        const std::function<void(int dealt)>& dealt = {});
    // The move buttons: the row and its list element together; the current row keeps its
    // index.
    void MoveRow(int from, int to);
    // tbRemoveSelectedRN; returns the row to make current.
    int RemoveRow(int row);
    // tbClearList; returns the row to make current.
    int ClearList();
    // ResetMixtureRow: element `index` back to the first available radionuclide.
    void ResetRow(int index);
    // Many changes of rows with one recomputation at their end.
    void ChangeRows(const std::function<void()>& changes);
    // Room for `rows` rows in all, before adding many one by one.
    void ReserveRows(int rows);

    int RowCount() const { return static_cast<int>(FRows.size()) + 1; }
    int LastRow() const { return RowCount() - 1; }
    std::string HeaderText(int col) const;
    bool ColHidden(int col) const {
        return !FIntakesShown && (col == colIntake || col == colPercent || col == colCommittedDose);
    }
    std::string Cell(int col, int row) const;
    // The number behind a number cell in the chosen units (a share in percent); nothing
    // elsewhere.
    std::optional<double> Value(int col, int row) const;
    // The row's route as the dose query reads its text.
    TVELTIntakePath Route(int row) const;
    // The particle size counted for the row; nothing unless an aerosol is inhaled.
    std::optional<double> AmadMicrometres(int row) const;
    const TVELTRNDosesData* Data(int row) const;
    // What "Copy to Clipboard" gives: no head, every row, the shown columns but the first,
    // tab separated, each row ending in CR LF; with the intakes shown, the total line last.
    std::string ClipboardText() const;
    std::string CopiedTotalLine() const;
    // Whether the copy takes the column: not the marker, nor a hidden one.
    bool ColCopied(int col) const { return col != colCurrent && !ColHidden(col); }

    // IntakePathByName: "Inhalation" and "Injection" by their exact texts, anything else
    // ingestion.
    bool IsAvailable(const std::string& name) const;

    static TVELTIntakePath IntakePathByName(const std::string& text);
    static const std::vector<std::string>& RouteTexts();

private:
    struct TRow {
        std::array<std::string, ColCount> Cells;
        std::optional<bool> AmadHint; // none: the cell has no hint of its own
        double Shown = 0;             // e(50) in the chosen units
        double E50SvPerBq = 0;
        bool AmadApplies = false;
    };

    TRow& Row(int row) { return FRows.at(static_cast<std::size_t>(row - 1)); }
    const TRow& Row(int row) const { return FRows.at(static_cast<std::size_t>(row - 1)); }
    using TextList = std::shared_ptr<const std::vector<std::string>>;
    TextList MaterialTexts(int row, TVELTIntakePath route) const;
    bool IsAerosolText(int row, const std::string& material) const;
    void RefreshMaterial(int row);
    void SetAmadAfterMaterial(int row, bool aerosol);
    void RecalcRow(int row);
    // Doses, shares and the intake cells after an intake, a coefficient or a unit changed.
    void RecalcDoses();
    void RequestDoses();
    std::optional<double> IntakeValue(int col, int row) const;
    void Remember();
    // Columns 1 to 3 of a newly loaded row, then the route edit.
    void FillRow(int row, const std::string& route);
    void RequestRecalc();

    TVELTRNList& FList;
    std::vector<std::string> FAvailable;
    std::vector<std::string> FElements;
    std::vector<TRow> FRows;
    TQSDoseUnit FDoseUnit = TQSDoseUnit::du_Sv;
    TQSActivityUnit FActivityUnit = TQSActivityUnit::au_Bq;
    TMixtureDoses FDoses;
    bool FIntakesShown = false;
    int FCurrentRow = 1;
    std::string FLastEl, FLastRN, FLastPath, FLastType;
    // Rows changed together: the recomputation waits for the end of the outermost batch, and
    // within it each loaded object's material lists are written once for all its rows.
    class Batch {
    public:
        explicit Batch(TMixtureTable& table);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TMixtureTable& FTable;
        bool FOutermost;
    };

    bool FBatch = false;
    bool FRecalcPending = false;
    // Within a batch nothing reloads the data a row shows: a list of many rows costs what its
    // distinct radionuclides cost, not a formatting of every material per row.
    struct BatchMaterials {
        TRNXRec Radionuclide; // an object freed in the batch may give its place to another
        TextList Texts;
    };
    mutable std::map<std::pair<const TVELTRNDosesData*, TVELTIntakePath>, BatchMaterials>
        FBatchMaterials;
};

} // namespace kam
