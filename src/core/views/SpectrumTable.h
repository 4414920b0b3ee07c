#pragma once

#include "common/Language.h"
#include "nuclides/DecayChainLayout.h"
#include "nuclides/EmissionData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kam {

// The four spectra of one radionuclide as its readers give them.
struct TSpectrumSet {
    TRNXSpectrum Lines;
    TRNXBetaSpectrum Beta;
    TRNXAugerSpectrum Auger;
    TRNXNeutronSpectrum Neutrons;
};

// The detailed spectrum the chart shows beside the lines.
enum class TSpectrumChoice : std::uint8_t { scWhole, scBeta, scAuger, scNeutrons };
inline constexpr int SpectrumChoiceCount = 4;

// A one-line text with raised and lowered byte ranges [first, last).
struct TScriptedText {
    std::string Text;
    std::vector<std::pair<std::size_t, std::size_t>> Raised, Lowered;
};

class TBasicRNX;

// One chart point; a histogram point spans X..XEnd.
struct TSpectrumPoint {
    double X = 0, Y = 0, XEnd = 0;
    friend bool operator==(const TSpectrumPoint&, const TSpectrumPoint&) = default;
};

// The spectrum table and the points of the spectrum chart of one radionuclide: 17 column pairs
// (the 14 radiation types in display order, then the beta, Auger-CK and neutron spectra), every
// cell text, which pairs are hidden, and which detailed spectra can be chosen.
class TSpectrumTable {
public:
    static constexpr int ColCount = 35;
    static constexpr int PairCount = 17; // also the number of chart series
    static constexpr int LinePairCount = 14;
    static constexpr int BetaPair = 15, AugerPair = 16, NeutronPair = 17;
    static constexpr int MinRowCount = 11;
    static constexpr int GrowStep = 5;
    static constexpr int NumberColWidth = 30;
    static constexpr int HeaderHeight = 20;
    static constexpr const char* WidestNumber = "0.000000e-00";
    static constexpr const char* NumberHeader = "№";

    // The radiation type shown at a position 1..14, and the position of a type (0: none).
    static TRNXRadiation TypeAt(int position);
    static int PositionOf(TRNXRadiation type);
    // Colour (0x00BBGGRR) of series 1..17.
    static std::uint32_t SeriesColor(int series);
    // Series name: the long type name, with " (" short label ")" for the types that are not
    // drawn with a Greek letter; the detailed spectra by their names.
    static std::string SeriesName(int series, TQSLanguage language);
    // Legend title of series 1..14 (the short label; a Greek letter where one stands for it),
    // empty for 15..17.
    static std::string LegendTitle(int series, TQSLanguage language);
    // Whether the legend title is a Greek letter, drawn one point larger.
    static bool GreekLegendTitle(int series);
    // The header of column pair 1..17.
    static std::string Header(int pair, TQSLanguage language);
    // "Chart", "Table" and the choices, in the language.
    static std::string ChartTab(TQSLanguage language);
    static std::string TableTab(TQSLanguage language);
    static std::string ChoiceText(TSpectrumChoice choice, TQSLanguage language);
    // Axis titles, the exponents raised.
    static TScriptedText XAxisTitle(TQSLanguage language);
    static TScriptedText YAxisTitle(TSpectrumChoice choice, TQSLanguage language);
    // The chart title of a radionuclide in a chain diagram's title view.
    static TScriptedText ChartTitle(const TBasicRNX& nuclide, TQSRNXView view);

    // Chart rules of a choice: the legend, the visibility of series 1..17 and whether a series
    // is listed in the legend (given whether it has points).
    static bool LegendVisible(TSpectrumChoice choice) { return choice == TSpectrumChoice::scWhole; }
    static bool SeriesVisible(int series, TSpectrumChoice choice);
    static bool SeriesInLegend(int series, TSpectrumChoice choice, bool hasPoints);

    // Refills the table and the points for a radionuclide's spectra; the headers follow the
    // language.
    void Fill(const TSpectrumSet& spectra, TQSLanguage language);

    int RowCount() const { return FRowCount; }
    // The row count before the final cut: 11 or more, grown in steps of 5.
    int GrownRowCount() const { return FGrownRowCount; }
    const std::string& Cell(int col, int row) const;
    // The number behind a value cell; nothing for a header, a row number or an empty cell.
    std::optional<double> Value(int col, int row) const;
    // Entries shown in a column pair 1..17.
    int Entries(int pair) const { return FEntries[static_cast<std::size_t>(pair - 1)]; }
    bool PairHidden(int pair) const { return Cell(2 * pair - 1, 1).empty(); }
    bool ColHidden(int col) const { return col > 0 && PairHidden((col + 1) / 2); }
    bool ChoiceEnabled(TSpectrumChoice choice) const;
    // Points of series 1..17.
    const std::vector<TSpectrumPoint>& Points(int series) const {
        return FPoints[static_cast<std::size_t>(series - 1)];
    }
    // Header row and rows, the shown columns, tab separated, each row ending in CR LF.
    std::string ClipboardText() const;

private:
    struct Column {
        std::vector<std::string> Texts;
        std::vector<std::optional<double>> Values;
    };
    void SetRowCount(int rows);
    void SetCell(int col, int row, std::string text, std::optional<double> value = {});
    void AddLine(int position, const TRNXSpectrumRec& line);
    void FillBeta(const TRNXBetaSpectrum& beta);
    void FillAuger(const TRNXAugerSpectrum& auger);
    void FillNeutrons(const TRNXNeutronSpectrum& neutrons);

    int FRowCount = MinRowCount;
    int FGrownRowCount = MinRowCount;
    std::array<Column, ColCount> FColumns;
    std::array<int, PairCount> FEntries{};
    std::array<std::vector<TSpectrumPoint>, PairCount> FPoints;
};

} // namespace kam
