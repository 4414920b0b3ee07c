#pragma once

#include "dose/DoseTypes.h"
#include "dose/Units.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kam {

class TVELTRNDosesData;

// What the user has ticked on the materials page.
struct TMaterialsChoice {
    std::vector<bool> Ingestion;  // per item of the ingestion list
    std::vector<bool> Inhalation; // per item of the inhalation list: aerosols, then gases
    std::array<bool, AMADCount> Amad{};
    bool Injection = false;
    bool Organs = false;
    TQSDoseUnit DoseUnit = TQSDoseUnit::du_Sv;
    TQSActivityUnit ActivityUnit = TQSActivityUnit::au_Bq;

    // The page right after a radionuclide is chosen: every material ticked, 5 µm only, no
    // injection, organ doses hidden.
    static TMaterialsChoice AtStart(const TVELTRNDosesData& data);
};

// One ticked combination of route, material and particle size: a pair of table rows, the
// male row first.
struct TMaterialsPair {
    std::string Label;
    TVELTIntakePath Route = TVELTIntakePath::ipIngestion;
    int MaterialIndex = 0;
    int AmadIndex = 0;
    bool AmadApplies = false; // an aerosol: the particle size is part of the combination
    bool Found = false;       // the data hold the combination
    float E50 = 0;            // Sv per Bq
    TVELTDoseArray Doses{};   // Sv per Bq
};

// The table of the materials page: which pairs, rows and columns it shows and every cell
// text, and the text its copy puts on the clipboard. The page's grid shows exactly this.
class TMaterialsTable {
public:
    static constexpr int ColCount = 33;
    static constexpr int FixedCols = 3;
    static constexpr int FixedRows = 1;
    static constexpr int FirstOrganCol = 3;

    // The material texts of a route as the page's lists show them.
    static std::vector<std::string> MaterialTexts(const TVELTRNDosesData& data,
                                                  TVELTIntakePath route);
    // An inhalation item can be ticked only when its text is longer than one character.
    static bool ItemEnabled(const std::string& text) { return text.size() > 1; }
    static std::string HeaderText(int col);
    // "5 µm" and the like, as the AMAD boxes are captioned.
    static const std::string& AmadCaption(int amadIndex);

    void Fill(const TVELTRNDosesData& data, const TMaterialsChoice& choice);

    const std::vector<TMaterialsPair>& Pairs() const { return FPairs; }
    const TMaterialsChoice& Choice() const { return FChoice; }
    int RowCount() const;
    // With nothing ticked the one empty pair below the header is hidden.
    bool RowHidden(int row) const { return FPairs.empty() && row > 0; }
    // Organ columns (and the sex column) show only with the organ doses.
    bool ColHidden(int col) const { return !FChoice.Organs && col >= 2; }
    std::string Cell(int col, int row) const;
    // The value behind a number cell, in the chosen units; nothing for a text or empty cell.
    std::optional<double> Value(int col, int row) const;
    // The displayed value of a coefficient in Sv per Bq.
    double InUnits(float svPerBq) const;
    // "µSv per kBq".
    std::string UnitText() const;
    // Which rows a copy takes: shown rows; without organ doses only the first row of a pair.
    bool RowCopied(int row) const;
    // What "Copy to Clipboard" gives: the head naming radionuclide and units, a line break,
    // then the shown columns of the copied rows, tab separated, each row ending in CR LF.
    std::string ClipboardText(const std::string& radionuclide) const;

private:
    void AddPair(const TVELTRNDosesData& data, TVELTIntakePath route, int material, int amad,
                 bool amadApplies, std::string label);

    TMaterialsChoice FChoice;
    std::vector<TMaterialsPair> FPairs;
};

} // namespace kam
