#include "views/SpectrumTable.h"

#include "nuclides/BasicRNX.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kam {
namespace {

using T = TSpectrumTable;

TRNXSpectrumRec Line(TRNXRadiation type, float energy, float yield) {
    return {type, energy, yield};
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}

TEST(SpectrumTableTest, LinesGoToTheirPairInFileOrderWithSixDigits) {
    TSpectrumSet set;
    set.Lines = {Line(5, 0.5140f, 0.0123456789f), Line(6, 0.6242f, 0.0498f),
                 Line(5, 1.1756f, 1e-31f), Line(2, 0.0320f, 2.5e-25f), Line(99, 1, 1)};
    T table;
    table.Fill(set, TQSLanguage::l_English);
    EXPECT_EQ(table.RowCount(), 11);
    // Beta- is position 2 (columns 3, 4), conversion electrons 4, X-rays 7.
    EXPECT_EQ(table.Cell(3, 1), "0.514");
    EXPECT_EQ(table.Cell(4, 1), "1.23457E-2");
    EXPECT_EQ(table.Cell(3, 2), "1.1756");
    EXPECT_EQ(table.Cell(4, 2), "0"); // below 1e-30
    EXPECT_EQ(table.Cell(7, 1), "0.6242");
    EXPECT_EQ(table.Cell(13, 1), "3.2E-2");
    EXPECT_EQ(table.Cell(14, 1), "2.5E-25"); // far below the usual zero threshold
    EXPECT_FLOAT_EQ(static_cast<float>(*table.Value(4, 1)), 0.0123456789f);
    EXPECT_FALSE(table.Value(0, 1));
    EXPECT_EQ(table.Entries(2), 2);
    EXPECT_EQ(table.Entries(4), 1);
    EXPECT_EQ(table.Points(2), (std::vector<TSpectrumPoint>{{0.5140f, 0.0123456789f, 0.5140f},
                                                            {1.1756f, 1e-31f, 1.1756f}}));
    // A type outside 1..14 goes nowhere.
    for (int pair = 1; pair <= T::LinePairCount; ++pair)
        EXPECT_EQ(table.Entries(pair), pair == 2 ? 2 : pair == 4 || pair == 7 ? 1 : 0) << pair;
    for (int row = 1; row < table.RowCount(); ++row)
        EXPECT_EQ(table.Cell(0, row), std::to_string(row));
    EXPECT_EQ(table.Cell(0, 0), "№");
}

TEST(SpectrumTableTest, APureBetaEmitterHidesEveryPhotonPair) {
    TSpectrumSet set;
    set.Lines = {Line(5, 0.0057f, 0.0057f)};
    set.Beta = {1.f, 2.f, 0.0186f};
    T table;
    table.Fill(set, TQSLanguage::l_English);
    for (int pair = 1; pair <= T::PairCount; ++pair) {
        const bool shown = pair == 2 || pair == T::BetaPair;
        EXPECT_EQ(table.PairHidden(pair), !shown) << pair;
        EXPECT_EQ(table.ColHidden(2 * pair - 1), !shown) << pair;
        EXPECT_EQ(table.ColHidden(2 * pair), !shown) << pair;
    }
    EXPECT_FALSE(table.ColHidden(0));
    const std::string copy = table.ClipboardText();
    EXPECT_EQ(FirstLine(copy), "№\tBeta- particles\t\tBeta spectrum\t");
    EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), 11);
    EXPECT_NE(copy.find("\r\n1\t5.7E-3\t5.7E-3\t0\t1\r\n2\t\t\t1E-4\t2\r\n3\t\t\t1.86E-2\t0\r\n"),
              std::string::npos);
}

TEST(SpectrumTableTest, ADetailedSpectrumNeedsTwoValues) {
    struct Case {
        std::size_t Beta, Auger, Neutrons;
    };
    for (const Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{0, 0, 0}}) {
        TSpectrumSet set;
        set.Lines = {Line(8, 5.3f, 5.3f)};
        set.Beta.assign(c.Beta, 0.5f);
        set.Auger.assign(c.Auger, {0.001f, 0.002f});
        set.Neutrons.assign(c.Neutrons, 0.25f);
        T table;
        table.Fill(set, TQSLanguage::l_English);
        const bool two = c.Beta >= 2;
        EXPECT_EQ(table.ChoiceEnabled(TSpectrumChoice::scBeta), two);
        EXPECT_EQ(table.ChoiceEnabled(TSpectrumChoice::scAuger), two);
        EXPECT_EQ(table.ChoiceEnabled(TSpectrumChoice::scNeutrons), two);
        EXPECT_TRUE(table.ChoiceEnabled(TSpectrumChoice::scWhole));
        for (int pair = T::BetaPair; pair <= T::NeutronPair; ++pair) {
            EXPECT_EQ(table.PairHidden(pair), !two) << pair;
            EXPECT_EQ(table.Points(pair).empty(), !two) << pair;
        }
    }
}

