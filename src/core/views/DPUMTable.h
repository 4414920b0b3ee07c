#pragma once

#include "dose/DoseTypes.h"
#include "dose/Units.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kam {

class TVELTRNData;

// The three quantities the dose-per-content page can show.
enum class TDPUMDisplay : std::uint8_t { DosePerContent, ContentForDose, ContentPerIntake };
inline constexpr int DPUMDisplayCount = 3;

// What the page's controls and the preferences hold when the table is computed.
struct TDPUMChoice {
    TVELTIntakePath Route = TVELTIntakePath::ipInhalation;
    int MaterialIndex = 0;
    int AmadIndex = DefaultAMADIndex; // counts only for an inhaled aerosol
    TDPUMDisplay Display = TDPUMDisplay::DosePerContent;
    double DoseMSv = 1; // the specified dose of the content-for-dose display
    bool WholeDays = false;
    TQSTimeUnit TimeUnit = TQSTimeUnit::tuDay;
    TQSDoseUnit DoseUnit = TQSDoseUnit::du_Sv;
    TQSActivityUnit ContentUnit = TQSActivityUnit::au_Bq;
    TQSActivityUnit IntakeUnit = TQSActivityUnit::au_Bq;
};

struct TDPUMPoint {
    double X;
    double Y;
    friend bool operator==(const TDPUMPoint&, const TDPUMPoint&) = default;
};

// The table and the chart data of the dose-per-content page: one time column, then one column
// per compartment, every cell text, which columns are hidden, the chart series, the caption and
// the text of the copy. A table keeps its time column and row count when a later computation
// finds no bioassay data, as the page's grid does.
class TDPUMTable {
public:
    static constexpr int ColCount = 9;
    static constexpr int SeriesCount = SourceOrganCount;
    // The table column of each compartment.
    static constexpr std::array<int, SourceOrganCount> DPUMColumns{7, 6, 8, 5, 4, 1, 2, 3};
    // Contents below this are not shown.
    static constexpr double SmallestShown = 1e-10;
    // The specified dose, mSv.
    static constexpr double MinDoseMSv = 0.01;
    static constexpr double MaxDoseMSv = 100;

    // The compartment shown in a column 1..8.
    static TVELTSourceOrgan CompartmentOfColumn(int col);
    // Whether a time index is shown with "Exclude fractions of the day" ticked.
    static bool WholeDayIndex(int timeIndex);
    // Display units per day, with a year of 365 days.
    static double TimeFactor(TQSTimeUnit unit);
    // "Time, days" and the like.
    static std::string TimeTitle(TQSTimeUnit unit);
    static std::string CaptionText(const TDPUMChoice& choice);
    static std::string AxisTitle(const TDPUMChoice& choice);
    // The specified dose as the captions write it.
    static std::string DoseText(double doseMSv);
    static std::vector<std::string> MaterialTexts(const TVELTRNData& data, TVELTIntakePath route);
    // Whether the particle size counts: an aerosol material inhaled.
    static bool AmadApplies(const TVELTRNData& data, TVELTIntakePath route, int material);

    TDPUMTable();

    // RecalcDPUM. False when the data hold no bioassay functions (or no e(50) where the display
    // needs one) for the choice: the compartment columns are hidden and the chart is empty.
    bool Recalc(const TVELTRNData& data, const TDPUMChoice& choice);

    const TDPUMChoice& Choice() const { return FChoice; }
    int RowCount() const { return FRowCount; }
    bool ColHidden(int col) const { return col > 0 && FHidden[static_cast<std::size_t>(col)]; }
    const std::string& Cell(int col, int row) const;
    // The number behind a time or value cell, in the shown units; nothing for "-" or a title.
    std::optional<double> Value(int col, int row) const;
    // Series k belongs to column k + 1: its title, whether it is shown, its points.
    const std::string& SeriesTitle(int series) const { return Cell(series + 1, 0); }
    bool SeriesActive(int series) const { return !ColHidden(series + 1); }
    const std::vector<TDPUMPoint>& Points(int series) const {
        return FPoints[static_cast<std::size_t>(series)];
    }
    const std::string& Caption() const { return FCaption; }
    const std::string& VerticalTitle() const { return FAxisTitle; }
    // The unit of the values shown, as scripts read it ("Sv/Bq", "Bq", "Bq/Bq").
    std::string ValueUnit() const;

    // The head of the copy: what was taken in, then the caption.
    std::string CopyHead(const std::string& radionuclide, const std::string& material,
                         const std::string& amad) const;
    // What "Copy to Clipboard" gives: the head, a line break, then the shown columns of every
    // row, tab separated, each row ending in CR LF.
    std::string ClipboardText(const std::string& radionuclide, const std::string& material,
                              const std::string& amad) const;

private:
    void SetCell(int col, int row, std::string text, std::optional<double> value = {});
    void FillTimeColumn(int length);
    void FillColumn(int col, const TVELTOrganData& values, double factor, bool divide,
                    bool nothingShown);
    void Resize(int rows);

    TDPUMChoice FChoice;
    int FRowCount = 0;
    std::array<bool, ColCount> FHidden{};
    std::array<std::vector<std::string>, ColCount> FCells;
    std::array<std::vector<std::optional<double>>, ColCount> FValues;
    std::array<std::vector<TDPUMPoint>, SeriesCount> FPoints;
    std::string FCaption;
    std::string FAxisTitle;
};

} // namespace kam
