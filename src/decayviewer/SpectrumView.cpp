#include "SpectrumView.h"

#include "chart/QSGraph.h"
#include "grid/QSStringGrid.h"
#include "nuclides/RNXindex.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kam {
namespace {

using T = TSpectrumTable;

constexpr const char* NoDataText = "Нет данных!";

void SetScripted(TQSCustomCaption& caption, const TScriptedText& text) {
    caption.Text = text.Text;
    caption.CaptionFormat.clear();
    for (const auto& [first, last] : text.Raised)
        caption.SetVertPlace(first, last, TQSVertPlace::vpSuperscript);
    for (const auto& [first, last] : text.Lowered)
        caption.SetVertPlace(first, last, TQSVertPlace::vpSubscript);
}

void SetUpAxis(TQSAxis& axis) {
    axis.ViewStyle = TQSViewStyle::vsLogarithmic;
    axis.Precision = 5;
    TQSTickLabel& label = axis.MajorTick.TickLabel;
    label.LinearNumberFormat = TQSLogNumberFormat::nfCustom;
    label.LogNumberFormat = TQSLogNumberFormat::nfCustom;
    label.LinearNumberFormatStr = "# ##0.##";
    label.LogNumberFormatStr = "0.##e-0";
}

} // namespace

TSpectrumView::TSpectrumView(TQSLanguage language, QWidget* parent)
    : QWidget(parent), FLanguage(language) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPages = new QTabWidget(this);
    FPages->setObjectName("pcSpectrum");
    FPages->addTab(BuildChartPage(), {});
    FGrid = new TQSStringGrid(FPages);
    FGrid->setObjectName("sgSpectrum");
    FPages->addTab(FGrid, {});
    layout->addWidget(FPages);
    FNoData = new QLabel(QString::fromUtf8(NoDataText), this);
    FNoData->setAlignment(Qt::AlignCenter);
    FNoData->hide();
    layout->addWidget(FNoData);
    SetUpGrid();
    SetUpChart();
    SetLanguage(language);
}

QWidget* TSpectrumView::BuildChartPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    auto* choices = new QWidget(page);
    choices->setObjectName("rgSpectrType");
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(4, 0, 4, 0);
    FChoices = new QButtonGroup(choices);
    for (int choice = 0; choice < SpectrumChoiceCount; ++choice) {
        auto* button = new QRadioButton(choices);
        FChoices->addButton(button, choice);
        row->addWidget(button);
    }
    row->addStretch();
    FChoices->button(0)->setChecked(true);
    connect(FChoices, &QButtonGroup::idClicked, this,
            [this](int id) { SetChoice(static_cast<TSpectrumChoice>(id)); });
    column->addWidget(choices);
    FGraph = new TQSGraph(page);
    FGraph->setObjectName("SpectrumChart");
    column->addWidget(FGraph, 1);
    return page;
}

void TSpectrumView::SetUpGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(T::ColCount);
    m.SetRowCount(T::MinRowCount);
    m.SetFixedCols(1);
    m.SetFixedRows(1);
    m.SetRowHeight(0, T::HeaderHeight);
    m.SetColWidth(0, T::NumberColWidth);
    m.DefaultColWidth = QFontMetrics(FGrid->font()).horizontalAdvance(T::WidestNumber) + 6;
    // Each header spans its column pair.
    m.MergeCells.SetFixedRows(0, 2);
    m.MergeCells.MergeCellStrings = false;
    FGrid->Options |= TQSGridOption::qsgoRangeSelect;
    m.InnerCellsFormat.Normal.Color = ClWhite;
    m.InnerCellsFormat.Normal.Style = TQSCellStyle::csNormal;
    FGrid->OnGetInnerCellFormat = [](int, int, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                                     std::string&) {
        format.HorzAlignment = TQSHorzAlignment::haRight;
    };
    // The fixed top-left cell is drawn again after a scroll, or it keeps stale pixels.
    FGrid->OnTopLeftChanged = [this] { FGrid->InvalidateCell(0, 0); };
}