TEST(SpectrumTableTest, TheBetaSpectrumEndsAtItsEndPoint) {
    TSpectrumSet set;
    set.Beta = {3.5f, 4.25f, 1.123456f, 0.0001234567f, 0.00025f};
    T table;
    table.Fill(set, TQSLanguage::l_English);
    // Grid energies with 2 digits, values with 4, the end point with 6 and "0".
    const std::vector<std::pair<std::string, std::string>> rows = {{"0", "3.5"},
                                                                   {"1E-4", "4.25"},
                                                                   {"1.1E-4", "1.123"},
                                                                   {"1.2E-4", "1.235E-4"},
                                                                   {"2.5E-4", "0"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table.Cell(29, static_cast<int>(i) + 1), rows[i].first) << i;
        EXPECT_EQ(table.Cell(30, static_cast<int>(i) + 1), rows[i].second) << i;
    }
    EXPECT_EQ(table.Cell(29, 6), "");
    EXPECT_EQ(table.Points(T::BetaPair).size(), 5u);
    // Stored single-precision values as the decimal numbers they were stored from.
    EXPECT_EQ(table.Points(T::BetaPair).back(), (TSpectrumPoint{0.00025, 0, 0.00025}));
    EXPECT_EQ(table.Points(T::BetaPair)[1].X, 0.0001);
}

TEST(SpectrumTableTest, TheTableGrowsInStepsOfFiveAndIsCutToWhatIsFilled) {
    struct Case {
        int Lines, AugerLines, BetaValues, Grown, Rows;
    };
    const Case cases[] = {
        {10, 0, 0, 11, 11},  // fits exactly
        {11, 0, 0, 16, 12},  // one step
        {16, 0, 0, 21, 17},  // two steps
        {3, 0, 14, 15, 15},  // a long beta distribution sets the rows at the start
        {20, 0, 14, 25, 21}, // lines grow past it
        {3, 14, 0, 15, 15},  // so does an Auger distribution
        {11, 0, 12, 13, 13}, // room for the lines already
    };
    for (const Case& c : cases) {
        TSpectrumSet set;
        for (int i = 0; i < c.Lines; ++i)
            set.Lines.push_back(Line(1, 0.1f * static_cast<float>(i + 1), 0.01f));
        set.Lines.push_back(Line(2, 0.03f, 0.001f)); // another pair stays short
        set.Auger.assign(static_cast<std::size_t>(c.AugerLines), {0.001f, 0.0001f});
        set.Beta.assign(static_cast<std::size_t>(c.BetaValues), 0.5f);
        T table;
        table.Fill(set, TQSLanguage::l_English);
        EXPECT_EQ(table.GrownRowCount(), c.Grown) << c.Lines << " " << c.BetaValues;
        EXPECT_EQ(table.RowCount(), c.Rows) << c.Lines << " " << c.BetaValues;
        EXPECT_EQ(table.Cell(12, c.Lines), "1E-2") << c.Lines; // gamma rays, position 6
        EXPECT_EQ(table.Cell(0, c.Rows - 1), std::to_string(c.Rows - 1));
    }
}

TEST(SpectrumTableTest, NeutronBinsShowTheirLowerEdge) {
    TSpectrumSet set;
    set.Neutrons.assign(52, 0.0f);
    set.Neutrons[0] = 1.5e-6f;
    set.Neutrons[51] = 0.02f;
    T table;
    table.Fill(set, TQSLanguage::l_English);
    EXPECT_EQ(table.RowCount(), 53);
    EXPECT_EQ(table.Cell(33, 1), "4.14E-7");
    EXPECT_EQ(table.Cell(34, 1), "1.5E-6");
    EXPECT_EQ(table.Cell(33, 52), "14");
    EXPECT_EQ(table.Cell(34, 52), "2E-2");
    EXPECT_EQ(table.Cell(34, 2), "0");
    const auto& points = table.Points(T::NeutronPair);
    ASSERT_EQ(points.size(), 52u);
    EXPECT_EQ(points.back(), (TSpectrumPoint{14, 0.02, 15}));
}

TEST(SpectrumTableTest, HeadersFollowTheLanguageWithItsShortForms) {
    struct Case {
        int Pair;
        TQSLanguage Language;
        std::string Header;
    };
    const Case cases[] = {
        {4, TQSLanguage::l_English, "IC electrons"},
        {1, TQSLanguage::l_English, "Alpha particles"},
        {7, TQSLanguage::l_Russian, "Рентген. излучение"},
        {3, TQSLanguage::l_Russian, "Бета-част. (позитроны)"},
        {6, TQSLanguage::l_Russian, "Гамма-излучение"},
        {14, TQSLanguage::l_Ukrainian, "Запiзнюв. бета-част."},
        {12, TQSLanguage::l_Ukrainian, "Миттєве гамма-випр."},
        {11, TQSLanguage::l_Ukrainian, "Нейтрони"},
        {16, TQSLanguage::l_Russian, "Спектр электронов Оже и Костер-Кронига"},
        {17, TQSLanguage::l_English, "Neutron spectrum"},
    };
    for (const Case& c : cases) {
        T table;
        table.Fill({}, c.Language);
        EXPECT_EQ(table.Cell(2 * c.Pair - 1, 0), c.Header) << c.Pair;
        EXPECT_EQ(table.Cell(2 * c.Pair, 0), "") << c.Pair;
    }
}

