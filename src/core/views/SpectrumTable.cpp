/*
 * Builds the spectrum table and chart data of a radionuclide, together with their
 * language-dependent texts. Column 0 numbers the rows, and pair p uses column 2p-1 for energies
 * and column 2p for yields or values. Pairs from 1 to LinePairCount hold discrete lines placed by
 * radiation type, and the pairs after them hold the beta, Auger and neutron distributions. Fill
 * clears everything, sizes the table, writes the headers, adds the lines and then the three
 * distributions. Along the way it records chart points and an entry count per pair, then trims
 * unused rows. The static members map series numbers, which are 1-based like pairs, to names,
 * colours, legend titles and visibility.
 */
#include "SpectrumTable.h"

#include "common/ShortestDecimal.h"

#include "TabSeparated.h"
#include "common/FloatFormat.h"
#include "nuclides/BasicRNX.h"
#include "nuclides/RNXElement.h"

#include <algorithm>
#include <cmath>

namespace kam {
namespace {

// Returned by reference for out-of-range cells, so it needs static lifetime.
const std::string Empty;

// Display order of the radiation types, with the series colours (0x00BBGGRR).
constexpr TRNXRadiation PositionTypes[TSpectrumTable::LinePairCount] = {8, 5, 4,  6,  7,  1,  2,
                                                                        3, 9, 10, 11, 12, 13, 14};
// SeriesColor reads entry series - 1, giving one colour per pair.
constexpr std::uint32_t SeriesColors[TSpectrumTable::PairCount] = {
    0x00800000, 0x00FF00FF, 0x000000FF, 0x00800080, 0x00FF0000, 0x00000080,
    0x00008000, 0x0000FFFF, 0x00FFFF00, 0x00000000, 0x0000FF00, 0x00008080,
    0x00808000, 0x00FFFFFF, 0x00008000, 0x00FF00FF, 0x0000FF00};

using Texts = const char* [LanguageCount];

// Indexed by pair - BetaPair, so the order beta, Auger, neutrons must match the order of the
// detailed pairs.
constexpr Texts DetailedNames[3] = {{"Beta spectrum", "Бета-спектр", "Бета-спектр"},
                                    {"Auger-CK electrons spectrum",
                                     "Спектр электронов Оже и Костер-Кронига",
                                     "Спектр электронiв Оже i Костер-Кронiга"},
                                    {"Neutron spectrum", "Спектр нейтронов", "Спектр нейтронiв"}};
constexpr Texts ChartTabs = {"Chart", "График", "Графiк"};
constexpr Texts TableTabs = {"Table", "Таблица", "Таблиця"};
// Indexed by the TSpectrumChoice value cast to int.
constexpr Texts ChoiceTexts[SpectrumChoiceCount] = {{"Whole", "Весь", "Увесь"},
                                                    {"Beta", "Бета", "Бета"},
                                                    {"Auger", "Эл.Оже", "Ел.Оже"},
                                                    {"Neutrons", "Нейтроны", "Нейтрони"}};
constexpr Texts EnergyWords = {"Energy", "Энергия", "Енергiя"};
constexpr Texts MeVWords = {"MeV", "МэВ", "МеВ"};
constexpr Texts TransformationWords = {"Transformations", "Преобразования", "Перетворення"};

// Table headers that differ from the long type names.
struct HeaderException {
    TRNXRadiation Type;
    TQSLanguage Language;
    const char* Text;
};
// Header returns the first entry that matches both type and language. A type with no entry for a
// language falls back to its long name.
constexpr HeaderException HeaderExceptions[] = {
    {6, TQSLanguage::l_English, "IC electrons"}, // a Latin C, so that a search for "IC" finds it
    {2, TQSLanguage::l_Russian, "Рентген. излучение"},
    {4, TQSLanguage::l_Russian, "Бета-част. (позитроны)"},
    {5, TQSLanguage::l_Russian, "Бета-част. (электроны)"},
    {6, TQSLanguage::l_Russian, "Электроны внутр. конв."},
    {12, TQSLanguage::l_Russian, "Мгновенное гамма-излуч."},
    {13, TQSLanguage::l_Russian, "Запазд. гамма-излуч."},
    {14, TQSLanguage::l_Russian, "Запазд. бета-част."},
    {2, TQSLanguage::l_Ukrainian, "Рентген. випром."},
    {4, TQSLanguage::l_Ukrainian, "Бета-част. (позитрони)"},
    {5, TQSLanguage::l_Ukrainian, "Бета-част. (електрони)"},
    {6, TQSLanguage::l_Ukrainian, "Електрони внутр. конв."},
    {12, TQSLanguage::l_Ukrainian, "Миттєве гамма-випр."},
    {13, TQSLanguage::l_Ukrainian, "Запiзнюв. гамма-випр."},
    {14, TQSLanguage::l_Ukrainian, "Запiзнюв. бета-част."},
};

// Short labels that stand for a Greek letter.
struct GreekLabel {
    TRNXRadiation Type;
    const char* Text;
};
// A type listed here gets a Greek legend title, and its series name then omits the label in
// parentheses.
constexpr GreekLabel GreekLabels[] = {{1, "γ"}, {4, "β+"}, {5, "β−"}, {8, "α"}};

const char* Text(const Texts& texts, TQSLanguage language) {
    // The column is chosen by LanguageIndex, the same index used for RadiationInfo names and
    // labels.
    return texts[LanguageIndex(language)];
}

// A null result means the type has no Greek label; callers test for it.
const char* GreekLabelOf(TRNXRadiation type) {
    for (const GreekLabel& label : GreekLabels)
        if (label.Type == type)
            return label.Text;
    return nullptr;
}

// Energies and yields keep their significant digits down to 1e-30.
std::string Number(int digits, double value) {
    // A magnitude below 1e-30, negative values included, prints as "0" instead of a
    // significant-digit pattern.
    if (std::fabs(value) < 1e-30)
        return "0";
    return FormatFloat(SignificantPattern(digits, value), value);
}

// A raised span is recorded as half-open byte offsets: "MeV" followed by a raised " -1" records
// (3, 6).
void Append(TScriptedText& text, const std::string& piece, bool raised) {
    const std::size_t first = text.Text.size();
    text.Text += piece;
    if (raised)
        text.Raised.emplace_back(first, text.Text.size());
}

} // namespace

// Positions are 1-based. Anything outside 1 to LinePairCount gives type 0.
TRNXRadiation TSpectrumTable::TypeAt(int position) {
    return position >= 1 && position <= LinePairCount ? PositionTypes[position - 1] : 0;
}

// A type that is not displayed gives 0, which Fill treats as false and so skips the line.
int TSpectrumTable::PositionOf(TRNXRadiation type) {
    for (int position = 1; position <= LinePairCount; ++position)
        if (PositionTypes[position - 1] == type)
            return position;
    return 0;
}

std::uint32_t TSpectrumTable::SeriesColor(int series) {
    // The series must be between 1 and PairCount; there is no check here.
    return SeriesColors[series - 1];
}

// A detailed series uses its fixed name. A line series uses the radiation's long name and appends
// its label in parentheses, unless the legend already shows a Greek title. RadiationInfo must give
// an entry for every displayed type.
std::string TSpectrumTable::SeriesName(int series, TQSLanguage language) {
    if (series > LinePairCount)
        return Text(DetailedNames[series - BetaPair], language);
    const TRNXRadiation type = TypeAt(series);
    const TRNXRadiationInfo& info = *RadiationInfo(type);
    std::string name(info.Names[LanguageIndex(language)]);
    if (!GreekLegendTitle(series))
        name += " (" + std::string(info.Labels[LanguageIndex(language)]) + ")";
    return name;
}

std::string TSpectrumTable::LegendTitle(int series, TQSLanguage language) {
    // Detailed series have no legend title.
    if (series > LinePairCount)
        return {};
    const TRNXRadiation type = TypeAt(series);
    if (const char* greek = GreekLabelOf(type))
        return greek;
    return std::string(RadiationInfo(type)->Labels[LanguageIndex(language)]);
}

bool TSpectrumTable::GreekLegendTitle(int series) {
    return series <= LinePairCount && GreekLabelOf(TypeAt(series)) != nullptr;
}

// Detailed pairs are named like their series. Line pairs check the header exceptions before
// falling back to the long name.
std::string TSpectrumTable::Header(int pair, TQSLanguage language) {
    if (pair > LinePairCount)
        return Text(DetailedNames[pair - BetaPair], language);
    const TRNXRadiation type = TypeAt(pair);
    for (const HeaderException& exception : HeaderExceptions)
        if (exception.Type == type && exception.Language == language)
            return exception.Text;
    return std::string(RadiationInfo(type)->Names[LanguageIndex(language)]);
}

std::string TSpectrumTable::ChartTab(TQSLanguage language) {
    return Text(ChartTabs, language);
}

std::string TSpectrumTable::TableTab(TQSLanguage language) {
    return Text(TableTabs, language);
}

std::string TSpectrumTable::ChoiceText(TSpectrumChoice choice, TQSLanguage language) {
    return Text(ChoiceTexts[static_cast<int>(choice)], language);
}

TScriptedText TSpectrumTable::XAxisTitle(TQSLanguage language) {
    // This title has no raised or lowered spans; in English it reads "Energy, MeV".
    return {std::string(Text(EnergyWords, language)) + ", " + Text(MeVWords, language), {}, {}};
}

// The beta choice gives "MeV -1 • Transformations -1" with both " -1" pieces raised; every other
// choice omits the first " -1". The offsets count bytes, so the multibyte bullet takes more than
// one position.
TScriptedText TSpectrumTable::YAxisTitle(TSpectrumChoice choice, TQSLanguage language) {
    TScriptedText title;
    Append(title, Text(MeVWords, language), false);
    if (choice == TSpectrumChoice::scBeta)
        Append(title, " -1", true);
    Append(title, std::string(" • ") + Text(TransformationWords, language), false);
    Append(title, " -1", true);
    return title;
}

// With the mass on the left, the mass is raised and the element symbol follows it. With mass and
// charge, the number ElementOrdinal + 1 is padded on the left with spaces to the width of the mass
// and then lowered. For example, mass "137" and ordinal 54 give a lowered " 55".
TScriptedText TSpectrumTable::ChartTitle(const TBasicRNX& nuclide, TQSRNXView view) {
    TScriptedText title;
    const std::string mass(nuclide.AMass.str());
    const std::string symbol(ElementSymbol(nuclide.Element));
    switch (view) {
    case TQSRNXView::nvMassRight:
        title.Text = nuclide.RNXname.str();
        break;
    case TQSRNXView::nvMassLeft:
        Append(title, mass, true);
        title.Text += symbol;
        break;
    case TQSRNXView::nvMassCharge: {
        Append(title, mass, true);
        std::string charge = std::to_string(ElementOrdinal(nuclide.Element) + 1);
        if (charge.size() < mass.size())
            charge.insert(0, mass.size() - charge.size(), ' ');
        const std::size_t first = title.Text.size();
        title.Text += charge;
        title.Lowered.emplace_back(first, title.Text.size());
        title.Text += symbol;
        break;
    }
    }
    return title;
}

// Each detailed series is shown only under its own choice, and every line series only under Whole.
bool TSpectrumTable::SeriesVisible(int series, TSpectrumChoice choice) {
    switch (series) {
    case BetaPair:
        return choice == TSpectrumChoice::scBeta;
    case AugerPair:
        return choice == TSpectrumChoice::scAuger;
    case NeutronPair:
        return choice == TSpectrumChoice::scNeutrons;
    default:
        return choice == TSpectrumChoice::scWhole;
    }
}

bool TSpectrumTable::SeriesInLegend(int series, TSpectrumChoice choice, bool hasPoints) {
    // Detailed series never enter the legend, and neither does a line series without points.
    return series <= LinePairCount && LegendVisible(choice) && hasPoints;
}

const std::string& TSpectrumTable::Cell(int col, int row) const {
    // Any index outside the columns or the current row count returns Empty instead of reading the
    // storage.
    if (col < 0 || col >= ColCount || row < 0 || row >= FRowCount)
        return Empty;
    return FColumns[static_cast<std::size_t>(col)].Texts[static_cast<std::size_t>(row)];
}

std::optional<double> TSpectrumTable::Value(int col, int row) const {
    if (col < 0 || col >= ColCount || row < 0 || row >= FRowCount)
        return std::nullopt;
    return FColumns[static_cast<std::size_t>(col)].Values[static_cast<std::size_t>(row)];
}

// A detailed choice is enabled only when its pair received entries; Whole is always enabled.
bool TSpectrumTable::ChoiceEnabled(TSpectrumChoice choice) const {
    switch (choice) {
    case TSpectrumChoice::scBeta:
        return Entries(BetaPair) > 0;
    case TSpectrumChoice::scAuger:
        return Entries(AugerPair) > 0;
    case TSpectrumChoice::scNeutrons:
        return Entries(NeutronPair) > 0;
    default:
        return true;
    }
}

// Every column is resized. New rows get their row number in column 0, starting no lower than 1 so
// row 0 keeps its header. Growing from 0 to 5 rows writes "1" to "4". Shrinking keeps the numbers
// of the remaining rows.
void TSpectrumTable::SetRowCount(int rows) {
    const int old = FRowCount;
    FRowCount = rows;
    for (Column& column : FColumns) {
        column.Texts.resize(static_cast<std::size_t>(rows));
        column.Values.resize(static_cast<std::size_t>(rows));
    }
    for (int row = std::max(old, 1); row < rows; ++row)
        SetCell(0, row, std::to_string(row));
}

// There is no bounds check here, so the row must be below FRowCount and the column below ColCount.
void TSpectrumTable::SetCell(int col, int row, std::string text, std::optional<double> value) {
    Column& column = FColumns[static_cast<std::size_t>(col)];
    column.Texts[static_cast<std::size_t>(row)] = std::move(text);
    column.Values[static_cast<std::size_t>(row)] = value;
}

// The entry count is incremented first, so a pair's first line lands on row 1. When that row
// reaches the row count, the table grows by GrowStep before the cells are written. Position 3
// writes columns 5 and 6. The line energy is given as both ends of its chart point.
void TSpectrumTable::AddLine(int position, const TRNXSpectrumRec& line) {
    FPoints[static_cast<std::size_t>(position - 1)].push_back({line.E, line.Yield, line.E});
    const int row = ++FEntries[static_cast<std::size_t>(position - 1)];
    if (row >= FRowCount)
        SetRowCount(FRowCount + GrowStep);
    SetCell(2 * position - 1, row, Number(6, line.E), StoredValue(line.E));
    SetCell(2 * position, row, Number(6, line.Yield), StoredValue(line.Yield));
}

// A beta spectrum needs at least two values. Every value but the last pairs with a BetaEnergyGrid
// energy, up to BetaGridCount of them, and the last value is the end point. With 5 values, rows 1
// to 4 hold grid points, row 5 holds the end point with value 0, and the entry count becomes 5.
// Fill sizes the table to at least the beta size plus one, so these rows exist.
void TSpectrumTable::FillBeta(const TRNXBetaSpectrum& beta) {
    const int n = static_cast<int>(beta.size());
    if (n < 2)
        return;
    const auto& grid = BetaEnergyGrid();
    std::vector<TSpectrumPoint>& points = FPoints[BetaPair - 1];
    const int shown = std::min(n - 1, BetaGridCount);
    for (int i = 1; i <= shown; ++i) {
        const double energy = StoredValue(grid[static_cast<std::size_t>(i - 1)]);
        const double value = StoredValue(beta[static_cast<std::size_t>(i - 1)]);
        points.push_back({energy, value, energy});
        SetCell(2 * BetaPair - 1, i, Number(2, energy), energy);
        SetCell(2 * BetaPair, i, Number(4, value), value);
    }
    const double endPoint = StoredValue(beta.back());
    points.push_back({endPoint, 0, endPoint});
    // The end point is printed with 6 significant digits, against 2 for grid energies and 4 for
    // values.
    SetCell(2 * BetaPair - 1, shown + 1, Number(6, endPoint), endPoint);
    SetCell(2 * BetaPair, shown + 1, "0", 0.0);
    FEntries[BetaPair - 1] = shown + 1;
}

// Fewer than two records are ignored. The records fill rows 1 onward, and Fill has already made
// room for every one of them.
void TSpectrumTable::FillAuger(const TRNXAugerSpectrum& auger) {
    if (auger.size() < 2)
        return;
    int row = 0;
    for (const TRNXAugerSpectrumRec& line : auger) {
        FPoints[AugerPair - 1].push_back({line.E, line.Yield, line.E});
        ++row;
        SetCell(2 * AugerPair - 1, row, Number(6, line.E), StoredValue(line.E));
        SetCell(2 * AugerPair, row, Number(6, line.Yield), StoredValue(line.Yield));
    }
    FEntries[AugerPair - 1] = row;
}

// Bin i spans edges i-1 to i and takes value i-1, so bin 1 uses edges 0 and 1 and the first value.
// The grid has one more edge than bins, hence the cap at NeutronGridCount - 1. The table shows
// only the lower edge; the chart point keeps both edges.
void TSpectrumTable::FillNeutrons(const TRNXNeutronSpectrum& neutrons) {
    if (neutrons.size() < 2)
        return;
    const auto& edges = NeutronEnergyGrid();
    const int bins = std::min(static_cast<int>(neutrons.size()), NeutronGridCount - 1);
    for (int i = 1; i <= bins; ++i) {
        const double low = StoredValue(edges[static_cast<std::size_t>(i - 1)]);
        const double high = StoredValue(edges[static_cast<std::size_t>(i)]);
        const double value = StoredValue(neutrons[static_cast<std::size_t>(i - 1)]);
        FPoints[NeutronPair - 1].push_back({low, value, high});
        SetCell(2 * NeutronPair - 1, i, Number(6, low), low);
        SetCell(2 * NeutronPair, i, Number(6, value), value);
    }
    FEntries[NeutronPair - 1] = bins;
}

// Clearing the columns and resetting FRowCount to 0 makes the first SetRowCount number every row
// from 1.
void TSpectrumTable::Fill(const TSpectrumSet& spectra, TQSLanguage language) {
    for (Column& column : FColumns) {
        column.Texts.clear();
        column.Values.clear();
    }
    FEntries.fill(0);
    for (auto& points : FPoints)
        points.clear();
    FRowCount = 0;
    // Room for the longest detailed distribution; the lines grow the table as they need.
    const int longest = std::max({std::max(static_cast<int>(spectra.Beta.size()), 10),
                                  static_cast<int>(spectra.Auger.size()),
                                  static_cast<int>(spectra.Neutrons.size())});
    // The beta floor is 10 rows. The extra row is for the header.
    SetRowCount(std::max(MinRowCount, longest + 1));
    SetCell(0, 0, NumberHeader);
    // Only the energy column of each pair gets a header.
    for (int pair = 1; pair <= PairCount; ++pair)
        SetCell(2 * pair - 1, 0, Header(pair, language));

    for (const TRNXSpectrumRec& line : spectra.Lines)
        if (const int position = PositionOf(line.RType))
            AddLine(position, line);
    FillBeta(spectra.Beta);
    FillAuger(spectra.Auger);
    FillNeutrons(spectra.Neutrons);

    // FGrownRowCount keeps the size before trimming.
    FGrownRowCount = FRowCount;
    // The table is trimmed to the largest entry count plus the header row, but never below
    // MinRowCount. If the longest pair has 40 entries, 41 rows remain.
    if (FRowCount > MinRowCount) {
        const int filled = *std::max_element(FEntries.begin(), FEntries.end());
        SetRowCount(std::max(MinRowCount, filled + 1));
    }
}

std::string TSpectrumTable::ClipboardText() const {
    // The predicate accepts every column, and every current row is copied, header included.
    return TabSeparatedRows(*this, ColCount, FRowCount, [](int) { return true; });
}

} // namespace kam