void TSpectrumView::SetUpChart() {
    TQSChart& c = FGraph->Chart();
    SetUpAxis(c.AxisX);
    SetUpAxis(c.AxisY);
    c.AxisX.ShiftBegin = 75;
    c.AxisY.ShiftBegin = 55;
    c.MouseActions.AllowPopupMenu = false;
    c.MouseActions.MoveOptions = {};
    c.MouseActions.ResizeOptions = {};
    TQSToolBarSettings toolbar = c.ToolBarSettings;
    toolbar.Options = TQSToolBarOptions::Range(TQSToolBarOption::tbHorizLogAxis,
                                               TQSToolBarOption::tbLegendOverPlotArea);
    FGraph->SetToolBarSettings(toolbar);
}

void TSpectrumView::RemoveChartExportButtons() {
    TQSToolBarSettings toolbar = FGraph->Chart().ToolBarSettings;
    toolbar.Options.Exclude(TQSToolBarOption::tbSaveChart);
    toolbar.Options.Exclude(TQSToolBarOption::tbChartToClipboard);
    FGraph->SetToolBarSettings(toolbar);
}

void TSpectrumView::SetUpSeries() {
    TQSChart& c = FGraph->Chart();
    c.LinesList.Clear();
    for (int series = 1; series <= T::PairCount; ++series) {
        const TColor color = T::SeriesColor(series);
        const bool histogram = series == T::NeutronPair;
        TQSLineData& line =
            c.AddLine(T::SeriesName(series, FLanguage), color,
                      histogram ? TQSLineStyle::lsHistogram : TQSLineStyle::lsLinear, histogram, 1,
                      true, TQSPointStyle::psBar, TQSPointShape::ptSquare, 2);
        if (!histogram)
            line.LineType = TQSLineType::ltPointsOnly;
        line.Automatic = false;
        line.Deletable = false;                     // the view fills it
        line.AddPointWithEqualX = TQSEqualX::exAdd; // two lines may share an energy
        line.PointFrameColor = color;
        line.PointFillColor = color;
        line.LineTitle.Text = T::LegendTitle(series, FLanguage);
        line.LineTitle.CaptionFormat.clear();
        line.ShowInLegend = series <= T::LinePairCount;
        if (T::GreekLegendTitle(series)) {
            line.LineTitle.Font = c.Legend.Font;
            const int points = c.Legend.Font.PointSize() + 1;
            line.LineTitle.Font.Height =
                -static_cast<int>(std::lround(points * c.Legend.Font.PixelsPerInch / 72.0));
        }
    }
}

void TSpectrumView::SetLanguage(TQSLanguage language) {
    FLanguage = language;
    FGraph->SetLanguage(language);
    ApplyTexts();
    SetUpSeries();
    FTable.Fill(FSpectra, FLanguage);
    FillChart();
    FillGrid();
    ApplyChoice();
}

void TSpectrumView::ApplyTexts() {
    FPages->setTabText(0, QString::fromStdString(T::ChartTab(FLanguage)));
    FPages->setTabText(1, QString::fromStdString(T::TableTab(FLanguage)));
    for (int choice = 0; choice < SpectrumChoiceCount; ++choice)
        FChoices->button(choice)->setText(
            QString::fromStdString(T::ChoiceText(static_cast<TSpectrumChoice>(choice), FLanguage)));
    SetScripted(FGraph->Chart().AxisX.Title, T::XAxisTitle(FLanguage));
}

void TSpectrumView::SetChartTitle(const TBasicRNX& nuclide, TQSRNXView view) {
    SetScripted(FGraph->Chart().ChartTitle, T::ChartTitle(nuclide, view));
    FGraph->Changed();
}