TEST(SpectrumTableTest, SeriesTakeTheirNamesColoursAndLegendTitles) {
    EXPECT_EQ(T::TypeAt(1), 8);
    EXPECT_EQ(T::TypeAt(6), 1);
    EXPECT_EQ(T::PositionOf(14), 14);
    EXPECT_EQ(T::PositionOf(0), 0);
    EXPECT_EQ(T::SeriesName(6, TQSLanguage::l_English), "Gamma rays");
    EXPECT_EQ(T::SeriesName(7, TQSLanguage::l_English), "X-rays (x)");
    EXPECT_EQ(T::SeriesName(7, TQSLanguage::l_Russian), "Рентгеновское излучение (X-ray)");
    EXPECT_EQ(T::SeriesName(15, TQSLanguage::l_English), "Beta spectrum");
    EXPECT_EQ(T::LegendTitle(2, TQSLanguage::l_English), "β−");
    EXPECT_EQ(T::LegendTitle(5, TQSLanguage::l_Ukrainian), "e Оже");
    EXPECT_EQ(T::LegendTitle(16, TQSLanguage::l_English), "");
    EXPECT_TRUE(T::GreekLegendTitle(1));
    EXPECT_FALSE(T::GreekLegendTitle(4));
    EXPECT_EQ(T::SeriesColor(1), 0x00800000u);
    EXPECT_EQ(T::SeriesColor(14), 0x00FFFFFFu);
    EXPECT_EQ(T::SeriesColor(16), 0x00FF00FFu);
}

TEST(SpectrumTableTest, OnlyWholeShowsTheLegendAndTheLines) {
    for (int choice = 0; choice < SpectrumChoiceCount; ++choice) {
        const auto c = static_cast<TSpectrumChoice>(choice);
        EXPECT_EQ(T::LegendVisible(c), c == TSpectrumChoice::scWhole);
        for (int series = 1; series <= T::PairCount; ++series) {
            const bool line = series <= T::LinePairCount;
            const bool visible = line ? choice == 0 : series - T::LinePairCount == choice;
            EXPECT_EQ(T::SeriesVisible(series, c), visible) << choice << " " << series;
            EXPECT_EQ(T::SeriesInLegend(series, c, true), line && choice == 0);
            EXPECT_FALSE(T::SeriesInLegend(series, c, false));
        }
    }
}

TEST(SpectrumTableTest, AxisAndChartTitlesRaiseTheirExponents) {
    const TScriptedText beta = T::YAxisTitle(TSpectrumChoice::scBeta, TQSLanguage::l_English);
    EXPECT_EQ(beta.Text, "MeV -1 • Transformations -1");
    ASSERT_EQ(beta.Raised.size(), 2u);
    EXPECT_EQ(beta.Text.substr(beta.Raised[0].first, beta.Raised[0].second - beta.Raised[0].first),
              " -1");
    EXPECT_EQ(beta.Raised[1].second, beta.Text.size());
    const TScriptedText whole = T::YAxisTitle(TSpectrumChoice::scWhole, TQSLanguage::l_Russian);
    EXPECT_EQ(whole.Text, "МэВ • Преобразования -1");
    EXPECT_EQ(whole.Raised.size(), 1u);
    EXPECT_EQ(T::XAxisTitle(TQSLanguage::l_Ukrainian).Text, "Енергiя, МеВ");

    const TBasicRNX tc(TRNXElement::_Tc, "99m");
    EXPECT_EQ(T::ChartTitle(tc, TQSRNXView::nvMassRight).Text, "Tc-99m");
    const TScriptedText left = T::ChartTitle(tc, TQSRNXView::nvMassLeft);
    EXPECT_EQ(left.Text, "99mTc");
    EXPECT_EQ(left.Raised, (decltype(left.Raised){{0, 3}}));
    const TScriptedText charge = T::ChartTitle(tc, TQSRNXView::nvMassCharge);
    EXPECT_EQ(charge.Text, "99m 43Tc");
    EXPECT_EQ(charge.Raised, (decltype(charge.Raised){{0, 3}}));
    EXPECT_EQ(charge.Lowered, (decltype(charge.Lowered){{3, 6}}));
}

} // namespace
} // namespace kam
