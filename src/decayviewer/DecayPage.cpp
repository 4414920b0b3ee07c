/*
 * Shows the decay calculator page: the inventory list and the conditions sit side by side above a
 * string grid and a chart in a vertical splitter. Recompute runs whenever either input reports a
 * change, once ShowRNX has given a root name. It builds a TDecayRun from Request, makes a
 * TDecayTable in the request's activity unit, copies the table into the grid and fills the chart.
 * A run that throws clears the run, table, grid and chart, and shows the reason in red. A run's
 * note is shown in blue.
 */
#include "DecayPage.h"

#include "DecayChart.h"
#include "DecayConditions.h"
#include "DecayInventoryList.h"
#include "chart/QSGraph.h"
#include "grid/QSStringGrid.h"
#include "inputs/QSActivityUnitComboBox.h"
#include "nuclides/DemonstrationDecayData.h"
#include "nuclides/RNXindex.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace kam {
namespace {

constexpr const char* ErrorStyle = "color: #c00000";
constexpr const char* NoteStyle = "color: #000080";

} // namespace

// The splitter's stretch factors give the inputs, grid and chart 2:2:5 of the height. The stretch
// indices follow the addWidget order below.
TDecayPage::TDecayPage(TRNXindex& index, QWidget* parent) : QWidget(parent), FIndex(index) {
    // The spectrum's pages set the panel's width; this page fits whatever is left.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
    setToolTip(QStringLiteral("Ctrl+Shift+C copies the table"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FMessage = new QLabel(this);
    FMessage->setObjectName("lbDecayMessage");
    FMessage->setWordWrap(true);
    FMessage->hide();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(BuildInputs());
    FGrid = new TQSStringGrid(splitter);
    FGrid->setObjectName("sgDecay");
    FGraph = new TQSGraph(splitter);
    FGraph->setObjectName("DecayChart");
    splitter->addWidget(FGrid);
    splitter->addWidget(FGraph);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 2);
    splitter->setStretchFactor(2, 5);
    layout->addWidget(FMessage);
    layout->addWidget(splitter, 1);
    SetUpGrid();
    SetUpDecayChart(FGraph->Chart());
}

// The fields are destroyed after this page's members, and a field that loses the focus then
// reports an edit: nothing may reach the page any more.
TDecayPage::~TDecayPage() {
    // Every connection from the two input widgets to this page is dropped, so a late edit signal
    // cannot call Recompute on a page being destroyed.
    FInventory->disconnect(this);
    FConditions->disconnect(this);
}

QWidget* TDecayPage::BuildInputs() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    FInventory = new TDecayInventoryList(bar);
    FConditions = new TDecayConditions(bar);
    row->addWidget(FInventory, 1);
    row->addWidget(FConditions, 0);
    connect(FInventory, &TDecayInventoryList::OnChange, this, &TDecayPage::Recompute);
    connect(FConditions, &TDecayConditions::OnChange, this, &TDecayPage::Recompute);
    connect(FInventory, &TDecayInventoryList::OnInputError, this,
            [this](const QString& text) { ShowMessage(text.toStdString(), ErrorStyle); });
    return bar;
}

void TDecayPage::SetUpGrid() {
    TQSGridModel& m = FGrid->Model();
    // Until something is computed, the grid has five columns and two rows, with one fixed row and
    // column. FillGrid later sets its own counts.
    m.SetColCount(5);
    m.SetRowCount(2);
    m.SetFixedCols(1);
    m.SetFixedRows(1);
    m.InnerCellsFormat.Normal.Color = ClWhite;
    // Every inner cell is right-aligned, so numbers line up.
    FGrid->OnGetInnerCellFormat = [](int, int, TQSDrawCellFormat& format, TRect&, TQSGridDrawState&,
                                     std::string&) {
        format.HorzAlignment = TQSHorzAlignment::haRight;
    };
}

QLineEdit* TDecayPage::ActivityEdit() const {
    return FInventory->AmountEdit(0);
}

TQSActivityUnitComboBox* TDecayPage::ActivityUnitBox() const {
    return FConditions->ActivityUnitBox();
}

TQSFloatEdit* TDecayPage::TimeEdit() const {
    return FConditions->TimeEdit();
}

TQSTimeUnitComboBox* TDecayPage::TimeUnitBox() const {
    return FConditions->TimeUnitBox();
}

std::string TDecayPage::TimeArgument() const {
    return FConditions->TimeArgument();
}