bool TSpectrumView::ShowSpectrum(TRNXindex& index, const TRNXnode& node) {
    FSpectra = {};
    bool anyData = false;
    if (node.NLines > 0) {
        // Every reader runs, so each kind that can be read is shown.
        index.ReadSpectrum(node, FSpectra.Lines);
        index.ReadBetaSpectrum(node, FSpectra.Beta);
        index.ReadAugerSpectrum(node, FSpectra.Auger);
        index.ReadNeutronSpectrum(node, FSpectra.Neutrons);
        anyData = !FSpectra.Lines.empty() || !FSpectra.Beta.empty() || !FSpectra.Auger.empty() ||
                  !FSpectra.Neutrons.empty();
    }
    FTable.Fill(FSpectra, FLanguage);
    FillChart();
    FillGrid();
    ApplyChoice();
    FGraph->DataReplaced();
    ShowPages(anyData);
    return anyData;
}

// The chart's own dialogs can still take lines away (a chart loaded from a file, say); the
// view then builds its series anew instead of reaching past the list.
bool TSpectrumView::EnsureSeries() {
    const TQSLinesList& lines = FGraph->Chart().LinesList;
    bool intact = lines.Count() >= T::PairCount;
    for (int series = 1; intact && series <= T::PairCount; ++series)
        intact = lines[series - 1].IdentName == T::SeriesName(series, FLanguage);
    if (!intact)
        SetUpSeries();
    return !intact;
}

void TSpectrumView::FillChart() {
    EnsureSeries();
    TQSChart& c = FGraph->Chart();
    for (int series = 1; series <= T::PairCount; ++series) {
        TQSLineData& line = c.LinesList[series - 1];
        line.ClearLine();
        for (const TSpectrumPoint& point : FTable.Points(series)) {
            if (line.IsHistogram())
                line.AddPoint(std::sqrt(point.X * point.XEnd), point.Y, TQSViewError::veNone,
                              TQSStyleError::seCustom, point.X, point.XEnd);
            else
                line.AddPoint(point.X, point.Y);
        }
    }
}

void TSpectrumView::FillGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetRowCount(FTable.RowCount());
    for (int col = 0; col < T::ColCount; ++col) {
        for (int row = 0; row < FTable.RowCount(); ++row)
            m.SetCells(col, row, FTable.Cell(col, row));
        if (col == 0)
            continue;
        m.SetColWidth(col, FTable.ColHidden(col) ? -1 : m.DefaultColWidth);
        m.SetColEnabled(col, !FTable.ColHidden(col));
    }
    FGrid->InvalidateRow(0);
    FGrid->LayoutChanged();
}

void TSpectrumView::SetChoice(TSpectrumChoice choice) {
    FChoice = choice;
    ApplyChoice();
}

void TSpectrumView::ApplyChoice() {
    // A detailed spectrum the radionuclide lacks cannot stay chosen.
    if (!FTable.ChoiceEnabled(FChoice))
        FChoice = TSpectrumChoice::scWhole;
    for (int choice = 0; choice < SpectrumChoiceCount; ++choice)
        FChoices->button(choice)->setEnabled(
            FTable.ChoiceEnabled(static_cast<TSpectrumChoice>(choice)));
    FChoices->button(static_cast<int>(FChoice))->setChecked(true);
    if (EnsureSeries())
        FillChart();
    TQSChart& c = FGraph->Chart();
    c.Legend.Visible = T::LegendVisible(FChoice);
    for (int series = 1; series <= T::PairCount; ++series) {
        TQSLineData& line = c.LinesList[series - 1];
        const bool visible = T::SeriesVisible(series, FChoice);
        line.PointsVisible = visible;
        line.LineVisible = visible && line.IsHistogram();
        line.ShowInLegend = T::SeriesInLegend(series, FChoice, line.PointsCount() > 0);
    }
    SetScripted(c.AxisY.Title, T::YAxisTitle(FChoice, FLanguage));
    FGraph->Changed();
}

void TSpectrumView::ShowPages(bool shown) {
    FPages->setVisible(shown);
    FNoData->setVisible(!shown);
}

bool TSpectrumView::PagesShown() const {
    return !FPages->isHidden();
}

} // namespace kam