void TDecayPage::ShowRNX(const TRNXnode& node) {
    FRootName = node.RNXname.str();
    // This is read on each ShowRNX, so the chart title follows the index in use.
    FDemonstration = IsDemonstrationDecayData(FIndex);
    FInventory->SetChosen(FRootName);
    Recompute();
}

TDecayRequest TDecayPage::Request() const {
    TDecayRequest request;
    request.Items = FInventory->Items();
    FConditions->Fill(request);
    // Ratio and cumulative are always on, since the table shows both.
    request.Ratio = request.Cumulative = true;
    return request;
}

std::string TDecayPage::TableText() const {
    // Empty whenever FTable was reset by a failed calculation or never made.
    return FTable ? FTable->Tsv() : std::string();
}

// An inventory that cannot be computed: an amount that cannot be read, or a member without a
// half-life in a damaged index.
void TDecayPage::ShowNoCalculation(const std::string& why) {
    // Both are reset so TableText and later code do not read a stale result.
    FRun.reset();
    FTable.reset();
    ShowMessage("No decay calculation: " + why, ErrorStyle);
    TQSGridModel& m = FGrid->Model();
    // The grid keeps its columns and two rows, and every cell is blanked.
    m.SetRowCount(2);
    for (int col = 0; col < m.ColCount(); ++col)
        for (int row = 0; row < m.RowCount(); ++row)
            m.SetCells(col, row, "");
    FGrid->LayoutChanged();
    FGrid->viewport()->update();
    TQSChart& chart = FGraph->Chart();
    chart.LinesList.Clear();
    chart.ChartTitle.Text.clear();
    // The axis titles still follow the current unit choices, with no chosen time and no title.
    SetDecayChartAxisTitles(chart, {0, FConditions->TimeUnit(), ActivityUnitBox()->Value(), ""});
    FGraph->DataReplaced();
}

void TDecayPage::ShowMessage(const std::string& text, const char* style) {
    FMessage->setStyleSheet(QString::fromUtf8(style));
    FMessage->setText(QString::fromStdString(text));
    FMessage->show();
}

std::string TDecayPage::ChartTitle() const {
    std::string names;
    for (const std::string& name : FRun->Inventory().Names())
        names += (names.empty() ? "" : ", ") + name;
    // A second entry changes the suffix: Co-60 and Am-241 give "Co-60, Am-241 chains".
    const bool several = FRun->Inventory().Entries().size() > 1;
    return names + (several ? " chains" : " chain") +
           (FDemonstration ? " (demonstration decay data)" : "");
}

void TDecayPage::Recompute() {
    // Changes arriving before ShowRNX have no root and compute nothing.
    if (FRootName.empty())
        return;
    try {
        // If the constructor throws, nothing is assigned, and ShowNoCalculation then clears the
        // old run.
        FRun = std::make_unique<TDecayRun>(FIndex, Request());
    } catch (const std::exception& error) {
        ShowNoCalculation(error.what());
        return;
    }
    // With no note, the label is hidden, so an earlier error disappears after a good run.
    if (const std::string note = FRun->Note(); !note.empty())
        ShowMessage("Note: " + note, NoteStyle);
    else
        FMessage->hide();
    FTable.emplace(*FRun, TDecayTable::Options{FRun->Request().ActivityUnit});
    FillGrid();
    // The first of the run's times is the one marked on the chart.
    const double chosen = FRun->Times().front().Seconds;
    FillDecayChart(FGraph->Chart(), *FRun,
                   {chosen, FConditions->TimeUnit(), FRun->Request().ActivityUnit, ChartTitle()});
    FGraph->DataReplaced();
}

void TDecayPage::FillGrid() {
    TQSGridModel& m = FGrid->Model();
    m.SetColCount(FTable->ColCount());
    // One extra row holds the header.
    m.SetRowCount(FTable->RowCount() + 1);
    const QFontMetrics metrics(FGrid->font());
    for (int col = 0; col < FTable->ColCount(); ++col) {
        int width = metrics.horizontalAdvance(QString::fromStdString(FTable->Header()[col]));
        m.SetCells(col, 0, FTable->Header()[col]);
        for (int row = 0; row < FTable->RowCount(); ++row) {
            m.SetCells(col, row + 1, FTable->Cell(col, row));
            width = std::max(
                width, metrics.horizontalAdvance(QString::fromStdString(FTable->Cell(col, row))));
        }
        // Each column's width is its widest header or cell plus 12 pixels. For example, an
        // 80-pixel header with a widest cell of 95 gives 107.
        m.SetColWidth(col, width + 12);
    }
    FGrid->LayoutChanged();
    FGrid->viewport()->update();
}

} // namespace kam
